// Percent-encoding for the header fields of mailto URLs.
#pragma once

#include <string>

namespace platform {

// Encodes `text` (UTF-8) for a mailto header value as RFC 6068 asks: every
// byte but the unreserved characters becomes %XX, and each line break (LF,
// CR or CR LF) becomes %0D%0A.
std::string MailtoEncode(const std::string& text);

}  // namespace platform
