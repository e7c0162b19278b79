// Where a line of text may break, as far as a text field's wrapping needs to know.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace core {

// The most characters in `text` from one place where a line may break to the
// next (the text's ends count as such places). A line may break after a space
// (any of Unicode's breaking spaces, the tab and the zero-width space
// included), a hyphen or a dash, on either side of a Chinese or Japanese
// character or a Korean syllable, and always after a line end; never at a
// no-break space, before closing punctuation or a combining mark, and so on.
// Every place counted is one where Pango breaks a line too; a few of Pango's
// (after a slash, around an em dash, inside Thai words) are not counted, which
// can only make a run look longer than it is. The spaces a run ends with
// count in it, line ends do not; invalid UTF-8 counts one character per bad
// byte.
std::size_t LongestUnbreakableRun(std::string_view text);

// A run from one place where a line may break to the next: the offset of its
// first character and its length, both counted as LongestUnbreakableRun
// counts (a line end ends the run it closes, and takes no room in it).
struct UnbreakableRun {
  std::size_t first = 0;
  std::size_t length = 0;
};

// The runs in `text` of more than `limit` characters, in order.
std::vector<UnbreakableRun> UnbreakableRunsLongerThan(std::string_view text, std::size_t limit);

}  // namespace core
