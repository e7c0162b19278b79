// The real program, started as a user would, with stray arguments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "support/ScratchHome.h"
#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(m_x.ok());
  }

  void TearDown() override {
    // A test that failed half way must not leave the program running.
    if (m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0) {
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
  }

  pid_t Start() {
    pid_t pid = fork();
    if (pid == 0) {
      setenv("HOME", m_home.SettingsFile().parent_path().c_str(), 1);
      setenv("GDK_BACKEND", "x11", 1);
      execl(QUORVANE_BINARY, QUORVANE_BINARY, "--bogus", "x.txt", static_cast<char*>(nullptr));
      _exit(127);
    }
    m_pid = pid;
    return pid;
  }

  // The exit status, or -1 when the process had to be killed.
  int WaitForExit(pid_t pid, std::chrono::seconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(50ms);
    }
    return -1;
  }

  ScratchHome m_home;
  XSession m_x;
  pid_t m_pid = -1;
};

const char* kSeeded = "Colour=blue\nEmailAddress=me@example.org\n";
const char* kSaved =
    "Colour=blue\nEmailAddress=me@example.org\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\n"
    "SubjectOn=false\nBodyOn=false\n";

TEST_F(StartUp, QuitShortcutSavesAndExitsCleanly) {
  m_home.WriteSettings(kSeeded);
  pid_t pid = Start();
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  m_x.PressKeys(w, {XK_Control_L, XK_Shift_L}, XK_q);
  EXPECT_EQ(WaitForExit(pid, 15s), 0);
  EXPECT_EQ(m_home.ReadSettings(), kSaved);
}

TEST_F(StartUp, ClosingTheWindowSavesAndExitsCleanly) {
  m_home.WriteSettings(kSeeded);
  pid_t pid = Start();
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  m_x.RequestClose(w);
  EXPECT_EQ(WaitForExit(pid, 15s), 0);
  EXPECT_EQ(m_home.ReadSettings(), kSaved);
}

}  // namespace
