// A clipboard manager of the test's own on the X display: it owns
// CLIPBOARD_MANAGER while it lives and counts the requests to take the
// clipboard over. A silent one never answers, as a hung manager would; an
// answering one fetches the clipboard's text and answers as a manager does.
// It releases the selection and closes its connection when it goes.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

class FakeClipboardManager {
 public:
  enum class Mode { kSilent, kAnswering };

  explicit FakeClipboardManager(Mode mode) : m_mode(mode), m_display(XOpenDisplay(nullptr)) {
    if (!m_display) return;
    m_manager = XInternAtom(m_display, "CLIPBOARD_MANAGER", False);
    m_saveTargets = XInternAtom(m_display, "SAVE_TARGETS", False);
    m_clipboard = XInternAtom(m_display, "CLIPBOARD", False);
    m_utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    m_property = XInternAtom(m_display, "QUORVANE_TEST_SAVED", False);
    m_window = XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
    // Another manager on the display would answer in our place.
    if (XGetSelectionOwner(m_display, m_manager) != None) return;
    XSetSelectionOwner(m_display, m_manager, m_window, CurrentTime);
    m_owner = XGetSelectionOwner(m_display, m_manager) == m_window;
    XSync(m_display, False);
  }

  ~FakeClipboardManager() {
    if (!m_display) return;
    if (m_owner && XGetSelectionOwner(m_display, m_manager) == m_window) {
      XSetSelectionOwner(m_display, m_manager, None, CurrentTime);
    }
    XDestroyWindow(m_display, m_window);
    XCloseDisplay(m_display);
  }

  FakeClipboardManager(const FakeClipboardManager&) = delete;
  FakeClipboardManager& operator=(const FakeClipboardManager&) = delete;

  // Whether it is the display's clipboard manager.
  bool ok() const { return m_owner; }

  // The window that owns the clipboard now, None when nobody does.
  Window ClipboardOwner() { return XGetSelectionOwner(m_display, m_clipboard); }

  // The requests to take the clipboard over so far, after handling what has arrived.
  int Requests() {
    Handle();
    return m_requests;
  }

  // The texts an answering manager has taken over, after handling what has arrived.
  const std::vector<std::string>& Saved() {
    Handle();
    return m_saved;
  }

 private:
  void Handle() {
    while (XPending(m_display)) {
      XEvent e;
      XNextEvent(m_display, &e);
      if (e.type == SelectionRequest && e.xselectionrequest.selection == m_manager) {
        if (e.xselectionrequest.target == m_saveTargets) ++m_requests;
        if (m_mode == Mode::kSilent) continue;
        if (e.xselectionrequest.target != m_saveTargets) {
          Answer(e.xselectionrequest, None);
        } else {
          m_pending.push_back(e.xselectionrequest);
          XConvertSelection(m_display, m_clipboard, m_utf8, m_property, m_window,
                            e.xselectionrequest.time);
        }
      } else if (e.type == SelectionNotify && e.xselection.selection == m_clipboard) {
        const bool got = e.xselection.property != None && Take();
        for (const XSelectionRequestEvent& request : m_pending) {
          // A request without a property names its target instead.
          const Atom done = request.property != None ? request.property : request.target;
          Answer(request, got ? done : None);
        }
        m_pending.clear();
      }
    }
  }

  // Reads the fetched text off the manager's window.
  bool Take() {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool read =
        XGetWindowProperty(m_display, m_window, m_property, 0, 1 << 20, True, AnyPropertyType,
                           &type, &format, &items, &after, &data) == Success &&
        data && format == 8;
    if (read) m_saved.emplace_back(reinterpret_cast<const char*>(data), items);
    if (data) XFree(data);
    return read;
  }

  // Tells the requester that the hand-over is done (`property`) or failed (None).
  void Answer(const XSelectionRequestEvent& request, Atom property) {
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.property = property;
    reply.xselection.time = request.time;
    XSendEvent(m_display, request.requestor, False, NoEventMask, &reply);
    XFlush(m_display);
  }

  Mode m_mode;
  Display* m_display;
  Window m_window = 0;
  Atom m_manager = None, m_saveTargets = None, m_clipboard = None, m_utf8 = None;
  Atom m_property = None;
  bool m_owner = false;
  int m_requests = 0;
  std::vector<XSelectionRequestEvent> m_pending;
  std::vector<std::string> m_saved;
};
