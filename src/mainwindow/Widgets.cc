// The two composite controls of the form.
#include <gdkmm/general.h>

#include "mainwindow/Window1.h"

namespace mainwindow {

Canvas::Canvas() {
  add_events(Gdk::BUTTON_PRESS_MASK);
  set_can_focus(false);
}

void Canvas::SetBackdrop(const Picture& picture) {
  m_backdrop = picture;
  queue_draw();
}

bool Canvas::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const int width = get_allocated_width(), height = get_allocated_height();
  if (m_backdrop && m_backdrop->get_width() > 0 && m_backdrop->get_height() > 0) {
    // Pictures come in their nominal size or twice it: fit them to the control.
    cr->save();
    cr->scale(static_cast<double>(width) / m_backdrop->get_width(),
              static_cast<double>(height) / m_backdrop->get_height());
    Gdk::Cairo::set_source_pixbuf(cr, m_backdrop, 0, 0);
    cr->paint();
    cr->restore();
  }
  m_paint.emit(cr);
  return true;
}

bool Canvas::on_button_press_event(GdkEventButton* event) {
  if (event->type != GDK_BUTTON_PRESS || event->button != 1) return false;
  m_mouseDown.emit(static_cast<int>(event->x), static_cast<int>(event->y));
  return true;
}

TextArea::TextArea() : m_colors(Gtk::CssProvider::create()) {
  set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_ALWAYS);
  set_shadow_type(Gtk::SHADOW_IN);
  m_view.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
  m_view.set_accepts_tab(false);  // Tab moves on to the next control
  m_view.set_left_margin(4);
  m_view.set_right_margin(4);
  m_view.get_style_context()->add_provider(m_colors, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
  add(m_view);
}

std::string TextArea::Text() const {
  return m_view.get_buffer()->get_text(true);
}

void TextArea::SetText(const std::string& text) {
  // Setting the same text again must not count as a change.
  if (Text() != text) m_view.get_buffer()->set_text(text);
}

void TextArea::SetColors(Color text, Color back) {
  m_colors->load_from_data("textview, textview text { color: #" + text.RGBHex() +
                           "; } textview text { background-color: #" + back.RGBHex() + "; }");
}

}  // namespace mainwindow
