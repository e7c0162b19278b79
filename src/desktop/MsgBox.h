// A modal message box with an OK button; returns once the user dismissed it.
#pragma once

#include <functional>
#include <string>

namespace desktop {

// Shows `message` as plain text over the active window and runs the main loop
// until the box is dismissed. After EndMessageBoxes it writes the message to
// the standard error instead.
void MsgBox(const std::string& message);

// For the program's end, when nobody may be there to answer a box (a logout):
// every box open is answered at once as if dismissed, and none is shown from
// now on.
void EndMessageBoxes();
// Boxes are shown again, for a test after one that ended them.
void RestoreMessageBoxesForTesting();

// Tests record the messages instead of showing a box; an empty handler
// restores the default.
using MsgBoxHandler = std::function<void(const std::string&)>;
void SetMsgBoxHandlerForTesting(MsgBoxHandler handler);
// The default in place of the box, for a test program: no test ever shows a
// box that nobody closes. Returns the default it replaces, for a test that
// shows a real box to put back.
MsgBoxHandler SetMsgBoxDefaultForTesting(MsgBoxHandler handler);

}  // namespace desktop
