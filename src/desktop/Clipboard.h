// Plain text on the system clipboard.
#pragma once

#include <string>

namespace desktop {

// Puts `text` on the clipboard and marks it for the clipboard manager. Never
// runs the main loop: the hand-over, which can wait seconds for a manager's
// answer, happens once, when the application shuts down (GtkApplication
// stores every clipboard so marked that the program still owns).
void SetClipboardText(const std::string& text);

}  // namespace desktop
