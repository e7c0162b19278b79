// A modal message box with an OK button; returns once the user dismissed it.
#pragma once

#include <functional>
#include <string>

namespace platform {

// Shows `message` as plain text over the active window.
void MsgBox(const std::string& message);

// Tests record the messages instead of showing a box; an empty handler
// restores the box.
using MsgBoxHandler = std::function<void(const std::string&)>;
void SetMsgBoxHandlerForTesting(MsgBoxHandler handler);

}  // namespace platform
