// The QR code of the About window, made without any window: the symbol as an
// RGB bitmap, and its scaling to the canvas with hard module edges.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace about {

// Three bytes per pixel, rows top to bottom, no padding.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;
};

// A made symbol, or why none was made.
struct QRSymbol {
  Bitmap bitmap;
  // Why no symbol was made; empty when it was.
  std::string error;
  // True when the symbol was made.
  explicit operator bool() const { return error.empty(); }
};

// `text` (UTF-8) as a QR Code symbol with black modules on light grey. The
// text is marked as UTF-8 in the symbol, so readers in any language decode
// it as written. Fails, with the reason, when the code library cannot be
// loaded or the text does not fit in a symbol.
QRSymbol EncodeQRCode(const std::string& text);

// `source` at exactly `width` by `height`, each pixel taken from the nearest
// source pixel, so modules keep hard edges. An empty bitmap when either size
// is not positive.
Bitmap ScaleNearest(const Bitmap& source, int width, int height);

}  // namespace about
