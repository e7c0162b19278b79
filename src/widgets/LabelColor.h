// A label's text colour, set through its attributes as every window sets the
// colour of its links and coloured texts.
#pragma once

#include "core/Color.h"

namespace Gtk {
class Label;
}

namespace widgets {

// Draws `label`'s text in `color`, underlined as a link when `underline` is
// true; replaces the label's other attributes.
void SetLabelColor(Gtk::Label& label, core::Color color, bool underline = false);

// Draws `label`'s text in the theme's text colour, which stays legible in a
// dark theme, underlined as a link when `underline` is true; replaces the
// label's other attributes.
void SetLabelThemeColor(Gtk::Label& label, bool underline = false);

}  // namespace widgets
