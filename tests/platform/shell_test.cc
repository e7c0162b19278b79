#include "platform/Shell.h"

#include <gtest/gtest.h>

#include <chrono>

TEST(Shell, ReturnsStandardOutputOnly) {
  EXPECT_EQ(platform::ShellExecute("echo out; echo err >&2"), "out\n");
  EXPECT_EQ(platform::ShellExecute("no-such-command-here"), "");
}

TEST(Shell, TimeOutKillsTheCommandAndKeepsWhatCameSoFar) {
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(platform::ShellExecute("echo early; sleep 20", 300), "early\n");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}
