#include "desktop/MsgBox.h"

#include <gtkmm/messagedialog.h>

namespace platform {
namespace {

MsgBoxHandler& Handler() {
  static MsgBoxHandler handler;
  return handler;
}

MsgBoxHandler& DefaultHandler() {
  static MsgBoxHandler handler;
  return handler;
}

Gtk::Window* ActiveWindow() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window->is_active()) return window;
  }
  return nullptr;
}

}  // namespace

void SetMsgBoxHandlerForTesting(MsgBoxHandler handler) {
  Handler() = std::move(handler);
}

void SetMsgBoxDefaultForTesting(MsgBoxHandler handler) {
  DefaultHandler() = std::move(handler);
}

void MsgBox(const std::string& message) {
  // A copy: a handler may replace itself while it runs.
  if (const MsgBoxHandler handler = Handler() ? Handler() : DefaultHandler()) {
    handler(message);
    return;
  }
  Gtk::MessageDialog dialog(message, /*use_markup=*/false, Gtk::MESSAGE_OTHER, Gtk::BUTTONS_OK,
                            /*modal=*/true);
  if (Gtk::Window* parent = ActiveWindow()) dialog.set_transient_for(*parent);
  dialog.run();
}

}  // namespace platform
