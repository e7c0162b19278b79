// A window manager on an X display while it lives (this test's, unless
// named): openbox, started
// as a child process and ready once it manages windows, as on a user's
// desktop, where windows get frames and title bars. It is ended afterwards and
// gives the display back as it found it. Where a window manager already runs,
// that one is used and left alone.
#pragma once

#include "support/ChildProcess.h"

class WindowManager {
 public:
  explicit WindowManager(const char* display = nullptr);
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Whether a window manager manages the display's windows now.
  bool ok() const { return m_ok; }

 private:
  void* m_display = nullptr;  // the Xlib display it was watched on
  ChildProcess m_process;     // openbox, when this started it
  bool m_started = false;
  bool m_ok = false;
};
