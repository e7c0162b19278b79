#include "app/DisplayLoss.h"

#include <X11/Xlib.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>

#include "services/desktop/Module1Desktop.h"

namespace app {
namespace {

// Xlib calls this from whatever call found the connection gone; it must not
// return, and nothing may touch the display any more. The inputs are kept as
// they were last edited, apart from the widgets, so the save needs none.
int DisplayLost(Display* display) {
  // Read first: the save may change it, and GDK's message gives it.
  const int error = errno;
  try {
    Module1::PrefsWriteWithoutDisplay();
  } catch (...) {
    // Nothing may unwind into Xlib; the save has said what it could.
  }
  // GDK's own words, in its domain and at its level (a debug message, shown
  // with G_MESSAGES_DEBUG), so the end reads as it always did.
  g_log("Gdk", G_LOG_LEVEL_DEBUG, "%s: Fatal IO error %d (%s) on X server %s.\n", g_get_prgname(),
        error, g_strerror(error), display ? DisplayString(display) : "");
  _exit(1);
}

}  // namespace

void SaveWhenDisplayLost() {
  XSetIOErrorHandler(&DisplayLost);
}

}  // namespace app
