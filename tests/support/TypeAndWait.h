// Typing into another process's window and knowing when it has taken the keys.
#pragma once

#include <chrono>
#include <string>

#include "support/XSession.h"

// Types `text` (letters and digits) at the end of the focused field of window
// `w` and waits up to `timeout` until the program has handled every key: the
// field's text, selected back to its start with Shift+Home, is then offered as
// the primary selection, which the test took before typing. End then leaves
// the text unselected, so that the next text typed is added to the field's,
// not put in its place. False when the program did not get that far.
inline bool TypeAndWait(XSession& x, Window w, const std::string& text,
                        std::chrono::milliseconds timeout) {
  const Window mine = x.TakeSelection(XA_PRIMARY);
  x.Type(w, text);
  x.PressKeys(w, {XK_Shift_L}, XK_Home);
  const bool handled = x.WaitForSelectionOwner(XA_PRIMARY, mine, timeout) != None;
  x.PressKeys(w, {}, XK_End);
  return handled;
}
