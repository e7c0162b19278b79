// The one open window of a kind, as the program's windows are kept: made on
// request, forgotten when hidden, and deleted once the hide has unwound.
#pragma once

#include <glibmm/main.h>
#include <gtkmm/application.h>

#include "services/RunningApplication.h"

namespace desktop {

// Makes a window of type W and points `slot` at it until the window is hidden,
// so the next request finds it open. The running application keeps running
// while the window is open; a hide forgets the window, runs its `closed` handler if there is one,
// and deletes it once the hide has finished unwinding. The caller opens and
// shows the window.
template <class W>
W& NewSingleWindow(W*& slot, void (W::*closed)() = nullptr) {
  auto* app = dynamic_cast<Gtk::Application*>(services::Running());
  auto* window = new W();
  slot = window;
  // An application that has not started yet refuses windows.
  if (app && app->is_registered()) app->add_window(*window);
  window->signal_hide().connect([&slot, window, closed] {
    if (slot == window) slot = nullptr;
    if (closed) (window->*closed)();
    Glib::signal_idle().connect_once([window] { delete window; });
  });
  return *window;
}

}  // namespace desktop
