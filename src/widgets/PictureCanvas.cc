/*
 * Paints a pixbuf on a cairo context at an offset and scale, and a drawing area that repaints its
 * backdrop shrunk to fit whenever it is set.
 */
#include "widgets/PictureCanvas.h"

#include <gdkmm/general.h>

#include <algorithm>

namespace widgets {

void DrawPicture(const Cairo::RefPtr<Cairo::Context>& cr, const Picture& picture, double left,
                 double top, double scale, bool hardEdges) {
  if (!picture || picture->get_width() <= 0 || picture->get_height() <= 0) return;
  // Save and restore keep the translation, scale and source out of the caller's later drawing.
  cr->save();
  cr->translate(left, top);
  // Scaled after the translation, so (left, top) stays unscaled while the rectangle below is in
  // picture pixels.
  cr->scale(scale, scale);
  Gdk::Cairo::set_source_pixbuf(cr, picture, 0, 0);
  if (hardEdges) {
    auto pattern = Cairo::RefPtr<Cairo::SurfacePattern>::cast_dynamic(cr->get_source());
    // Nearest filtering keeps each picture pixel a sharp square when scaled.
    if (pattern) pattern->set_filter(Cairo::FILTER_NEAREST);
  }
  cr->rectangle(0, 0, picture->get_width(), picture->get_height());
  cr->fill();
  cr->restore();
}

PictureCanvas::PictureCanvas(bool hardEdges) : m_hardEdges(hardEdges) {
  add_events(Gdk::BUTTON_PRESS_MASK | Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK);
  set_can_focus(false);
}

void PictureCanvas::SetBackdrop(const Picture& picture) {
  m_backdrop = picture;
  queue_draw();
}

bool PictureCanvas::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  if (!m_backdrop || m_backdrop->get_width() <= 0 || m_backdrop->get_height() <= 0) return false;
  // The smaller ratio fits both sides: 200 by 100 in 100 by 100 gives min(0.5, 1.0) = 0.5.
  const double fit =
      std::min(static_cast<double>(get_allocated_width()) / m_backdrop->get_width(),
               static_cast<double>(get_allocated_height()) / m_backdrop->get_height());
  // A picture made for the canvas is drawn pixel for pixel; a larger one
  // (a double-resolution file, the logo in a low canvas) is shrunk to fit.
  DrawPicture(cr, m_backdrop, 0, 0, std::min(1.0, fit), m_hardEdges);
  return false;
}

}  // namespace widgets
