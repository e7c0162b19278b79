// Hands a web or mailto URL to the desktop's default handler.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Returns at once. A failure is logged and told to the failure handler; the
// caller hears nothing of it.
void ShowURL(const std::string& url);

// Told when the desktop cannot open a URL: `noProgram` when no program is set
// up for its kind of link, else `reason` says what failed. The shell sets it
// so that the user hears of it; the debug log has every failure anyway.
using URLFailureHandler =
    std::function<void(const std::string& url, bool noProgram, const std::string& reason)>;
void SetURLFailureHandler(URLFailureHandler handler);

// Tests record the URLs instead of launching anything; an empty handler
// restores the desktop hand-over.
using URLHandler = std::function<void(const std::string&)>;
void SetURLHandlerForTesting(URLHandler handler);

}  // namespace platform
