// A one-line label that keeps to its box: a text too long for it is cut short
// with "…", and the whole text is then shown in the label's tooltip, so that
// nothing the label says is lost.
#pragma once

namespace Gtk {
class Label;
}

namespace widgets {

// Makes `label` one line, cut with "…" at its box's end, asking for no more
// width than its size request (or that of its box). While it is cut, its
// tooltip is the whole text, with the tooltip it has otherwise (its own, or
// that of the box holding it) on the lines below; while it fits, its tooltip
// is its own again. The tooltip keeps to the label's monitor, its lines
// broken between characters where a word will not fit.
void CutToBox(Gtk::Label& label);

}  // namespace widgets
