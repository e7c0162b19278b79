// The debug log: lines for developers, shown with G_MESSAGES_DEBUG=quorvane.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Logs `line` at debug level in the program's log domain.
void DebugLog(std::string_view line);

// Tests collect the lines in `lines` instead of logging them; nullptr logs again.
void RecordDebugLogForTesting(std::vector<std::string>* lines);

}  // namespace platform
