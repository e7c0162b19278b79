// The main window's life: building, opening, and the single open instance.
#include "mainwindow/Window1.h"

#include "desktop/SingleWindow.h"
#include "menubar/MenuBar1.h"

namespace mainwindow {
namespace {

Window1* gWindow1 = nullptr;

}  // namespace

Window1::Window1() {
  Layout();
  CreateControls();
  BindEvents();
  AddMenuHandlers();
}

Window1::~Window1() {
  // Nothing may call back into a half-destroyed window.
  for (sigc::connection& c : m_connections) c.disconnect();
  TimerInfoLine.SetMode(platform::Timer::kOff);
  Module1::ForgetStatusLineSink(this);
  // The menu bar outlives its windows.
  if (MenuBar1Instance().get_parent() == &m_content) m_content.remove(MenuBar1Instance());
  if (m_css) get_style_context()->remove_provider_for_screen(get_screen(), m_css);
}

void Window1::Show() {
  present();
}

bool Window1IsOpen() {
  return gWindow1 != nullptr;
}

}  // namespace mainwindow

mainwindow::Window1& Window1Instance() {
  using mainwindow::gWindow1;
  if (gWindow1) return *gWindow1;
  mainwindow::Window1& window =
      desktop::NewSingleWindow(gWindow1, &mainwindow::Window1::Event_Close);
  // The shell's messages reach the window through its status line while it is open.
  Module1::SetStatusLineSink(&window);
  window.OpenMembers();
  window.Event_Open();
  window.show();
  return window;
}
