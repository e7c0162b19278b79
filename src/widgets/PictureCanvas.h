// A canvas that shows a picture as its backdrop, drawn from its top left
// corner and shrunk to fit, never stretched out of shape. The QR code asks for
// hard edges, so that its modules stay sharp on any screen.
#pragma once

#include <gtkmm/drawingarea.h>

#include "desktop/Pictures.h"

namespace widgets {

class PictureCanvas : public Gtk::DrawingArea {
 public:
  // `hardEdges`: scaled with the nearest pixel, not smoothed.
  explicit PictureCanvas(bool hardEdges = false);
  // Shows `picture` from now on; an empty one leaves the canvas blank.
  void SetBackdrop(const Picture& picture);
  // The picture shown, empty when none.
  const Picture& Backdrop() const { return m_backdrop; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  Picture m_backdrop;
  bool m_hardEdges;
};

// Draws `picture` with its top left corner at (left, top), scaled by `scale`;
// `hardEdges` as for the canvas. An empty picture draws nothing.
void DrawPicture(const Cairo::RefPtr<Cairo::Context>& cr, const Picture& picture, double left,
                 double top, double scale, bool hardEdges);

}  // namespace widgets
