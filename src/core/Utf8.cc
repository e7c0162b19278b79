#include "core/Utf8.h"

#include <glib.h>

namespace core {

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) {  // ASCII, U+0000 included, which GLib's decoder refuses
    ++pos;
    return b0;
  }
  // GLib rejects overlong forms, surrogates, values above U+10FFFF and cut sequences.
  const gunichar code =
      g_utf8_get_char_validated(text.data() + pos, static_cast<gssize>(text.size() - pos));
  if (code == static_cast<gunichar>(-1) || code == static_cast<gunichar>(-2)) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += static_cast<std::size_t>(g_utf8_skip[b0]);
  return code;
}

std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) NextCodePoint(text, pos);
  return count;
}

}  // namespace core
