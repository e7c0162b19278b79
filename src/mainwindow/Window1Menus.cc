// The window's menu commands, bound by menu-item name, and its accessors of
// the shared menu bar's items.
#include "about/wAbout.h"
#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/Module1.h"
#include "app/ModuleLanguage.h"
#include "deployment.h"
#include "mainwindow/Window1.h"
#include "platform/ShowURL.h"
#include "update/ModuleUpdater.h"
#include "update/VersionsCheckWindow.h"

namespace mainwindow {

void Window1::AddMenuHandlers() {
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
  for (const auto& [name, handler] : handlers) {
    m_menuCommands.Add(name, [this, handler = handler] { return (this->*handler)(); });
  }
}

bool Window1::MnuProductPage_Action() {
  platform::ShowURL(ModuleLanguage::langProductPageURL(""));
  return true;
}

bool Window1::MnuOpenKeldmoorHomepage_Action() {
  platform::ShowURL(std::string("http://") + deployment::kMakerHost);
  return true;
}

bool Window1::HoltwerklangAbout_Action() {
  mainwindow::Window1& main = ::Window1();
  Module1::CenterWindow(main, ::wAbout());
  return true;
}

bool Window1::MnuWindowTitel_Action() {
  ::Window1().Show();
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
  platform::ShowURL(std::string("https://") + deployment::kStoreHost + kStorePagePath);
  return true;
}

bool Window1::MnuPrivacyPolicy_Action() {
  platform::ShowURL(ModuleLanguage::langPrivacyPolicyURL(""));
  return true;
}

bool Window1::MnuAP_Action() {
  VersionsCheckWindow().Show();
  return true;
}

// Two checks when the update window is not open yet: this window's, which
// only ever brings the update window up, and the one the new window starts.
bool Window1::MnuCheckForUpdate_Action() {
  ModuleUpdater::InitUpdateValues();
  AppVersionsCheck.CheckVersion(ModuleUpdater::AppUpdateURL, ModuleUpdater::CurAppVersion);
  VersionsCheckWindow().Show();
  return true;
}

bool Window1::_mnMnuQuit_Action() {
  App()->Quit();
  return true;
}

bool Window1::_nmMnuAbout_Action() {
  ::wAbout().Show();
  return true;
}
bool Window1::MnuAbout_Action() {
  ::wAbout().Show();
  return true;
}

bool Window1::MnuQuit_Action() {
  App()->Quit();
  return true;
}

Gtk::MenuItem* Window1::HoltwerkMenu() {
  return MenuBar1().Item("HoltwerkMenu");
}
Gtk::MenuItem* Window1::MnuQuit() {
  return MenuBar1().Item("MnuQuit");
}
Gtk::MenuItem* Window1::HoltwerklangGetSupport() {
  return MenuBar1().Item("HoltwerklangGetSupport");
}
Gtk::MenuItem* Window1::MnuRequestFeature() {
  return MenuBar1().Item("MnuRequestFeature");
}
Gtk::MenuItem* Window1::UntitledSeparator() {
  return MenuBar1().Item("UntitledSeparator");
}
Gtk::MenuItem* Window1::MnuShareThis() {
  return MenuBar1().Item("MnuShareThis");
}
Gtk::MenuItem* Window1::MnuLikeOnFacebook() {
  return MenuBar1().Item("MnuLikeOnFacebook");
}
Gtk::MenuItem* Window1::MnuFollowOnTwitter() {
  return MenuBar1().Item("MnuFollowOnTwitter");
}
Gtk::MenuItem* Window1::UntitledSeparator0() {
  return MenuBar1().Item("UntitledSeparator0");
}
Gtk::MenuItem* Window1::MnuShareFacebook() {
  return MenuBar1().Item("MnuShareFacebook");
}
Gtk::MenuItem* Window1::MnuShareTwitter() {
  return MenuBar1().Item("MnuShareTwitter");
}
Gtk::MenuItem* Window1::MnuMoreApps() {
  return MenuBar1().Item("MnuMoreApps");
}
Gtk::MenuItem* Window1::MnuRateOnAppStore() {
  return MenuBar1().Item("MnuRateOnAppStore");
}
Gtk::MenuItem* Window1::MnuCheckForUpdate() {
  return MenuBar1().Item("MnuCheckForUpdate");
}
Gtk::MenuItem* Window1::MnuProductPage() {
  return MenuBar1().Item("MnuProductPage");
}
Gtk::MenuItem* Window1::MnuPrivacyPolicy() {
  return MenuBar1().Item("MnuPrivacyPolicy");
}
Gtk::MenuItem* Window1::MnuOpenKeldmoorHomepage() {
  return MenuBar1().Item("MnuOpenKeldmoorHomepage");
}
Gtk::MenuItem* Window1::MnuAbout() {
  return MenuBar1().Item("MnuAbout");
}
Gtk::MenuItem* Window1::MnuWindowMenu() {
  return MenuBar1().Item("MnuWindowMenu");
}
Gtk::MenuItem* Window1::MnuWindowTitel() {
  return MenuBar1().Item("MnuWindowTitel");
}
Gtk::MenuItem* Window1::EditMenu() {
  return MenuBar1().Item("EditMenu");
}
Gtk::MenuItem* Window1::EditSelectAll() {
  return MenuBar1().Item("EditSelectAll");
}
Gtk::MenuItem* Window1::UntitledMenu0() {
  return MenuBar1().Item("UntitledMenu0");
}
Gtk::MenuItem* Window1::EditClear() {
  return MenuBar1().Item("EditClear");
}
Gtk::MenuItem* Window1::EditPaste() {
  return MenuBar1().Item("EditPaste");
}
Gtk::MenuItem* Window1::EditCopy() {
  return MenuBar1().Item("EditCopy");
}
Gtk::MenuItem* Window1::EditCut() {
  return MenuBar1().Item("EditCut");
}
Gtk::MenuItem* Window1::UntitledMenu1() {
  return MenuBar1().Item("UntitledMenu1");
}
Gtk::MenuItem* Window1::EditUndo() {
  return MenuBar1().Item("EditUndo");
}
Gtk::MenuItem* Window1::nmMnuApplication() {
  return MenuBar1().Item("nmMnuApplication");
}
Gtk::MenuItem* Window1::mnMnuQuit() {
  return MenuBar1().Item("mnMnuQuit");
}
Gtk::MenuItem* Window1::nmMnuSpenden() {
  return MenuBar1().Item("nmMnuSpenden");
}
Gtk::MenuItem* Window1::nmMnuAbout() {
  return MenuBar1().Item("nmMnuAbout");
}

}  // namespace mainwindow
