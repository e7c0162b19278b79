// Painting in the program's colours on a cairo context.
#pragma once

#include <cairomm/context.h>

#include "core/Color.h"

namespace widgets {

// Makes `color` the source of `cr`. Its transparency is not used: the colours
// painted this way are opaque.
void SetSourceColor(const Cairo::RefPtr<Cairo::Context>& cr, core::Color color);

// Fills the band of `width` and `height` whose top is at `top` with `fill`,
// and draws a one-pixel line in `line` along its top row of pixels.
void PaintBandWithTopLine(const Cairo::RefPtr<Cairo::Context>& cr, double top, double width,
                          double height, core::Color fill, core::Color line);

}  // namespace widgets
