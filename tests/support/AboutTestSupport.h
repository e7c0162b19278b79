// Helpers for driving the About and description windows in-process: opening
// and closing them as the user would, clicks and pointer crossings delivered
// to the real widgets, and what the screen shows read back from a rendering.
#pragma once

#include <gtkmm.h>

#include <string>

#include "about/wAbout.h"
#include "about/wAppInfo.h"
#include "core/Color.h"
#include "support/LabelColor.h"
#include "support/WindowTestSupport.h"

inline void CloseAboutWindows() {
  if (about::wAppInfoIsOpen()) {
    wAppInfoInstance().close();
    RunPendingEvents();
  }
  if (about::wAboutIsOpen()) {
    wAboutInstance().close();
    RunPendingEvents();
  }
}

// Moves the real pointer to (x, y) on the screen.
inline void MovePointer(int x, int y) {
  auto display = Gdk::Display::get_default();
  auto pointer = display->get_default_seat()->get_pointer();
  pointer->warp(display->get_default_screen(), x, y);
  display->sync();
  RunPendingEvents();
}

// A press of `button` on `widget`, as the pointer would deliver it.
inline bool Press(Gtk::Widget& widget, guint button = 1) {
  GdkEventButton press{};
  press.type = GDK_BUTTON_PRESS;
  press.button = button;
  press.x = press.y = 2;
  gboolean handled = FALSE;
  g_signal_emit_by_name(widget.gobj(), "button-press-event", &press, &handled);
  return handled;
}

// The pointer moving onto (`enter`) or off `widget`.
inline void Cross(Gtk::Widget& widget, bool enter) {
  GdkEventCrossing crossing{};
  crossing.type = enter ? GDK_ENTER_NOTIFY : GDK_LEAVE_NOTIFY;
  crossing.mode = GDK_CROSSING_NORMAL;
  crossing.detail = GDK_NOTIFY_NONLINEAR;
  gboolean handled = FALSE;
  g_signal_emit_by_name(widget.gobj(), enter ? "enter-notify-event" : "leave-notify-event",
                        &crossing, &handled);
}

// The window as it is drawn on the screen.
inline Cairo::RefPtr<Cairo::ImageSurface> Render(Gtk::Window& window) {
  // Lays out what changed since the last frame first.
  gtk_container_check_resize(GTK_CONTAINER(window.gobj()));
  auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_RGB24, window.get_allocated_width(),
                                             window.get_allocated_height());
  auto cr = Cairo::Context::create(surface);
  gtk_widget_draw(GTK_WIDGET(window.gobj()), cr->cobj());
  surface->flush();
  return surface;
}

// The colour at (x, y) of a rendering, as "#RRGGBB".
inline std::string PixelAt(const Cairo::RefPtr<Cairo::ImageSurface>& surface, int x, int y) {
  const unsigned char* p = surface->get_data() + y * surface->get_stride() + x * 4;
  return "#" + core::Color::RGB(p[2], p[1], p[0]).RGBHex();
}

// A fresh run with the About window open and nothing else.
class AboutWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ScratchHome::Reset();
    Gdk::Display::get_default()->get_default_seat()->get_pointer()->get_position(m_pointerX,
                                                                                 m_pointerY);
    // The real pointer rests in the screen's corner, away from every window.
    MovePointer(Gdk::Screen::get_default()->get_width() - 1,
                Gdk::Screen::get_default()->get_height() - 1);
  }
  void TearDown() override {
    CloseAboutWindows();
    CloseMainWindow();
    desktop::SetDarkModeForTesting(std::nullopt);
    // Back where the test found it: without a window manager the keyboard
    // focus follows it.
    MovePointer(m_pointerX, m_pointerY);
  }

  about::wAbout& OpenAbout() {
    about::wAbout& w = wAboutInstance();
    RunPendingEvents();
    return w;
  }

  ScratchHome m_home;
  URLRecorder m_urls;
  int m_pointerX = 0;
  int m_pointerY = 0;
};
