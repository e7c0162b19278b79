// The README's first command, run from the checkout as a new user runs it: it
// builds the program alone into its own tree and starts it. Its window must
// appear, and the quit shortcut must end it with status 0. The program is
// where the build puts it only as long as this passes, and its build must not
// warn: a new user's first build says nothing but its progress.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>

#include "support/ChildProcess.h"
#include "support/FileContents.h"
#include "support/TempDir.h"
#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;

// A build from a clean clone on a small machine takes minutes; the window of
// a program already built appears within seconds.
constexpr auto kBuildAndStart = 20min;
constexpr auto kQuit = 30s;

// The lines of `output` in which the compiler or the linker warns.
std::string WarningLines(const std::string& output) {
  std::istringstream lines(output);
  std::string warnings;
  for (std::string line; std::getline(lines, line);) {
    if (line.find("warning:") != std::string::npos) warnings += line + "\n";
  }
  return warnings;
}

class ReadmeRunCommand : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(m_x.ok());
  }

  // What the command said, shown after the test's own messages.
  void TearDown() override {
    if (const std::string output = Output(); !output.empty()) {
      std::cout << "The command's output:\n" << output << std::flush;
    }
  }

  // All the command has written so far: its build's output, then the program's.
  std::string Output() const { return FileContents(m_output.path() / "output"); }

  pid_t Start() {
    const std::string output = (m_output.path() / "output").string();
    const pid_t pid = fork();
    if (pid == 0) {
      setpgid(0, 0);
      // To a file, which never makes the build wait for a reader.
      const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (out < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(out, STDERR_FILENO) < 0) _exit(125);
      // The settings go to a scratch home, never the tester's own.
      setenv("HOME", m_home.path().c_str(), 1);
      setenv("XDG_CONFIG_HOME", (m_home.path() / ".config").c_str(), 1);
      setenv("GDK_BACKEND", "x11", 1);
      if (chdir(QUORVANE_SOURCE_DIR) != 0) _exit(126);
      execl("./scripts/run", "./scripts/run", static_cast<char*>(nullptr));
      _exit(127);
    }
    setpgid(pid, pid);  // as the child does, whichever runs first
    m_child.Started(pid);
    return pid;
  }

  TempDir m_home;
  TempDir m_output;
  XSession m_x;
  // Declared last, so it is ended before the rest goes: a failed test ends
  // the build or the program with everything it started.
  ChildProcess m_child;
};

TEST_F(ReadmeRunCommand, BuildsStartsTheProgramAndItsQuitShortcutEndsItWithStatusZero) {
  const pid_t pid = Start();
  // scripts/run ends in exec: the window belongs to the process started here.
  // A command that fails ends before any window, and is told at once.
  const auto until = std::chrono::steady_clock::now() + kBuildAndStart;
  Window w = 0;
  while (!w && std::chrono::steady_clock::now() < until) {
    if (const std::optional<int> status = m_child.Ended()) {
      FAIL() << "the command ended with status " << *status
             << " before its window appeared (see its output below)";
    }
    w = m_x.WaitForWindow(pid, "Quorvane", 1s);
  }
  ASSERT_NE(w, 0u) << "no window appeared (see the command's output below)";
  // The build is over once the program shows its window. A tree already built
  // recompiles only what changed, so a clean checkout's first build is the one
  // that shows every warning.
  EXPECT_EQ(WarningLines(Output()), "") << "the build warned (see the command's output below)";
  m_x.PressKeys(w, {XK_Control_L, XK_Shift_L}, XK_q);
  EXPECT_EQ(m_child.WaitForExit(kQuit), 0);
}

}  // namespace
