// The XML declaration and the DOCTYPE, checked as written: pugixml keeps their text
// but does not check what they hold.
#pragma once

#include <string_view>

namespace plist {

// True when the XML declaration and the DOCTYPE that start the UTF-8 `text` (a byte-order
// mark, white space, comments and processing instructions may come first or between)
// are well-formed: the declaration's version, encoding and standalone in that order and
// form, the DOCTYPE's name and external identifier, and no internal subset. `encoding`
// gets the declared encoding name, empty when there is none.
bool PrologAllowed(std::string_view text, std::string_view& encoding);

}  // namespace plist
