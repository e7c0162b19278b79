// When the X display goes away under the program (the server ends with the
// session or crashes), what was typed is saved all the same.
#pragma once

namespace app {

// From now on, a lost connection to the X display saves the inputs as they
// were last edited, with no call to the display, and then ends the process as
// GDK's own handler does: its message in the debug log, status 1. A save that
// fails says so on stderr. Call it once the display is open (GDK sets its handler
// as it opens it; this one takes its place) and the settings have been read.
void SaveWhenDisplayLost();

}  // namespace app
