/*
 * Builds the CSS rule text that sets what a selector matches to a pixel font size, optionally
 * bold.
 */
#include "widgets/DesignFont.h"

namespace widgets {

std::string DesignFontRule(std::string_view selector, int size, bool bold) {
  std::string rule(selector);
  rule += " { font-size: " + std::to_string(size) + "px;";
  if (bold) rule += " font-weight: bold;";
  rule += " }\n";
  return rule;
}

}  // namespace widgets
