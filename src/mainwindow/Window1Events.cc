// The event flow: every edit reruns the whole conversion from the controls,
// then mirrors the edited value into the shared inputs.
#include <algorithm>
#include <utility>

#include "core/Utf8.h"
#include "desktop/Clipboard.h"
#include "mainwindow/Window1.h"
#include "mainwindow/logic/AddressEncoder.h"
#include "mainwindow/logic/SnippetDisplay.h"
#include "mainwindow/logic/Window1Language.h"
#include "menubar/MenuBar1.h"
#include "services/Module1.h"
#include "services/ModuleLanguage.h"
#include "services/desktop/Module1Desktop.h"
#include "services/desktop/ModuleWindowSaveAndRestore.h"
#include "update/VersionsCheckWindow.h"
#include "widgets/Cairo.h"
#include "widgets/Events.h"

namespace mainwindow {

MailLinkInputs Window1::Inputs() const {
  MailLinkInputs in;
  in.address = tfEmail.get_text();
  in.linkText = tfLinkText.get_text();
  in.title = tfLinkTextHelp.get_text();
  in.subjectOn = CheckBoxSubject.get_active();
  in.subject = tfSubject.get_text();
  in.bodyOn = CheckBoxBody.get_active();
  in.body = TextAreaBody.Text();
  return in;
}

void Window1::BindEvents() {
  auto& c = m_connections;
  c.push_back(
      cvInfoLine.signal_draw().connect(sigc::mem_fun(*this, &Window1::cvInfoLine_Paint), false));
  c.push_back(LabelPreviewBox.signal_leave_notify_event().connect([this](GdkEventCrossing*) {
    LabelPreview_MouseExit();
    return false;
  }));
  c.push_back(LabelPreviewBox.signal_enter_notify_event().connect([this](GdkEventCrossing*) {
    LabelPreview_MouseEnter();
    return false;
  }));
  c.push_back(LabelPreviewBox.signal_button_press_event().connect([this](GdkEventButton* e) {
    return widgets::IsLeftClick(e) &&
           LabelPreview_MouseDown(static_cast<int>(e->x), static_cast<int>(e->y));
  }));
  c.push_back(EmailConvertedWithout.signal_changed().connect(
      sigc::mem_fun(*this, &Window1::EmailConvertedWithout_TextChange)));
  c.push_back(CanvasClip2.signal_mouse_down().connect(
      sigc::mem_fun(*this, &Window1::CanvasClip2_MouseDown)));
  c.push_back(EmailConverted.signal_changed().connect(
      sigc::mem_fun(*this, &Window1::EmailConverted_TextChange)));
  c.push_back(CanvasClip1.signal_mouse_down().connect(
      sigc::mem_fun(*this, &Window1::CanvasClip1_MouseDown)));
  c.push_back(
      cvShare1.signal_mouse_down().connect(sigc::mem_fun(*this, &Window1::cvShare1_MouseDown)));
  c.push_back(
      cvShare2.signal_mouse_down().connect(sigc::mem_fun(*this, &Window1::cvShare2_MouseDown)));
  c.push_back(CheckBoxSubject.signal_toggled().connect(
      sigc::mem_fun(*this, &Window1::CheckBoxSubject_Action)));
  c.push_back(
      CheckBoxBody.signal_toggled().connect(sigc::mem_fun(*this, &Window1::CheckBoxBody_Action)));
  auto lostFocus = [this](void (Window1::*handler)()) {
    return [this, handler](GdkEventFocus*) {
      (this->*handler)();
      return false;
    };
  };
  c.push_back(
      tfSubject.signal_changed().connect(sigc::mem_fun(*this, &Window1::tfSubject_TextChange)));
  c.push_back(tfSubject.signal_focus_out_event().connect(lostFocus(&Window1::tfSubject_LostFocus)));
  c.push_back(TextAreaBody.View().get_buffer()->signal_changed().connect(
      sigc::mem_fun(*this, &Window1::TextAreaBody_TextChange)));
  c.push_back(TextAreaBody.View().signal_focus_out_event().connect(
      lostFocus(&Window1::TextAreaBody_LostFocus)));
  c.push_back(
      TimerInfoLine.signal_action().connect(sigc::mem_fun(*this, &Window1::TimerInfoLine_Action)));
  c.push_back(
      cvShare.signal_mouse_down().connect(sigc::mem_fun(*this, &Window1::cvShare_MouseDown)));
  c.push_back(tfLinkTextHelp.signal_changed().connect(
      sigc::mem_fun(*this, &Window1::tfLinkTextHelp_TextChange)));
  c.push_back(tfLinkTextHelp.signal_focus_out_event().connect(
      lostFocus(&Window1::tfLinkTextHelp_LostFocus)));
  c.push_back(
      tfLinkText.signal_changed().connect(sigc::mem_fun(*this, &Window1::tfLinkText_TextChange)));
  c.push_back(
      tfLinkText.signal_focus_out_event().connect(lostFocus(&Window1::tfLinkText_LostFocus)));
  c.push_back(tfEmail.signal_changed().connect(sigc::mem_fun(*this, &Window1::tfEmail_TextChange)));
  c.push_back(tfEmail.signal_focus_out_event().connect(lostFocus(&Window1::tfEmail_LostFocus)));
  c.push_back(
      CanvasSpenden.signal_paint().connect(sigc::mem_fun(*this, &Window1::CanvasSpenden_Paint)));
  c.push_back(CanvasSpenden.signal_mouse_down().connect(
      sigc::mem_fun(*this, &Window1::CanvasSpenden_MouseDown)));
  // The desktop's text changed size while the window is open: after GTK's own
  // handler, which gives the canvas the new font.
  c.push_back(CanvasSpenden.signal_style_updated().connect(
      sigc::mem_fun(*this, &Window1::FitDonateButton), true));
  c.push_back(
      AppVersionsCheck.Finished.connect(sigc::mem_fun(*this, &Window1::AppVersionsCheck_Finished)));
}

// The members open before the window, in the order the form creates them.
void Window1::OpenMembers() {
  LabelPreview_Open();
  EmailConvertedWithout_Open();
  CanvasClip2_Open();
  EmailConverted_Open();
  CanvasClip1_Open();
  cvShare1_Open();
  cvShare2_Open();
  CheckBoxSubject_Open();
  CheckBoxBody_Open();
  cvShare_Open();
  CanvasSpenden_Open();
}

void Window1::Event_Open() {
  Module1::MakePlatformString();
  Module1::MakeBuildString(0);
  ChangePreview();
  EmailConvert();

  // About, Donate and Quit stay in the application menu only. A menu that an
  // earlier main window already took out is simply no longer there.
  menubar::MenuBar1& bar = MenuBar1Instance();
  if (Gtk::MenuItem* windowMenu = bar.Child("MnuWindowMenu")) bar.Close(*windowMenu);
  if (Gtk::MenuItem* help = HoltwerkMenu()) {
    for (const char* name : {"MnuRateOnAppStore", "MnuMoreApps", "MnuQuit", "MnuAbout"}) {
      if (Gtk::MenuItem* item = menubar::MenuBar1::Child(*help, name)) bar.Close(*item);
    }
  }

  ShowDonation();
  tfEmail.set_text(Module1::EmailAddress);
  tfLinkText.set_text(Module1::LinkText);
  tfLinkTextHelp.set_text(Module1::LinkTextHelp);
  tfSubject.set_text(Module1::Subject);
  TextAreaBody.SetText(Module1::BodyString);
  ContentsChanged = false;
  UpdateItems();
  m_opening = false;
  if (!m_openingProblem.empty()) ShowProblem(std::exchange(m_openingProblem, {}));
}

bool Window1::on_delete_event(GdkEventAny*) {
  return Event_CancelClose(false);
}

bool Window1::Event_CancelClose(bool /*appQuitting*/) {
  SaveBeforeClose();
  return false;
}

void Window1::Event_Close() {
  // The window is hidden: its status line shows nothing more.
  Module1::ForgetStatusLineSink(this);
  SaveBeforeClose();
}

void Window1::SaveBeforeClose() {
  if (m_closing) return;
  m_closing = true;
  // Counted as done only once it has worked: a save whose failure the user is
  // told of may be tried again at the program's end. Only a failure runs a
  // message box's loop, so the window is still there when the save worked.
  if (ModuleWindowSaveAndRestore::SaveWindowState(*this)) m_closeSaved = true;
}

void Window1::SaveForTheEnd() {
  if (!m_closing) {
    SaveBeforeClose();
  } else if (!m_closeSaved && Module1::PrefsWrite()) {
    m_closeSaved = true;
  }
}

void Window1::ShowInfoLine(const std::string& message) {
  InfoLine.set_text(message);
  // Each message gets the full period, however far the beat had run.
  TimerInfoLine.SetMode(platform::Timer::kMultiple);
  TimerInfoLine.Reset();
}

void Window1::ShowProblem(const std::string& message) {
  if (m_opening) m_openingProblem = message;
  ShowInfoLine(message);
  InfoLine.set_visible(true);
}

void Window1::StatusLineAtRest(bool hide) {
  // A keystroke in a body shown cut would drop the rest of the stored body:
  // that is said until the body is edited, whenever no other message shows,
  // so that no wait for the window (a loaded machine) and no other message
  // can let it pass unseen.
  const std::string notice = Module1::BodyShownCutNotice();
  InfoLine.set_text(notice);
  if (!notice.empty()) {
    InfoLine.set_visible(true);
  } else if (hide) {
    InfoLine.set_visible(false);
  }
}

void Window1::ChangePreview() {
  LabelPreviewBox.set_tooltip_text(tfLinkTextHelp.get_text());
  LabelPreview.set_text(tfLinkText.get_text());
  ShowDonation();
}

void Window1::EmailConvert() {
  ConvertResult result = ConvertAddress(Inputs());
  if (!result) {
    std::string message;
    switch (result.status) {
      case ConvertStatus::kEmptyAddress:
        message = ModuleLanguage::langKeineEmailAdresse("");
        break;
      case ConvertStatus::kInvalidAddress:
        message = ModuleLanguage::langFalscheEmailAdresse("");
        break;
      case ConvertStatus::kEmptyLinkText:
        message = ModuleLanguage::langKeinLinkText("");
        break;
      case ConvertStatus::kOk:
        break;
    }
    Module1::ShowInfoLine(message);
    InfoLine.set_visible(true);
    return;
  }
  ShowSnippet(EmailConverted, m_outputWith, result.withMailto);
  ShowSnippet(EmailConvertedWithout, m_outputWithout, result.withoutMailto);
}

void Window1::InputEdited(bool hidesStatus, void (*store)(const std::string&),
                          const std::string& text, bool clearsSnippets) {
  // Stored before any widget is touched: a save made when the display has
  // gone has only the stored inputs to go by.
  store(text);
  ContentsChanged = true;
  if (hidesStatus) StatusLineAtRest(true);
  if (clearsSnippets) {
    ShowSnippet(EmailConverted, m_outputWith, "");
    ShowSnippet(EmailConvertedWithout, m_outputWithout, "");
  }
  ChangePreview();
  EmailConvert();
}

void Window1::tfEmail_TextChange() {
  InputEdited(
      true, [](const std::string& t) { Module1::EmailAddress = t; }, tfEmail.get_text(),
      /*clearsSnippets=*/true);
}

void Window1::tfLinkText_TextChange() {
  InputEdited(
      true, [](const std::string& t) { Module1::LinkText = t; }, tfLinkText.get_text());
}

void Window1::tfLinkTextHelp_TextChange() {
  InputEdited(
      true, [](const std::string& t) { Module1::LinkTextHelp = t; }, tfLinkTextHelp.get_text());
}

void Window1::tfSubject_TextChange() {
  InputEdited(
      true, [](const std::string& t) { Module1::Subject = t; }, tfSubject.get_text());
}

void Window1::TextAreaBody_TextChange() {
  InputEdited(
      false, [](const std::string& t) { Module1::BodyString = t; }, TextAreaBody.Text());
}

void Window1::SaveEdits() {
  // Once the close has saved or said why it could not, the focus leaving a
  // field on the way out (to the box that says so) adds nothing.
  if (ContentsChanged && !m_closing) Module1::PrefsWrite();
}

void Window1::tfEmail_LostFocus() {
  SaveEdits();
}
void Window1::tfLinkText_LostFocus() {
  SaveEdits();
}
void Window1::tfLinkTextHelp_LostFocus() {
  SaveEdits();
}
void Window1::tfSubject_LostFocus() {
  SaveEdits();
}
void Window1::TextAreaBody_LostFocus() {
  SaveEdits();
}

void Window1::CheckBoxSubject_Open() {
  CheckBoxSubject.set_active(Module1::SubjectOn);
}
void Window1::CheckBoxBody_Open() {
  CheckBoxBody.set_active(Module1::BodyOn);
}

void Window1::CheckBoxSubject_Action() {
  // Stored first, as an edited text is.
  Module1::SubjectOn = CheckBoxSubject.get_active();
  tfSubject.set_sensitive(CheckBoxSubject.get_active());
  // Ticked as the window opens, the box shows the stored value: nothing to save.
  if (m_opening) return;
  ContentsChanged = true;
  ChangePreview();
  EmailConvert();
  Module1::PrefsWrite();
}

void Window1::CheckBoxBody_Action() {
  Module1::BodyOn = CheckBoxBody.get_active();
  TextAreaBody.set_sensitive(CheckBoxBody.get_active());
  TextAreaBody.View().set_sensitive(CheckBoxBody.get_active());
  SetBodyColors();
  if (m_opening) return;
  ContentsChanged = true;
  ChangePreview();
  EmailConvert();
  Module1::PrefsWrite();
}

void Window1::EmailConverted_TextChange() {
  CanvasClip1.set_visible(!EmailConverted.get_text().empty());
}

void Window1::EmailConvertedWithout_TextChange() {
  CanvasClip2.set_visible(!EmailConvertedWithout.get_text().empty());
}

void Window1::EmailConverted_Open() {
  EmailConverted.set_size_request(340 - kOutputNarrowing, 22);
}

void Window1::EmailConvertedWithout_Open() {
  EmailConvertedWithout.set_size_request(340 - kOutputNarrowing, 22);
}

void Window1::CanvasClip1_Open() {
  Move(CanvasClip1, 345, 280);
}
void Window1::CanvasClip2_Open() {
  Move(CanvasClip2, 345, 334);
}

bool Window1::CanvasClip1_MouseDown(int, int) {
  Copy2Clipboard(CopyText(EmailConverted, m_outputWith));
  return false;
}

bool Window1::CanvasClip2_MouseDown(int, int) {
  Copy2Clipboard(CopyText(EmailConvertedWithout, m_outputWithout));
  return false;
}

void Window1::ShowSnippet(Gtk::Entry& field, OutputSnippet& output, const std::string& snippet) {
  const SnippetDisplay display = DisplayOf(snippet);
  output.whole = snippet;
  output.cut = display.cut;
  // A cut snippet is not the text the copy button copies, so it cannot be
  // edited, and its tooltip says what the field holds.
  field.set_editable(!display.cut);
  if (display.cut) {
    field.set_tooltip_text(ModuleLanguage::Fill(Window1Language::langSnippetCut(),
                                                std::to_string(core::CountCodePoints(snippet))));
  } else if (field.get_has_tooltip()) {
    field.set_has_tooltip(false);
  }
  field.set_text(display.shown);
}

std::string Window1::CopyText(const Gtk::Entry& field, const OutputSnippet& output) const {
  return output.cut ? output.whole : std::string(field.get_text());
}

void Window1::Copy2Clipboard(const std::string& text) {
  desktop::SetClipboardText(text);
  Module1::ShowInfoLine(ModuleLanguage::langClipboard2(""));
  InfoLine.set_visible(true);
}

void Window1::TimerInfoLine_Action() {
  if (TimerInfoLine.Period() == kStatusPeriodMs) StatusLineAtRest(false);
}

void Window1::CanvasSpenden_Open() {
  CanvasSpenden.set_visible(true);
  FitDonateButton();
}

void Window1::FitDonateButton() {
  // The word is at the desktop's own size, which larger desktop text enlarges.
  int textWidth = 0, textHeight = 0;
  CanvasSpenden.create_pango_layout(ModuleLanguage::langSpenden(""))
      ->get_pixel_size(textWidth, textHeight);
  const int width = std::max(kDonateWidth, textWidth + 2 * kDonateWordSides);
  const int height = std::max(kDonateHeight, textHeight + 2 * kDonateWordEnds);
  const int left = (kWidth - kDonateRightMargin) - width;
  // Its style changes often (the window's focus, the appearance): only a new
  // place lays the form out again.
  int wasWidth = 0, wasHeight = 0;
  CanvasSpenden.get_size_request(wasWidth, wasHeight);
  if (width == wasWidth && height == wasHeight && m_form.child_property_x(CanvasSpenden) == left &&
      m_form.child_property_y(CanvasSpenden) == kDonateTop) {
    return;
  }
  CanvasSpenden.set_size_request(width, height);
  Move(CanvasSpenden, left, kDonateTop);
}

void Window1::CanvasSpenden_Paint(const Cairo::RefPtr<Cairo::Context>& g) {
  const auto layout = CanvasSpenden.create_pango_layout(ModuleLanguage::langSpenden(""));
  int textWidth = 0, textHeight = 0;
  layout->get_pixel_size(textWidth, textHeight);
  const double x = (CanvasSpenden.get_allocated_width() - textWidth) / 2.0;
  const double baseline = layout->get_baseline() / static_cast<double>(PANGO_SCALE);
  const int height = CanvasSpenden.get_allocated_height();
  double top = kDonateBaseline - baseline;
  if (top < 0 || top + textHeight > height) top = (height - textHeight) / 2.0;
  // One colour in both appearances: the theme's text colour is light in a dark
  // one and would vanish on the light face.
  widgets::SetSourceColor(g, kDonateText);
  g->move_to(x, top);
  layout->show_in_cairo_context(g);
}

bool Window1::CanvasSpenden_MouseDown(int, int) {
  Module1::OpenDonationURL();
  return false;
}

void Window1::ShowDonation() {
  if (CanvasSpenden.get_visible()) return;
}

// The window's own update check only brings up the update window, and only
// for a newer release.
void Window1::AppVersionsCheck_Finished(update::VersionCheckSocket&, int code) {
  if (code == update::kNewVersion) VersionsCheckWindowInstance().Show();
}

}  // namespace mainwindow
