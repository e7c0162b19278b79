/*
 * Decodes UTF-8 one code point at a time, turning each ill-formed lead byte into
 * kReplacementCharacter and stepping just one byte past it; counting reuses the same decoding.
 */
#include "mainwindow/Utf8.h"

namespace mainwindow {
namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
  return byte >= low && byte <= high;
}

}  // namespace

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto byte = [&](std::size_t i) -> unsigned char {
    // Reads past the end give 0, which fails every continuation range, so a cut-off sequence
    // decodes as ill-formed.
    return pos + i < text.size() ? static_cast<unsigned char>(text[pos + i]) : 0;
  };
  const unsigned char b0 = byte(0);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  // Lead byte ranges and the narrowed range of the first continuation byte, which rules out
  // overlong forms, surrogates and values above U+10FFFF.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (InRange(b0, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(b0, 0xE0, 0xEF)) {
    length = 3;
    if (b0 == 0xE0) low = 0xA0;
    if (b0 == 0xED) high = 0x9F;
  } else if (InRange(b0, 0xF0, 0xF4)) {
    length = 4;
    if (b0 == 0xF0) low = 0x90;
    if (b0 == 0xF4) high = 0x8F;
  }
  bool wellFormed = length != 0 && InRange(byte(1), low, high);
  for (std::size_t i = 2; wellFormed && i < length; ++i) wellFormed = InRange(byte(i), 0x80, 0xBF);
  if (!wellFormed) {
    ++pos;
    return kReplacementCharacter;
  }
  // For length 3 the mask is 0x0F: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
  char32_t code = b0 & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3F);
  pos += length;
  return code;
}

std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  // pos gains at least one byte on each pass, so the loop ends and each ill-formed byte counts
  // once.
  for (std::size_t pos = 0; pos < text.size(); ++count) NextCodePoint(text, pos);
  return count;
}

}  // namespace mainwindow
