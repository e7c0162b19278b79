#include "widgets/WrappedTooltip.h"

#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <gtkmm/label.h>
#include <gtkmm/tooltip.h>
#include <gtkmm/widget.h>
#include <pangomm/context.h>

#include <algorithm>
#include <memory>

namespace widgets {
namespace {

// What the tooltip's own frame and padding take of the monitor's width, and
// a margin either side.
constexpr int kTooltipChrome = 48;

// The width a tooltip's text may take on the monitor `widget` is on.
int TooltipWidth(Gtk::Widget& widget) {
  Glib::RefPtr<Gdk::Display> display = widget.get_display();
  Glib::RefPtr<Gdk::Monitor> monitor;
  if (Glib::RefPtr<Gdk::Window> window = widget.get_window())
    monitor = display->get_monitor_at_window(window);
  if (!monitor) monitor = display->get_primary_monitor();
  if (!monitor) monitor = display->get_monitor(0);
  Gdk::Rectangle area;
  if (monitor) monitor->get_workarea(area);
  return std::max(1, area.get_width() - kTooltipChrome);
}

// As many characters as fit `width` in `label`'s font, by the width GTK gives
// a character when it sizes a label by characters.
int CharactersIn(Gtk::Label& label, int width) {
  Glib::RefPtr<Pango::Context> context = label.get_pango_context();
  const Pango::FontMetrics metrics = context->get_metrics(context->get_font_description());
  const int perCharacter =
      std::max(metrics.get_approximate_char_width(), metrics.get_approximate_digit_width());
  return std::max(1, width * PANGO_SCALE / std::max(1, perCharacter));
}

}  // namespace

void WrapTooltipToMonitor(Gtk::Widget& widget) {
  // One label for every showing, as GTK advises for a custom tooltip, made
  // when first shown; it lives as long as the handler, as the widget does.
  widget.signal_query_tooltip().connect(
      [&widget, text = std::shared_ptr<Gtk::Label>()](
          int, int, bool, const Glib::RefPtr<Gtk::Tooltip>& tooltip) mutable {
        const Glib::ustring tip = widget.get_tooltip_text();
        if (tip.empty()) return false;
        if (!text) {
          text = std::make_shared<Gtk::Label>();
          text->set_line_wrap(true);
          text->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
          text->set_xalign(0);
          text->show();
        }
        if (text->get_text() != tip) text->set_text(tip);
        text->set_max_width_chars(CharactersIn(*text, TooltipWidth(widget)));
        tooltip->set_custom(*text);
        return true;
      },
      false);
}

}  // namespace widgets
