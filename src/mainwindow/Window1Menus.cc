// The window's menu commands, bound by menu-item name, and its accessors of
// the shared menu bar's items.
#include "about/wAbout.h"
#include "deployment.h"
#include "mainwindow/Window1.h"
#include "menubar/MenuBar1.h"
#include "platform/ShowURL.h"
#include "services/Module1.h"
#include "services/ModuleLanguage.h"
#include "services/RunningApplication.h"
#include "services/desktop/Module1Desktop.h"
#include "update/VersionsCheckWindow.h"
#include "update/logic/ModuleUpdater.h"

namespace mainwindow {

// Registers each menu command under its menu-item name in m_menuCommands; the stored lambdas hold
// this, so they may run only while this window exists.
void Window1::AddMenuHandlers() {
  // Each entry pairs a menu-item name, the key the command is stored under, with the member
  // function that runs it; two quit names and two about names each get their own entry.
  const std::pair<const char*, bool (Window1::*)()> handlers[] = {
      {"MnuProductPage", &Window1::MnuProductPage_Action},
      {"MnuOpenKeldmoorHomepage", &Window1::MnuOpenKeldmoorHomepage_Action},
      {"HoltwerklangAbout", &Window1::HoltwerklangAbout_Action},
      {"MnuWindowTitel", &Window1::MnuWindowTitel_Action},
      {"HoltwerklangGetSupport", &Window1::HoltwerklangGetSupport_Action},
      {"nmMnuSpenden", &Window1::_nmMnuSpenden_Action},
      {"MnuRequestFeature", &Window1::MnuRequestFeature_Action},
      {"MnuRateOnAppStore", &Window1::MnuRateOnAppStore_Action},
      {"MnuLikeOnFacebook", &Window1::MnuLikeOnFacebook_Action},
      {"MnuFollowOnTwitter", &Window1::MnuFollowOnTwitter_Action},
      {"MnuShareFacebook", &Window1::MnuShareFacebook_Action},
      {"MnuShareTwitter", &Window1::MnuShareTwitter_Action},
      {"MnuMoreApps", &Window1::MnuMoreApps_Action},
      {"MnuPrivacyPolicy", &Window1::MnuPrivacyPolicy_Action},
      {"MnuAP", &Window1::MnuAP_Action},
      {"MnuCheckForUpdate", &Window1::MnuCheckForUpdate_Action},
      {"mnMnuQuit", &Window1::_mnMnuQuit_Action},
      {"nmMnuAbout", &Window1::_nmMnuAbout_Action},
      {"MnuAbout", &Window1::MnuAbout_Action},
      {"MnuQuit", &Window1::MnuQuit_Action},
  };
  // The init-capture copies the member pointer into the lambda, because a C++17 lambda cannot
  // capture a structured binding; (this->*handler)() then calls that member on this window.
  for (const auto& [name, handler] : handlers) {
    m_menuCommands.Add(name, [this, handler = handler] { return (this->*handler)(); });
  }
}

// Every handler in this file returns true whatever its call does, and leaves the work to the one
// function it calls.
bool Window1::MnuProductPage_Action() {
  platform::ShowURL(ModuleLanguage::langProductPageURL(""));
  return true;
}

bool Window1::MnuOpenKeldmoorHomepage_Action() {
  // The maker's homepage is the deployment host reached over plain http, with no path after it.
  platform::ShowURL(std::string("http://") + deployment::kMakerHost);
  return true;
}

// Uses the shared main window instance, not this, as the window the about window is centered on.
bool Window1::HoltwerklangAbout_Action() {
  mainwindow::Window1& main = Window1Instance();
  Module1::CenterWindow(main, wAboutInstance());
  return true;
}

// Brings up the shared main window, the same instance the about command centers on.
bool Window1::MnuWindowTitel_Action() {
  Window1Instance().Show();
  return true;
}

bool Window1::HoltwerklangGetSupport_Action() {
  Module1::SendSupportRequest();
  return true;
}

bool Window1::_nmMnuSpenden_Action() {
  Module1::OpenDonationURL();
  return true;
}

bool Window1::MnuRequestFeature_Action() {
  Module1::SendFeatureRequest();
  return true;
}

bool Window1::MnuRateOnAppStore_Action() {
  platform::ShowURL(ModuleLanguage::langiTunesLink(""));
  return true;
}

bool Window1::MnuLikeOnFacebook_Action() {
  Module1::LikeOnFacebook();
  return true;
}

bool Window1::MnuFollowOnTwitter_Action() {
  Module1::FollowOnTwitter();
  return true;
}

bool Window1::MnuShareFacebook_Action() {
  Module1::ShareOnFacebook();
  return true;
}

bool Window1::MnuShareTwitter_Action() {
  Module1::ShareOnTwitter();
  return true;
}

bool Window1::MnuMoreApps_Action() {
  // Unlike the homepage link, this one uses https and appends kStorePagePath to the store host.
  platform::ShowURL(std::string("https://") + deployment::kStoreHost + kStorePagePath);
  return true;
}

bool Window1::MnuPrivacyPolicy_Action() {
  platform::ShowURL(ModuleLanguage::langPrivacyPolicyURL(""));
  return true;
}

// Shows the version check window without calling CheckVersion itself, unlike
// MnuCheckForUpdate_Action below.
bool Window1::MnuAP_Action() {
  VersionsCheckWindowInstance().Show();
  return true;
}

// Two checks when the update window is not open yet: this window's, which
// only ever brings the update window up, and the one the new window starts.
bool Window1::MnuCheckForUpdate_Action() {
  // InitUpdateValues runs first, so the ModuleUpdater values passed to CheckVersion on the next
  // line are read only after it.
  ModuleUpdater::InitUpdateValues();
  AppVersionsCheck.CheckVersion(ModuleUpdater::AppUpdateURL, ModuleUpdater::CurAppVersion);
  // The window is shown after this window's check has started, so that check runs whether or not
  // the update window was already open.
  VersionsCheckWindowInstance().Show();
  return true;
}

bool Window1::_mnMnuQuit_Action() {
  // If Running() gives null, the item does nothing and the handler still returns true.
  if (services::RunningApplication* application = services::Running()) application->Quit();
  return true;
}

bool Window1::_nmMnuAbout_Action() {
  wAboutInstance().Show();
  return true;
}
// Same body as _nmMnuAbout_Action; both menu items show the one about window.
bool Window1::MnuAbout_Action() {
  wAboutInstance().Show();
  return true;
}

// Same quit path as _mnMnuQuit_Action, so both quit items behave alike, including when no running
// application is found.
bool Window1::MnuQuit_Action() {
  if (services::RunningApplication* application = services::Running()) application->Quit();
  return true;
}

// Each accessor looks its item up by name in the shared menu bar on every call rather than keeping
// a pointer, so it finds the item wherever that bar is packed at the time.
Gtk::MenuItem* Window1::HoltwerkMenu() {
  return MenuBar1Instance().Item("HoltwerkMenu");
}
Gtk::MenuItem* Window1::MnuQuit() {
  return MenuBar1Instance().Item("MnuQuit");
}
Gtk::MenuItem* Window1::HoltwerklangGetSupport() {
  return MenuBar1Instance().Item("HoltwerklangGetSupport");
}
Gtk::MenuItem* Window1::MnuRequestFeature() {
  return MenuBar1Instance().Item("MnuRequestFeature");
}
Gtk::MenuItem* Window1::UntitledSeparator() {
  return MenuBar1Instance().Item("UntitledSeparator");
}
Gtk::MenuItem* Window1::MnuShareThis() {
  return MenuBar1Instance().Item("MnuShareThis");
}
Gtk::MenuItem* Window1::MnuLikeOnFacebook() {
  return MenuBar1Instance().Item("MnuLikeOnFacebook");
}
Gtk::MenuItem* Window1::MnuFollowOnTwitter() {
  return MenuBar1Instance().Item("MnuFollowOnTwitter");
}
Gtk::MenuItem* Window1::UntitledSeparator0() {
  return MenuBar1Instance().Item("UntitledSeparator0");
}
Gtk::MenuItem* Window1::MnuShareFacebook() {
  return MenuBar1Instance().Item("MnuShareFacebook");
}
Gtk::MenuItem* Window1::MnuShareTwitter() {
  return MenuBar1Instance().Item("MnuShareTwitter");
}
Gtk::MenuItem* Window1::MnuMoreApps() {
  return MenuBar1Instance().Item("MnuMoreApps");
}
Gtk::MenuItem* Window1::MnuRateOnAppStore() {
  return MenuBar1Instance().Item("MnuRateOnAppStore");
}
Gtk::MenuItem* Window1::MnuCheckForUpdate() {
  return MenuBar1Instance().Item("MnuCheckForUpdate");
}
Gtk::MenuItem* Window1::MnuProductPage() {
  return MenuBar1Instance().Item("MnuProductPage");
}
Gtk::MenuItem* Window1::MnuPrivacyPolicy() {
  return MenuBar1Instance().Item("MnuPrivacyPolicy");
}
Gtk::MenuItem* Window1::MnuOpenKeldmoorHomepage() {
  return MenuBar1Instance().Item("MnuOpenKeldmoorHomepage");
}
Gtk::MenuItem* Window1::MnuAbout() {
  return MenuBar1Instance().Item("MnuAbout");
}
Gtk::MenuItem* Window1::MnuWindowMenu() {
  return MenuBar1Instance().Item("MnuWindowMenu");
}
Gtk::MenuItem* Window1::MnuWindowTitel() {
  return MenuBar1Instance().Item("MnuWindowTitel");
}
// The Edit menu items are reached the same way, but none of their names has an entry in
// AddMenuHandlers.
Gtk::MenuItem* Window1::EditMenu() {
  return MenuBar1Instance().Item("EditMenu");
}
Gtk::MenuItem* Window1::EditSelectAll() {
  return MenuBar1Instance().Item("EditSelectAll");
}
Gtk::MenuItem* Window1::UntitledMenu0() {
  return MenuBar1Instance().Item("UntitledMenu0");
}
Gtk::MenuItem* Window1::EditClear() {
  return MenuBar1Instance().Item("EditClear");
}
Gtk::MenuItem* Window1::EditPaste() {
  return MenuBar1Instance().Item("EditPaste");
}
Gtk::MenuItem* Window1::EditCopy() {
  return MenuBar1Instance().Item("EditCopy");
}
Gtk::MenuItem* Window1::EditCut() {
  return MenuBar1Instance().Item("EditCut");
}
Gtk::MenuItem* Window1::UntitledMenu1() {
  return MenuBar1Instance().Item("UntitledMenu1");
}
Gtk::MenuItem* Window1::EditUndo() {
  return MenuBar1Instance().Item("EditUndo");
}
// The accessors for mnMnuQuit, nmMnuSpenden and nmMnuAbout below name the same items
// AddMenuHandlers binds to _mnMnuQuit_Action, _nmMnuSpenden_Action and _nmMnuAbout_Action.
Gtk::MenuItem* Window1::nmMnuApplication() {
  return MenuBar1Instance().Item("nmMnuApplication");
}
Gtk::MenuItem* Window1::mnMnuQuit() {
  return MenuBar1Instance().Item("mnMnuQuit");
}
Gtk::MenuItem* Window1::nmMnuSpenden() {
  return MenuBar1Instance().Item("nmMnuSpenden");
}
Gtk::MenuItem* Window1::nmMnuAbout() {
  return MenuBar1Instance().Item("nmMnuAbout");
}

}  // namespace mainwindow
