#include "mainwindow/Window1.h"

#include <glibmm/main.h>

#include "app/App.h"
#include "app/MenuBar1.h"
#include "app/ModuleLanguage.h"
#include "app/ModuleWindowSaveAndRestore.h"

namespace mainwindow {
namespace {

Window1* gWindow1 = nullptr;

}  // namespace

Window1::Window1() {
  set_title(ModuleLanguage::langTitel(""));
  set_resizable(false);
  add_accel_group(MenuBar1().AccelGroup());
  if (Gtk::Container* old = MenuBar1().get_parent()) old->remove(MenuBar1());
  m_content.pack_start(MenuBar1(), Gtk::PACK_SHRINK);
  m_form.set_size_request(694, 487);
  m_content.pack_start(m_form);
  m_form.put(InfoLine, 8, 469);
  add(m_content);
  m_menuCommands.Add("mnMnuQuit", [] { App()->Quit(); return true; });
  show_all();
}

Window1::~Window1() {
  // The menu bar outlives its windows.
  if (MenuBar1().get_parent() == &m_content) m_content.remove(MenuBar1());
}

void Window1::Show() { present(); }

void Window1::UpdateItems() {}

bool Window1::on_delete_event(GdkEventAny*) { return Event_CancelClose(false); }

bool Window1::Event_CancelClose(bool) {
  ModuleWindowSaveAndRestore::SaveWindowState(*this);
  return false;
}

void Window1::Event_Close() { ModuleWindowSaveAndRestore::SaveWindowState(*this); }

bool Window1IsOpen() { return gWindow1 != nullptr; }

}  // namespace mainwindow

mainwindow::Window1& Window1() {
  using mainwindow::gWindow1;
  if (!gWindow1) {
    auto* window = new mainwindow::Window1();
    gWindow1 = window;
    if (App()) App()->add_window(*window);
    window->signal_hide().connect([window] {
      if (gWindow1 == window) gWindow1 = nullptr;
      window->Event_Close();
      // Deleted once the hide has finished unwinding.
      Glib::signal_idle().connect_once([window] { delete window; });
    });
  }
  return *gWindow1;
}
