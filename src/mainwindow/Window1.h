// The main window: the address conversion form.
#pragma once

#include <gtkmm/box.h>
#include <gtkmm/fixed.h>
#include <gtkmm/label.h>
#include <gtkmm/window.h>

#include "app/MenuHandlers.h"

namespace mainwindow {

class Window1 : public Gtk::Window, public app::MenuCommandTarget {
 public:
  Window1();
  ~Window1() override;

  app::MenuHandlers& MenuCommands() override { return m_menuCommands; }
  void Show();
  void UpdateItems();

  Gtk::Label InfoLine;

  // Saves the inputs once the window has closed.
  void Event_Close();

 protected:
  bool on_delete_event(GdkEventAny* event) override;

 private:
  bool Event_CancelClose(bool appQuitting);

  app::MenuHandlers m_menuCommands;
  Gtk::Box m_content{Gtk::ORIENTATION_VERTICAL};
  Gtk::Fixed m_form;
};

// Whether a main window is open now.
bool Window1IsOpen();

}  // namespace mainwindow

// The open main window; builds and shows a fresh one when none is open.
mainwindow::Window1& Window1();
