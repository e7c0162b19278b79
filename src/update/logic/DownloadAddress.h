// Which download addresses from the feed may be handed to the desktop.
#pragma once

#include <string>

namespace update {

// True for an absolute http or https URL with a host and no blanks or
// control characters; file:, javascript:, other schemes, relative and empty
// addresses are refused.
bool IsDownloadAddress(const std::string& url);

}  // namespace update
