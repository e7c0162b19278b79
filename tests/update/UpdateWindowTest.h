// A fixture for the update window: a registered application at release
// 1.8.0, the feed served from 127.0.0.1, URLs and message boxes recorded.
#pragma once

#include <gtest/gtest.h>
#include <gtkmm.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "desktop/MsgBox.h"
#include "support/FeedServer.h"
#include "support/LabelColor.h"
#include "support/URLRecorder.h"
#include "update/VersionsCheckWindow.h"
#include "update/logic/ModuleUpdater.h"

// Shown to the user: visible, and every container around it too.
inline bool Shown(const Gtk::Widget& w) {
  return w.is_visible();
}

inline void CloseUpdateWindow() {
  if (update::VersionsCheckWindowIsOpen()) VersionsCheckWindowInstance().close();
  while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

class UpdateWindowTest : public ::testing::Test {
 protected:
  UpdateWindowTest() {
    ModuleUpdater::SetFeedURLForTesting(server.URL());
    desktop::SetMsgBoxHandlerForTesting([this](const std::string& m) { boxes.push_back(m); });
    RegisterApp();
  }
  ~UpdateWindowTest() override {
    CloseUpdateWindow();
    app::RuntimeRegisterAppObject(nullptr);
    ModuleUpdater::SetFeedURLForTesting(std::nullopt);
    desktop::SetMsgBoxHandlerForTesting(nullptr);
  }

  // The running application, release 1.8.0, as start-up registers it.
  void RegisterApp() {
    m_app = app::App::create();
    m_app->_x_SetVersionData(1, 8, 0, 0, 3, "", "", "");
    app::RuntimeRegisterAppObject(m_app.get());
  }

  // Waits until the wheel stops: the window has shown an outcome.
  static void WaitForOutcome(update::VersionsCheckWindow& w) {
    EXPECT_TRUE(RunMainLoopUntil([&] { return !w.Progress.get_visible(); })) << "no outcome shown";
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
  }

  // Opens the window on a feed that answers `response`, and waits for the
  // outcome of its first check.
  update::VersionsCheckWindow& Open(FeedResponse response) {
    server.AnswerFeed(std::move(response));
    update::VersionsCheckWindow& w = VersionsCheckWindowInstance();
    WaitForOutcome(w);
    return w;
  }

  // Presses the check button against a feed that now answers `response`.
  void CheckAgain(update::VersionsCheckWindow& w, FeedResponse response) {
    server.AnswerFeed(std::move(response));
    w.CheckButton.clicked();
    EXPECT_TRUE(w.Progress.get_visible());
    WaitForOutcome(w);
  }

  FeedServer server;
  URLRecorder urls;
  std::vector<std::string> boxes;
  Glib::RefPtr<app::App> m_app;
};
