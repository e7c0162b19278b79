// What a window asks of the window manager, read back from the X server as a
// window manager reads it, not from GTK's own idea of it.
#pragma once

#include <gtkmm/window.h>

#include <utility>

// The smallest width and height in the window's WM_NORMAL_HINTS, once GDK has
// sent what it had pending; {0, 0} when the window asks for no minimum or is
// not on an X server.
std::pair<int, int> MinimumSizeHint(Gtk::Window& window);
// The window's width and height as the X server has them, once GDK has sent
// what it had pending; {0, 0} when the window is not on an X server.
std::pair<int, int> ServerSize(Gtk::Window& window);
