// The release, platform and hardware texts.
#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <gdkmm/screen.h>
#include <gdkmm/visual.h>

#include "app/App.h"
#include "app/AppConstants.h"
#include "app/Module1.h"
#include "app/ModuleLanguage.h"
#include "deployment.h"
#include "platform/Shell.h"

namespace Module1 {
namespace {

constexpr const char* kEOL = "\n";
// The hardware profile, with the lines naming the serial number and the hardware UUID dropped by
// the two inverted greps before the text reaches the report.
constexpr const char* kHardwareCommand =
    "system_profiler SPHardwareDataType | grep -v 'Serial Number' | grep -v 'Hardware UUID:'";

// Pads to two digits for the build time: 7 gives "07", 12 stays "12".
std::string TwoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// The application object's version numbers; before start-up has made it (and
// in tools that make none) the release's own.
std::string VersionNumbers() {
  if (const app::App* application = ::App()) return application->VersionText();
  return app::App::VersionText(app::kMajorVersion, app::kMinorVersion, app::kBugVersion);
}

}  // namespace

void MakeBuildString(int mode) {
  if (mode == 0) {
    BuildString = ModuleLanguage::langVersion("") + ": " + VersionNumbers();
    BuildString += "  64 Bit";
    return;
  }
  // Any mode but 0: day and month are not padded, hour and minute are padded by TwoDigits, and the
  // build tool's name ends the line.
  const app::BuildMoment& d = app::kBuildDate;
  BuildString = ModuleLanguage::langVersion("") + ": " + VersionNumbers() +
                "    Builddate: " + std::to_string(d.day) + "." + std::to_string(d.month) + "." +
                std::to_string(d.year) + "  " + TwoDigits(d.hour) + ":" + TwoDigits(d.minute) +
                "  " + deployment::kBuildTool;
}

void MakePlatformString() {
  std::string output = platform::UnameSR();
  // Drops every newline, a trailing one included, so the platform text stays on one line.
  std::erase(output, '\n');
  PlatformString = ModuleLanguage::langPlatform("") + ": " + output;
}

void GetHWDetails() {
  auto display = Gdk::Display::get_default();
  // Counted afresh on each loop test; with no display the count is 0, so the loop never reaches
  // display->get_monitor.
  auto screenCount = [&] { return display ? display->get_n_monitors() : 0; };
  ReportString = std::string("My Hardware details:") + kEOL + kEOL +
                 "Screen count: " + std::to_string(screenCount()) + kEOL;
  // `i` runs from 0 to count - 1, while the text numbers the screens from 1.
  for (int i = 0; i <= screenCount() - 1; ++i) {
    auto monitor = display->get_monitor(i);
    if (!monitor) break;  // unplugged while we count
    Gdk::Rectangle geometry;
    monitor->get_geometry(geometry);
    // The depth is the default screen's, so every screen line shows the same value.
    int depth = display->get_default_screen()->get_system_visual()->get_depth();
    ReportString += "Screen " + std::to_string(i + 1) +
                    " resolution: " + std::to_string(geometry.get_width()) + "x" +
                    std::to_string(geometry.get_height()) + " \u2022 " + std::to_string(depth) +
                    " Bit" + kEOL;
  }
  // 54 stars frame the profile output above and below.
  const std::string stars(54, '*');
  ReportString += stars + kEOL;
  ReportString += platform::ShellExecute(kHardwareCommand, app::kShellTimeoutMs);
  ReportString += kEOL + stars + kEOL;
}

}  // namespace Module1
