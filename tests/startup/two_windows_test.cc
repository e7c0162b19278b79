// Two runs of the real program on one settings file, ended at the same moment
// as a logout or a shutdown ends them: neither save undoes the other's.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "support/ChildProcess.h"
#include "support/RealProgram.h"
#include "support/ScratchHome.h"
#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;

// Every input's key, empty: a run that changed nothing has nothing to add.
const char* kSeeded =
    "EmailAddress=\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\nSubjectOn=false\n"
    "BodyOn=false\n";

struct QuitCase {
  const char* name;
  const char* firstTyped;  // into the first window's address field, and kept
  const char* expected;
};

void PrintTo(const QuitCase& c, std::ostream* os) {
  *os << c.name;
}

class TwoWindowsEndedAtOnce : public ::testing::TestWithParam<QuitCase> {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(m_x.ok());
    m_display = XOpenDisplay(nullptr);
    ASSERT_NE(m_display, nullptr);
  }
  void TearDown() override {
    if (m_display) XCloseDisplay(m_display);
  }

  pid_t Start(ChildProcess& child) {
    const pid_t pid = StartProgram(QUORVANE_BINARY, m_home.SettingsFile().parent_path());
    child.Started(pid);
    return pid;
  }

  // Types `text` into the field with the focus in window `w`; true once the
  // window has handled every key: the text, selected, is offered as the
  // primary selection, which no one owned before.
  bool Type(Window w, const std::string& text) {
    XSetSelectionOwner(m_display, XA_PRIMARY, None, CurrentTime);
    XSync(m_display, False);
    m_x.Type(w, text);
    m_x.PressKeys(w, {XK_Shift_L}, XK_Home);
    return m_x.WaitForSelectionOwner(XA_PRIMARY, None, 15s) != None;
  }

  // Types `text` into the address field of window `w`, which has the focus
  // from the start, and leaves it there; an empty text is typed and deleted.
  // Once the window has handled a key, its start (which takes the keyboard
  // focus) is over.
  bool TypeAddress(Window w, const std::string& text) {
    if (!text.empty()) return Type(w, text);
    if (!Type(w, "x")) return false;
    m_x.PressKeys(w, {}, XK_BackSpace);
    return true;
  }

  // Types `text` into the link text of window `w`, below the address.
  bool TypeLinkText(Window w, const std::string& text) {
    if (!TypeAddress(w, "")) return false;
    m_x.PressKeys(w, {}, XK_Tab);
    return Type(w, text);
  }

  ScratchHome m_home;
  XSession m_x;
  Display* m_display = nullptr;  // ours, to clear the primary selection
};

// Each round starts both afresh: two saves at once are a race, and one round
// may well fall the lucky way.
TEST_P(TwoWindowsEndedAtOnce, KeepEachOthersEdits) {
  constexpr int kRounds = 6;
  for (int round = 0; round < kRounds && !HasFailure(); ++round) {
    m_home.WriteSettings(kSeeded);
    // One after the other: a window that starts takes the keyboard focus, and
    // keys meant for the other would go to it.
    ChildProcess first, second;
    const pid_t one = Start(first);
    const Window w1 = m_x.WaitForWindow(one, "Quorvane", 15s);
    ASSERT_NE(w1, 0u) << "no first window, round " << round;
    ASSERT_TRUE(TypeAddress(w1, GetParam().firstTyped)) << "round " << round;
    const pid_t two = Start(second);
    const Window w2 = m_x.WaitForWindow(two, "Quorvane", 15s);
    ASSERT_NE(w2, 0u) << "no second window, round " << round;
    // Not saved before the signal: the second window keeps the focus.
    ASSERT_TRUE(TypeLinkText(w2, "theirs")) << "round " << round;
    kill(one, SIGTERM);
    kill(two, SIGTERM);
    EXPECT_EQ(first.WaitForExit(15s), 0) << "round " << round;
    EXPECT_EQ(second.WaitForExit(15s), 0) << "round " << round;
    EXPECT_EQ(m_home.ReadSettings(), GetParam().expected) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoWindowsEndedAtOnce,
    ::testing::Values(QuitCase{"OneIdle", "",
                               "EmailAddress=\nLinkText=theirs\nLinkTextHelp=\nSubject=\n"
                               "BodyString=\nSubjectOn=false\nBodyOn=false\n"},
                      QuitCase{"BothEdited", "mine",
                               "EmailAddress=mine\nLinkText=theirs\nLinkTextHelp=\nSubject=\n"
                               "BodyString=\nSubjectOn=false\nBodyOn=false\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
