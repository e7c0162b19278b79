// The application object: start-up order, the settings round trip at open and
// quit, activation, and the appearance hook.
#pragma once

#include <gtkmm/application.h>

#include <memory>
#include <string>

#include "services/MenuHandlers.h"
#include "services/RunningApplication.h"

namespace prefs {
class SmartPreferences;
}

namespace app {

class App : public Gtk::Application, public RunningApplication {
 public:
  // The early start-up, in this order: the localisation lookup and the
  // application's name; the application object with its version data; GTK; the
  // menu bar; the object's registration as the running application; its menu
  // handlers. Everything GTK's own start-up and the windows rely on exists
  // afterwards; run() then opens the application (on_startup) and the main window.
  static Glib::RefPtr<App> create();
  ~App() override;

  // Version data, set once at start-up.
  int MajorVersion = 0;
  int MinorVersion = 0;
  int BugVersion = 0;
  int NonReleaseVersion = 0;
  int StageCode = 0;
  std::string LongVersion;
  std::string ShortVersion;
  std::string PackageInfo;
  void _x_SetVersionData(int major, int minor, int bug, int nonRelease, int stage,
                         const std::string& longVersion, const std::string& shortVersion,
                         const std::string& packageInfo);

  // The three version numbers joined by ".", such as "1.8.0".
  std::string VersionText() const override;
  static std::string VersionText(int major, int minor, int bug);

  // Filled by InitValues when the application opens.
  std::string CurAppVersion;
  std::string AppURLField;

  // Quit when the last window has closed.
  bool AllowAutoQuit = false;

  MenuHandlers& MenuCommands() override { return m_menuCommands; }

  // Quits as the quit commands do: saves through CancelClose, then closes the
  // windows, which ends the event loop.
  void Quit() override;

  // Events.
  void Event_Open();
  void Event_Activate();
  bool Event_CancelClose();
  void Event_AppearanceChanged();
  bool Event_HandleAppleEvent(const std::string& eventClass, const std::string& eventID);

  // Menu handlers registered at start-up.
  bool _langWindowlangTitel_Action();
  bool MnuRateOnAppStore_Action();

  void InitValues();
  // The update window's product link: opened, and its look under the pointer.
  void ShowProductInfo();
  void ShowURLInfoIn();
  void ShowURLInfoOut();

  // The one settings object, made on the first request; null for the rest of the run
  // when making it failed.
  std::shared_ptr<prefs::SmartPreferences> Prefs();

  // Connects the desktop's services to the shell: appearance changes reach the
  // main window, and links that cannot be opened are reported in its status
  // line. Start-up calls it once.
  void ConnectServices();

 protected:
  App();
  void on_startup() override;
  void on_activate() override;

 private:
  static void InitFileTypes();
  static Glib::RefPtr<App> NewAppInstance();
  static void ApplicationAddMenuHandlers();

  void ApplyStyleSheet();

  sigc::connection m_appearance;

  MenuHandlers m_menuCommands;
};

}  // namespace app

// The registered application object, or nullptr before start-up registered it.
app::App* App();

namespace app {
// Registers `app` as the running application (nullptr unregisters).
void RuntimeRegisterAppObject(App* app);
}  // namespace app
