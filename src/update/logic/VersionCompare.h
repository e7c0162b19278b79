// Deciding whether the feed's release is newer than the running one. Versions
// are split into runs of digits, runs of other characters and single dots,
// compared pair by pair; plain C++, no GUI.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace update {

// Kinds of a character or segment.
inline constexpr int kCharNumber = 1;
inline constexpr int kCharText = 2;
inline constexpr int kCharDot = 3;

// "." is a dot; a digit run is a number unless it is two or more zeros
// only; everything else (the empty text included) is text.
int getCharType(std::string_view text);

// Empties `parts` and fills it with the segments of `version`, counted in
// characters, not bytes. An empty version gives one empty segment.
void splitVersion(std::string_view version, std::vector<std::string>& parts);

// True when `newVersion` is newer than `currentVersion`. Number segments of
// any length compare by value, without overflow.
bool compareVersion(std::string_view newVersion, std::string_view currentVersion);

}  // namespace update
