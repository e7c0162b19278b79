#include "services/desktop/ModuleWindowSaveAndRestore.h"

#include <gtkmm/window.h>

#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"

namespace ModuleWindowSaveAndRestore {

int WindowLastPositionTop = 0;
int WindowLastPositionLeft = 0;
int WindowLastHeight = 0;
int WindowLastWidth = 0;

bool SaveWindowState(Gtk::Window& window) {
  int left = 0, top = 0, width = 0, height = 0;
  window.get_position(left, top);
  window.get_size(width, height);
  WindowLastPositionTop = top;
  WindowLastPositionLeft = left;
  WindowLastHeight = height;
  WindowLastWidth = width;
  return Module1::PrefsWrite();
}

}  // namespace ModuleWindowSaveAndRestore
