// The save hook of the closing paths: records the window's geometry (kept in
// memory only) and saves the inputs.
#pragma once

namespace Gtk {
class Window;
}

namespace ModuleWindowSaveAndRestore {

extern int WindowLastPositionTop;
extern int WindowLastPositionLeft;
extern int WindowLastHeight;
extern int WindowLastWidth;

void SaveWindowState(Gtk::Window& window);

}  // namespace ModuleWindowSaveAndRestore
