// Process entry: creates the application and runs it until it quits. The order
// of the start-up is the application object's own (App::create, App::on_startup).
#include <glib.h>
#include <glibmm/error.h>

#include <cstdlib>
#include <exception>

#include "app/App.h"
#include "platform/QuitSignals.h"

int main(int, char**) {
  // First of all: a shutdown or Ctrl+C during the start-up must quit the
  // program as a later one does, not end it by the signal's default.
  platform::QuitSignals quitSignals;
  try {
    auto application = app::App::create();
    application->QuitOnSignals(quitSignals);
    // Command-line arguments are not the program's: GApplication never sees them.
    return application->run();
  } catch (const Glib::Error& e) {
    g_critical("%s", e.what().c_str());
  } catch (const std::exception& e) {
    g_critical("%s", e.what());
  }
  return EXIT_FAILURE;
}
