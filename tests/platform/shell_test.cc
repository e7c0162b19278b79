#include "platform/Shell.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/FileContents.h"

TEST(Shell, ReturnsStandardOutputOnly) {
  EXPECT_EQ(platform::ShellExecute("echo out; echo err >&2"), "out\n");
  EXPECT_EQ(platform::ShellExecute("no-such-command-here"), "");
}

TEST(Shell, TimeOutKillsTheCommandAndKeepsWhatCameSoFar) {
  // The baseline: a command that ends at once.
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(platform::ShellExecute("echo early"), "early\n");
  const auto baseline = std::chrono::steady_clock::now() - start;
  start = std::chrono::steady_clock::now();
  EXPECT_EQ(platform::ShellExecute("echo early; sleep 60", 300), "early\n");
  // Ended by the time limit, not by the command: nowhere near a minute.
  EXPECT_LT(std::chrono::steady_clock::now() - start,
            std::chrono::milliseconds(300) + std::chrono::seconds(5) + 20 * baseline);
}

namespace {

// A process that has ended (a zombie not yet reaped by its new parent counts).
bool Gone(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  const std::string line = FileContents("/proc/" + std::to_string(pid) + "/stat");
  const auto close = line.rfind(')');
  return close != std::string::npos && close + 2 < line.size() && line[close + 2] == 'Z';
}

}  // namespace

TEST(Shell, TimeOutEndsEveryProcessTheCommandStarted) {
  // The background sleep prints its process id, then the shell waits for it.
  const std::string out = platform::ShellExecute("sleep 30 & echo $!; wait", 300);
  ASSERT_FALSE(out.empty());
  const pid_t child = static_cast<pid_t>(std::stol(out));
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!Gone(child) && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(Gone(child)) << "the command's child " << child << " still runs";
  if (!Gone(child)) ::kill(child, SIGKILL);
}
