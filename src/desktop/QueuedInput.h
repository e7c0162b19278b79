// The input the display has already sent, handled at once: before the program
// ends on a signal, the keys typed just before it are part of what it saves.
#pragma once

#include <chrono>

namespace desktop {

// Handles the events the display had sent by now (keys typed, clicks) as the
// main loop would, in order, for at most `most`, without running the main
// loop: no other source is dispatched meanwhile. Nothing without a display.
void HandleQueuedInput(std::chrono::milliseconds most);

}  // namespace desktop
