// Drives another process's window through the X server, as a user would:
// find it by title, press keys in it, or close it. Without a server (ok() is
// false) nothing is found and nothing is sent.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

class XSession {
 public:
  // On the display named `display`; without a name, on DISPLAY's.
  explicit XSession(const char* display = nullptr) : m_display(XOpenDisplay(display)) {
    // Other processes' windows come and go while we look: not an error here.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (m_display) XGetInputFocus(m_display, &m_focus, &m_revert);
  }
  ~XSession() {
    if (!m_display) return;
    // Pressing keys moved the keyboard focus; the next test finds it as this one did.
    if (m_restoreFocus) XSetInputFocus(m_display, m_focus, m_revert, CurrentTime);
    // A selection taken goes with the window that holds it.
    if (m_owner) XDestroyWindow(m_display, m_owner);
    XCloseDisplay(m_display);
  }
  XSession(const XSession&) = delete;
  XSession& operator=(const XSession&) = delete;

  bool ok() const { return m_display != nullptr; }

  // Closing leaves the keyboard focus where the keys put it, for a display
  // no other test uses: a program whose window lost the focus would save.
  void LeaveFocusOnClose() { m_restoreFocus = false; }

  // The mapped top-level window of process `pid` titled `title`, waiting up
  // to `timeout`. It is found as the server maps it (or names it, if that
  // comes later), not at the next turn of a polling loop.
  Window WaitForWindow(long pid, const std::string& title, std::chrono::milliseconds timeout) {
    if (!m_display) return 0;
    const auto until = std::chrono::steady_clock::now() + timeout;
    const Window root = DefaultRootWindow(m_display);
    // Told of every top-level window made or mapped from here on; windows
    // that were there before are looked at once below, and then told of too.
    XSelectInput(m_display, root, SubstructureNotifyMask);
    Window found = Find(pid, title);
    while (!found) {
      while (!found && XPending(m_display)) {
        XEvent e;
        XNextEvent(m_display, &e);
        if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
          Watch(e.xcreatewindow.window);
          // It may have been named and mapped before it was watched.
          found = Matches(e.xcreatewindow.window, pid, title);
        } else if (e.type == MapNotify && e.xmap.event == root) {
          found = Matches(e.xmap.window, pid, title);
        } else if (e.type == PropertyNotify) {
          found = Matches(e.xproperty.window, pid, title);
        }
      }
      if (found) break;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(std::min<long long>(left.count() + 1, 1000)));
    }
    XSelectInput(m_display, root, NoEventMask);
    for (Window w : m_watched) XSelectInput(m_display, w, NoEventMask);
    m_watched.clear();
    XSync(m_display, True);  // the events still queued are of no further use
    return found;
  }

  // Presses `keysym` with the given modifier keys held, in window `w`.
  void PressKeys(Window w, const std::vector<KeySym>& modifiers, KeySym keysym) {
    if (!m_display || !w) return;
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

  // Sends `keysym`, with the modifiers in `state` (ShiftMask, say), to
  // window `w` as an event of its own, leaving the keyboard focus where it is:
  // so a window takes keys without taking the focus from another, whose
  // field would then lose it. GDK reads such events only from the core
  // protocol (a program started with GDK_CORE_DEVICE_EVENTS=1).
  void SendKey(Window w, unsigned state, KeySym keysym) {
    if (!m_display || !w) return;
    XEvent e{};
    e.xkey.display = m_display;
    e.xkey.window = w;
    e.xkey.root = DefaultRootWindow(m_display);
    e.xkey.time = CurrentTime;
    e.xkey.x = e.xkey.y = e.xkey.x_root = e.xkey.y_root = 1;
    e.xkey.state = state;
    e.xkey.keycode = XKeysymToKeycode(m_display, keysym);
    e.xkey.same_screen = True;
    for (const int type : {KeyPress, KeyRelease}) {
      e.type = type;
      XSendEvent(m_display, w, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &e);
    }
    XSync(m_display, False);
  }

  // Types `text` (letters and digits) into window `w`, a key at a time.
  void Type(Window w, const std::string& text) {
    for (char c : text) PressKeys(w, {}, XStringToKeysym(std::string(1, c).c_str()));
  }

  // Types `text` (letters and digits) into window `w` in one burst, as fast
  // as the server takes it, and returns once the server has every key.
  void TypeAtOnce(Window w, const std::string& text) {
    if (!m_display || !w) return;
    XSetInputFocus(m_display, w, RevertToParent, CurrentTime);
    for (char c : text) {
      const KeyCode key = XKeysymToKeycode(m_display, XStringToKeysym(std::string(1, c).c_str()));
      XTestFakeKeyEvent(m_display, key, True, 0);
      XTestFakeKeyEvent(m_display, key, False, 0);
    }
    XSync(m_display, False);
  }

  // The owner of `selection` once it is neither None nor `before`, waiting up
  // to `timeout`; None when it does not change hands by then.
  Window WaitForSelectionOwner(Atom selection, Window before, std::chrono::milliseconds timeout) {
    if (!m_display) return None;
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      const Window owner = XGetSelectionOwner(m_display, selection);
      if (owner != None && owner != before) return owner;
      if (std::chrono::steady_clock::now() >= until) return None;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  // Takes `selection` for a window of this test's, as another program would;
  // returns that window, or None without a server.
  Window TakeSelection(Atom selection) {
    if (!m_display) return None;
    if (!m_owner) {
      m_owner = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    }
    XSetSelectionOwner(m_display, selection, m_owner, CurrentTime);
    XSync(m_display, False);
    return m_owner;
  }

  // The owner of `selection` now; None when it has none.
  Window SelectionOwner(Atom selection) {
    return m_display ? XGetSelectionOwner(m_display, selection) : None;
  }

  // Width and height of the first picture in `w`'s window icon (_NET_WM_ICON),
  // waiting up to `timeout` for the property to be set; {0, 0} when it is not.
  std::pair<long, long> WaitForIcon(Window w, std::chrono::milliseconds timeout) {
    if (!m_display || !w) return {0, 0};
    const Atom icon = XInternAtom(m_display, "_NET_WM_ICON", False);
    const auto until = std::chrono::steady_clock::now() + timeout;
    for (;;) {
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      std::pair<long, long> size{0, 0};
      if (XGetWindowProperty(m_display, w, icon, 0, 2, False, XA_CARDINAL, &type, &format, &items,
                             &after, &data) == Success &&
          data && items == 2) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        size = {static_cast<long>(values[0]), static_cast<long>(values[1])};
      }
      if (data) XFree(data);
      if (size.first > 0 || std::chrono::steady_clock::now() >= until) return size;
      // The icon comes in a property change, which the window reports once watched.
      XSelectInput(m_display, w, PropertyChangeMask);
      pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
      ::poll(&fd, 1, 10);
      while (XPending(m_display)) {
        XEvent e;
        XNextEvent(m_display, &e);
      }
    }
  }

  // Whether `w` shows anything but black, waiting up to `timeout`: a window
  // not drawn yet shows the black behind it.
  bool WaitForDrawn(Window w, std::chrono::milliseconds timeout) {
    if (!m_display || !w) return false;
    const auto until = std::chrono::steady_clock::now() + timeout;
    XWindowAttributes attrs{};
    if (!XGetWindowAttributes(m_display, w, &attrs)) return false;
    // A band across the middle, where every window has its background.
    const int width = std::max(1, attrs.width), y = std::max(0, attrs.height / 2);
    do {
      if (XImage* image = XGetImage(m_display, w, 0, y, width, 1, AllPlanes, ZPixmap)) {
        bool drawn = false;
        for (int x = 0; x < width && !drawn; ++x) drawn = (XGetPixel(image, x, 0) & 0xFFFFFF) != 0;
        XDestroyImage(image);
        if (drawn) return true;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(500));
    } while (std::chrono::steady_clock::now() < until);
    return false;
  }

  // Whether the program of `w` answers a ping, as a window manager asks one
  // to tell whether it hangs (_NET_WM_PING), waiting up to `timeout`: it
  // answers only from its main loop.
  bool Ping(Window w, std::chrono::milliseconds timeout) {
    if (!m_display || !w) return false;
    const auto until = std::chrono::steady_clock::now() + timeout;
    const Window root = DefaultRootWindow(m_display);
    const Atom protocols = XInternAtom(m_display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(m_display, "_NET_WM_PING", False);
    // The answer is sent to the root window, for the window manager.
    XSelectInput(m_display, root, SubstructureNotifyMask);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = protocols;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(ping);
    e.xclient.data.l[1] = CurrentTime;
    e.xclient.data.l[2] = static_cast<long>(w);
    XSendEvent(m_display, w, False, NoEventMask, &e);
    XFlush(m_display);
    bool answered = false;
    while (!answered) {
      while (!answered && XPending(m_display)) {
        XEvent reply;
        XNextEvent(m_display, &reply);
        answered = reply.type == ClientMessage && reply.xclient.message_type == protocols &&
                   static_cast<Atom>(reply.xclient.data.l[0]) == ping &&
                   static_cast<Window>(reply.xclient.data.l[2]) == w;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          until - std::chrono::steady_clock::now());
      if (answered || left.count() <= 0) break;
      pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(std::min<long long>(left.count() + 1, 1000)));
    }
    XSelectInput(m_display, root, NoEventMask);
    XSync(m_display, True);
    return answered;
  }

  // Asks the window to close, as a window manager's close button does.
  void RequestClose(Window w) {
    if (!m_display || !w) return;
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

  // A top-level window of process `pid`, titled `title` and mapped, or 0.
  // Every top-level window looked at reports its property changes from now on.
  Window Find(long pid, const std::string& title) {
    Window root = DefaultRootWindow(m_display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (!XQueryTree(m_display, root, &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
      Watch(children[i]);
      found = Matches(children[i], pid, title);
    }
    if (children) XFree(children);
    return found;
  }

  void Watch(Window w) {
    XSelectInput(m_display, w, PropertyChangeMask);
    m_watched.push_back(w);
  }

  // `w` if it is mapped, titled `title` and of process `pid`, else 0.
  Window Matches(Window w, long pid, const std::string& title) {
    XTextProperty name{};
    XWindowAttributes attrs{};
    bool match = false;
    if (XGetWMName(m_display, w, &name) && name.value) {
      match = title == reinterpret_cast<const char*>(name.value);
      XFree(name.value);
    }
    return match && PidOf(w) == pid && XGetWindowAttributes(m_display, w, &attrs) &&
                   attrs.map_state == IsViewable
               ? w
               : 0;
  }

  Display* m_display;
  Window m_focus = PointerRoot;
  int m_revert = RevertToPointerRoot;
  bool m_restoreFocus = true;
  std::vector<Window> m_watched;  // during WaitForWindow
  Window m_owner = None;          // holds the selections the test took
};
