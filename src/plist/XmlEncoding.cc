/*
 * Checks whether the encoding name from the XML declaration agrees with the encoding pugixml
 * detected. For US-ASCII it also checks that the converted UTF-8 text stays within ASCII. Each
 * detected encoding accepts a fixed list of names, matched without regard to case, and any
 * detected encoding outside the switch refuses every non-empty name.
 */
#include "plist/XmlEncoding.h"

#include <glib.h>

#include "core/Utf8.h"

namespace plist {
namespace {

bool SameEncodingName(std::string_view a, std::string_view b) {
  // Comparing sizes first keeps strncasecmp within both views, so "UTF-8" never matches "UTF-8X"
  // as a prefix.
  return a.size() == b.size() && g_ascii_strncasecmp(a.data(), b.data(), a.size()) == 0;
}

bool OnlyAscii(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

bool DeclaredEncodingHonoured(pugi::xml_encoding encoding, std::string_view declared,
                              std::string_view utf8) {
  if (declared.empty()) return true;
  auto named = [declared](std::string_view name) { return SameEncodingName(declared, name); };
  const bool byteOrderMark = utf8.starts_with(core::kByteOrderMark);
  switch (encoding) {
    case pugi::encoding_utf8:
      if (named("US-ASCII"))
        return OnlyAscii(byteOrderMark ? utf8.substr(core::kByteOrderMark.size()) : utf8);
      // Behind a UTF-8 byte-order mark the mark wins over a Latin-1 name, as libxml2 reads it.
      return named("UTF-8") || (byteOrderMark && (named("ISO-8859-1") || named("latin1")));
    case pugi::encoding_latin1:
      return named("ISO-8859-1") || named("latin1");
    case pugi::encoding_utf16_le:
      return named("UTF-16") || named("UTF-16LE");
    case pugi::encoding_utf16_be:
      return named("UTF-16") || named("UTF-16BE");
    case pugi::encoding_utf32_le:
      return named("UTF-32") || named("UTF-32LE");
    case pugi::encoding_utf32_be:
      return named("UTF-32") || named("UTF-32BE");
    default:
      return false;
  }
}

}  // namespace plist
