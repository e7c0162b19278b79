/*
 * Builds two kinds of percent escaping. AppendPercentEscaped first turns the rules into a
 * 256-entry table of bytes that need more than a copy. It then copies each run of ordinary bytes
 * in one append and rewrites the special byte that ends it. PercentEncode hands the whole text to
 * GLib's escaper, and MailtoEncode first rewrites every line break as CR LF and then calls
 * PercentEncode.
 */
#include "core/PercentEscape.h"

#include <glib.h>

#include <array>
#include <memory>

#include "core/Hex.h"
#include "core/Utf8.h"

namespace core {
namespace {

constexpr unsigned char kC1LeadByte = 0xC2;  // U+0080..U+009F are C2 80..C2 9F in UTF-8
constexpr char32_t kFirstC1 = 0x80, kLastC1 = 0x9F;
// Every line ending, CR LF included, becomes a CR alone.
constexpr std::string_view kLineEndingEscape = "%0D";

void AppendHexByte(std::string& out, unsigned char byte) {
  out += '%';
  out += core::kHexDigits[byte >> 4];
  out += core::kHexDigits[byte & 0x0F];
}

}  // namespace

void AppendPercentEscaped(std::string& out, std::string_view text, const EscapeRules& rules) {
  std::array<bool, 128> escaped{};
  for (char c : rules.chars) escaped[static_cast<unsigned char>(c) & 0x7F] = true;
  if (rules.controls) {
    // CR and LF are cleared here even when `chars` lists them, so they change only through
    // `lineEndings`.
    for (unsigned char c = 0; c < 0x20; ++c) escaped[c] = c != '\r' && c != '\n';
    escaped[0x7F] = true;
  }
  // Bytes that may need more than a copy; runs of all others are copied in one go.
  std::array<bool, 256> special{};
  // Only the ASCII half comes from `escaped`; bytes 0x80 to 0xFF stay plain copies unless set
  // below.
  for (std::size_t c = 0; c < escaped.size(); ++c) special[c] = escaped[c];
  if (rules.lineEndings) special['\r'] = special['\n'] = true;
  // Every C1 control encodes as C2 followed by 80..9F, so 0xC2 is the only lead byte that needs a
  // look.
  if (rules.controls) special[kC1LeadByte] = true;

  std::size_t runStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!special[byte]) continue;
    // Flushes the ordinary bytes since the last special one before this byte is handled.
    out.append(text.substr(runStart, i - runStart));
    if (byte == '\r' || byte == '\n') {
      out += kLineEndingEscape;
      // A CR LF pair is consumed as one break: "a\r\nb" becomes "a%0Db".
      if (byte == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (byte < 0x80) {
      AppendHexByte(out, byte);
    } else {
      std::size_t next = i;
      // Decodes the whole sequence. For example, U+0085 (C2 85) becomes "%C2%85", while U+00A0 (C2
      // A0) keeps its lead byte, and the continuation byte follows in the next plain run.
      const char32_t code = NextCodePoint(text, next);
      if (code >= kFirstC1 && code <= kLastC1) {
        for (; i < next; ++i) AppendHexByte(out, static_cast<unsigned char>(text[i]));
        // This leaves `i` on the sequence's last byte, so the loop's increment and `runStart` land
        // just past it.
        --i;
      } else {
        out += text[i];
      }
    }
    runStart = i + 1;
  }
  out.append(text.substr(runStart));
}

std::string PercentEncode(std::string_view text) {
  const std::string copy(text);  // GLib wants a terminated string
  // FALSE and no reserved characters allowed, so every reserved or non-ASCII byte is escaped.
  std::unique_ptr<char, decltype(&g_free)> escaped(
      g_uri_escape_string(copy.c_str(), nullptr, FALSE), &g_free);
  return escaped.get();
}

std::string MailtoEncode(std::string_view text) {
  std::string lines;
  lines.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      // "a\rb\nc" becomes "a\r\nb\r\nc", and then "a%0D%0Ab%0D%0Ac".
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines += "\r\n";
    } else {
      lines += text[i];
    }
  }
  return PercentEncode(lines);
}

}  // namespace core
