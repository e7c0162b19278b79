// The save hook of the closing paths: saves the inputs and records the
// window's geometry (kept in memory only).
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

// Saves the inputs as Module1::PrefsWrite does (a failed save is reported
// there), then records `window`'s position and size: the file is written
// before any call to the display. False when the save failed.
bool SaveWindowState(Gtk::Window& window);

}  // namespace ModuleWindowSaveAndRestore
