/*
 * Encodes text as a QR symbol through the lazily loaded zint table, and resizes bitmaps without
 * blending. EncodeQRCode owns the symbol through a unique_ptr so that every return deletes it,
 * encodes straight to an RGB buffer and copies that out; ScaleNearest maps each output pixel's
 * centre back to a source pixel.
 */
#include "about/logic/QRCode.h"

#include <cstring>
#include <memory>

#include "about/logic/ZintLibrary.h"

namespace about {
namespace {

// The generator's settings: QR Code, border width 1, black on E1E1E1.
constexpr int kBorderWidth = 1;
constexpr const char* kForeColor = "000000";
constexpr const char* kBackColor = "E1E1E1";
// ECI designator of UTF-8.
constexpr int kEciUtf8 = 26;

// unique_ptr calls this only for a non-null symbol, which Create from the same table returned, so
// Zint() is non-null here.
struct SymbolDeleter {
  // A symbol exists only once the library was loaded.
  void operator()(zint_symbol* symbol) const { about::Zint()->Delete(symbol); }
};

}  // namespace

QRSymbol EncodeQRCode(const std::string& text) {
  QRSymbol result;
  const about::ZintLibrary* zint = about::Zint();
  if (!zint) {
    result.error = "the QR code library could not be loaded";
    return result;
  }
  std::unique_ptr<zint_symbol, SymbolDeleter> symbol(zint->Create());
  if (!symbol) {
    result.error = "no memory for the QR code";
    return result;
  }
  symbol->symbology = BARCODE_QRCODE;
  symbol->border_width = kBorderWidth;
  std::strcpy(symbol->fgcolour, kForeColor);
  std::strcpy(symbol->bgcolour, kBackColor);
  symbol->input_mode = UNICODE_MODE;
  symbol->eci = kEciUtf8;

  const int rc =
      zint->Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                              static_cast<int>(text.size()), 0);
  // Codes below ZINT_ERROR are warnings: the symbol is still made.
  if (rc >= ZINT_ERROR || !symbol->bitmap || symbol->bitmap_width <= 0 ||
      symbol->bitmap_height <= 0) {
    // errtxt lives inside the symbol, so it is copied into the string before the deleter frees the
    // symbol.
    result.error = symbol->errtxt[0] ? symbol->errtxt : "the QR code could not be made";
    return result;
  }
  Bitmap& b = result.bitmap;
  b.width = symbol->bitmap_width;
  b.height = symbol->bitmap_height;
  const auto* bytes = symbol->bitmap;
  // Copied because the bitmap buffer belongs to the symbol and is freed with it: width times
  // height times three bytes.
  b.rgb.assign(bytes, bytes + static_cast<size_t>(b.width) * b.height * 3);
  return result;
}

Bitmap ScaleNearest(const Bitmap& source, int width, int height) {
  Bitmap out;
  if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) return out;
  out.width = width;
  out.height = height;
  out.rgb.resize(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    // The source pixel whose area holds this pixel's centre.
    const int sy = static_cast<int>((2LL * y + 1) * source.height / (2LL * height));
    for (int x = 0; x < width; ++x) {
      const int sx = static_cast<int>((2LL * x + 1) * source.width / (2LL * width));
      const size_t from = (static_cast<size_t>(sy) * source.width + sx) * 3;
      const size_t to = (static_cast<size_t>(y) * width + x) * 3;
      std::memcpy(&out.rgb[to], &source.rgb[from], 3);
    }
  }
  return out;
}

}  // namespace about
