#include "plist/XmlText.h"

#include <cstdint>

#include "core/Hex.h"
#include "plist/Errors.h"

namespace plist {
namespace {

[[noreturn]] void RefuseControl(unsigned char c) {
  throw ExportError("cannot write a string holding the control character U+" +
                    core::HexDigits(c, 4) + ": XML 1.0 cannot carry it");
}

// Only U+FFFE and U+FFFF come here: four digits hold them.
[[noreturn]] void RefuseCodePoint(std::uint32_t cp) {
  throw ExportError("cannot write a string holding U+" + core::HexDigits(cp, 4) +
                    ": XML 1.0 cannot carry it");
}

[[noreturn]] void RefuseEncoding() {
  throw ExportError("cannot write a string that is not valid UTF-8");
}

bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}

// The length of the valid UTF-8 sequence at `p` (lead byte at least 0x80) and its
// code point; 0 when the bytes are no valid sequence.
std::size_t DecodeSequence(const unsigned char* p, std::size_t left, std::uint32_t& cp) {
  unsigned char c = p[0];
  if (c >= 0xC2 && c <= 0xDF) {
    if (left < 2 || !IsContinuation(p[1])) return 0;
    cp = (c & 0x1Fu) << 6 | (p[1] & 0x3Fu);
    return 2;
  }
  if (c >= 0xE0 && c <= 0xEF) {
    if (left < 3 || !IsContinuation(p[1]) || !IsContinuation(p[2])) return 0;
    cp = (c & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu);
    // Overlong forms and UTF-16 surrogates are not UTF-8.
    if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4 || !IsContinuation(p[1]) || !IsContinuation(p[2]) || !IsContinuation(p[3]))
      return 0;
    cp = (c & 0x07u) << 18 | (p[1] & 0x3Fu) << 12 | (p[2] & 0x3Fu) << 6 | (p[3] & 0x3Fu);
    if (cp < 0x10000 || cp > 0x10FFFF) return 0;
    return 4;
  }
  return 0;
}

}  // namespace

void AppendEscapedText(std::string& out, std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  std::size_t runStart = 0;  // bytes since here are copied as they are
  std::size_t i = 0;
  auto flush = [&](std::size_t upTo) { out.append(text.data() + runStart, upTo - runStart); };
  while (i < n) {
    unsigned char c = p[i];
    if (c >= 0x80) {
      std::uint32_t cp = 0;
      std::size_t length = DecodeSequence(p + i, n - i, cp);
      if (length == 0) RefuseEncoding();
      if (cp == 0xFFFE || cp == 0xFFFF) RefuseCodePoint(cp);
      i += length;
      continue;
    }
    const char* entity = nullptr;
    switch (c) {
      case '&':
        entity = "&amp;";
        break;
      case '<':
        entity = "&lt;";
        break;
      case '>':
        entity = "&gt;";
        break;
      case '\r':
        entity = "&#13;";
        break;
      case '\t':
      case '\n':
        break;
      default:
        if (c < 0x20) RefuseControl(c);
    }
    if (entity) {
      flush(i);
      out += entity;
      runStart = i + 1;
    }
    ++i;
  }
  flush(n);
}

}  // namespace plist
