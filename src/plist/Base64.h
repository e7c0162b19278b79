// Base 64 (RFC 4648 alphabet, "=" padding).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace plist {

// Encodes `bytes`; with a `lineLength` above 0 the text is cut into lines of that
// many characters, separated by CR LF.
std::string EncodeBase64(std::string_view bytes, std::size_t lineLength = 0);

// Decodes `text`, skipping line ends, tabs and blanks. Padding may be left out.
// Raises FormatError for any other character outside the alphabet, data after the
// padding, or a length that no byte sequence encodes to.
std::string DecodeBase64(std::string_view text);

}  // namespace plist
