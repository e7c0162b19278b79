// Helpers for driving the main window in-process: a fresh run with its own
// home folder, the pending events run, and URLs recorded instead of opened.
#pragma once

#include <gtkmm.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/Appearance.h"
#include "mainwindow/Window1.h"
#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"
#include "support/KeyboardFocus.h"
#include "support/ScratchHome.h"
#include "support/URLRecorder.h"

// Runs what the main loop has pending, as a user's pause would.
inline void RunPendingEvents() {
  while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

// Closes the open main window as the user would, and lets it go.
inline void CloseMainWindow() {
  if (mainwindow::Window1IsOpen()) {
    Window1Instance().close();
    RunPendingEvents();
  }
}

// A fresh start: settings seeded as given, read, and the main window opened
// with the keyboard focus, as the user finds it.
class MainWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CloseMainWindow();
    desktop::SetDarkModeForTesting(std::nullopt);
  }

  // With `body`, the body is that as if typed before the window opened (a
  // stored one is shown only by its beginning past services::kBodyFieldBytes).
  mainwindow::Window1& Open(const std::string& settings = "",
                            const std::optional<std::string>& body = std::nullopt) {
    CloseMainWindow();
    if (!settings.empty()) m_home.WriteSettings(settings);
    ScratchHome::Reset();
    Module1::PrefsRead();
    if (body) Module1::BodyString = *body;
    mainwindow::Window1& w = Window1Instance();
    EXPECT_TRUE(KeyboardFocusKeeper::Focus(w)) << "the main window never got the keyboard focus";
    RunPendingEvents();
    return w;
  }

  // Types `text` into `entry` as the user would: focus, then the text.
  static void Type(Gtk::Entry& entry, const std::string& text) {
    entry.grab_focus();
    entry.set_text(text);
  }

  KeyboardFocusKeeper m_focus;
  ScratchHome m_home;
  URLRecorder m_urls;
};
