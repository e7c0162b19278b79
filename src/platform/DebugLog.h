// The debug log: lines for developers, shown with G_MESSAGES_DEBUG=quorvane.
#pragma once

#include <string_view>

namespace platform {

void DebugLog(std::string_view line);

}  // namespace platform
