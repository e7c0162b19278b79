#include "update/ModuleUpdater.h"

#include "app/App.h"
#include "deployment.h"
#include "platform/Exceptions.h"

namespace ModuleUpdater {

std::string AppUpdateURL;
std::string CurAppVersion;

void InitUpdateValues() {
  app::App* app = App();
  if (!app) throw platform::NilObjectException("No application object");
  CurAppVersion = app->VersionText();
  AppUpdateURL = deployment::kUpdateFeedURL;
}

}  // namespace ModuleUpdater
