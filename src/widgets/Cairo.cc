#include "widgets/Cairo.h"

namespace widgets {

void SetSourceColor(const Cairo::RefPtr<Cairo::Context>& cr, core::Color color) {
  cr->set_source_rgb(color.Red() / 255.0, color.Green() / 255.0, color.Blue() / 255.0);
}

void PaintBandWithTopLine(const Cairo::RefPtr<Cairo::Context>& cr, double top, double width,
                          double height, core::Color fill, core::Color line) {
  SetSourceColor(cr, fill);
  cr->rectangle(0, top, width, height);
  cr->fill();
  SetSourceColor(cr, line);
  cr->set_line_width(1.0);
  // Through the middle of the top row of pixels, so that it covers that row exactly.
  cr->move_to(0, top + 0.5);
  cr->line_to(width, top + 0.5);
  cr->stroke();
}

}  // namespace widgets
