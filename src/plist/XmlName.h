// XML's Name production, which element, attribute, processing-instruction and
// DOCTYPE names must match, and its white space.
#pragma once

#include <string_view>

namespace plist {

// XML's S: space, tab, line feed and carriage return.
constexpr bool IsXmlSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// True when the UTF-8 `name` is an XML 1.0 (fifth edition) Name: a NameStartChar
// followed by NameChars.
bool IsXmlName(std::string_view name);

}  // namespace plist
