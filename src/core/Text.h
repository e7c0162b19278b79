// Small text helpers shared by the encoder, the feed reader and the property lists.
#pragma once

#include <string>
#include <string_view>

namespace core {

// Ends the beginning of a text that was cut for display.
inline constexpr std::string_view kCutMark = "\u2026";

// True for the ASCII digits 0 to 9 only, whatever the locale says.
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// `text` with every `from` replaced by `to`, left to right, in one pass: a
// replacement is never searched again, and an empty `from` changes nothing.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// The text with every invalid UTF-8 sequence replaced by U+FFFD; valid text
// is returned unchanged.
std::string MakeValidUTF8(std::string_view text);

}  // namespace core
