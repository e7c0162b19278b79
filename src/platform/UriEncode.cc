/*
 * Percent-encodes text byte by byte for a mailto header value: it copies only ASCII letters,
 * digits and "-._~", turns each line break into %0D%0A, and writes every other byte as two
 * uppercase hex digits.
 */
#include "platform/UriEncode.h"

namespace platform {
namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string MailtoEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\r' || c == '\n') {
      // A CR directly followed by LF is one break, so "a\r\nb" gives "a%0D%0Ab" rather than two
      // encoded breaks.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += "%0D%0A";
    } else if (Unreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

}  // namespace platform
