// Process entry: the application object, its version data and menu bar come
// first, then the framework runs its loop until the application quits.
#include <glibmm/miscutils.h>
#include <gtk/gtk.h>

#include <cstdlib>

#include "app/App.h"
#include "app/AppConstants.h"
#include "app/MenuBar1.h"
#include "platform/Localization.h"

namespace {

Glib::RefPtr<app::App> gAppObject;

void InitFileTypes() {}

void NewAppInstance() {
  gAppObject = app::App::create();
  gAppObject->_x_SetVersionData(app::kMajorVersion, app::kMinorVersion, app::kBugVersion,
                                app::kNonReleaseVersion, app::kStageCode, "", "", "");
  // Widgets need GTK before the application's own start-up initialises it.
  gtk_init(nullptr, nullptr);
  MenuBar1();
  app::RuntimeRegisterAppObject(gAppObject.get());
}

void ApplicationAddMenuHandlers() {
  app::App* app = App();
  app->MenuCommands().Add("langWindowlangTitel",
                          [app] { return app->_langWindowlangTitel_Action(); });
  app->MenuCommands().Add("MnuRateOnAppStore", [app] { return app->MnuRateOnAppStore_Action(); });
}

void EarlyStartup() {
  platform::InitLocalization();
  Glib::set_application_name(app::kProductName);
  InitFileTypes();
  NewAppInstance();
  ApplicationAddMenuHandlers();
}

int Main() {
  try {
    EarlyStartup();
    // Command-line arguments are not the program's: GApplication never sees them.
    return gAppObject->run();
  } catch (const Glib::Error& e) {
    g_critical("%s", e.what().c_str());
  } catch (const std::exception& e) {
    g_critical("%s", e.what());
  }
  return EXIT_FAILURE;
}

}  // namespace

int main(int, char**) {
  int status = Main();
  app::RuntimeRegisterAppObject(nullptr);
  return status;
}
