#include "support/KeyboardFocus.h"

#include <gdk/gdkx.h>

#include "support/MainLoop.h"

namespace {

Display* XDisplayOrNull() {
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display) ? GDK_DISPLAY_XDISPLAY(display) : nullptr;
}

}  // namespace

KeyboardFocusKeeper::KeyboardFocusKeeper() {
  if (Display* x = XDisplayOrNull()) {
    Window focus = None;
    XGetInputFocus(x, &focus, &m_revert);
    m_focus = focus;
    m_saved = true;
  }
}

KeyboardFocusKeeper::~KeyboardFocusKeeper() {
  Display* x = XDisplayOrNull();
  if (!m_saved || !x) return;
  // The window that had it may have gone meanwhile.
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  XSetInputFocus(x, m_focus, m_revert, CurrentTime);
  XSync(x, False);
  gdk_x11_display_error_trap_pop_ignored(display);
}

bool KeyboardFocusKeeper::Focus(Gtk::Window& window) {
  window.present();
  const auto active = [&] { return window.is_active(); };
  if (RunMainLoopUntil(active, std::chrono::seconds(1))) return true;
  // present() asks with the time of the last input GDK has seen. Once a test
  // has sent input through the server (a drag with the mouse) and the focus
  // has moved since, the server ignores a request that old.
  if (window.get_window()) gdk_window_focus(window.get_window()->gobj(), GDK_CURRENT_TIME);
  return RunMainLoopUntil(active, std::chrono::seconds(5));
}
