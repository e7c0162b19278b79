// The hardware text of the problem report: the screens and the hardware profile.
#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <gdkmm/screen.h>
#include <gdkmm/visual.h>

#include "platform/Shell.h"
#include "services/AppConstants.h"
#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"

namespace Module1 {
namespace {

constexpr const char* kEOL = "\n";
// Lines naming the serial number or the hardware UUID are dropped by the two grep -v filters, so
// the mailed report carries neither.
constexpr const char* kHardwareCommand =
    "system_profiler SPHardwareDataType | grep -v 'Serial Number' | grep -v 'Hardware UUID:'";

}  // namespace

void GetHWDetails() {
  auto display = Gdk::Display::get_default();
  // Asked again on each pass of the loop; with no default display it gives 0, so the loop never
  // runs and `display` is never dereferenced.
  auto screenCount = [&] { return display ? display->get_n_monitors() : 0; };
  ReportString = std::string("My Hardware details:") + kEOL + kEOL +
                 "Screen count: " + std::to_string(screenCount()) + kEOL;
  // The bound is read anew each turn, so a monitor removed meanwhile shortens the loop.
  for (int i = 0; i <= screenCount() - 1; ++i) {
    auto monitor = display->get_monitor(i);
    if (!monitor) break;  // unplugged while we count
    Gdk::Rectangle geometry;
    monitor->get_geometry(geometry);
    // The depth is that of the default screen's system visual, so every screen line shows the same
    // one.
    int depth = display->get_default_screen()->get_system_visual()->get_depth();
    // For example, "Screen 1 resolution: 1920x1080 • 24 Bit" followed by a line feed.
    ReportString += "Screen " + std::to_string(i + 1) +
                    " resolution: " + std::to_string(geometry.get_width()) + "x" +
                    std::to_string(geometry.get_height()) + " \u2022 " + std::to_string(depth) +
                    " Bit" + kEOL;
  }
  const std::string stars(54, '*');
  ReportString += stars + kEOL;
  // Waits for the command at most services::kShellTimeoutMs; its output lies between two lines of
  // 54 stars.
  ReportString += platform::ShellExecute(kHardwareCommand, services::kShellTimeoutMs);
  ReportString += kEOL + stars + kEOL;
}

}  // namespace Module1
