// How the forms' font sizes reach GTK, the one rule for every window: a
// design size is in pixels at scale 1, as the fixed boxes were drawn for it
// ("System" 12 is 12 px, 9 pt at 96 dpi). GTK scales pixels with the screen's
// scale factor; size 0 is the desktop's own size and is left alone.
#pragma once

#include <string>
#include <string_view>

namespace widgets {

// A CSS rule that gives what `selector` matches the design size `size`, bold
// when asked; "System" is the desktop's font, so no family is named.
std::string DesignFontRule(std::string_view selector, int size, bool bold = false);

}  // namespace widgets
