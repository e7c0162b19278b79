// The save hook of the closing paths: records the window's geometry (kept in
// memory only) and saves the inputs.
#pragma once

namespace Gtk {
class Window;
}

namespace ModuleWindowSaveAndRestore {

// The closing window's position and size, as last recorded.
extern int WindowLastPositionTop;
extern int WindowLastPositionLeft;
extern int WindowLastHeight;
extern int WindowLastWidth;

// Records `window`'s position and size, then saves the inputs as
// Module1::PrefsWrite does (a failed save is reported there); false when the
// save failed.
bool SaveWindowState(Gtk::Window& window);

}  // namespace ModuleWindowSaveAndRestore
