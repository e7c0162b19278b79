/*
 * Copies text into XML element content, escaping markup characters and refusing characters that
 * XML 1.0 cannot hold. The loop walks bytes while keeping a run of bytes that need no change. It
 * appends that run only when an entity replaces a byte, and once more at the end, so plain text
 * goes out in large pieces. Multi-byte sequences are decoded only to be checked, and they stay in
 * the run unchanged.
 */
#include "plist/XmlText.h"

#include <cstdint>

#include "core/Hex.h"
#include "core/Utf8.h"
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

}  // namespace

void AppendEscapedText(std::string& out, std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t n = text.size();
  std::size_t runStart = 0;  // bytes since here are copied as they are
  std::size_t i = 0;
  auto flush = [&](std::size_t upTo) { out.append(text.data() + runStart, upTo - runStart); };
  while (i < n) {
    unsigned char c = p[i];
    // Bytes from 0x80 up begin a multi-byte sequence. NextCodePoint advances i past the whole
    // sequence, so this branch continues without the ++i below.
    if (c >= 0x80) {
      // A malformed byte decodes alone, as U+FFFD; the real U+FFFD takes three.
      const std::size_t start = i;
      const char32_t cp = core::NextCodePoint(text, i);
      if (cp == core::kReplacementCharacter && i - start == 1) RefuseEncoding();
      if (cp == 0xFFFE || cp == 0xFFFF) RefuseCodePoint(cp);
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
        // Only bytes below 0x20 throw here. DEL (0x7F) and all printable ASCII fall through and
        // stay in the run.
        if (c < 0x20) RefuseControl(c);
    }
    if (entity) {
      flush(i);
      out += entity;
      // The next run starts after the replaced byte, so the byte itself is never copied.
      runStart = i + 1;
    }
    ++i;
  }
  flush(n);
}

}  // namespace plist
