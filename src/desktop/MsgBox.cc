#include "desktop/MsgBox.h"

#include <gtkmm/label.h>
#include <gtkmm/messagedialog.h>

#include <utility>

namespace desktop {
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

MsgBoxHandler SetMsgBoxDefaultForTesting(MsgBoxHandler handler) {
  return std::exchange(DefaultHandler(), std::move(handler));
}

void MsgBox(const std::string& message) {
  // A copy: a handler may replace itself while it runs.
  if (const MsgBoxHandler handler = Handler() ? Handler() : DefaultHandler()) {
    handler(message);
    return;
  }
  Gtk::MessageDialog dialog(message, /*use_markup=*/false, Gtk::MESSAGE_OTHER, Gtk::BUTTONS_OK,
                            /*modal=*/true);
  // GTK sizes a box to fit its monitor's work area, but never below what its
  // texts need: a word with nowhere to break (a long path) would widen it past
  // the screen, so the texts break between characters where they must.
  for (Gtk::Widget* child : dialog.get_message_area()->get_children()) {
    if (auto* text = dynamic_cast<Gtk::Label*>(child))
      text->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  }
  if (Gtk::Window* parent = ActiveWindow()) dialog.set_transient_for(*parent);
  dialog.run();
}

}  // namespace desktop
