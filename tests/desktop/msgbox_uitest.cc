// A test program never shows a real message box: one that no test asked to
// record would wait, modal and unseen, for a click that never comes.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include "desktop/MsgBox.h"
#include "support/MainLoop.h"

namespace {

using namespace std::chrono_literals;

TEST(MessageBox, ATestProgramRecordsInsteadOfShowingABox) {
  // A box that did come up is answered, so that the test ends either way.
  bool shown = false;
  sigc::connection dismiss = Glib::signal_timeout().connect(
      [&] {
        for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
          if (auto* box = dynamic_cast<Gtk::MessageDialog*>(window)) {
            shown = true;
            box->response(Gtk::RESPONSE_OK);
          }
        }
        return true;
      },
      50);
  platform::MsgBox("no handler was ever set");
  std::vector<std::string> recorded;
  platform::SetMsgBoxHandlerForTesting([&](const std::string& m) { recorded.push_back(m); });
  platform::MsgBox("recorded");
  platform::SetMsgBoxHandlerForTesting(nullptr);
  platform::MsgBox("after the test's own handler went");
  dismiss.disconnect();
  EXPECT_FALSE(shown);
  EXPECT_EQ(recorded, std::vector<std::string>{"recorded"});
}

}  // namespace
