// Walking UTF-8 text one code point at a time: the conversion counts and encodes characters,
// never bytes.
#pragma once

#include <cstddef>
#include <string_view>

namespace core {

// What a malformed byte decodes to.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The byte-order mark that may start UTF-8 text.
inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Decodes the character that starts at byte `pos` of `text` and moves `pos` past it. A byte that
// does not start a well-formed sequence counts as one U+FFFD, so nothing is skipped silently.
// `pos` must be less than `text.size()`.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Number of characters, counted the way NextCodePoint walks.
std::size_t CountCodePoints(std::string_view text);

// Whether `c` is one of Unicode's Prepend characters (U+0600 ARABIC NUMBER
// SIGN and the like), which hold to the character after them: neither a
// character nor a line ends right after one.
bool IsPrepend(char32_t c);

// The last place at or before byte `pos` (a code point boundary) where `text`
// can be cut without splitting what a reader sees as one character: a letter
// stays with its marks, variation selectors and emoji modifiers, a flag's two
// regional indicators stay together, nothing is cut after a zero-width joiner
// or a Prepend character, between CR and LF or inside a Hangul syllable spelled
// in jamo. 0 when one such character reaches from the start to `pos`; `pos` at
// or past the end is returned as it is.
std::size_t CharacterCutAtOrBefore(std::string_view text, std::size_t pos);

// The length of the longest start of `text` that is at most `maxBytes` long
// and ends where CharacterCutAtOrBefore may cut; where one character reaches
// from the start past `maxBytes`, the longest such start that ends between two
// code points.
std::size_t FittingLength(std::string_view text, std::size_t maxBytes);

}  // namespace core
