#include "app/App.h"

#include <glibmm/main.h>
#include <glibmm/miscutils.h>
#include <gtk/gtk.h>
#include <gtkmm/settings.h>

#include <chrono>
#include <cstring>
#include <memory>

#include "app/DisplayLoss.h"
#include "core/OnceOnly.h"
#include "deployment.h"
#include "desktop/Appearance.h"
#include "desktop/MsgBox.h"
#include "desktop/Pictures.h"
#include "desktop/QueuedInput.h"
#include "mainwindow/Window1.h"
#include "menubar/MenuBar1.h"
#include "platform/DebugLog.h"
#include "platform/Library.h"
#include "platform/Localization.h"
#include "platform/ShowURL.h"
#include "prefs/SmartPreferences.h"
#include "services/AppConstants.h"
#include "services/Module1.h"
#include "services/ModuleLanguage.h"
#include "services/desktop/Module1Desktop.h"
#include "update/VersionsCheckWindow.h"
#include "widgets/LabelColor.h"

namespace app {
namespace {

// How long the program's end handles the input already sent before it saves.
constexpr std::chrono::milliseconds kQueuedInputTime{500};

// The window icon asks the icon theme for the installed icon, or decodes the
// large picture when the program runs uninstalled, and GTK hands it to every
// window it realises: about a tenth of the start-up time. The first frame does
// without it, so it is set once the main window has drawn; GTK then gives it
// to the windows already open too.
void SetIconAfterFirstFrame(Gtk::Window& window) {
  auto first = std::make_shared<sigc::connection>();
  *first = window.signal_draw().connect(
      [first](const Cairo::RefPtr<Cairo::Context>&) {
        first->disconnect();
        Glib::signal_idle().connect_once([] { desktop::SetWindowIcon(services::kApplicationId); });
        return false;
      },
      /*after=*/false);
}

}  // namespace

void RuntimeRegisterAppObject(App* app) {
  services::SetRunning(app);
}

App::App() : Gtk::Application(services::kApplicationId, Gio::APPLICATION_NON_UNIQUE) {
  // The session manager then tells the application before the session ends
  // (query-end); it must be set before the application registers.
  property_register_session() = true;
  // The handler goes with the object, as `this` does.
  g_signal_connect(gobj(), "query-end", G_CALLBACK(&App::SessionQueryEnd), this);
  // The signal's handlers run before GTK's own shutdown.
  signal_shutdown().connect(sigc::mem_fun(*this, &App::ShuttingDown));
}

void App::SessionQueryEnd(GtkApplication*, gpointer self) {
  static_cast<App*>(self)->Event_SessionEnding();
}

App::~App() {
  m_sessionEnd.Unsubscribe();
  if (services::Running() == this) RuntimeRegisterAppObject(nullptr);
  m_appearance.disconnect();
}

Glib::RefPtr<App> App::create() {
  platform::InitLocalization();
  Glib::set_application_name(services::kProductName);
  InitFileTypes();
  Glib::RefPtr<App> app = NewAppInstance();
  ApplicationAddMenuHandlers();
  return app;
}

// The program declares no document types.
void App::InitFileTypes() {}

Glib::RefPtr<App> App::NewAppInstance() {
  Glib::RefPtr<App> app(new App());
  app->_x_SetVersionData(services::kMajorVersion, services::kMinorVersion, services::kBugVersion,
                         services::kNonReleaseVersion, services::kStageCode, "", "", "");
  // The menu bar's widgets need GTK before the application's own start-up initialises it.
  gtk_init(nullptr, nullptr);
  MenuBar1Instance();
  RuntimeRegisterAppObject(app.get());
  return app;
}

// Reaches the object through the accessor, so it must come after the registration.
void App::ApplicationAddMenuHandlers() {
  App* app = ::App();
  app->MenuCommands().Add("langWindowlangTitel",
                          [app] { return app->_langWindowlangTitel_Action(); });
  app->MenuCommands().Add("MnuRateOnAppStore", [app] { return app->MnuRateOnAppStore_Action(); });
}

void App::_x_SetVersionData(int major, int minor, int bug, int nonRelease, int stage,
                            const std::string& longVersion, const std::string& shortVersion,
                            const std::string& packageInfo) {
  MajorVersion = major;
  MinorVersion = minor;
  BugVersion = bug;
  NonReleaseVersion = nonRelease;
  StageCode = stage;
  LongVersion = longVersion;
  ShortVersion = shortVersion;
  PackageInfo = packageInfo;
}

void App::on_startup() {
  // First, so that no failure further on can skip it: a shutdown, a logout or
  // Ctrl+C in the terminal saves and quits as the quit command does, from the
  // main loop, which runs only once the application has opened (one caught
  // earlier in the start-up has waited for this). One that comes while a
  // message box is up ends the box first.
  if (m_quitSignals) {
    m_quitSignals->Connect([this] { QuitOnSignal(); }, [this] { SaveForAnUnattendedEnd(); });
  }
  // Before GTK's start-up registers with the session manager: the manager
  // may end the session as soon as GTK has answered its EndSession, so the
  // inputs are saved first, as the quit saves them (the keys already typed
  // included), and a box up then is answered, as no one is there to.
  m_sessionEnd.Subscribe(g_application_get_dbus_connection(G_APPLICATION(gobj())),
                         [this] { SaveForAnUnattendedEnd(); });
  Gtk::Application::on_startup();
  try {
    Event_Open();
  } catch (const std::exception& e) {
    // The window still opens; it just starts without the stored inputs.
    g_warning("%s", e.what());
  }
  // The display open and the settings read: an X server that goes away
  // (the session's end, a crash) no longer takes what was typed with it.
  SaveWhenDisplayLost();
  ConnectServices();
  // Late start-up: the main window, after the application has opened.
  SetIconAfterFirstFrame(Window1Instance());
}

void App::on_activate() {
  Event_Activate();
}

void App::ShuttingDown() {
  m_ended = true;
  m_sessionEnd.Unsubscribe();
  // However the application ended (the session manager's at a logout among
  // them), nobody may be there to answer a box now: a save that fails says so
  // on the standard error.
  desktop::EndMessageBoxes();
  // After the quit this adds nothing: the close has saved.
  Event_CancelClose();
}

void App::QuitOnSignal() {
  // A signal's end is a logout's as often as not, and nobody may be there to
  // answer a box: a save that fails says so on the standard error, and the
  // program ends as asked instead of waiting for a second signal.
  desktop::EndMessageBoxes();
  // The keys typed before the signal came are kept as if it had come a moment
  // later; briefly, as a logout waits only so long. They may quit too (the
  // quit's shortcut): the quit below then adds nothing.
  desktop::HandleQueuedInput(kQueuedInputTime);
  Quit();
}

void App::SaveForAnUnattendedEnd() {
  desktop::EndMessageBoxes();
  // The keys typed before the end came are kept, as the signal's quit keeps
  // them; with the boxes ended, none they lead to is shown.
  desktop::HandleQueuedInput(kQueuedInputTime);
  if (mainwindow::Window1IsOpen()) Window1Instance().SaveForTheEnd();
}

void App::Event_Open() {
  try {
    ApplyStyleSheet();
  } catch (const std::exception& e) {
    // Without the sheet the windows only look plainer; the settings must still
    // be read, or every later save would be refused.
    g_warning("%s", e.what());
  }
  AllowAutoQuit = true;
  InitValues();
  Module1::PrefsRead();
}

namespace {

// GTK reads the sheet's unitless lengths as pixels and says so on every
// start; to the user that is noise, so it goes to the debug log instead.
void StyleSheet_ParsingError(GtkCssProvider*, GtkCssSection*, const GError* error, gpointer) {
  platform::DebugLog(std::string("style sheet: ") + (error ? error->message : ""));
}

}  // namespace

void App::ApplyStyleSheet() {
  using GetScreen = GdkScreen* (*)();
  using NewProvider = GtkCssProvider* (*)();
  using LoadFromData = gboolean (*)(GtkCssProvider*, const gchar*, gssize, GError**);
  using AddProvider = void (*)(GdkScreen*, GtkStyleProvider*, guint);
  using Unref = void (*)(gpointer);

  GdkScreen* screen = platform::LoadFunction<GetScreen>("gdk_screen_get_default", "libgdk-3")();
  GtkCssProvider* provider =
      platform::LoadFunction<NewProvider>("gtk_css_provider_new", "libgtk-3")();
  g_signal_connect(provider, "parsing-error", G_CALLBACK(StyleSheet_ParsingError), nullptr);
  auto load = platform::LoadFunction<LoadFromData>("gtk_css_provider_load_from_data", "libgtk-3");
  if (load(provider, services::kStyleSheet, static_cast<gssize>(std::strlen(services::kStyleSheet)),
           nullptr)) {
    platform::LoadFunction<AddProvider>("gtk_style_context_add_provider_for_screen", "libgtk-3")(
        screen, GTK_STYLE_PROVIDER(provider), services::kStyleSheetPriority);
  }
  platform::LoadFunction<Unref>("g_object_unref", "libgobject-2.0")(provider);
}

std::string App::VersionText() const {
  return services::JoinVersion(MajorVersion, MinorVersion, BugVersion);
}

void App::InitValues() {
  CurAppVersion = VersionText();
  AppURLField =
      std::string("https://") + deployment::kMakerHost + "/sw_version/" + ShortVersion + ".plist";
}

void App::Event_Activate() {
  Window1Instance().Show();
}

bool App::Event_CancelClose() {
  // The window saves once for the whole close, whichever path comes first.
  if (mainwindow::Window1IsOpen()) Window1Instance().SaveBeforeClose();
  return false;
}

void App::Event_SessionEnding() {
  if (mainwindow::Window1IsOpen()) Window1Instance().SaveEdits();
}

void App::Event_AppearanceChanged() {
  Window1Instance().UpdateItems();
}

bool App::Event_HandleAppleEvent(const std::string& eventClass, const std::string& eventID) {
  if (eventClass == "aevt" && eventID == "rapp") {
    Window1Instance();
    return true;
  }
  return false;
}

bool App::_langWindowlangTitel_Action() {
  Window1Instance().Show();
  return true;
}

bool App::MnuRateOnAppStore_Action() {
  platform::ShowURL(ModuleLanguage::langiTunesLink(""));
  return true;
}

void App::ShowProductInfo() {
  platform::ShowURL(VersionsCheckWindowInstance().VersionSocket.ProductPageURL());
}

void App::ShowURLInfoIn() {
  update::VersionsCheckWindow& w = VersionsCheckWindowInstance();
  widgets::SetLabelColor(w.ProduktInfoText, update::kRed, /*underline=*/true);
  w.SetMouseCursor("pointer");
}

void App::ShowURLInfoOut() {
  update::VersionsCheckWindow& w = VersionsCheckWindowInstance();
  widgets::SetLabelThemeColor(w.ProduktInfoText, /*underline=*/false);
  w.SetMouseCursor(nullptr);
}

std::shared_ptr<prefs::SmartPreferences> App::Prefs() {
  static constinit core::OnceOnly<std::shared_ptr<prefs::SmartPreferences>> gPrefs;
  return gPrefs.Get([] { return std::make_shared<prefs::SmartPreferences>("Quorvane", false); });
}

void App::Quit() {
  if (m_ended || Event_CancelClose()) return;
  for (Gtk::Window* window : get_windows()) window->close();
}

void App::ConnectServices() {
  m_appearance.disconnect();
  m_appearance = desktop::signal_appearance_changed().connect([this] {
    if (mainwindow::Window1IsOpen()) Event_AppearanceChanged();
  });
  platform::SetURLFailureHandler(&Module1::ReportURLFailure);
}

}  // namespace app

app::App* App() {
  // The one registration is the layers' own: the application is what it holds.
  return dynamic_cast<app::App*>(services::Running());
}
