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

// What a window manager draws around a window: title bar and borders.
struct Frame {
  int left = 0, right = 0, top = 0, bottom = 0;
};

// The frame around `window` once it is on the screen; none without a window
// manager, or before the window is mapped.
Frame FrameOf(Gtk::Window& window) {
  Glib::RefPtr<Gdk::Window> gdk = window.get_window();
  if (!gdk || !window.get_mapped()) return {};
  Gdk::Rectangle outer;
  gdk->get_frame_extents(outer);
  int x = 0, y = 0;
  gdk->get_origin(x, y);
  const Frame frame{x - outer.get_x(), outer.get_x() + outer.get_width() - x - gdk->get_width(),
                    y - outer.get_y(), outer.get_y() + outer.get_height() - y - gdk->get_height()};
  if (frame.left < 0 || frame.right < 0 || frame.top < 0 || frame.bottom < 0) return {};
  return frame;
}

// What `area` leaves a window inside `frame`.
Gdk::Rectangle Inside(const Gdk::Rectangle& area, const Frame& frame) {
  return {area.get_x() + frame.left, area.get_y() + frame.top,
          std::max(1, area.get_width() - frame.left - frame.right),
          std::max(1, area.get_height() - frame.top - frame.bottom)};
}

// The scrolled area the texts were moved into, or null.
Gtk::ScrolledWindow* ScrollerOf(Gtk::MessageDialog& dialog) {
  GtkWidget* scroller = gtk_widget_get_ancestor(GTK_WIDGET(dialog.get_message_area()->gobj()),
                                                GTK_TYPE_SCROLLED_WINDOW);
  return scroller ? Glib::wrap(GTK_SCROLLED_WINDOW(scroller)) : nullptr;
}

// Moves the texts into a scrolled area in their place, which asks for all of
// them in width and at most what it is given in height. Its scroll bar stands
// beside the text from the start, not over it only while the pointer is near,
// so that the box shows that its text goes on.
Gtk::ScrolledWindow* ScrollTexts(Gtk::MessageDialog& dialog) {
  Gtk::Box* texts = dialog.get_message_area();
  auto* row = dynamic_cast<Gtk::Box*>(texts->get_parent());
  if (!row) return nullptr;
  gboolean expand = FALSE, fill = FALSE;
  guint padding = 0;
  GtkPackType pack = GTK_PACK_START;
  gint position = 0;
  gtk_container_child_get(GTK_CONTAINER(row->gobj()), GTK_WIDGET(texts->gobj()), "expand", &expand,
                          "fill", &fill, "padding", &padding, "pack-type", &pack, "position",
                          &position, nullptr);
  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow);
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_ALWAYS);
  scroller->set_overlay_scrolling(false);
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
  // The scrolled area takes the keyboard's focus for its keys, but the box
  // keeps it on the button, so that Return answers it as ever.
  if (Gtk::Widget* ok = dialog.get_widget_for_response(Gtk::RESPONSE_OK)) ok->grab_focus();
  return scroller;
}

// A box asks for its texts' width at so many characters a line: at a large
// font more than the screen's width, which GTK then fills, leaving no room
// for a frame. Fewer characters a line then, as many as fit `width`.
void NarrowTexts(Gtk::MessageDialog& dialog, int width) {
  int minimum = 0, natural = 0;
  dialog.get_preferred_width(minimum, natural);
  if (natural <= width) return;
  // Each text with the most characters a line it had.
  std::vector<std::pair<Gtk::Label*, int>> labels;
  int most = 1;
  for (Gtk::Widget* child : dialog.get_message_area()->get_children()) {
    if (auto* text = dynamic_cast<Gtk::Label*>(child)) {
      const int chars = text->get_max_width_chars();
      labels.emplace_back(text, chars >= 0 ? chars : static_cast<int>(text->get_text().size()));
      most = std::max(most, labels.back().second);
    }
  }
  const auto fits = [&](int chars) {
    for (auto [text, had] : labels) text->set_max_width_chars(std::min(had, chars));
    dialog.get_preferred_width(minimum, natural);
    return natural <= width;
  };
  int wide = most, narrow = 1;  // `wide` is too wide; `narrow` fits, or is the least
  while (wide - narrow > 1) {
    const int middle = (wide + narrow) / 2;
    if (fits(middle)) {
      narrow = middle;
    } else {
      wide = middle;
    }
  }
  fits(narrow);
}

// Lays the box out to fit `room` and returns the size it takes: the size GTK
// gives it, but never more than `room` where the box can be made smaller. A
// text taller than `room` scrolls, in what the rest of the box leaves of it.
std::pair<int, int> FitTexts(Gtk::MessageDialog& dialog, const Gdk::Rectangle& room) {
  NarrowTexts(dialog, room.get_width());
  int minimum = 0, natural = 0;
  dialog.get_preferred_width(minimum, natural);
  const int width = std::max(minimum, std::min(natural, room.get_width()));
  dialog.get_preferred_height_for_width(width, minimum, natural);
  Gtk::ScrolledWindow* scroller = ScrollerOf(dialog);
  if (!scroller && natural > room.get_height()) scroller = ScrollTexts(dialog);
  if (scroller) {
    int least = 0, most = 0;
    scroller->get_preferred_height(least, most);
    dialog.get_preferred_height_for_width(width, minimum, natural);
    const int height = room.get_height() - (minimum - least);
    if (height > least) scroller->set_max_content_height(height);
    dialog.get_preferred_height_for_width(width, minimum, natural);
  }
  return {width, std::max(minimum, std::min(natural, room.get_height()))};
}

// GTK sizes a box to fit its monitor's work area, but never below what its
// texts need. A word with nowhere to break (a long path) would widen it past
// the screen, so the texts break between characters where they must; and a
// text taller than the screen would push the box's top and its button off it,
// so such a text scrolls. A short box is left as GTK lays it out, with no
// scroll bar nor a stop for the keyboard's focus.
//
// A window manager's title bar and borders add to the box, and GTK leaves
// them out. The frame is known once the box is on the screen: where it runs
// off the work area, the box is laid out again for what the frame leaves of
// it and moved into it.
void FitTextsToTheScreen(Gtk::MessageDialog& dialog, const Gdk::Rectangle& area) {
  Gtk::Box* texts = dialog.get_message_area();
  for (Gtk::Widget* child : texts->get_children()) {
    if (auto* text = dynamic_cast<Gtk::Label*>(child))
      text->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  }
  FitTexts(dialog, area);

  dialog.signal_map_event().connect(
      [&dialog, area](GdkEventAny*) {
        const Frame framed = FrameOf(dialog);
        const Gdk::Rectangle room = Inside(area, framed);
        const int wide = dialog.get_window()->get_width(), tall = dialog.get_window()->get_height();
        int x = 0, y = 0;
        dialog.get_window()->get_origin(x, y);
        if (x >= room.get_x() && y >= room.get_y() && x + wide <= room.get_x() + room.get_width() &&
            y + tall <= room.get_y() + room.get_height()) {
          return false;
        }
        const auto [width, height] = FitTexts(dialog, room);
        // The box cannot be resized by the user, and GTK then keeps it at
        // its default size.
        if (width != wide || height != tall) {
          dialog.set_default_size(width, height);
          dialog.resize(width, height);
        }
        // The frame's corner, kept where it is as far as the work area allows.
        const int outerWidth = width + framed.left + framed.right;
        const int outerHeight = height + framed.top + framed.bottom;
        const int right = area.get_x() + area.get_width() - outerWidth;
        const int bottom = area.get_y() + area.get_height() - outerHeight;
        const int toX = std::max(area.get_x(), std::min(x - framed.left, right));
        const int toY = std::max(area.get_y(), std::min(y - framed.top, bottom));
        if (toX != x - framed.left || toY != y - framed.top) dialog.move(toX, toY);
        return false;
      },
      true);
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
