// Part of a test run as an ordinary user, for tests of what file permissions
// stop: the superuser, as whom CI runs the tests, passes every one of them.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

// "nobody", who owns no file a test makes.
inline constexpr uid_t kNobody = 65534;

// Gives `folder` and everything in it to nobody; false when it cannot.
inline bool GiveToNobody(const std::filesystem::path& folder) {
  if (::lchown(folder.c_str(), kNobody, kNobody) != 0) return false;
  std::error_code ec;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (::lchown(it->path().c_str(), kNobody, kNobody) != 0) return false;
  }
  return !ec;
}

// Gives `folder` to nobody and runs `body` there in a child process as nobody.
// A failure of its expectations (printed by the child) is added to the test.
// Returns why `body` could not run or was skipped; empty when it ran.
inline std::string RunAsNobody(const std::filesystem::path& folder,
                               const std::function<void()>& body) {
  const std::string who = "user " + std::to_string(kNobody);
  if (!GiveToNobody(folder)) return "cannot give " + folder.string() + " to " + who;
  enum Status { kPassed, kFailed, kSkipped, kCannotBecome, kOutOfReach };
  // Nothing buffered is written twice.
  std::fflush(nullptr);
  const pid_t child = ::fork();
  if (child < 0) return "cannot start a process";
  if (child == 0) {
    // The groups first: the superuser's would stay otherwise.
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
      ::_exit(kCannotBecome);
    }
    if (::access(folder.c_str(), R_OK | W_OK | X_OK) != 0) ::_exit(kOutOfReach);
    body();
    std::fflush(nullptr);
    ::_exit(::testing::Test::HasFailure()  ? kFailed
            : ::testing::Test::IsSkipped() ? kSkipped
                                           : kPassed);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (!WIFEXITED(status)) {
    ADD_FAILURE() << "the process running as " << who << " was ended by a signal";
    return "";
  }
  switch (WEXITSTATUS(status)) {
    case kPassed:
      return "";
    case kSkipped:
      return "skipped as " + who;
    case kCannotBecome:
      return "cannot become " + who + " here";
    case kOutOfReach:
      return who + " cannot reach " + folder.string() + " here";
    default:
      ADD_FAILURE() << "failed as " << who << " (above)";
      return "";
  }
}
