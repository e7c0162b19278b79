// Drives another process's window through the X server, as a user would:
// find it by title, press keys in it, or close it.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

class XSession {
 public:
  XSession() : m_display(XOpenDisplay(nullptr)) {
    // Other processes' windows come and go while we look: not an error here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (m_display) XGetInputFocus(m_display, &m_focus, &m_revert);
  }
  ~XSession() {
    if (!m_display) return;
    // Pressing keys moved the keyboard focus; the next test finds it as this one did.
    XSetInputFocus(m_display, m_focus, m_revert, CurrentTime);
    XCloseDisplay(m_display);
  }
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool ok() const { return m_display != nullptr; }

  // The mapped top-level window of process `pid` titled `title`, waiting up
  // to `timeout`.
  Window WaitForWindow(long pid, const std::string& title, std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
      if (Window w = Find(pid, title)) return w;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
  }

  // Presses `keysym` with the given modifier keys held, in window `w`.
  void PressKeys(Window w, const std::vector<KeySym>& modifiers, KeySym keysym) {
    XSetInputFocus(m_display, w, RevertToParent, CurrentTime);
    XSync(m_display, False);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (KeySym m : modifiers)
      XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, m), True, 0);
    KeyCode key = XKeysymToKeycode(m_display, keysym);
    XTestFakeKeyEvent(m_display, key, True, 0);
    XTestFakeKeyEvent(m_display, key, False, 0);
    for (auto it = modifiers.rbegin(); it != modifiers.rend(); ++it) {
      XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, *it), False, 0);
    }
    XSync(m_display, False);
  }

  // Asks the window to close, as a window manager's close button does.
  void RequestClose(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, w, False, NoEventMask, &e);
    XSync(m_display, False);
  }

 private:
  long PidOf(Window w) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(m_display, w, XInternAtom(m_display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &items, &after, &data) == Success &&
        data && items == 1) {
      pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return pid;
  }

  Window Find(long pid, const std::string& title) {
    Window root = DefaultRootWindow(m_display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(m_display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
      XTextProperty name{};
      XWindowAttributes attrs{};
      if (XGetWMName(m_display, children[i], &name) && name.value) {
        bool match = title == reinterpret_cast<const char*>(name.value);
        XFree(name.value);
        if (match && PidOf(children[i]) == pid &&
            XGetWindowAttributes(m_display, children[i], &attrs) && attrs.map_state == IsViewable) {
          found = children[i];
        }
      }
    }
    if (children) XFree(children);
    return found;
  }

  Display* m_display;
  Window m_focus = PointerRoot;
  int m_revert = RevertToPointerRoot;
};
