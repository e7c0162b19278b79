#include "app/DisplayLoss.h"

#include <X11/Xlib.h>
#include <glib.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/DebugLog.h"
#include "services/desktop/Module1Desktop.h"

namespace app {
namespace {

// Xlib calls this from whatever call found the connection gone; it must not
// return, and nothing may touch the display any more. The inputs are kept as
// they were last edited, apart from the widgets, so the save needs none.
int DisplayLost(Display* display) {
  // Read first: the save may change it, and the message gives it.
  const int error = errno;
  try {
    Module1::PrefsWriteWithoutDisplay();
  } catch (...) {
    // Nothing may unwind into Xlib; the save has said what it could.
  }
  // GDK's words, in our own debug log, as it is our handler that ends it.
  const char* name = g_get_prgname();
  platform::DebugLog(std::string(name ? name : "") + ": Fatal IO error " + std::to_string(error) +
                     " (" + g_strerror(error) + ") on X server " +
                     (display ? DisplayString(display) : "") + ".");
  _exit(1);
}

}  // namespace

void SaveWhenDisplayLost() {
  XSetIOErrorHandler(&DisplayLost);
}

}  // namespace app
