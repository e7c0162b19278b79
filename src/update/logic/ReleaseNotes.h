// The release notes of a feed as the update window shows them. Plain C++, no
// GUI: the window only puts the result into its notes field.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace update {

// Notes longer than this many characters are cut for display: a text field
// lays out every character it holds, and the feed may be megabytes long.
inline constexpr std::size_t kNotesShownMax = 100000;

// Every bullet of `notes` starts a line of its own: a line break is put before
// each one, a bullet at the very start included. Nothing else changes. One
// pass over the text, whatever its size.
std::string BulletsOnLines(std::string_view notes);

// The notes for display: bullets on lines of their own, and no more than
// kNotesShownMax characters (code points) of them, cut where no character
// as the reader sees it is split, followed by core::kCutMark when that cut
// something off.
std::string NotesForDisplay(std::string_view notes);

}  // namespace update
