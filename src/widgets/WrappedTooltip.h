// A tooltip that keeps to its monitor: GTK breaks a tooltip's lines only
// between words, so a long word (a path) would run off the screen's edge.
#pragma once

namespace Gtk {
class Widget;
}

namespace widgets {

// Shows `widget`'s tooltip text no wider than the work area of the monitor it
// is on, its lines broken between characters where a word will not fit, so
// that the whole text reads.
void WrapTooltipToMonitor(Gtk::Widget& widget);

}  // namespace widgets
