// Whether a document's declared encoding is one the reader honours and the one its bytes
// were read in.
#pragma once

#include <pugixml.hpp>
#include <string_view>

namespace plist {

// Whether the encoding name `declared` (empty when the declaration names none) is the
// encoding pugixml found the text in, `encoding`, and the UTF-8 `utf8` converted from it
// fits the name. A name the reader cannot honour, or one the bytes contradict, refuses
// the document rather than have it read as something else. Names are compared without
// regard to case.
bool DeclaredEncodingHonoured(pugi::xml_encoding encoding, std::string_view declared,
                              std::string_view utf8);

}  // namespace plist
