// Parsing a document text the way an XML 1.0 parser must: what is not well-formed
// XML is refused before anything is read from it.
#pragma once

#include <pugixml.hpp>
#include <string_view>

namespace plist {

// Parses `text` into `document` with whitespace, comments and processing
// instructions kept and every character and entity reference resolved. False for a
// text that is not well-formed XML: bytes that are not in the document's encoding,
// an encoding name the reader cannot honour or that the bytes contradict, characters
// XML forbids (raw or as references), references to entities other than XML's five,
// a malformed XML declaration or DOCTYPE, a DOCTYPE with an internal subset, anything
// but one root element with white space, comments and processing instructions around
// it, a misplaced XML declaration, an element, attribute or instruction name outside
// XML's Name production, a duplicate attribute or "]]>" in text.
bool ParseWellFormed(std::string_view text, pugi::xml_document& document);

}  // namespace plist
