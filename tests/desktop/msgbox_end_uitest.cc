// At the program's end (a logout) nobody may be there to answer a message
// box: the boxes open then are answered at once, and none is shown after.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <string>

#include "desktop/MsgBox.h"

namespace {

TEST(MessageBoxesEnded, EveryOpenBoxIsAnsweredAndNoneIsShownAfter) {
  const desktop::MsgBoxHandler recording = desktop::SetMsgBoxDefaultForTesting(nullptr);
  // Boxes still up after a generous wait are answered, so that the test ends.
  bool stuck = false;
  sigc::connection rescue = Glib::signal_timeout().connect_seconds(
      [&] {
        for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
          if (auto* box = dynamic_cast<Gtk::MessageDialog*>(window)) {
            stuck = true;
            box->response(Gtk::RESPONSE_OK);
          }
        }
        return true;
      },
      20);
  bool innerReturned = false;
  // The outer box runs the main loop; a second box opens inside it, and the
  // end comes while both are up.
  Glib::signal_idle().connect_once([&] {
    Glib::signal_idle().connect_once([] { desktop::EndMessageBoxes(); });
    desktop::MsgBox("inner");
    innerReturned = true;
  });
  desktop::MsgBox("outer");
  EXPECT_TRUE(innerReturned);
  EXPECT_FALSE(stuck);

  ::testing::internal::CaptureStderr();
  desktop::MsgBox("after the end");
  const std::string written = ::testing::internal::GetCapturedStderr();
  rescue.disconnect();
  desktop::RestoreMessageBoxesForTesting();
  desktop::SetMsgBoxDefaultForTesting(recording);
  EXPECT_FALSE(stuck) << "a box was shown after the end";
  EXPECT_NE(written.find("after the end"), std::string::npos);
}

}  // namespace
