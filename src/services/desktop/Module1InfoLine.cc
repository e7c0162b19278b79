// The main window's status line as the shell reaches it, the failures reported
// there, and centring one window over another.
#include <gdk/gdk.h>
#include <gtkmm/window.h>

#include <utility>

#include "desktop/MsgBox.h"
#include "platform/DebugLog.h"
#include "services/Module1.h"
#include "services/Module1Language.h"
#include "services/desktop/Module1Desktop.h"

namespace Module1 {
namespace {

StatusLineSink* gStatusLine = nullptr;
// A problem found before any status line could show it.
std::string gHeldProblem;

}  // namespace

void SetStatusLineSink(StatusLineSink* sink) {
  gStatusLine = sink;
  if (sink && !gHeldProblem.empty()) sink->ShowProblem(std::exchange(gHeldProblem, {}));
}

void HoldProblemForStatusLine(const std::string& message) {
  if (message.empty()) {
    gHeldProblem.clear();
  } else if (gStatusLine && !gStatusLine->IsClosing()) {
    gStatusLine->ShowProblem(message);
  } else {
    gHeldProblem = message;
  }
}

void ForgetStatusLineSink(const StatusLineSink* sink) {
  if (gStatusLine == sink) gStatusLine = nullptr;
}

StatusLineSink* OpenStatusLine() {
  return gStatusLine;
}

void ShowInfoLine(const std::string& message) {
  // A message for a status line that has gone builds no window to show it in.
  if (gStatusLine) gStatusLine->ShowInfoLine(message);
}

void ReportProblem(const std::string& message) {
  platform::DebugLog(message);
  if (gStatusLine && !gStatusLine->IsClosing()) {
    gStatusLine->ShowProblem(message);
  } else if (gdk_display_get_default()) {
    // The status line is gone or going with its window (a save at quit that
    // failed): the user still hears of it. Without a display the log keeps it.
    desktop::MsgBox(message);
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

void CenterWindow(Gtk::Window& reference, Gtk::Window& window) {
  int refWidth = 0, refHeight = 0, width = 0, height = 0, refLeft = 0, refTop = 0;
  reference.get_size(refWidth, refHeight);
  window.get_size(width, height);
  reference.get_position(refLeft, refTop);
  window.move(refLeft + CenterOffset(refWidth, width), refTop + CenterOffset(refHeight, height));
}

}  // namespace Module1
