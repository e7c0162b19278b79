// The QR code canvas: made when it opens, and made again at 236 by 236 while
// the pointer is on it, growing towards the upper left so that its bottom
// right corner stays put.
#include <cstring>

#include "about/logic/QRCode.h"
#include "about/wAbout.h"
#include "platform/DebugLog.h"
#include "services/ModuleLanguage.h"

namespace about {
namespace {

Picture ToPicture(const Bitmap& bitmap) {
  Picture picture = Gdk::Pixbuf::create(Gdk::COLORSPACE_RGB, false, 8, bitmap.width, bitmap.height);
  const int stride = picture->get_rowstride();
  guint8* pixels = picture->get_pixels();
  for (int y = 0; y < bitmap.height; ++y) {
    std::memcpy(pixels + static_cast<size_t>(y) * stride,
                bitmap.rgb.data() + static_cast<size_t>(y) * bitmap.width * 3,
                static_cast<size_t>(bitmap.width) * 3);
  }
  return picture;
}

}  // namespace

int wAbout::cvQR1_Left() const {
  return m_form.child_property_x(cvQR1);
}
int wAbout::cvQR1_Top() const {
  return m_form.child_property_y(cvQR1);
}
int wAbout::cvQR1_Width() const {
  int width = 0, height = 0;
  cvQR1.get_size_request(width, height);
  return width;
}
int wAbout::cvQR1_Height() const {
  int width = 0, height = 0;
  cvQR1.get_size_request(width, height);
  return height;
}

void wAbout::SetQRBounds(int left, int top, int width, int height) {
  m_form.move(cvQR1, left, top);
  cvQR1.set_size_request(width, height);
}

// A code that cannot be made leaves the picture that the canvas has.
void wAbout::DrawQRCode(int width, int height) {
  const QRSymbol symbol = EncodeQRCode(ModuleLanguage::langProductPage(""));
  if (!symbol) {
    platform::DebugLog("QR code not made: " + symbol.error);
    return;
  }
  cvQR1.SetBackdrop(ToPicture(ScaleNearest(symbol.bitmap, width, height)));
}

void wAbout::cvQR1_Open() {
  DrawQRCode(kQRSmall, kQRSmall);
}

void wAbout::cvQR1_MouseEnter() {
  SetQRBounds(cvQR1_Left() - kQRShift, cvQR1_Top() - kQRShift, kQRLarge, kQRLarge);
  DrawQRCode(cvQR1_Width(), cvQR1_Height());
}

void wAbout::cvQR1_MouseExit() {
  SetQRBounds(cvQR1_Left() + kQRShift, cvQR1_Top() + kQRShift, kQRSmall, kQRSmall);
  DrawQRCode(cvQR1_Width(), cvQR1_Height());
}

}  // namespace about
