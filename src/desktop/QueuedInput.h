// The input the display has already sent, handled at once: before the program
// ends, the keys typed just before are part of what it saves.
#pragma once

#include <chrono>

namespace desktop {

// Handles the events the display had sent by now (keys typed, clicks) as the
// main loop would, in order, without running the main loop: no other source
// is dispatched meanwhile. The whole takes `most` at most: an X server that
// has not answered by then (stopped, hung) gets none handled, as handling one
// may wait for it, and the caller's save goes on. Nothing without a display.
void HandleQueuedInput(std::chrono::milliseconds most);

}  // namespace desktop
