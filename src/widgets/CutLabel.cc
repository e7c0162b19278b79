#include "widgets/CutLabel.h"

#include <gtkmm/bin.h>
#include <gtkmm/label.h>

#include <memory>

#include "widgets/WrappedTooltip.h"

namespace widgets {
namespace {

// What the label shows as its tooltip besides the cut text.
struct CutTooltip {
  Glib::ustring own;    // set by the label's owner
  Glib::ustring shown;  // last set here
};

// The tooltip the label would show without the cut text: its own, or that of
// the box it sits in alone (an event box taking its clicks).
Glib::ustring OtherTooltip(Gtk::Label& label, const CutTooltip& tip) {
  if (!tip.own.empty()) return tip.own;
  auto* holder = dynamic_cast<Gtk::Bin*>(label.get_parent());
  return holder ? holder->get_tooltip_text() : Glib::ustring();
}

void ShowWholeTextIfCut(Gtk::Label& label, CutTooltip& tip) {
  Glib::ustring wanted = tip.own;
  if (label.get_layout()->is_ellipsized()) {
    const Glib::ustring text = label.get_text();
    const Glib::ustring other = OtherTooltip(label, tip);
    // A tooltip that quotes the whole text already says enough.
    if (other.find(text) == Glib::ustring::npos)
      wanted = other.empty() ? text : text + "\n" + other;
  }
  if (label.get_tooltip_text() != wanted) {
    tip.shown = wanted;
    label.set_tooltip_text(wanted);
  }
}

}  // namespace

void CutToBox(Gtk::Label& label) {
  label.set_ellipsize(Pango::ELLIPSIZE_END);
  label.set_single_line_mode(true);
  // Asks for no more width than its box: a form lays its controls out at
  // their design widths, but would still grow the window to a long text's.
  label.set_max_width_chars(0);
  // Lives as long as the label, as do the handlers that use it.
  auto tip = std::make_shared<CutTooltip>();
  tip->own = label.get_tooltip_text();
  // Whether the text is cut is known once the label has its width.
  label.signal_size_allocate().connect(
      [&label, tip](Gtk::Allocation&) { ShowWholeTextIfCut(label, *tip); }, true);
  // The whole text may be longer than the screen is wide.
  WrapTooltipToMonitor(label);
  label.property_tooltip_text().signal_changed().connect([&label, tip] {
    const Glib::ustring now = label.get_tooltip_text();
    if (now == tip->shown) return;
    tip->own = now;
    ShowWholeTextIfCut(label, *tip);
  });
}

}  // namespace widgets
