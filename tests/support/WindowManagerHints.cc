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
  if (!XGetWMNormalHints(GDK_DISPLAY_XDISPLAY(display), GDK_WINDOW_XID(gdkWindow), &hints,
                         &supplied) ||
      !(hints.flags & PMinSize)) {
    return {0, 0};
  }
  return {hints.min_width, hints.min_height};
}
