// A modal message box with an OK button; returns once the user dismissed it.
#pragma once

#include <functional>
#include <string>

namespace desktop {

// Shows `message` as plain text over the active window and runs the main loop
// until the box is dismissed.
void MsgBox(const std::string& message);

// Tests record the messages instead of showing a box; an empty handler
// restores the default.
using MsgBoxHandler = std::function<void(const std::string&)>;
void SetMsgBoxHandlerForTesting(MsgBoxHandler handler);
// The default in place of the box, for a test program: no test ever shows a
// box that nobody closes. Returns the default it replaces, for a test that
// shows a real box to put back.
MsgBoxHandler SetMsgBoxDefaultForTesting(MsgBoxHandler handler);

}  // namespace desktop
