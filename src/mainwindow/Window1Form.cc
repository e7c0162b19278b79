// The form: every control at its place, in the order of creation.
#include <gtkmm/settings.h>

#include "desktop/MsgBox.h"
#include "mainwindow/Window1.h"
#include "mainwindow/logic/Window1Language.h"
#include "menubar/MenuBar1.h"
#include "services/AppConstants.h"
#include "services/ModuleLanguage.h"
#include "widgets/CutLabel.h"
#include "widgets/DesignFont.h"

namespace mainwindow {
namespace {

// The theme's minimum sizes would not fit the form's 20-22 pixel rows.
constexpr const char* kFormCss = R"(
#Window1 entry { min-height: 0; padding-top: 1px; padding-bottom: 1px; }
#Window1 checkbutton { min-height: 0; padding-top: 0; padding-bottom: 0; }
#Window1 #StaticText4 { font-family: Arial, sans-serif; }
#Window1 #gbParameter { background-color: @theme_bg_color; }
)";

// The form's texts at their design sizes; the fields, the preview link and the
// menu bar keep the desktop's size.
std::string FormCss() {
  return kFormCss +
         widgets::DesignFontRule(
             "#Window1 #StaticText1, #Window1 #StaticText2, "
             "#Window1 #StaticText3, #Window1 #StaticText4, "
             "#Window1 #StaticTextHelpTag, #Window1 #gbHTMLtext > label, "
             "#Window1 #gbHTMLpreview > label, "
             "#Window1 #CheckBoxSubject > label, #Window1 #CheckBoxBody > label",
             11) +
         widgets::DesignFontRule("#Window1 #InfoLine, #Window1 #gbParameter > label", 10);
}

// A one-line label of the form, left-aligned and kept to its box.
void FormLabel(Gtk::Label& label, const std::string& text) {
  label.set_text(text);
  label.set_xalign(0.0);
  widgets::CutToBox(label);
}

// Ties a label to its field, so screen readers name the field after it.
void LabelFor(Gtk::Label& label, Gtk::Widget& field) {
  label.set_mnemonic_widget(field);
  field.get_accessible()->set_name(label.get_text());
}

// An output field's name for screen readers, which tells the two apart; its
// label says what it holds.
void NameSnippetField(Gtk::Entry& field, const std::string& name, const Gtk::Label& label) {
  field.get_accessible()->set_name(name);
  field.get_accessible()->set_description(label.get_text());
}

}  // namespace

void Window1::Layout() {
  set_name("Window1");
  set_title(ModuleLanguage::langTitel(""));
  // The one menu bar moves to whichever main window is open.
  if (Gtk::Container* old = MenuBar1Instance().get_parent()) old->remove(MenuBar1Instance());
  m_content.pack_start(MenuBar1Instance(), Gtk::PACK_SHRINK);
  add_accel_group(MenuBar1Instance().AccelGroup());
  set_resizable(false);
  m_form.set_size_request(kWidth, kHeight);
  m_content.pack_start(m_form, Gtk::PACK_EXPAND_WIDGET);
  add(m_content);

  m_css = Gtk::CssProvider::create();
  m_css->load_from_data(FormCss());
  get_style_context()->add_provider_for_screen(get_screen(), m_css,
                                               GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1);
}

void Window1::Place(Gtk::Widget& widget, const char* name, int left, int top, int width,
                    int height) {
  widget.set_name(name);
  widget.set_size_request(width, height);
  m_form.put(widget, left, top);
}

void Window1::SetUpCopyButton(PictureButton& button, const std::string& name) {
  button.SetBackdrop(clipboard24());
  button.set_tooltip_text(ModuleLanguage::langCopy2Clipboard(""));
  button.get_accessible()->set_name(name);
}

void Window1::Move(Gtk::Widget& widget, int left, int top) {
  m_form.move(widget, left, top);
}

void Window1::CreateControls() {
  using namespace ModuleLanguage;
  // Group boxes are drawn first so the controls they frame lie on top.
  gbParameter.set_label(langParameter(""));
  Place(gbParameter, "gbParameter", 20, 20, 360, 186);
  gbHTMLtext.set_label(langText(""));
  Place(gbHTMLtext, "gbHTMLtext", 20, 226, 362, 149);
  gbHTMLpreview.set_label(langPreview(""));
  Place(gbHTMLpreview, "gbHTMLpreview", 20, 395, 362, 58);

  cvInfoLine.SetBackdrop(InfoLine25());
  Place(cvInfoLine, "cvInfoLine", 0, 466, 694, 20);
  FormLabel(InfoLine, "Untitled");
  // Screen readers announce what a status bar says as it changes.
  InfoLine.get_accessible()->set_role(Atk::ROLE_STATUSBAR);
  Place(InfoLine, "InfoLine", 8, 469, 679, 16);

  FormLabel(LabelPreview, "Ohne Titel");
  LabelPreviewBox.add(LabelPreview);
  LabelPreviewBox.set_visible_window(false);
  LabelPreviewBox.add_events(Gdk::ENTER_NOTIFY_MASK | Gdk::LEAVE_NOTIFY_MASK |
                             Gdk::BUTTON_PRESS_MASK);
  LabelPreview.set_name("LabelPreview");
  Place(LabelPreviewBox, "LabelPreviewBox", 30, 418, 340, 20);
  SetPreviewColor(kPreviewOpenLight);

  Place(EmailConvertedWithout, "EmailConvertedWithout", 30, 334, 340, 22);
  SetUpCopyButton(CanvasClip2, langCopySnippet2(""));
  Place(CanvasClip2, "CanvasClip2", 345, 307, 24, 24);
  FormLabel(StaticText4, langKonvertierteAdresseOhne(""));
  StaticText4.set_mnemonic_widget(EmailConvertedWithout);
  NameSnippetField(EmailConvertedWithout, langSnippet2(""), StaticText4);
  Place(StaticText4, "StaticText4", 30, 314, 311, 20);

  Place(EmailConverted, "EmailConverted", 30, 280, 340, 22);
  SetUpCopyButton(CanvasClip1, langCopySnippet1(""));
  Place(CanvasClip1, "CanvasClip1", 345, 252, 24, 24);
  FormLabel(StaticText3, langKonvertierteAdresseMit(""));
  StaticText3.set_mnemonic_widget(EmailConverted);
  NameSnippetField(EmailConverted, langSnippet1(""), StaticText3);
  Place(StaticText3, "StaticText3", 30, 260, 311, 20);

  cvShare1.SetBackdrop(ShareIcon24());
  cvShare1.set_tooltip_text(langShareText(""));
  Place(cvShare1, "cvShare1", 315, 252, 24, 24);
  cvShare2.SetBackdrop(ShareIcon24());
  cvShare2.set_tooltip_text(langShareText(""));
  Place(cvShare2, "cvShare2", 315, 307, 24, 24);

  CheckBoxSubject.set_label(langMailSubject(""));
  Place(CheckBoxSubject, "CheckBoxSubject", 394, 28, 255, 20);
  CheckBoxBody.set_label(langMailBody(""));
  Place(CheckBoxBody, "CheckBoxBody", 394, 101, 278, 20);
  tfSubject.set_sensitive(false);
  Place(tfSubject, "tfSubject", 394, 56, 278, 21);
  TextAreaBody.View().set_sensitive(false);
  TextAreaBody.set_sensitive(false);
  TextAreaBody.CheckSpelling();
  // What the user pastes or drops gets the bound a stored body has; a message
  // box says so, as the cut comes right after the user's act.
  TextAreaBody.HoldAtMost(services::kBodyFieldBytes, [](std::size_t kept) {
    desktop::MsgBox(
        ModuleLanguage::Fill(Window1Language::langBodyPasteCut(), std::to_string(kept)));
  });
  Place(TextAreaBody, "TextAreaBody", 394, 131, 278, 323);
  // Screen readers name the two fields after their check boxes.
  tfSubject.get_accessible()->set_name(langMailSubject(""));
  TextAreaBody.View().get_accessible()->set_name(langMailBody(""));

  cvShare.SetBackdrop(ShareIcon24());
  cvShare.set_tooltip_text(langShareThis(""));
  Place(cvShare, "cvShare", 650, 7, 24, 24);

  FormLabel(StaticTextHelpTag, langLinkTextHelpTag(""));
  LabelFor(StaticTextHelpTag, tfLinkTextHelp);
  Place(StaticTextHelpTag, "StaticTextHelpTag", 30, 144, 254, 20);
  Place(tfLinkTextHelp, "tfLinkTextHelp", 30, 164, 340, 22);
  Place(tfLinkText, "tfLinkText", 30, 110, 340, 22);
  FormLabel(StaticText2, langLinkText(""));
  LabelFor(StaticText2, tfLinkText);
  Place(StaticText2, "StaticText2", 30, 90, 158, 20);
  Place(tfEmail, "tfEmail", 28, 56, 340, 22);
  FormLabel(StaticText1, langEmailAdresse(""));
  LabelFor(StaticText1, tfEmail);
  Place(StaticText1, "StaticText1", 30, 36, 215, 20);

  CanvasSpenden.SetBackdrop(Spenden25());
  Place(CanvasSpenden, "CanvasSpenden", 553, kDonateTop, kDonateWidth, kDonateHeight);

  // Tab visits the fields down the left column, then the right one.
  // Each copy button follows its field.
  m_form.set_focus_chain({&tfEmail, &tfLinkText, &tfLinkTextHelp, &EmailConverted, &CanvasClip1,
                          &EmailConvertedWithout, &CanvasClip2, &CheckBoxSubject, &tfSubject,
                          &CheckBoxBody, &TextAreaBody});
  m_content.show_all();
  // Hidden by design until their output field holds text.
  CanvasClip1.hide();
  CanvasClip2.hide();
}

}  // namespace mainwindow
