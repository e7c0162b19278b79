/*
 * Converts bytes to and from base-64 text. Encoding goes through GLib, and the result is then cut
 * into lines separated by CR LF. Decoding uses a lookup table built at compile time and rejects
 * malformed input with FormatError.
 */
#include "plist/Base64.h"

#include <glib.h>

#include <array>
#include <cstdint>

#include "plist/Errors.h"

namespace plist {
namespace {

// The decoder is our own: it refuses damaged data, where GLib's skips it silently.
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::int8_t kSkip = -2;
constexpr std::int8_t kInvalid = -1;

// Every byte starts out invalid. The 64 alphabet characters then get their sextet values, and
// blank, tab, CR and LF get kSkip. "=" stays invalid in the table, so the decoder must test for it
// before the invalid test.
constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
  std::array<std::int8_t, 256> table{};
  for (auto& entry : table) entry = kInvalid;
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(kAlphabet[i])] = i;
  for (char c : {' ', '\t', '\r', '\n'}) table[static_cast<unsigned char>(c)] = kSkip;
  return table;
}

constexpr auto kDecode = MakeDecodeTable();

}  // namespace

std::string EncodeBase64(std::string_view bytes, std::size_t lineLength) {
  gchar* encoded = g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size());
  std::string plain(encoded);
  g_free(encoded);
  if (lineLength == 0 || plain.size() <= lineLength) return plain;

  std::string lines;
  // Each break adds two characters. For 100 characters at 45 per line, this reserves 4 extra for
  // the two breaks.
  lines.reserve(plain.size() + plain.size() / lineLength * 2);
  for (std::size_t at = 0; at < plain.size(); at += lineLength) {
    if (at > 0) lines += "\r\n";
    lines.append(plain, at, lineLength);
  }
  return lines;
}

std::string DecodeBase64(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  std::uint32_t bits = 0;
  int count = 0;    // sextets in the current group
  int padding = 0;  // "=" seen so far
  for (char c : text) {
    std::int8_t value = kDecode[static_cast<unsigned char>(c)];
    if (value == kSkip) continue;
    if (c == '=') {
      ++padding;
      continue;
    }
    if (value == kInvalid) throw FormatError("not a base-64 character in data");
    if (padding > 0) throw FormatError("base-64 data goes on after its padding");
    bits = bits << 6 | static_cast<std::uint32_t>(value);
    if (++count == 4) {
      bytes += static_cast<char>(bits >> 16);
      bytes += static_cast<char>(bits >> 8);
      bytes += static_cast<char>(bits);
      bits = 0;
      count = 0;
    }
  }
  // A last group of 2 or 3 sextets holds 1 or 2 bytes; padding may only fill it up.
  if (count == 1 || (padding > 0 && count + padding != 4))
    throw FormatError("base-64 data of a length no bytes encode to");
  // For "TWE=", three sextets (18 bits) remain: bits >> 10 and bits >> 2 give "Ma", dropping the
  // two zero fill bits. A count of 0 adds nothing.
  if (count == 2) {
    bytes += static_cast<char>(bits >> 4);
  } else if (count == 3) {
    bytes += static_cast<char>(bits >> 10);
    bytes += static_cast<char>(bits >> 2);
  }
  return bytes;
}

}  // namespace plist
