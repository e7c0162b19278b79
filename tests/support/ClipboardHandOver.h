// The copy and the hand-over at the end, as the tests of the real program see
// them: the program runs apart, and `manager` sees when it takes the clipboard
// and answers when it hands the clipboard over.
#pragma once

#include <X11/keysym.h>

#include <chrono>
#include <optional>
#include <thread>

#include "support/ChildProcess.h"
#include "support/ClipboardManager.h"
#include "support/XSession.h"

// Copies the main window's first snippet from the keyboard, as a user would:
// from the address field, Tab past the link text, the title and the snippet to
// its copy button, and press it.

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

// The program's exit status once it has ended, within `limit`, answering
// `manager` meanwhile: the program waits for the hand-over as it ends.
inline std::optional<int> EndedAnswering(ChildProcess& program, FakeClipboardManager& manager,
                                         std::chrono::milliseconds limit) {
  std::optional<int> status;
  for (auto until = std::chrono::steady_clock::now() + limit;
       !status && std::chrono::steady_clock::now() < until;) {
    manager.Requests();
    status = program.Ended();
    if (!status) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status;
}
