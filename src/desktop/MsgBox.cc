#include "desktop/MsgBox.h"

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <gtkmm/label.h>
#include <gtkmm/messagedialog.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/viewport.h>

#include <algorithm>
#include <utility>
#include <vector>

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

// The boxes open now, innermost last.
std::vector<Gtk::Dialog*>& OpenBoxes() {
  static std::vector<Gtk::Dialog*> boxes;
  return boxes;
}

bool& Ended() {
  static bool ended = false;
  return ended;
}

Gtk::Window* ActiveWindow() {
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    if (window->is_active()) return window;
  }
  return nullptr;
}

// The work area of the monitor a box comes up on: its parent's, or else the
// primary monitor's, where a box without a parent is placed.
Gdk::Rectangle WorkArea(Gtk::Window& box, Gtk::Window* parent) {
  Glib::RefPtr<Gdk::Display> display = box.get_display();
  Glib::RefPtr<Gdk::Monitor> monitor;
  if (parent && parent->get_window())
    monitor = display->get_monitor_at_window(parent->get_window());
  if (!monitor) monitor = display->get_primary_monitor();
  if (!monitor) monitor = display->get_monitor(0);
  Gdk::Rectangle area;
  if (monitor) monitor->get_workarea(area);
  return area;
}

// GTK sizes a box to fit its monitor's work area, but never below what its
// texts need. A word with nowhere to break (a long path) would widen it past
// the screen, so the texts break between characters where they must; and a
// text taller than the screen would push the box's top and its button off it,
// so such a text scrolls. A short box is left as GTK lays it out, with no
// scroll bar nor a stop for the keyboard's focus.
void FitTextsToTheScreen(Gtk::MessageDialog& dialog, const Gdk::Rectangle& area) {
  Gtk::Box* texts = dialog.get_message_area();
  for (Gtk::Widget* child : texts->get_children()) {
    if (auto* text = dynamic_cast<Gtk::Label*>(child))
      text->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  }
  int minimum = 0, natural = 0;
  dialog.get_preferred_width(minimum, natural);
  const int width = std::max(minimum, std::min(natural, area.get_width()));
  dialog.get_preferred_height_for_width(width, minimum, natural);
  if (natural <= area.get_height()) return;
  auto* row = dynamic_cast<Gtk::Box*>(texts->get_parent());
  if (!row) return;

  // The texts go into a scrolled area in their place, which asks for a
  // scroll bar's height at least and for all of them at most, within what the
  // rest of the box leaves of the work area's height.
  gboolean expand = FALSE, fill = FALSE;
  guint padding = 0;
  GtkPackType pack = GTK_PACK_START;
  gint position = 0;
  gtk_container_child_get(GTK_CONTAINER(row->gobj()), GTK_WIDGET(texts->gobj()), "expand", &expand,
                          "fill", &fill, "padding", &padding, "pack-type", &pack, "position",
                          &position, nullptr);
  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow);
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->set_propagate_natural_width(true);
  scroller->set_propagate_natural_height(true);
  auto* view =
      Gtk::manage(new Gtk::Viewport(scroller->get_hadjustment(), scroller->get_vadjustment()));
  view->set_shadow_type(Gtk::SHADOW_NONE);
  scroller->add(*view);
  // Held while it moves: the row's reference is its only one.
  texts->reference();
  row->remove(*texts);
  view->add(*texts);
  texts->unreference();
  scroller->show_all();
  gtk_box_pack_start(row->gobj(), GTK_WIDGET(scroller->gobj()), expand, fill, padding);
  gtk_container_child_set(GTK_CONTAINER(row->gobj()), GTK_WIDGET(scroller->gobj()), "pack-type",
                          pack, "position", position, nullptr);
  int least = 0, most = 0;
  scroller->get_preferred_height(least, most);
  dialog.get_preferred_height_for_width(width, minimum, natural);
  const int room = area.get_height() - (minimum - least);
  if (room > least) scroller->set_max_content_height(room);
  // The scrolled area takes the keyboard's focus for its keys, but the box
  // opens with it on the button, so that Return answers it as ever.
  if (Gtk::Widget* ok = dialog.get_widget_for_response(Gtk::RESPONSE_OK)) ok->grab_focus();
}

}  // namespace

void SetMsgBoxHandlerForTesting(MsgBoxHandler handler) {
  Handler() = std::move(handler);
}

MsgBoxHandler SetMsgBoxDefaultForTesting(MsgBoxHandler handler) {
  return std::exchange(DefaultHandler(), std::move(handler));
}

void EndMessageBoxes() {
  Ended() = true;
  // Each run returns once its handler has; hidden now, none stays on screen
  // meanwhile.
  for (Gtk::Dialog* box : OpenBoxes()) {
    box->response(Gtk::RESPONSE_DELETE_EVENT);
    box->hide();
  }
}

void RestoreMessageBoxesForTesting() {
  Ended() = false;
}

void MsgBox(const std::string& message) {
  if (Handler()) {
    // A copy: a handler may replace itself while it runs.
    const MsgBoxHandler handler = Handler();
    handler(message);
    return;
  }
  if (Ended()) {
    g_printerr("%s: %s\n", g_get_application_name(), message.c_str());
    return;
  }
  if (const MsgBoxHandler handler = DefaultHandler()) {
    handler(message);
    return;
  }
  Gtk::MessageDialog dialog(message, /*use_markup=*/false, Gtk::MESSAGE_OTHER, Gtk::BUTTONS_OK,
                            /*modal=*/true);
  Gtk::Window* parent = ActiveWindow();
  if (parent) dialog.set_transient_for(*parent);
  FitTextsToTheScreen(dialog, WorkArea(dialog, parent));
  OpenBoxes().push_back(&dialog);
  dialog.run();
  std::erase(OpenBoxes(), &dialog);
}

}  // namespace desktop
