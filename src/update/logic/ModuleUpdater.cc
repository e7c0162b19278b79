/*
 * Holds the update check's process-wide values; InitUpdateValues fills them from the registered
 * application and a test override, if set.
 */
#include "update/logic/ModuleUpdater.h"

#include "deployment.h"
#include "platform/Exceptions.h"
#include "services/RunningApplication.h"

namespace ModuleUpdater {
namespace {

std::optional<std::string>& FeedURLForTesting() {
  static std::optional<std::string> url;
  return url;
}

}  // namespace

std::string AppUpdateURL;
std::string CurAppVersion;
bool UpdateWindowShown = false;

void InitUpdateValues() {
  const services::RunningApplication* application = services::Running();
  if (!application) throw platform::NilObjectException("No application object");
  CurAppVersion = application->VersionText();
  // The override is copied here, so setting it later changes AppUpdateURL only at the next
  // InitUpdateValues call.
  AppUpdateURL = FeedURLForTesting().value_or(deployment::kUpdateFeedURL);
}

void SetFeedURLForTesting(std::optional<std::string> url) {
  FeedURLForTesting() = std::move(url);
}

}  // namespace ModuleUpdater
