#include "services/desktop/ModuleWindowSaveAndRestore.h"

#include <gtkmm/window.h>

#include "platform/LifeGuard.h"
#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"

namespace ModuleWindowSaveAndRestore {

int WindowLastPositionTop = 0;
int WindowLastPositionLeft = 0;
int WindowLastHeight = 0;
int WindowLastWidth = 0;

bool SaveWindowState(Gtk::Window& window) {
  // The file first: asking for the position is a round trip to the X server,
  // and one that has gone ends the process there.
  const platform::LifeGuard guard(window);
  const bool saved = Module1::PrefsWrite();
  // A failed save says so in a message box, whose main loop may let the
  // window close and go.
  if (!guard.Alive()) return saved;
  int left = 0, top = 0, width = 0, height = 0;
  window.get_position(left, top);
  window.get_size(width, height);
  WindowLastPositionTop = top;
  WindowLastPositionLeft = left;
  WindowLastHeight = height;
  WindowLastWidth = width;
  return saved;
}

}  // namespace ModuleWindowSaveAndRestore
