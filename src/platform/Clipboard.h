// Plain text on the system clipboard.
#pragma once

#include <string>

namespace platform {

// Puts `text` on the clipboard and hands it to the clipboard manager, so it
// stays there after the program quits.
void SetClipboardText(const std::string& text);

}  // namespace platform
