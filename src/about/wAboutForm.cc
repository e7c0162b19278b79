// The About window's form: its properties and every control at its place, in
// the order of creation (later controls lie on top).
#include <gtkmm/cssprovider.h>

#include "about/wAbout.h"
#include "desktop/Pictures.h"
#include "services/ModuleLanguage.h"
#include "services/desktop/Module1Desktop.h"
#include "widgets/CutLabel.h"
#include "widgets/DesignFont.h"
#include "widgets/LabelColor.h"

namespace about {

void wAbout::Layout() {
  set_name("wAbout");
  set_title(ModuleLanguage::langAbout(""));
  // A floating window with a close button only, centred over the main window.
  // Without a minimise button it cannot take the main window down with it.
  set_type_hint(Gdk::WINDOW_TYPE_HINT_UTILITY);
  set_resizable(false);
  signal_realize().connect(
      [this] { get_window()->set_functions(Gdk::FUNC_MOVE | Gdk::FUNC_CLOSE); });
  if (Module1::StatusLineSink* main = Module1::OpenStatusLine()) {
    set_transient_for(main->Owner());
    set_position(Gtk::WIN_POS_CENTER_ON_PARENT);
  } else {
    set_position(Gtk::WIN_POS_CENTER);
  }
  // The window paints its backdrop and band itself, under the controls.
  set_app_paintable(true);
  add(m_form);
}

void wAbout::Place(Gtk::Widget& widget, const char* name, int left, int top, int width,
                   int height) {
  widget.set_name(name);
  widget.set_size_request(width, height);
  m_form.put(widget, left, top);
}

namespace {

// The design's font size for `widget`, bold when asked; the style context
// keeps the provider for as long as the widget lives.
void SetFont(Gtk::Widget& widget, int size, bool bold = false) {
  auto provider = Gtk::CssProvider::create();
  provider->load_from_data(widgets::DesignFontRule("label", size, bold));
  widget.get_style_context()->add_provider(provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// A single-line label: left-aligned, cut short with "…" where it does not fit.
void SingleLine(Gtk::Label& label, float xalign = 0.0f) {
  label.set_xalign(xalign);
  widgets::CutToBox(label);
}

// A label that takes clicks and hover sits in an event box of its own.
void Clickable(Gtk::EventBox& box, Gtk::Label& label, const char* labelName) {
  label.set_name(labelName);
  box.set_visible_window(false);
  box.add_events(Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK | Gdk::BUTTON_PRESS_MASK);
  box.add(label);
}

}  // namespace

void wAbout::CreateControls() {
  using namespace ModuleLanguage;

  PlatformLabel.set_text("Platform");
  SingleLine(PlatformLabel);
  SetFont(PlatformLabel, 12);
  Place(PlatformLabel, "PlatformLabel", 260, 59, 328, 20);

  Rectangle1.set_no_show_all(true);
  Place(Rectangle1, "Rectangle1", 0, kAboutHeight - kBandHeight, kAboutWidth, kBandHeight);

  KeldmoorHomepage.set_tooltip_text(langOpenKeldmoorHomepage(""));
  KeldmoorHomepage.set_text(langHoltwerkURL(""));
  SingleLine(KeldmoorHomepage);
  SetFont(KeldmoorHomepage, 12);
  widgets::SetLabelColor(KeldmoorHomepage, kLinkColor);
  Clickable(KeldmoorHomepageBox, KeldmoorHomepage, "KeldmoorHomepage");
  Place(KeldmoorHomepageBox, "KeldmoorHomepageBox", 12, 265, 130, 20);

  CopyrightText.set_text("Copyright");
  SingleLine(CopyrightText, 0.5f);
  SetFont(CopyrightText, 12);
  widgets::SetLabelColor(CopyrightText, kLinkColor);
  Place(CopyrightText, "CopyrightText", 163, 265, 244, 20);

  KeldmoorMail.set_tooltip_text(langMailTo(""));
  KeldmoorMail.set_text(langHoltwerkEmail(""));
  SingleLine(KeldmoorMail, 1.0f);
  SetFont(KeldmoorMail, 12);
  widgets::SetLabelColor(KeldmoorMail, kLinkColor);
  Clickable(KeldmoorMailBox, KeldmoorMail, "KeldmoorMail");
  Place(KeldmoorMailBox, "KeldmoorMailBox", 467, 265, 120, 20);

  LabelAppInfo.set_tooltip_text(langAppInfoHT(""));
  LabelAppInfo.set_text(langAppInfoTextString(""));
  LabelAppInfo.set_line_wrap(true);
  LabelAppInfo.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  LabelAppInfo.set_xalign(0.0f);
  LabelAppInfo.set_yalign(0.0f);
  Clickable(LabelAppInfoBox, LabelAppInfo, "LabelAppInfo");
  Place(LabelAppInfoBox, "LabelAppInfoBox", 260, 91, 328, 77);
  // At the desktop's own size, larger there than the design's: the logo, the
  // QR code and the band move down for all its lines, and the window grows.
  m_form.GrowWithText(LabelAppInfoBox);

  cvApp.SetBackdrop(HoltwerkLogoV3Black128());
  Place(cvApp, "cvApp", 260, 175, 128, 71);

  ProgTitel.set_text("Title");
  SingleLine(ProgTitel);
  SetFont(ProgTitel, 20, /*bold=*/true);
  Place(ProgTitel, "ProgTitel", 260, 0, 328, 47);

  VersionsText.set_text("Release");
  SingleLine(VersionsText);
  SetFont(VersionsText, 12);
  Clickable(VersionsTextBox, VersionsText, "VersionsText");
  Place(VersionsTextBox, "VersionsTextBox", 260, 38, 328, 20);

  Place(cvQR1, "cvQR1", kQRLeft, kQRTop, kQRSmall, kQRSmall);

  m_form.show_all();
}

}  // namespace about
