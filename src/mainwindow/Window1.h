// The main window: the address conversion form. The form is built in
// Window1Form.cc, the event flow is in Window1Events.cc, colours in
// Window1Appearance.cc and menu commands in Window1Menus.cc.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/drawingarea.h>
#include <gtkmm/entry.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/fixed.h>
#include <gtkmm/frame.h>
#include <gtkmm/label.h>
#include <gtkmm/menuitem.h>
#include <gtkmm/scrolledwindow.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include "desktop/Pictures.h"
#include "mainwindow/logic/MailLinkInputs.h"
#include "mainwindow/logic/MainWindowConstants.h"
#include "platform/Timer.h"
#include "services/MenuHandlers.h"
#include "services/desktop/Module1Desktop.h"
#include "update/check/VersionCheckSocket.h"
#include "widgets/Widgets.h"

namespace mainwindow {

using widgets::Canvas;
using widgets::PictureButton;
using widgets::TextArea;

class Window1 : public Gtk::Window,
                public services::MenuCommandTarget,
                public Module1::StatusLineSink {
 public:
  // Builds the form, binds its events and registers its menu commands; the
  // window is opened by Window1Instance, which runs the Open events.
  Window1();
  ~Window1() override;

  // The window's menu commands, asked before the application's.
  services::MenuHandlers& MenuCommands() override { return m_menuCommands; }
  // Brings the window to the front.
  void Show();

  // The members, named as the form names them: the status line and its timer,
  // the preview link, the two output fields with their copy buttons, the
  // subject and body with their check boxes, the address, link text and title
  // fields with their labels, the hidden share buttons, the donation link and
  // the window's own update check.
  Canvas cvInfoLine;
  Gtk::Label InfoLine;
  Gtk::Frame gbHTMLpreview;
  Gtk::EventBox LabelPreviewBox;
  Gtk::Label LabelPreview;
  Gtk::Frame gbHTMLtext;
  Gtk::Entry EmailConvertedWithout;
  PictureButton CanvasClip2;
  Gtk::Label StaticText4;
  Gtk::Entry EmailConverted;
  PictureButton CanvasClip1;
  Gtk::Label StaticText3;
  Canvas cvShare1;
  Canvas cvShare2;
  Gtk::CheckButton CheckBoxSubject;
  Gtk::CheckButton CheckBoxBody;
  Gtk::Entry tfSubject;
  TextArea TextAreaBody;
  platform::Timer TimerInfoLine{kStatusPeriodMs};
  Canvas cvShare;
  Gtk::Frame gbParameter;
  Gtk::Label StaticTextHelpTag;
  Gtk::Entry tfLinkTextHelp;
  Gtk::Entry tfLinkText;
  Gtk::Label StaticText2;
  Gtk::Entry tfEmail;
  Gtk::Label StaticText1;
  Canvas CanvasSpenden;
  update::VersionCheckSocket AppVersionsCheck;

  // Whether an input was edited or a check box clicked since the window opened.
  bool ContentsChanged = false;

  // Menu items of the shared bar, by name; nullptr once removed.
  Gtk::MenuItem* HoltwerkMenu();
  Gtk::MenuItem* MnuQuit();
  Gtk::MenuItem* HoltwerklangGetSupport();
  Gtk::MenuItem* MnuRequestFeature();
  Gtk::MenuItem* UntitledSeparator();
  Gtk::MenuItem* MnuShareThis();
  Gtk::MenuItem* MnuLikeOnFacebook();
  Gtk::MenuItem* MnuFollowOnTwitter();
  Gtk::MenuItem* UntitledSeparator0();
  Gtk::MenuItem* MnuShareFacebook();
  Gtk::MenuItem* MnuShareTwitter();
  Gtk::MenuItem* MnuMoreApps();
  Gtk::MenuItem* MnuRateOnAppStore();
  Gtk::MenuItem* MnuCheckForUpdate();
  Gtk::MenuItem* MnuProductPage();
  Gtk::MenuItem* MnuPrivacyPolicy();
  Gtk::MenuItem* MnuOpenKeldmoorHomepage();
  Gtk::MenuItem* MnuAbout();
  Gtk::MenuItem* MnuWindowMenu();
  Gtk::MenuItem* MnuWindowTitel();
  Gtk::MenuItem* EditMenu();
  Gtk::MenuItem* EditSelectAll();
  Gtk::MenuItem* UntitledMenu0();
  Gtk::MenuItem* EditClear();
  Gtk::MenuItem* EditPaste();
  Gtk::MenuItem* EditCopy();
  Gtk::MenuItem* EditCut();
  Gtk::MenuItem* UntitledMenu1();
  Gtk::MenuItem* EditUndo();
  Gtk::MenuItem* nmMnuApplication();
  Gtk::MenuItem* mnMnuQuit();
  Gtk::MenuItem* nmMnuSpenden();
  Gtk::MenuItem* nmMnuAbout();

  // The conversion, always run as this pair after an edit: ChangePreview sets
  // the preview link's text and tooltip; EmailConvert fills the two output
  // fields, or shows in the status line why the inputs cannot be converted
  // (the fields are left as they are).
  void ChangePreview();
  void EmailConvert();
  // Puts `text` on the clipboard and says so in the status line.
  void Copy2Clipboard(const std::string& text);
  // Does nothing: the donation link is always shown.
  void ShowDonation();
  // Always 1.
  float ScalingFactor() const { return 1.0f; }
  // Re-applies the colours and icons of the current appearance.
  void UpdateItems();

  // The status line, for the shell: shows `message` for one full period.
  void ShowInfoLine(const std::string& message) override;
  // The same, and reveals the line when an edit had hidden it: for problems
  // the user must not miss.
  void ShowProblem(const std::string& message) override;
  // Saves the inputs for the close under way, once however many closing
  // paths (quit command, close request, hide, focus loss) ask for it.
  void SaveBeforeClose();
  // At the program's end, asked for while a message box was up (a signal,
  // the session's end): saves for the close if it has not begun, and tries
  // once more a close's save that failed. Nothing once the close has saved.
  void SaveForTheEnd();
  // Saves the inputs when one was edited since the window opened, as a field
  // losing the focus does; nothing once the close has begun. The window stays
  // open.
  void SaveEdits();
  // True from the start of a close on: the status line is about to go.
  bool IsClosing() const override { return m_closing; }
  // The window itself, for windows that open over it.
  Gtk::Window& Owner() override { return *this; }

  // The inputs of one conversion, read from the controls.
  MailLinkInputs Inputs() const;

  // Window events; the members open first. Event_Open fills the fields from
  // the stored inputs and takes the window menu and some help entries out of
  // the shared bar; Event_CancelClose and Event_Close save before the close
  // and never stop it.
  void OpenMembers();
  void Event_Open();
  bool Event_CancelClose(bool appQuitting);
  void Event_Close();

  // Event handlers, named after their control and event. An edit of an input
  // reruns the conversion and stores the value; losing the focus after an edit
  // writes the settings file, as does a click on a check box. The copy
  // buttons copy their field's whole snippet, the preview link opens its mail
  // link, the share buttons hide themselves when they open, and a finished
  // update check that found a newer release opens the update window.
  bool cvInfoLine_Paint(const Cairo::RefPtr<Cairo::Context>& g);
  void LabelPreview_Open();
  void LabelPreview_MouseExit();
  void LabelPreview_MouseEnter();
  bool LabelPreview_MouseDown(int x, int y);
  void EmailConvertedWithout_TextChange();
  void EmailConvertedWithout_Open();
  bool CanvasClip2_MouseDown(int x, int y);
  void CanvasClip2_Open();
  void EmailConverted_TextChange();
  void EmailConverted_Open();
  bool CanvasClip1_MouseDown(int x, int y);
  void CanvasClip1_Open();
  bool cvShare1_MouseDown(int x, int y);
  void cvShare1_Open();
  bool cvShare2_MouseDown(int x, int y);
  void cvShare2_Open();
  void CheckBoxSubject_Action();
  void CheckBoxSubject_Open();
  void CheckBoxBody_Action();
  void CheckBoxBody_Open();
  void tfSubject_TextChange();
  void tfSubject_LostFocus();
  void TextAreaBody_TextChange();
  void TextAreaBody_LostFocus();
  void TimerInfoLine_Action();
  bool cvShare_MouseDown(int x, int y);
  void cvShare_Open();
  void tfLinkTextHelp_TextChange();
  void tfLinkTextHelp_LostFocus();
  void tfLinkText_TextChange();
  void tfLinkText_LostFocus();
  void tfEmail_TextChange();
  void tfEmail_LostFocus();
  void CanvasSpenden_Paint(const Cairo::RefPtr<Cairo::Context>& g);
  bool CanvasSpenden_MouseDown(int x, int y);
  void CanvasSpenden_Open();
  void AppVersionsCheck_Finished(update::VersionCheckSocket& socket, int code);

 protected:
  bool on_delete_event(GdkEventAny* event) override;

 private:
  void Layout();
  void CreateControls();
  void BindEvents();
  void AddMenuHandlers();
  void SetPreviewColor(Color color);
  void SetBodyColors();
  void Place(Gtk::Widget& widget, const char* name, int left, int top, int width, int height);
  // The picture and tooltip of a copy button, and the name screen readers
  // call it by, which tells the two apart.
  void SetUpCopyButton(PictureButton& button, const std::string& name);
  void Move(Gtk::Widget& widget, int left, int top);
  // Sizes the donate button to its word: its design size, or as much larger
  // as the word needs, its right edge staying put.
  void FitDonateButton();
  // Puts the status line back to what it says when no message shows: the
  // notice that the body is shown cut, while it is and unedited, else nothing
  // (and, with `hide`, the line hidden).
  void StatusLineAtRest(bool hide);
  // An input changed: `store` keeps `text` in the shared inputs at once, then
  // the status line is hidden (`hidesStatus`), the snippets cleared
  // (`clearsSnippets`) and the preview and the conversion redone.
  void InputEdited(bool hidesStatus, void (*store)(const std::string&), const std::string& text,
                   bool clearsSnippets = false);

  // Menu handlers, registered by item name.
  bool MnuProductPage_Action();
  bool MnuOpenKeldmoorHomepage_Action();
  bool HoltwerklangAbout_Action();
  bool MnuWindowTitel_Action();
  bool HoltwerklangGetSupport_Action();
  bool _nmMnuSpenden_Action();
  bool MnuRequestFeature_Action();
  bool MnuRateOnAppStore_Action();
  bool MnuLikeOnFacebook_Action();
  bool MnuFollowOnTwitter_Action();
  bool MnuShareFacebook_Action();
  bool MnuShareTwitter_Action();
  bool MnuMoreApps_Action();
  bool MnuPrivacyPolicy_Action();
  bool MnuAP_Action();
  bool MnuCheckForUpdate_Action();
  bool _mnMnuQuit_Action();
  bool _nmMnuAbout_Action();
  bool MnuAbout_Action();
  bool MnuQuit_Action();

  // The last snippet written into an output field, whole, and whether the
  // field shows only its beginning.
  struct OutputSnippet {
    std::string whole;
    bool cut = false;
  };
  void ShowSnippet(Gtk::Entry& field, OutputSnippet& output, const std::string& snippet);
  // What a copy button copies: the whole snippet, or the field's text where the
  // user may have edited it.
  std::string CopyText(const Gtk::Entry& field, const OutputSnippet& output) const;

  OutputSnippet m_outputWith;
  OutputSnippet m_outputWithout;
  services::MenuHandlers m_menuCommands;
  Gtk::Box m_content{Gtk::ORIENTATION_VERTICAL};
  Gtk::Fixed m_form;
  Glib::RefPtr<Gtk::CssProvider> m_css;
  std::vector<sigc::connection> m_connections;
  // The close has begun; its save has worked.
  bool m_closing = false;
  bool m_closeSaved = false;
  // While the window opens, filling its fields hides the status line: a
  // problem said meanwhile (settings that could not be read or saved) is said
  // again once the fields are filled. The check boxes set then save nothing.
  bool m_opening = true;
  std::string m_openingProblem;
};

// Whether a main window is open now.
bool Window1IsOpen();

}  // namespace mainwindow

// The open main window; builds and opens a fresh one when none is open.
mainwindow::Window1& Window1Instance();
