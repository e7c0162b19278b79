// The About window's events: the release toggle, the links, the description
// and the painted band.
#include <glibmm/datetime.h>

#include "about/logic/Copyright.h"
#include "about/wAbout.h"
#include "about/wAppInfo.h"
#include "desktop/Appearance.h"
#include "desktop/Pictures.h"
#include "platform/ShowURL.h"
#include "services/Module1.h"
#include "services/ModuleLanguage.h"
#include "services/desktop/Module1Desktop.h"
#include "widgets/Cairo.h"
#include "widgets/Events.h"
#include "widgets/LabelColor.h"

namespace about {
namespace {

// Connects a left click on `box` to `handler`.
template <typename Handler>
sigc::connection OnMouseDown(Gtk::EventBox& box, Handler handler) {
  // Only a left click reaches the handler, and its result becomes the signal's; every handler
  // bound here returns false, so the press goes on to other handlers.
  return box.signal_button_press_event().connect([handler](GdkEventButton* e) {
    return widgets::IsLeftClick(e) && handler(static_cast<int>(e->x), static_cast<int>(e->y));
  });
}

// Runs `handler` when the pointer enters `widget` (`enter` true) or leaves it, ignoring the
// event's details.
template <typename Handler>
sigc::connection OnCrossing(Gtk::Widget& widget, bool enter, Handler handler) {
  auto call = [handler](GdkEventCrossing*) {
    handler();
    // False lets the crossing go on to GTK's own handling.
    return false;
  };
  return enter ? widget.signal_enter_notify_event().connect(call)
               : widget.signal_leave_notify_event().connect(call);
}

}  // namespace

// Every connection goes into m_connections, which the destructor disconnects; each lambda captures
// this.
void wAbout::BindEvents() {
  auto& c = m_connections;
  c.push_back(OnMouseDown(KeldmoorHomepageBox,
                          [this](int x, int y) { return KeldmoorHomepage_MouseDown(x, y); }));
  c.push_back(OnCrossing(KeldmoorHomepageBox, true, [this] { KeldmoorHomepage_MouseEnter(); }));
  c.push_back(OnCrossing(KeldmoorHomepageBox, false, [this] { KeldmoorHomepage_MouseExit(); }));
  c.push_back(OnCrossing(KeldmoorMailBox, true, [this] { KeldmoorMail_MouseEnter(); }));
  c.push_back(OnCrossing(KeldmoorMailBox, false, [this] { KeldmoorMail_MouseExit(); }));
  c.push_back(
      OnMouseDown(KeldmoorMailBox, [this](int x, int y) { return KeldmoorMail_MouseDown(x, y); }));
  c.push_back(
      OnMouseDown(LabelAppInfoBox, [this](int x, int y) { return LabelAppInfo_MouseDown(x, y); }));
  c.push_back(
      OnMouseDown(VersionsTextBox, [this](int x, int y) { return VersionsText_MouseDown(x, y); }));
  c.push_back(OnCrossing(cvQR1, false, [this] { cvQR1_MouseExit(); }));
  c.push_back(OnCrossing(cvQR1, true, [this] { cvQR1_MouseEnter(); }));
}

void wAbout::OpenControls() {
  CopyrightText_Open();
  cvApp_Open();
  ProgTitel_Open();
  cvQR1_Open();
}

// The platform string is built before it is read; MakeBuildString(0) rebuilds
// Module1::BuildString, which the label then copies.
void wAbout::Event_Open() {
  Module1::MakePlatformString();
  Module1::MakeBuildString(0);
  VersionsText.set_text(Module1::BuildString);
  PlatformLabel.set_text(Module1::PlatformString);
}

// The band spans the full width and the bottom kBandHeight pixels, so in a 300-pixel-high window
// it starts at y=250; its colours follow the mode at each paint.
void wAbout::Event_Paint(const Cairo::RefPtr<Cairo::Context>& g) {
  const bool dark = desktop::IsDarkMode();
  widgets::PaintBandWithTopLine(g, get_allocated_height() - kBandHeight, get_allocated_width(),
                                kBandHeight, dark ? kBandFillDark : kBandFillLight,
                                dark ? kBandLineDark : kBandLineLight);
}

// The flag picks this call's build string, true with argument 1 and false with 0, and then flips,
// so successive clicks alternate between the two.
void wAbout::ToggleBuildString() {
  if (ShowBuildInfo) {
    Module1::MakeBuildString(1);
    VersionsText.set_text(Module1::BuildString);
    ShowBuildInfo = false;
  } else {
    Module1::MakeBuildString(0);
    VersionsText.set_text(Module1::BuildString);
    ShowBuildInfo = true;
  }
}

bool wAbout::VersionsText_MouseDown(int, int) {
  ToggleBuildString();
  return false;
}

void wAbout::ProgTitel_Open() {
  ProgTitel.set_text(ModuleLanguage::langAppTitle(""));
}

void wAbout::CopyrightText_Open() {
  // The end year is the local clock's year when the controls open; the tooltip names the homepage
  // link.
  CopyrightText.set_text(CopyrightLine(Glib::DateTime::create_now_local().get_year()));
  CopyrightText.set_tooltip_text(ModuleLanguage::langOpenKeldmoorHomepage(""));
}

void wAbout::cvApp_Open() {
  // The logo's colour is picked once here: white in dark mode, black otherwise.
  cvApp.SetBackdrop(desktop::IsDarkMode() ? HoltwerkLogoV3White128() : HoltwerkLogoV3Black128());
}

void wAbout::SetLinkLook(Gtk::EventBox& box, Gtk::Label& label, bool hover) {
  widgets::SetLabelColor(label, hover ? kLinkHoverColor : kLinkColor);
  // The box has no window of its own: the pointer changes over the window
  // while it is on the label, and changes back as it leaves.
  if (auto window = box.get_window()) {
    // A hand while hovering and the plain arrow afterwards; skipped while the box has no realized
    // window.
    window->set_cursor(Gdk::Cursor::create(get_display(), hover ? Gdk::HAND2 : Gdk::LEFT_PTR));
  }
}

void wAbout::KeldmoorHomepage_MouseEnter() {
  SetLinkLook(KeldmoorHomepageBox, KeldmoorHomepage, true);
}

void wAbout::KeldmoorHomepage_MouseExit() {
  SetLinkLook(KeldmoorHomepageBox, KeldmoorHomepage, false);
}

// The label shows the http address; the https one is opened.
bool wAbout::KeldmoorHomepage_MouseDown(int, int) {
  platform::ShowURL(ModuleLanguage::langHoltwerkURLSecure(""));
  return false;
}

void wAbout::KeldmoorMail_MouseEnter() {
  SetLinkLook(KeldmoorMailBox, KeldmoorMail, true);
}

void wAbout::KeldmoorMail_MouseExit() {
  SetLinkLook(KeldmoorMailBox, KeldmoorMail, false);
}

bool wAbout::KeldmoorMail_MouseDown(int, int) {
  Module1::SendSupportRequest();
  return false;
}

bool wAbout::LabelAppInfo_MouseDown(int, int) {
  // Brings forward the window that wAppInfoInstance returns; false lets the click propagate.
  wAppInfoInstance().Show();
  return false;
}

}  // namespace about
