#include "about/wAppInfo.h"

#include "about/logic/AboutConstants.h"
#include "about/wAbout.h"
#include "desktop/Appearance.h"
#include "desktop/SingleWindow.h"
#include "services/ModuleLanguage.h"

namespace about {
namespace {

wAppInfo* gAppInfo = nullptr;

}  // namespace

wAppInfo::wAppInfo() {
  Layout();
  CreateControls();
}

wAppInfo::~wAppInfo() {
  for (sigc::connection& c : m_connections) c.disconnect();
}

void wAppInfo::Show() {
  present();
}

void wAppInfo::Layout() {
  set_name("wAppInfo");
  set_title("Untitled");
  set_default_size(kAppInfoWidth, kAppInfoHeight);
  set_resizable(true);
  // It belongs to the About window, which opens it, and stays in front of it.
  if (wAboutIsOpen()) set_transient_for(wAboutInstance());
}

void wAppInfo::CreateControls() {
  TextArea1.SetText(ModuleLanguage::langAppInfoTextString(""));
  TextArea1.View().set_tooltip_text(ModuleLanguage::langClickToClose(""));
  TextArea1.set_name("TextArea1");
  TextArea1.View().set_editable(false);
  TextArea1.View().set_cursor_visible(false);
  // The window can shrink to 64 by 64; the text area fills it at any size.
  TextArea1.set_size_request(kAppInfoMinimum, kAppInfoMinimum);
  add(TextArea1);
  TextArea1.show_all();
  // Before the view's own handler, so that no selection starts.
  m_connections.push_back(TextArea1.View().signal_button_press_event().connect(
      [this](GdkEventButton* e) {
        if (e->type != GDK_BUTTON_PRESS) return false;
        TextArea1_MouseDown(static_cast<int>(e->x), static_cast<int>(e->y));
        return true;
      },
      false));
}

void wAppInfo::TextArea1_Open() {
  if (desktop::IsDarkMode()) {
    TextArea1.SetColors(kAppInfoTextDark, kAppInfoBackDark);
  } else {
    TextArea1.SetColors(kAppInfoTextLight, kAppInfoBackLight);
  }
}

// Any button, anywhere on the text.
bool wAppInfo::TextArea1_MouseDown(int, int) {
  close();
  return false;
}

bool wAppInfoIsOpen() {
  return gAppInfo != nullptr;
}

}  // namespace about

about::wAppInfo& wAppInfoInstance() {
  using about::gAppInfo;
  if (gAppInfo) return *gAppInfo;
  about::wAppInfo& window = desktop::NewSingleWindow(gAppInfo);
  window.TextArea1_Open();
  window.show();
  return window;
}
