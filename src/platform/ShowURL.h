// Hands a web or mailto URL to the desktop's default handler.
#pragma once

#include <functional>
#include <string>

namespace platform {

void ShowURL(const std::string& url);

// Tests record the URLs instead of launching anything; an empty handler
// restores the desktop hand-over.
using URLHandler = std::function<void(const std::string&)>;
void SetURLHandlerForTesting(URLHandler handler);

}  // namespace platform
