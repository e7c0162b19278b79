#include "mainwindow/logic/SnippetDisplay.h"

#include "core/Text.h"
#include "core/Utf8.h"

namespace mainwindow {

SnippetDisplay DisplayOf(std::string_view snippet, std::size_t limit) {
  if (snippet.size() <= limit) return {std::string(snippet), false};
  // Never split a character: no letter loses its accent (the link text may
  // have any).
  std::string shown(snippet.substr(0, core::FittingLength(snippet, limit)));
  shown += core::kCutMark;
  return {std::move(shown), true};
}

}  // namespace mainwindow
