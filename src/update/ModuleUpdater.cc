/*
 * Fills the update check's inputs from the running application: its version text, and the feed
 * address, which SetFeedURLForTesting can replace before InitUpdateValues runs.
 */
#include "update/ModuleUpdater.h"

#include "app/App.h"
#include "deployment.h"
#include "platform/Exceptions.h"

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
  app::App* app = App();
  // Without an application object this throws, and both values stay as they were.
  if (!app) throw platform::NilObjectException("No application object");
  CurAppVersion = app->VersionText();
  AppUpdateURL = FeedURLForTesting().value_or(deployment::kUpdateFeedURL);
}

void SetFeedURLForTesting(std::optional<std::string> url) {
  FeedURLForTesting() = std::move(url);
}

}  // namespace ModuleUpdater
