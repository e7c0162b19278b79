// A download link that no program opens, said in a message box while no main
// window is open: the box runs the main loop, and the update window may close
// before it is dismissed.
#include <gtest/gtest.h>

#include "platform/LifeGuard.h"
#include "platform/ShowURL.h"
#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"
#include "update/UpdateWindowTest.h"

namespace {

TEST_F(UpdateWindowTest, AFailedDownloadSaidInABoxLetsTheWindowCloseMeanwhile) {
  update::VersionsCheckWindow& w = Open(FeedResponse::Page(
      200, FeedWithRelease("1.9.0", "productDownloadURLlinux=\"https://download.example/q.deb\"")));
  ASSERT_TRUE(w.DownloadBevelButton.get_visible());
  platform::SetURLHandlerForTesting(
      [](const std::string& url) { Module1::ReportURLFailure(url, true, ""); });
  desktop::SetMsgBoxHandlerForTesting([&](const std::string& message) {
    boxes.push_back(message);
    const platform::LifeGuard window(w);
    w.close();
    EXPECT_TRUE(RunMainLoopUntil([&] { return !window.Alive(); })) << "the window stayed";
  });
  w.DownloadBevelButton.clicked();
  EXPECT_EQ(boxes, std::vector<std::string>{"No program is set up to open https links"});
  EXPECT_FALSE(update::VersionsCheckWindowIsOpen());
}

}  // namespace
