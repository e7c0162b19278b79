// The application object: start-up order, the settings round trip at open and
// quit, activation, and the appearance hook.
#pragma once

#include <gtkmm/application.h>

#include <memory>
#include <string>

#include "app/SessionEndSave.h"
#include "platform/QuitSignals.h"
#include "services/MenuHandlers.h"
#include "services/RunningApplication.h"

namespace prefs {
class SmartPreferences;
}

namespace app {

class App : public Gtk::Application, public services::RunningApplication {
 public:
  // The early start-up, in this order: the localisation lookup and the
  // application's name; the application object with its version data; GTK; the
  // menu bar; the object's registration as the running application; its menu
  // handlers. Everything GTK's own start-up and the windows rely on exists
  // afterwards; run() then opens the application (on_startup) and the main window.
  static Glib::RefPtr<App> create();
  ~App() override;

  // Version data, set once at start-up; the three texts stay empty.
  int MajorVersion = 0;
  int MinorVersion = 0;
  int BugVersion = 0;
  int NonReleaseVersion = 0;
  int StageCode = 0;
  std::string LongVersion;
  std::string ShortVersion;
  std::string PackageInfo;
  // Sets the version data above, all of it.
  void _x_SetVersionData(int major, int minor, int bug, int nonRelease, int stage,
                         const std::string& longVersion, const std::string& shortVersion,
                         const std::string& packageInfo);

  // The three version numbers joined by ".", such as "1.8.0".
  std::string VersionText() const override;

  // Filled by InitValues when the application opens: the running version as
  // VersionText gives it, and the address of this release's update feed.
  std::string CurAppVersion;
  std::string AppURLField;

  // Quit when the last window has closed.
  bool AllowAutoQuit = false;

  // The application's menu commands, asked after the window's.
  services::MenuHandlers& MenuCommands() override { return m_menuCommands; }

  // Quits as the quit commands do: saves through CancelClose, then closes the
  // windows, which ends the event loop. SIGTERM, SIGHUP and SIGINT quit this
  // way too once the application has opened. Nothing once the application
  // has ended.
  void Quit() override;

  // The signals that quit the application once it has opened: `signals`,
  // caught from the start of main, must outlive the run. Without it the
  // application leaves the signals alone (the tests' objects do). They are
  // connected first thing as the application opens, so that no failure
  // later in its start leaves them caught and unheeded.
  void QuitOnSignals(platform::QuitSignals& signals) { m_quitSignals = &signals; }

  // Events. Event_Open applies the style sheet (a failure is only logged),
  // allows the automatic quit and reads the stored inputs (see
  // Module1::PrefsRead for a file that cannot be read). Event_Activate brings
  // up the main window, building one when none is open. Event_CancelClose
  // saves the main window's inputs and never stops the quit.
  // Event_AppearanceChanged recolours the main window and builds one when none
  // is open, so it is only called with one open. Event_HandleAppleEvent
  // reopens the main window on "aevt"/"rapp" and returns false for any other
  // event. Event_SessionEnding, when the desktop session is about to end,
  // saves the main window's edits as a field losing the focus does; the
  // window stays, as the session may yet go on. When it does end, the
  // session manager's EndSession saves as the quit does before GTK answers
  // it and ends the application (m_sessionEnd).
  void Event_Open();
  void Event_Activate();
  bool Event_CancelClose();
  void Event_SessionEnding();
  void Event_AppearanceChanged();
  bool Event_HandleAppleEvent(const std::string& eventClass, const std::string& eventID);

  // Menu handlers registered at start-up: bring up the main window, and open
  // the store page. Both report the command handled.
  bool _langWindowlangTitel_Action();
  bool MnuRateOnAppStore_Action();

  // Fills CurAppVersion and AppURLField from the version data.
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
  static void SessionQueryEnd(GtkApplication* application, gpointer self);
  // A signal's quit: the keys already typed first, then Quit, with no box
  // shown from then on.
  void QuitOnSignal();
  // The save at an end where no one may be there to answer a box: a signal
  // while a handler runs the main loop (a message box), or the session
  // manager's EndSession or Stop, a box up or not (GTK answers and acts on
  // them only after us, and only once any such loop has returned). An open
  // box goes as if dismissed, the keys already typed are handled, the save is
  // made (or tried once more), and a failure goes to the standard error.
  void SaveForAnUnattendedEnd();
  // However the application ends (the quit, a signal, or the session manager's
  // EndSession or Stop, on which GTK ends it without our quit), what was typed
  // is saved as the quit saves it: once, while the windows are still there,
  // and before GTK's own shutdown hands the clipboard over to the clipboard
  // manager.
  void ShuttingDown();

  sigc::connection m_appearance;
  // Connected when the application has opened.
  platform::QuitSignals* m_quitSignals = nullptr;
  // Set as the application shuts down: there is nothing left to quit.
  bool m_ended = false;
  // The session manager's EndSession and Stop save before GTK answers them.
  SessionEndSave m_sessionEnd;

  services::MenuHandlers m_menuCommands;
};

}  // namespace app

// The registered application object, or nullptr before start-up registered it.
app::App* App();

namespace app {
// Registers `app` as the running application (nullptr unregisters).
void RuntimeRegisterAppObject(App* app);
}  // namespace app
