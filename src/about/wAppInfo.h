// The description window: the program's one-paragraph description in a
// read-only text area that fills the window; a click on the text closes it.
#pragma once

#include <gtkmm/window.h>

#include <vector>

#include "widgets/Widgets.h"

namespace about {

class wAppInfo : public Gtk::Window {
 public:
  // Builds the text area with the description; wAppInfoInstance opens the
  // window, in front of the About window when that is open.
  wAppInfo();
  ~wAppInfo() override;

  // Brings the window forward.
  void Show();

  // The description, read only.
  widgets::TextArea TextArea1;

  // Control events; the text area opens before the window is shown and takes
  // the appearance's colours then. A press of any button on the text closes
  // the window.
  bool TextArea1_MouseDown(int x, int y);
  void TextArea1_Open();

 private:
  void Layout();
  void CreateControls();

  std::vector<sigc::connection> m_connections;
};

// Whether a description window is open now.
bool wAppInfoIsOpen();

}  // namespace about

// The open description window; builds, opens and shows a fresh one when none
// is open.
about::wAppInfo& wAppInfoInstance();
