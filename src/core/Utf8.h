// Walking UTF-8 text one code point at a time: the conversion counts and encodes characters,
// never bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace core {

// What a malformed byte decodes to.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the character that starts at byte `pos` of `text` and moves `pos` past it. A byte that
// does not start a well-formed sequence counts as one U+FFFD, so nothing is skipped silently.
// `pos` must be less than `text.size()`.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Number of characters, counted the way NextCodePoint walks.
std::size_t CountCodePoints(std::string_view text);

}  // namespace core
