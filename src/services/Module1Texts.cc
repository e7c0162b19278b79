// The release and platform texts.
#include "deployment.h"
#include "platform/Shell.h"
#include "services/AppConstants.h"
#include "services/Module1.h"
#include "services/ModuleLanguage.h"
#include "services/RunningApplication.h"

namespace Module1 {
namespace {

std::string TwoDigits(int n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

// The application object's version numbers; before start-up has made it (and
// in tools that make none) the release's own.
std::string VersionNumbers() {
  if (const services::RunningApplication* application = services::Running()) {
    return application->VersionText();
  }
  return services::JoinVersion(services::kMajorVersion, services::kMinorVersion,
                               services::kBugVersion);
}

}  // namespace

void MakeBuildString(int mode) {
  if (mode == 0) {
    BuildString = ModuleLanguage::langVersion("") + ": " + VersionNumbers();
    BuildString += "  64 Bit";
    return;
  }
  const services::BuildMoment& d = services::kBuildDate;
  BuildString = ModuleLanguage::langVersion("") + ": " + VersionNumbers() +
                "    Builddate: " + std::to_string(d.day) + "." + std::to_string(d.month) + "." +
                std::to_string(d.year) + "  " + TwoDigits(d.hour) + ":" + TwoDigits(d.minute) +
                "  " + deployment::kBuildTool;
}

void MakePlatformString() {
  std::string output = platform::UnameSR();
  std::erase(output, '\n');
  PlatformString = ModuleLanguage::langPlatform("") + ": " + output;
}

}  // namespace Module1
