// The status line of the main window, the failures reported there, and centring one window
// over another.
#include <gdk/gdk.h>
#include <gtkmm/window.h>

#include "app/Module1.h"
#include "app/Module1Language.h"
#include "mainwindow/Window1.h"
#include "platform/DebugLog.h"
#include "platform/MsgBox.h"

namespace Module1 {

void ShowInfoLine(const std::string& message) {
  // A message for a status line that has gone builds no window to show it in.
  if (mainwindow::Window1IsOpen()) Window1Instance().ShowInfoLine(message);
}

void ReportProblem(const std::string& message) {
  platform::DebugLog(message);
  if (mainwindow::Window1IsOpen() && !Window1Instance().IsClosing()) {
    Window1Instance().ShowProblem(message);
  } else if (gdk_display_get_default()) {
    // The status line is gone or going with its window (a save at quit that
    // failed): the user still hears of it. Without a display the log keeps it.
    platform::MsgBox(message);
  }
}

void ReportURLFailure(const std::string& url, bool noProgram, const std::string& reason) {
  if (noProgram) {
    const std::string scheme = url.substr(0, url.find(':'));
    ReportProblem(ModuleLanguage::Fill(langNoProgramForLinks(), scheme));
  } else {
    ReportProblem(langLinkNotOpened() + ": " + reason);
  }
}

int CenterOffset(int referenceSize, int size) {
  // Truncated toward zero, as a cast does: -3.5 gives -3.
  return static_cast<int>((referenceSize - size) / 2.0);
}

void CenterWindow(Gtk::Window& reference, Gtk::Window& window) {
  int refWidth = 0, refHeight = 0, width = 0, height = 0, refLeft = 0, refTop = 0;
  reference.get_size(refWidth, refHeight);
  window.get_size(width, height);
  reference.get_position(refLeft, refTop);
  window.move(refLeft + CenterOffset(refWidth, width), refTop + CenterOffset(refHeight, height));
}

}  // namespace Module1
