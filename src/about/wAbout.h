// The About window: title, release and platform texts, the description that
// opens the description window, the maker's logo, a QR code and, in a dark
// band along the bottom, the homepage link, the copyright line and the mail
// link. The form is built in wAboutForm.cc, the events are in wAboutEvents.cc
// and the QR code's in wAboutQR.cc.
#pragma once

#include <gtkmm/drawingarea.h>
#include <gtkmm/eventbox.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include <vector>

#include "about/logic/AboutConstants.h"
#include "widgets/DesignForm.h"
#include "widgets/PictureCanvas.h"

namespace about {

class wAbout : public Gtk::Window {
 public:
  // Builds the form and binds its events; wAboutInstance opens the window.
  wAbout();
  ~wAbout() override;

  // Brings the window forward.
  void Show();

  // Which release text the next click on the version label shows: true the
  // long one with the build date, false the short one.
  bool ShowBuildInfo = false;

  // The controls, named as the form names them; a label that takes mouse
  // events sits in the event box named after it.
  Gtk::Label PlatformLabel;
  Gtk::DrawingArea Rectangle1;  // the band's area; hidden, the window paints the band
  Gtk::EventBox KeldmoorHomepageBox;
  Gtk::Label KeldmoorHomepage;
  Gtk::Label CopyrightText;
  Gtk::EventBox KeldmoorMailBox;
  Gtk::Label KeldmoorMail;
  Gtk::EventBox LabelAppInfoBox;
  Gtk::Label LabelAppInfo;
  widgets::PictureCanvas cvApp;
  Gtk::Label ProgTitel;
  Gtk::EventBox VersionsTextBox;
  Gtk::Label VersionsText;
  widgets::PictureCanvas cvQR1{true};

  // Switches the version label between the short and the long release text.
  void ToggleBuildString();
  // Always 1.
  float ScalingFactor() const { return 1.0f; }

  // Window events; the controls open first. Event_Open fills the release and
  // platform labels; Event_Paint paints the band, for the current appearance.
  void OpenControls();
  void Event_Open();
  void Event_Paint(const Cairo::RefPtr<Cairo::Context>& g);

  // Event handlers, named after their control and event. The two links light
  // up under the pointer; the homepage link opens the maker's secure homepage
  // and the mail link the prepared support mail. The description opens the
  // description window, a click on the release text toggles it, and the QR
  // code grows to its large size under the pointer, its bottom right corner
  // staying put.
  bool KeldmoorHomepage_MouseDown(int x, int y);
  void KeldmoorHomepage_MouseEnter();
  void KeldmoorHomepage_MouseExit();
  void CopyrightText_Open();
  void KeldmoorMail_MouseEnter();
  void KeldmoorMail_MouseExit();
  bool KeldmoorMail_MouseDown(int x, int y);
  bool LabelAppInfo_MouseDown(int x, int y);
  void cvApp_Open();
  void ProgTitel_Open();
  bool VersionsText_MouseDown(int x, int y);
  void cvQR1_Open();
  void cvQR1_MouseExit();
  void cvQR1_MouseEnter();

  // Where the QR canvas is in the window, and its size.
  int cvQR1_Left() const;
  int cvQR1_Top() const;
  int cvQR1_Width() const;
  int cvQR1_Height() const;

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  void Layout();
  void CreateControls();
  void BindEvents();
  void Place(Gtk::Widget& widget, const char* name, int left, int top, int width, int height);
  void SetLinkLook(Gtk::EventBox& box, Gtk::Label& label, bool hover);
  void SetQRBounds(int left, int top, int width, int height);
  void DrawQRCode(int width, int height);

  widgets::DesignForm m_form{kAboutWidth, kAboutHeight};
  std::vector<sigc::connection> m_connections;
};

// Whether an About window is open now.
bool wAboutIsOpen();

}  // namespace about

// The open About window; builds, opens and shows a fresh one when none is open.
about::wAbout& wAboutInstance();
