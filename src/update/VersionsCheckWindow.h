// The update window: the running release, the newest release the feed
// names with its date and notes, a button for a new check and one that
// downloads a newer release. The form is built in VersionsCheckWindowForm.cc,
// the event flow is in VersionsCheckWindow.cc.
#pragma once

#include <gtkmm/button.h>
#include <gtkmm/cssprovider.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>
#include <gtkmm/separator.h>
#include <gtkmm/spinner.h>
#include <gtkmm/window.h>

#include "update/check/VersionCheckSocket.h"
#include "update/logic/UpdateConstants.h"
#include "widgets/AnchoredForm.h"
#include "widgets/Widgets.h"

namespace update {

class VersionsCheckWindow : public Gtk::Window {
 public:
  // Builds the form and binds its events; VersionsCheckWindowInstance opens
  // the window. A check still running when the window goes reports nothing.
  VersionsCheckWindow();
  ~VersionsCheckWindow() override;

  // Brings the window to the front.
  void Show();

  // The controls, in the order the form creates them: the running and the
  // newest release with their labels, the result line, the check, download
  // and close buttons, the product link, the release notes, the checker, the
  // spinner shown while a check runs, the release date and the icon.
  Gtk::Label StaticText2;
  Gtk::Label CurVersionsText;
  Gtk::Label AktuelleVersionText;
  Gtk::Label NewVersionText;
  Gtk::Label InfoText;
  Gtk::Button CheckButton;
  Gtk::EventBox ProduktInfoTextBox;  // takes the clicks on the link
  Gtk::Label ProduktInfoText;
  Gtk::Label StaticText4;
  widgets::TextArea InformationField;
  Gtk::Button DownloadBevelButton;
  VersionCheckSocket VersionSocket;
  Gtk::Separator Separator1{Gtk::ORIENTATION_HORIZONTAL};
  Gtk::Spinner Progress;
  Gtk::Button PushButton1;
  Gtk::Label LabelAppname;
  Gtk::Label LabelReleased;
  Gtk::Label LabelReleasedDate;
  widgets::Canvas cvApp;

  // The form the controls are placed on.
  widgets::AnchoredForm& Form() { return m_form; }

  // The pointer over the window, by its CSS cursor name; nullptr for the
  // standard arrow.
  void SetMouseCursor(const char* name);

  // Event handlers, named after their control and event; the controls open
  // before the window, and Event_Open starts the window's first check. The
  // check button starts a new check; a finished check shows the newest
  // release, or why the check failed in the result line. The download button
  // hands the feed's download address to the desktop when it is a web
  // address, else says it was refused; the product link opens the product
  // page, and the close button closes the window. Event_Close abandons a check
  // still running.
  void StaticText2_Open();
  void AktuelleVersionText_Open();
  void CheckButton_Action();
  void CheckButton_Open();
  bool ProduktInfoText_MouseDown(int x, int y);
  void StaticText4_Open();
  void InformationField_Open();
  void DownloadBevelButton_Action();
  void DownloadBevelButton_Open();
  void VersionSocket_Finished(VersionCheckSocket& socket, int code);
  void PushButton1_Action();
  void PushButton1_Open();
  void LabelAppname_Open();
  void OpenControls();
  void Event_Open();
  void Event_Close();

 private:
  void Layout();
  void CreateControls();
  void BindEvents();
  void ShowReleaseDate();
  void ShowReleaseNotes();
  void ShowProductLink();
  // Gives the default mark to `button` or takes it away.
  void SetDefault(Gtk::Button& button, bool isDefault);
  void ApplyDefault();
  // Buttons grow upward to their opened height, keeping their bottom edge.
  void GrowUpward(Gtk::Button& button);

  widgets::AnchoredForm m_form{kWindowWidth, kWindowHeight, kMinWidth, kMinHeight};
  Glib::RefPtr<Gtk::CssProvider> m_css;
  // Both buttons carry the default mark in the design; the check button's
  // mark wins while it has one, the download button's only while it shows.
  bool m_checkButtonDefault = true;
  bool m_downloadDefault = true;
};

// Whether an update window is open now.
bool VersionsCheckWindowIsOpen();

}  // namespace update

// The open update window; builds and opens a fresh one, which starts a check
// of its own, when none is open.
update::VersionsCheckWindow& VersionsCheckWindowInstance();
