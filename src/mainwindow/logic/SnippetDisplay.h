// What an output field shows of a snippet. A single-line field cannot hold an
// unlimited text (GTK stops at 65,535 bytes) and lays out every byte it holds
// on each change, so a long snippet is shown by its beginning, marked as cut,
// while the copy button copies it whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mainwindow {

// Longest snippet that an output field shows whole, in bytes.
inline constexpr std::size_t kShownSnippetBytes = 4096;

// What an output field shows of one snippet.
struct SnippetDisplay {
  std::string shown;  // the field's text
  bool cut = false;   // true when `shown` is only the snippet's beginning
};

// The snippet itself when it fits in `limit` bytes; else its first bytes up to
// a character boundary (a letter keeps its accents), followed by core::kCutMark.
SnippetDisplay DisplayOf(std::string_view snippet, std::size_t limit = kShownSnippetBytes);

}  // namespace mainwindow
