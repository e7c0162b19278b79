// The signals that ask the program to end reach its quit from the main loop,
// once, and never inside a handler that runs the main loop itself.
#include <glib-unix.h>
#include <glibmm/main.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ostream>
#include <string>

#include "platform/QuitSignals.h"
#include "support/MainLoop.h"

namespace {

// Counts the signals GLib has dispatched to its sources: once it has, the
// source under test has the signal too, or will within moments.
class Dispatched {
 public:
  explicit Dispatched(int number) : m_source(g_unix_signal_add(number, &Count, this)) {}
  ~Dispatched() { g_source_remove(m_source); }
  Dispatched(const Dispatched&) = delete;
  Dispatched& operator=(const Dispatched&) = delete;

  int count = 0;

 private:
  static gboolean Count(gpointer self) {
    ++static_cast<Dispatched*>(self)->count;
    return G_SOURCE_CONTINUE;
  }

  guint m_source;
};

struct EndSignal {
  const char* name;
  int number;
};

void PrintTo(const EndSignal& s, std::ostream* os) {
  *os << s.name;
}

class QuitSignal : public ::testing::TestWithParam<EndSignal> {};

TEST_P(QuitSignal, QuitsOnceFromTheMainLoop) {
  const int number = GetParam().number;
  int quits = 0;
  platform::QuitSignals signals([&] { ++quits; });
  Dispatched dispatched(number);

  ASSERT_EQ(std::raise(number), 0);
  EXPECT_EQ(quits, 0) << "quit from inside the signal handler";
  EXPECT_TRUE(RunMainLoopUntil([&] { return quits == 1 && dispatched.count == 1; }));

  // The quit is under way: another signal adds nothing, however long it is given.
  ASSERT_EQ(std::raise(number), 0);
  EXPECT_TRUE(RunMainLoopUntil([&] { return dispatched.count == 2; }));
  RunMainLoopFor(std::chrono::milliseconds(200));
  EXPECT_EQ(quits, 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignal,
                         ::testing::Values(EndSignal{"SIGTERM", SIGTERM},
                                           EndSignal{"SIGHUP", SIGHUP},
                                           EndSignal{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// SIGHUP under nohup, SIGINT in a job a shell runs in the background: a
// signal ignored when the handlers are installed stays ignored, during their
// life and after.
TEST_P(QuitSignal, IgnoredAtTheStartStaysIgnored) {
  const int number = GetParam().number;
  struct sigaction before {};
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(sigaction(number, &ignore, &before), 0);
  auto ignored = [number] {
    struct sigaction now {};
    return sigaction(number, nullptr, &now) == 0 && now.sa_handler == SIG_IGN;
  };
  bool ignoredWhileInstalled = false;
  {
    platform::QuitSignals signals([] {});
    ignoredWhileInstalled = ignored();
  }
  const bool ignoredAfter = ignored();
  sigaction(number, &before, nullptr);
  EXPECT_TRUE(ignoredWhileInstalled);
  EXPECT_TRUE(ignoredAfter);
}

// The handlers are installed first thing in main, the quit connected once the
// application has opened: a signal in between quits then, from the main loop.
TEST_P(QuitSignal, ASignalBeforeTheQuitIsConnectedQuitsOnceItIs) {
  const int number = GetParam().number;
  int quits = 0;
  platform::QuitSignals signals;
  Dispatched dispatched(number);
  ASSERT_EQ(std::raise(number), 0);
  ASSERT_TRUE(RunMainLoopUntil([&] { return dispatched.count == 1; }));

  signals.Connect([&] { ++quits; });
  EXPECT_EQ(quits, 0) << "quit inside Connect, not from the main loop";
  EXPECT_TRUE(RunMainLoopUntil([&] { return quits == 1; }));
  RunMainLoopFor(std::chrono::milliseconds(200));
  EXPECT_EQ(quits, 1);
}

TEST(QuitSignals, ASignalDuringAMessageBoxQuitsOnceTheBoxIsGone) {
  int quits = 0;
  int saves = 0;
  int depthAtQuit = 0;
  platform::QuitSignals signals(
      [&] {
        ++quits;
        depthAtQuit = g_main_depth();
      },
      [&] { ++saves; });
  Dispatched dispatched(SIGTERM);
  int quitsWhileShown = -1;
  int savesWhileShown = -1;
  // A handler that runs the main loop, as a message box does; the signal comes
  // while it is shown, and the box stays a few checks longer.
  Glib::signal_idle().connect_once([&] {
    std::raise(SIGTERM);
    RunMainLoopUntil([&] { return dispatched.count == 1; });
    RunMainLoopFor(std::chrono::milliseconds(300));
    quitsWhileShown = quits;
    savesWhileShown = saves;
  });
  EXPECT_TRUE(RunMainLoopUntil([&] { return quits == 1; }));
  EXPECT_EQ(dispatched.count, 1);
  EXPECT_EQ(quitsWhileShown, 0);
  // What was typed is saved while the box is up, in case the wait is cut short.
  EXPECT_EQ(savesWhileShown, 1);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(depthAtQuit, 1) << "quit inside the box's main loop";
}

// The quit itself runs the main loop (its save failed, and a message box
// says so): a later signal does not start the quit again, but calls
// `whileNested` at once, which is to end the box.
TEST(QuitSignals, ASignalDuringTheQuitsOwnMessageBoxEndsItWithoutQuittingAgain) {
  Dispatched dispatched(SIGTERM);
  int quits = 0;
  int endings = 0;
  int endingsWhileShown = -1;
  platform::QuitSignals signals(
      [&] {
        ++quits;
        // The box: up until the second signal has been dispatched.
        std::raise(SIGTERM);
        RunMainLoopUntil([&] { return dispatched.count == 2; });
        endingsWhileShown = endings;
      },
      [&] { ++endings; });
  ASSERT_EQ(std::raise(SIGTERM), 0);
  EXPECT_TRUE(RunMainLoopUntil([&] { return quits == 1 && endingsWhileShown >= 0; }));
  RunMainLoopFor(std::chrono::milliseconds(200));
  EXPECT_EQ(quits, 1);
  EXPECT_EQ(endingsWhileShown, 1);
  EXPECT_EQ(endings, 1);
}

}  // namespace
