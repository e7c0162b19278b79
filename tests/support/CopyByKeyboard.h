// Copies the main window's first snippet from the keyboard, as a user would:
// from the address field, Tab past the link text, the title and the snippet to
// its copy button, and press it. The program runs apart; `manager` sees when it
// takes the clipboard.
#pragma once

#include <X11/keysym.h>

#include <chrono>
#include <thread>

#include "support/ClipboardManager.h"
#include "support/XSession.h"

// True once the clipboard has a new owner, within `limit`.
inline bool CopyFirstSnippetByKeyboard(XSession& x, Window w, FakeClipboardManager& manager,
                                       std::chrono::milliseconds limit) {
  const Window before = manager.ClipboardOwner();
  for (int i = 0; i < 4; ++i) x.PressKeys(w, {}, XK_Tab);
  x.PressKeys(w, {}, XK_space);
  auto copied = [&] { return manager.ClipboardOwner() != before; };
  for (auto until = std::chrono::steady_clock::now() + limit;
       !copied() && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return copied();
}
