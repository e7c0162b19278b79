// XML's Name production, which element, attribute, processing-instruction and
// DOCTYPE names must match.
#pragma once

#include <string_view>

namespace plist {

// True when the UTF-8 `name` is an XML 1.0 (fifth edition) Name: a NameStartChar
// followed by NameChars.
bool IsXmlName(std::string_view name);

}  // namespace plist
