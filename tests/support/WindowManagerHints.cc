/*
 * Reads back, from the X server, what a GTK window has asked of a window manager: its smallest
 * allowed size and its current size. Both functions take the window's GDK X11 window, sync GDK's
 * display so pending requests have reached the server, and then query it with Xlib. Any failure,
 * and any window not on X11, gives {0, 0}.
 */
#include "support/WindowManagerHints.h"

#include <gdk/gdkx.h>

std::pair<int, int> MinimumSizeHint(Gtk::Window& window) {
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window.gobj()));
  if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow)) return {0, 0};
  GdkDisplay* display = gdk_window_get_display(gdkWindow);
  // The hints go out with GDK's next request; a round trip makes sure they
  // reached the server.
  gdk_display_sync(display);
  XSizeHints hints{};
  long supplied = 0;
  // XGetWMNormalHints returns 0 when the window has no WM_NORMAL_HINTS property; with a property
  // but without PMinSize set, min_width and min_height carry no meaning.
  if (!XGetWMNormalHints(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(gdkWindow), &hints,
                         &supplied) ||
      !(hints.flags & PMinSize)) {
    return {0, 0};
  }
  return {hints.min_width, hints.min_height};
}

std::pair<int, int> ServerSize(Gtk::Window& window) {
  GdkWindow* gdkWindow = gtk_widget_get_window(GTK_WIDGET(window.gobj()));
  if (!gdkWindow || !GDK_IS_X11_WINDOW(gdkWindow)) return {0, 0};
  GdkDisplay* display = gdk_window_get_display(gdkWindow);
  gdk_display_sync(display);
  Window root = 0;
  int x = 0, y = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(gdkWindow), &root, &x, &y, &width,
                    &height, &border, &depth)) {
    return {0, 0};
  }
  // XGetGeometry reports the border apart from these, so the size excludes any X border.
  return {static_cast<int>(width), static_cast<int>(height)};
}
