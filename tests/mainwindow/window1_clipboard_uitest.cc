// A copy with a clipboard manager on the display that never answers: the copy
// returns at once, and the window can close under the user's hand.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include "support/MainLoop.h"
#include "support/WindowTestSupport.h"
// Last: Xlib's macros must not reach the headers above.
#include "support/ClipboardManager.h"

namespace {

using namespace std::chrono_literals;
using mainwindow::Window1;

TEST_F(MainWindowTest, ACopyNeverWaitsForTheClipboardManagerAndTheWindowClosesCleanly) {
  FakeClipboardManager manager(FakeClipboardManager::Mode::kSilent);
  ASSERT_TRUE(manager.ok()) << "another clipboard manager runs on this display";
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\n");
  ASSERT_TRUE(w.CanvasClip1.get_visible());

  // The user closes the window 300 ms after clicking the copy button.
  bool closed = false;
  sigc::connection closer = Glib::signal_timeout().connect(
      [&] {
        closed = true;
        w.close();
        return false;
      },
      300);
  w.CanvasClip1.clicked();
  // Only a click that ran the main loop could have let the close in.
  ASSERT_FALSE(closed) << "the copy waited for the clipboard manager";
  EXPECT_EQ(w.InfoLine.get_text(), "The text is in the clipboard");
  EXPECT_TRUE(w.InfoLine.get_visible());
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text(), w.EmailConverted.get_text());

  ASSERT_TRUE(RunMainLoopUntil([&] { return closed; }));
  RunPendingEvents();
  EXPECT_FALSE(mainwindow::Window1IsOpen()) << "a new main window was built";
  // A message that comes late has no status line to go to, and builds none.
  Module1::ShowInfoLine("late");
  EXPECT_FALSE(mainwindow::Window1IsOpen());
  // The text goes to the manager when the program quits, not at each copy.
  EXPECT_EQ(manager.Requests(), 0);
  closer.disconnect();
}

}  // namespace
