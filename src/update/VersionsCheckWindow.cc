// The update window's life and event flow: it opens with a check of its own,
// shows each outcome, and offers the download of a newer release.
#include "update/VersionsCheckWindow.h"

#include <gdkmm/cursor.h>

#include "desktop/SingleWindow.h"
#include "platform/DebugLog.h"
#include "platform/LifeGuard.h"
#include "platform/ShowURL.h"
#include "services/ModuleLanguage.h"
#include "update/logic/DownloadAddress.h"
#include "update/logic/ModuleUpdater.h"
#include "update/logic/ReleaseNotes.h"
#include "update/logic/UpdateLanguage.h"
#include "widgets/Events.h"
#include "widgets/LabelColor.h"

namespace update {
namespace {

// The one open update window, or nullptr. It is handed to desktop::NewSingleWindow in
// VersionsCheckWindowInstance, and VersionsCheckWindowIsOpen reads it.
VersionsCheckWindow* gWindow = nullptr;

}  // namespace

// Layout adds the form and the stylesheet to the window before CreateControls places the controls
// on that form. Events are bound last, once every control exists.
VersionsCheckWindow::VersionsCheckWindow() {
  Layout();
  CreateControls();
  BindEvents();
}

VersionsCheckWindow::~VersionsCheckWindow() {
  // A check still running goes with the window and reports nothing.
  VersionSocket.Close();
  // Layout added the stylesheet to the whole screen, so it is taken off again as the window goes.
  if (m_css) get_style_context()->remove_provider_for_screen(get_screen(), m_css);
}

bool VersionsCheckWindowIsOpen() {
  return gWindow != nullptr;
}

void VersionsCheckWindow::Show() {
  present();
}

void VersionsCheckWindow::BindEvents() {
  CheckButton.signal_clicked().connect(
      sigc::mem_fun(*this, &VersionsCheckWindow::CheckButton_Action));
  // Only a left click opens the product page. The handler returns false, so the press is not
  // marked handled.
  ProduktInfoTextBox.signal_button_press_event().connect([this](GdkEventButton* e) {
    return widgets::IsLeftClick(e) &&
           ProduktInfoText_MouseDown(static_cast<int>(e->x), static_cast<int>(e->y));
  });
  DownloadBevelButton.signal_clicked().connect(
      sigc::mem_fun(*this, &VersionsCheckWindow::DownloadBevelButton_Action));
  // Results arrive here even from inside CheckVersion, which emits Finished at once when the
  // address or the version is missing.
  VersionSocket.Finished.connect(
      sigc::mem_fun(*this, &VersionsCheckWindow::VersionSocket_Finished));
  PushButton1.signal_clicked().connect(
      sigc::mem_fun(*this, &VersionsCheckWindow::PushButton1_Action));
}

void VersionsCheckWindow::SetMouseCursor(const char* name) {
  if (Glib::RefPtr<Gdk::Window> window = get_window()) {
    // An empty cursor reference restores the standard pointer.
    window->set_cursor(name ? Gdk::Cursor::create(get_display(), name)
                            : Glib::RefPtr<Gdk::Cursor>());
  }
}

void VersionsCheckWindow::SetDefault(Gtk::Button& button, bool isDefault) {
  (&button == &CheckButton ? m_checkButtonDefault : m_downloadDefault) = isDefault;
  ApplyDefault();
}

// The check button's flag wins. The download button's flag counts only while that button is
// visible, so hiding it and calling this again moves the mark away. With neither, no button is
// default.
void VersionsCheckWindow::ApplyDefault() {
  if (m_checkButtonDefault) {
    set_default(CheckButton);
  } else if (m_downloadDefault && DownloadBevelButton.get_visible()) {
    set_default(DownloadBevelButton);
  } else {
    unset_default();
  }
}

// For example, a button placed at y 400 with height 20 has its bottom at 420. It moves to y 420
// minus kButtonHeight with height kButtonHeight, keeping that bottom edge.
void VersionsCheckWindow::GrowUpward(Gtk::Button& button) {
  const Gdk::Rectangle r = m_form.Rect(button);
  const int bottom = r.get_y() + r.get_height();
  m_form.SetRect(button, r.get_x(), bottom - kButtonHeight, r.get_width(), kButtonHeight);
}

// Opening.

void VersionsCheckWindow::StaticText2_Open() {
  StaticText2.set_text(UpdateLanguage::langVinfoCurrent(""));
}

void VersionsCheckWindow::AktuelleVersionText_Open() {
  AktuelleVersionText.set_text(UpdateLanguage::langVinfoNewVersion(""));
}

void VersionsCheckWindow::CheckButton_Open() {
  GrowUpward(CheckButton);
}

void VersionsCheckWindow::StaticText4_Open() {
  StaticText4.set_text(UpdateLanguage::langVinfoNewVersionsInfo(""));
}

// The notes field loses kButtonRaise from its height, keeping its top, left edge and width.
void VersionsCheckWindow::InformationField_Open() {
  const Gdk::Rectangle r = m_form.Rect(InformationField);
  m_form.SetRect(InformationField, r.get_x(), r.get_y(), r.get_width(),
                 r.get_height() - kButtonRaise);
}

void VersionsCheckWindow::DownloadBevelButton_Open() {
  GrowUpward(DownloadBevelButton);
}

void VersionsCheckWindow::PushButton1_Open() {
  GrowUpward(PushButton1);
}

void VersionsCheckWindow::LabelAppname_Open() {
  LabelAppname.set_text(ModuleLanguage::langAppTitle(""));
}

// Runs before the window is first shown. ApplyDefault comes last, after the buttons have their
// sizes; the download button is still hidden then, so CheckButton gets the mark.
void VersionsCheckWindow::OpenControls() {
  StaticText2_Open();
  AktuelleVersionText_Open();
  CheckButton_Open();
  StaticText4_Open();
  InformationField_Open();
  DownloadBevelButton_Open();
  PushButton1_Open();
  LabelAppname_Open();
  ApplyDefault();
}

// The spinner starts before CheckVersion because a missing address or version finishes the check
// synchronously, and VersionSocket_Finished then stops it. If InitUpdateValues throws, the spinner
// keeps turning and no check starts.
void VersionsCheckWindow::Event_Open() {
  Progress.show();
  Progress.start();
  ModuleUpdater::InitUpdateValues();
  CurVersionsText.set_text(ModuleUpdater::CurAppVersion);
  VersionSocket.CheckVersion(ModuleUpdater::AppUpdateURL, ModuleUpdater::CurAppVersion);
  set_title(UpdateLanguage::langCheckForUpdate(""));
  // Only ever set to true here. Nothing in this window resets it.
  ModuleUpdater::UpdateWindowShown = true;
}

// This is registered as the close handler in VersionsCheckWindowInstance, so closing abandons a
// running check.
void VersionsCheckWindow::Event_Close() {
  VersionSocket.Close();
}

// Checking.

void VersionsCheckWindow::CheckButton_Action() {
  // A new check reuses the feed address and running version that Event_Open read, without reading
  // them again.
  Progress.show();
  Progress.start();
  VersionSocket.CheckVersion(ModuleUpdater::AppUpdateURL, ModuleUpdater::CurAppVersion);
}

// Only kNoNewVersion and kNewVersion fill the release fields; every other code only rewrites the
// info line. Without a record, the empty one leaves NewVersionText blank.
void VersionsCheckWindow::VersionSocket_Finished(VersionCheckSocket& socket, int code) {
  Progress.stop();
  Progress.hide();
  // The feed's texts are shown as plain text, never as markup.
  const UpdateClass empty;
  const UpdateClass& record = socket.UClass ? *socket.UClass : empty;
  switch (code) {
    // When the release is up to date, the notes are cleared, the download button is hidden, and
    // the check button takes the default mark again.
    case kNoNewVersion:
      InfoText.set_text(UpdateLanguage::langVersionsCheck0(""));
      widgets::SetLabelColor(InfoText, kRed);
      InfoText.show();
      DownloadBevelButton.hide();
      InformationField.SetText("");
      InformationField.queue_draw();
      SetDefault(CheckButton, true);
      NewVersionText.set_text(record.pVersion);
      widgets::SetLabelThemeColor(NewVersionText);
      NewVersionText.show();
      LabelReleased.show();
      ShowReleaseDate();
      ShowProductLink();
      break;
    case kNewVersion:
      // The download button is shown before SetDefault, so that ApplyDefault, with the check
      // button's flag cleared, can give it the mark.
      DownloadBevelButton.show();
      SetDefault(CheckButton, false);
      NewVersionText.set_text(record.pVersion);
      widgets::SetLabelColor(NewVersionText, kRed);
      NewVersionText.show();
      InfoText.set_text(UpdateLanguage::langVersionsCheck5(""));
      widgets::SetLabelColor(InfoText, kRed);
      InfoText.show();
      LabelReleased.show();
      ShowReleaseDate();
      // Only this outcome fills the notes; the up-to-date case clears them.
      ShowReleaseNotes();
      ShowProductLink();
      break;
    default: {
      // A failed check changes the info line only; its colour stays.
      std::string reason;
      switch (code) {
        case kMissingArgument:
          reason = UpdateLanguage::langVersionsCheck1("");
          break;
        case kSocketError:
          reason = UpdateLanguage::langVersionsCheck2("");
          break;
        case kNotFound:
          reason = UpdateLanguage::langVersionsCheck3("");
          break;
        default:
          reason = UpdateLanguage::langVersionsCheck4("");
          break;
      }
      // For example, kSocketError gives "Error:" followed by langVersionsCheck2's text, which
      // starts with its own space.
      InfoText.set_text(UpdateLanguage::langError("") + reason);
      InfoText.show();
      break;
    }
  }
}

void VersionsCheckWindow::ShowReleaseDate() {
  // This reads the window's own checker, which is also the only socket whose Finished is bound to
  // the handler.
  const auto& record = VersionSocket.UClass;
  if (!record || !record->ReleaseDate) return;  // an earlier date stays
  // The locale's short date, without a time.
  LabelReleasedDate.set_text(record->ReleaseDate->format("%x"));
  LabelReleasedDate.show();
}

void VersionsCheckWindow::ShowReleaseNotes() {
  const auto& record = VersionSocket.UClass;
  if (!record) return;
  // The catalogue's langUpaterLANG value picks the German notes when it matches kGermanCode; any
  // other value gives the English notes.
  const bool german =
      g_ascii_strcasecmp(UpdateLanguage::langUpaterLANG("").c_str(), kGermanCode) == 0;
  const std::string& notes = german ? record->pReleaseNotesDE : record->pReleaseNotesEN;
  InformationField.SetText(NotesForDisplay(notes));
}

// Both of these start hidden in the form, and an outcome of either kind shows them.
void VersionsCheckWindow::ShowProductLink() {
  ProduktInfoTextBox.show();
  AktuelleVersionText.show();
}

// The links and buttons.

bool VersionsCheckWindow::ProduktInfoText_MouseDown(int, int) {
  // The click position is ignored; the address comes from the language catalogue.
  platform::ShowURL(ModuleLanguage::langProductPageURL(""));
  return false;
}

void VersionsCheckWindow::DownloadBevelButton_Action() {
  // Without a record, the address is empty and goes through the same test as any other.
  const std::string url =
      VersionSocket.UClass ? VersionSocket.UClass->productDownloadURLlinux : std::string();
  // Only a web address from the feed goes to the desktop.
  if (!IsDownloadAddress(url)) {
    platform::DebugLog("download address refused: " + url);
    InfoText.set_text(UpdateLanguage::langVinfoDownloadRefused(""));
    InfoText.show();
    return;
  }
  // This is taken before ShowURL, so the window's survival can be checked once ShowURL returns.
  const platform::LifeGuard window(*this);
  platform::ShowURL(url);
  // A link no program opens is said in a message box while no main window is
  // open; the box runs the main loop, and this window may be gone meanwhile.
  if (!window.Alive()) return;
  // After a successful hand-off, the button goes, and ApplyDefault takes the default mark off it.
  DownloadBevelButton.hide();
  ApplyDefault();
}

void VersionsCheckWindow::PushButton1_Action() {
  // This closes the window that gWindow points to, which is this one while it is open.
  VersionsCheckWindowInstance().close();
}

}  // namespace update

// Only the first call builds a window. It opens the controls, is shown, and only then starts its
// check. Later calls return the open window without a new check.
update::VersionsCheckWindow& VersionsCheckWindowInstance() {
  using update::gWindow;
  if (gWindow) return *gWindow;
  update::VersionsCheckWindow& window =
      desktop::NewSingleWindow(gWindow, &update::VersionsCheckWindow::Event_Close);
  window.OpenControls();
  window.show();
  window.Event_Open();
  return window;
}
