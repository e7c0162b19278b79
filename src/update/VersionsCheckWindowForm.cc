// The update window's form: every control at its place, in the order of
// creation, with its captions from the catalogues.
#include <gdkmm/window.h>
#include <gtkmm/cssprovider.h>

#include "desktop/Pictures.h"
#include "services/ModuleLanguage.h"
#include "update/VersionsCheckWindow.h"
#include "update/logic/UpdateLanguage.h"
#include "widgets/CutLabel.h"
#include "widgets/DesignFont.h"
#include "widgets/LabelColor.h"

namespace update {
namespace {

// The design's label and button size is 12, its title's 20 bold; the close
// button keeps the desktop's own size (its caption inherits the button's).
std::string FormCss() {
  return widgets::DesignFontRule("#VersionsCheckWindow label", 12) +
         widgets::DesignFontRule("#VersionsCheckWindow #LabelAppname", 20, /*bold=*/true) +
         "#VersionsCheckWindow #PushButton1 label { font-size: inherit; }\n";
}

// Labels hold one line; a long text is cut short rather than widening the form.
void SingleLine(Gtk::Label& label, const std::string& text) {
  label.set_text(text);
  label.set_xalign(0.0);
  widgets::CutToBox(label);
}

}  // namespace

void VersionsCheckWindow::Layout() {
  set_name("VersionsCheckWindow");
  set_title(UpdateLanguage::langCheckForUpdate(""));
  set_type_hint(Gdk::WINDOW_TYPE_HINT_NORMAL);
  set_default_size(kWindowWidth, kWindowHeight);
  set_resizable(true);
  set_position(Gtk::WIN_POS_CENTER);
  Gdk::Geometry hints{};
  hints.min_width = kMinWidth;
  hints.min_height = kMinHeight;
  hints.max_width = kMaxSize;
  hints.max_height = kMaxSize;
  set_geometry_hints(*this, hints, Gdk::HINT_MIN_SIZE | Gdk::HINT_MAX_SIZE);
  // Close and minimise, but no maximise button.
  signal_realize().connect([this] {
    get_window()->set_functions(Gdk::FUNC_RESIZE | Gdk::FUNC_MOVE | Gdk::FUNC_MINIMIZE |
                                Gdk::FUNC_CLOSE);
  });
  add(m_form);

  m_css = Gtk::CssProvider::create();
  m_css->load_from_data(FormCss());
  get_style_context()->add_provider_for_screen(get_screen(), m_css,
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void VersionsCheckWindow::CreateControls() {
  using namespace UpdateLanguage;
  constexpr int L = widgets::AnchoredForm::kLeft, T = widgets::AnchoredForm::kTop,
                R = widgets::AnchoredForm::kRight, B = widgets::AnchoredForm::kBottom;
  widgets::AnchoredForm& f = m_form;

  SingleLine(StaticText2, langVinfoCurrent(""));
  f.Place(StaticText2, "StaticText2", 141, 36, 77, 20);
  SingleLine(CurVersionsText, "Version");
  f.Place(CurVersionsText, "CurVersionsText", 248, 36, 104, 20);
  SingleLine(AktuelleVersionText, langVinfoNewVersion(""));
  f.Place(AktuelleVersionText, "AktuelleVersionText", 141, 61, 100, 20);
  SingleLine(NewVersionText, "Version");
  f.Place(NewVersionText, "NewVersionText", 248, 60, 148, 20);
  SingleLine(InfoText, "Info:");
  f.Place(InfoText, "InfoText", 141, 85, 277, 20);
  CheckButton.set_label(langCheckForUpdate(""));
  CheckButton.set_can_default(true);
  f.Place(CheckButton, "CheckButton", 430, 36, 174, 20);

  ProduktInfoTextBox.set_tooltip_text(langVinfoProductInfoHelpTag(""));
  SingleLine(ProduktInfoText, langVinfoProductInfo(""));
  ProduktInfoText.set_name("ProduktInfoText");
  // The design's black is the theme's text colour, so a dark theme keeps it legible.
  widgets::SetLabelThemeColor(ProduktInfoText, /*underline=*/true);
  ProduktInfoTextBox.add(ProduktInfoText);
  ProduktInfoTextBox.set_visible_window(false);
  ProduktInfoTextBox.add_events(Gdk::BUTTON_PRESS_MASK);
  f.Place(ProduktInfoTextBox, "ProduktInfoTextBox", 141, 109, 277, 20);

  SingleLine(StaticText4, langVinfoNewVersionsInfo(""));
  f.Place(StaticText4, "StaticText4", 20, 146, 476, 20);
  InformationField.View().set_editable(false);
  InformationField.View().set_cursor_visible(false);
  InformationField.SetColors(kBlack, kWhite);
  InformationField.WrapLongRuns();
  InformationField.View().get_accessible()->set_name(StaticText4.get_text());
  f.Place(InformationField, "InformationField", 20, 168, 586, 220, L | T | R | B);
  DownloadBevelButton.set_label(langVinfoDownload(""));
  DownloadBevelButton.set_can_default(true);
  f.Place(DownloadBevelButton, "DownloadBevelButton", 431, 400, 174, 20, R | B);
  f.Place(Separator1, "Separator1", 0, 136, kWindowWidth, 4, L | T | R);
  f.Place(Progress, "Progress", 408, 39, 16, 16);
  PushButton1.set_label(langCloseButton(""));
  f.Place(PushButton1, "PushButton1", 20, 400, 109, 20, L | B);
  SingleLine(LabelAppname, "AppName");
  f.Place(LabelAppname, "LabelAppname", 141, 3, 465, 31);
  SingleLine(LabelReleased, langReleased(""));
  f.Place(LabelReleased, "LabelReleased", 430, 61, 175, 20);
  SingleLine(LabelReleasedDate, "Datum");
  f.Place(LabelReleasedDate, "LabelReleasedDate", 430, 85, 172, 20);
  cvApp.SetBackdrop(Quorvane120());
  f.Place(cvApp, "cvApp", 9, 9, 120, 120);

  // Return presses the default button wherever the focus is; Space the one
  // that has the focus.
  for (Gtk::Button* button : {&CheckButton, &DownloadBevelButton, &PushButton1}) {
    button->set_receives_default(false);
  }
  // Keyboard focus follows the tab order of the design.
  f.set_focus_chain({&CheckButton, &InformationField, &PushButton1, &DownloadBevelButton});
  f.show_all();
  // Hidden by design until an outcome shows them.
  for (Gtk::Widget* hidden : std::initializer_list<Gtk::Widget*>{
           &AktuelleVersionText, &NewVersionText, &InfoText, &ProduktInfoTextBox,
           &DownloadBevelButton, &Progress, &LabelReleasedDate}) {
    hidden->hide();
  }
}

}  // namespace update
