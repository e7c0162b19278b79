// Help › "Check for update" in the main window: its own check, the update
// window's check, and how the two meet.
#include <gtest/gtest.h>

#include "deployment.h"
#include "mainwindow/Window1.h"
#include "menubar/MenuBar1.h"
#include "support/ScratchHome.h"
#include "update/UpdateWindowTest.h"

namespace {

using namespace std::chrono_literals;

class UpdateCommandTest : public UpdateWindowTest {
 protected:
  UpdateCommandTest() {
    ScratchHome::Reset();
    Module1::PrefsRead();
    // The test's application is never started, so it takes no windows: the
    // main window opens before it is registered.
    app::RuntimeRegisterAppObject(nullptr);
    Window1Instance();
    RegisterApp();
    Window1Instance().AppVersionsCheck.Finished.connect(
        [this](update::VersionCheckSocket&, int code) { mainCodes.push_back(code); });
  }
  ~UpdateCommandTest() override {
    CloseUpdateWindow();
    if (mainwindow::Window1IsOpen()) Window1Instance().close();
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
  }

  // Chooses Help › "Check for update".
  static void ChooseCheckForUpdate() {
    Gtk::MenuItem* item = MenuBar1Instance().Item("MnuCheckForUpdate");
    ASSERT_NE(item, nullptr);
    item->activate();
  }

  ScratchHome m_home;
  std::vector<int> mainCodes;
};

TEST_F(UpdateCommandTest, RunsTwoChecksAndOpensTheWindow) {
  server.AnswerFeed(FeedResponse::Page(200, FeedWithRelease("1.8.0")));
  ASSERT_FALSE(update::VersionsCheckWindowIsOpen());
  ChooseCheckForUpdate();
  ASSERT_TRUE(update::VersionsCheckWindowIsOpen());
  update::VersionsCheckWindow& w = VersionsCheckWindowInstance();
  EXPECT_TRUE(Shown(w.Progress));
  EXPECT_EQ(w.CurVersionsText.get_text(), "1.8.0");
  WaitForOutcome(w);
  EXPECT_TRUE(RunMainLoopUntil([&] { return mainCodes.size() == 1; }));
  EXPECT_EQ(server.requests, 2);
  EXPECT_EQ(mainCodes, std::vector<int>{0});
  EXPECT_EQ(w.InfoText.get_text(), "You have the current release");
}

TEST_F(UpdateCommandTest, WhileTheWindowIsOpenOnlyTheMainWindowChecks) {
  server.AnswerFeed(FeedResponse::Page(200, FeedWithRelease("1.8.0")));
  ChooseCheckForUpdate();
  update::VersionsCheckWindow& w = VersionsCheckWindowInstance();
  WaitForOutcome(w);
  RunMainLoopUntil([&] { return mainCodes.size() == 1; });

  // A newer release now: the main window's check finds it and brings the
  // same window forward, whose display stays as it was.
  server.AnswerFeed(FeedResponse::Page(200, FeedWithRelease("1.9.0")));
  ChooseCheckForUpdate();
  EXPECT_EQ(&VersionsCheckWindowInstance(), &w);
  EXPECT_FALSE(Shown(w.Progress));
  EXPECT_TRUE(RunMainLoopUntil([&] { return mainCodes.size() == 2; }));
  RunMainLoopFor(100ms);
  EXPECT_EQ(mainCodes.back(), 5);
  EXPECT_EQ(server.requests, 3);
  EXPECT_EQ(&VersionsCheckWindowInstance(), &w);
  EXPECT_EQ(w.InfoText.get_text(), "You have the current release");
  EXPECT_FALSE(Shown(w.DownloadBevelButton));
}

TEST_F(UpdateCommandTest, ANewerReleaseReopensAWindowClosedMeanwhile) {
  server.AnswerFeed(FeedResponse::Delayed(300, FeedWithRelease("1.9.0")));
  ChooseCheckForUpdate();
  VersionsCheckWindowInstance().close();  // before either check has an answer
  ASSERT_TRUE(RunMainLoopUntil([] { return !update::VersionsCheckWindowIsOpen(); }));
  ASSERT_TRUE(mainCodes.empty());
  EXPECT_TRUE(RunMainLoopUntil([&] { return mainCodes.size() == 1; }));
  EXPECT_EQ(mainCodes, std::vector<int>{5});
  ASSERT_TRUE(update::VersionsCheckWindowIsOpen());
  update::VersionsCheckWindow& w = VersionsCheckWindowInstance();
  WaitForOutcome(w);  // the new window's own check
  EXPECT_EQ(w.InfoText.get_text(), "Your app needs to be updated");
  EXPECT_TRUE(Shown(w.DownloadBevelButton));
}

TEST_F(UpdateCommandTest, OtherCodesOfTheMainCheckOpenNothing) {
  server.AnswerFeed(FeedResponse::Page(404, ""));
  ChooseCheckForUpdate();
  CloseUpdateWindow();
  EXPECT_TRUE(RunMainLoopUntil([&] { return mainCodes.size() == 1; }));
  RunMainLoopFor(100ms);
  EXPECT_EQ(mainCodes, std::vector<int>{3});
  EXPECT_FALSE(update::VersionsCheckWindowIsOpen());
}

TEST_F(UpdateCommandTest, TheHiddenShowCommandAndTheFeedAddress) {
  server.AnswerFeed(FeedResponse::Page(200, FeedWithRelease("1.8.0")));
  MenuBar1Instance().Dispatch("MnuAP");
  ASSERT_TRUE(update::VersionsCheckWindowIsOpen());
  WaitForOutcome(VersionsCheckWindowInstance());
  EXPECT_EQ(ModuleUpdater::AppUpdateURL, server.URL());

  // Without the test's address, the deployment value is the feed.
  ModuleUpdater::SetFeedURLForTesting(std::nullopt);
  ModuleUpdater::InitUpdateValues();
  EXPECT_EQ(ModuleUpdater::AppUpdateURL, deployment::kUpdateFeedURL);
  EXPECT_EQ(ModuleUpdater::CurAppVersion, "1.8.0");
}

}  // namespace
