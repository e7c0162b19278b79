#include "mainwindow/logic/SnippetDisplay.h"

#include "core/Utf8.h"

namespace mainwindow {

SnippetDisplay DisplayOf(std::string_view snippet, std::size_t limit) {
  if (snippet.size() <= limit) return {std::string(snippet), false};
  std::size_t end = limit;
  // Never split a character: back up over UTF-8 continuation bytes, then to
  // where no letter loses its accent (the link text may have any).
  while (end > 0 && (static_cast<unsigned char>(snippet[end]) & 0xC0) == 0x80) --end;
  end = core::CharacterCutAtOrBefore(snippet, end);
  std::string shown(snippet.substr(0, end));
  shown += kCutMark;
  return {std::move(shown), true};
}

}  // namespace mainwindow
