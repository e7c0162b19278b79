#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "support/FileContents.h"
#include "support/SaveTemporaries.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

}  // namespace

TEST(AtomicFile, NewFileIsPrivateAndHoldsTheBytes) {
  TempDir dir;
  fs::path f = dir.path() / "settings";
  ASSERT_TRUE(platform::WriteFileAtomically(f, std::string("a=1\n\0b", 6)));
  EXPECT_EQ(FileContents(f), std::string("a=1\n\0b", 6));
  EXPECT_EQ(ModeOf(f), 0600u);
}

TEST(AtomicFile, ReplacesThroughALinkKeepsTheLinkAndMakesTheTargetPrivate) {
  TempDir dir;
  fs::path real = dir.path() / "real";
  fs::path link = dir.path() / "link";
  std::ofstream(real) << "old";
  ::chmod(real.c_str(), 0666);
  fs::create_symlink(real, link);
  ASSERT_TRUE(platform::WriteFileAtomically(link, "new"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(FileContents(real), "new");
  EXPECT_EQ(ModeOf(real), 0600u);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(AtomicFile, AnOpenFileOfAnEarlierReleaseBecomesPrivate) {
  for (mode_t old : {0644u, 0666u, 0604u}) {
    TempDir dir;
    fs::path f = dir.path() / "settings";
    std::ofstream(f) << "old";
    ::chmod(f.c_str(), old);
    ASSERT_TRUE(platform::WriteFileAtomically(f, "new"));
    EXPECT_EQ(ModeOf(f), 0600u) << std::oct << old;
  }
}

TEST(AtomicFile, FailureLeavesTheTargetAndNoTemporaryFile) {
  TempDir dir;
  // A folder cannot be replaced by a file, whoever runs the test.
  fs::path target = dir.path() / "settings";
  fs::create_directory(target);
  std::ofstream(target / "inside") << "old";
  std::string error;
  EXPECT_FALSE(platform::WriteFileAtomically(target, "new", fs::perms::owner_read, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(FileContents(target / "inside"), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

namespace {

// The temporaries beside `target`, by the name the writer gives them.
std::vector<fs::path> Temporaries(const fs::path& target) {
  std::vector<fs::path> found;
  const std::string prefix = OwnTemporary(target, "").filename().string();
  for (const auto& entry : fs::directory_iterator(target.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Every save writes through a named temporary, as on a file system without
// unnamed files, while the object lives.
struct NamedTemporariesOnly {
  NamedTemporariesOnly() { platform::UseNamedTemporariesForTesting(true); }
  ~NamedTemporariesOnly() { platform::UseNamedTemporariesForTesting(false); }
};

class AtomicFileAfterKilledSaves : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(AtomicFileAfterKilledSaves, RemovesOldTemporariesOfTheUserAndKeepsTheRest) {
  TempDir dir;
  const NamedTemporariesOnly named;
  const fs::path target = dir.path() / GetParam();
  const std::string big(8 << 20, 'x');
  // Saves killed part way, until two have left their temporary file behind.
  std::vector<fs::path> left;
  for (int attempt = 0; attempt < 400 && left.size() < 2; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) platform::WriteFileAtomically(target, big);
    }
    ::usleep(static_cast<useconds_t>(1000 + attempt % 7 * 1500));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    left = Temporaries(target);
  }
  ASSERT_EQ(left.size(), 2u);

  // One from a minute ago, one that may belong to a save running now; beside
  // them things that only look like a temporary, all old.
  SetBack(left[0], 61);
  const fs::path folder = OwnTemporary(target, "Ab12Cd");
  const fs::path link = OwnTemporary(target, "Ef34Gh");
  const fs::path otherName = target.string() + ".bak";
  const fs::path earlierRelease = target.string() + ".Mn78Op";
  const fs::path otherUser = OwnTemporary(target, "Ij56Kl");
  fs::create_directory(folder);
  fs::create_symlink(left[1], link);
  std::ofstream(otherName) << "mine";
  std::ofstream(earlierRelease) << "mine too";
  std::ofstream(otherUser) << "someone else's";
  const bool chowned = ::chown(otherUser.c_str(), ::geteuid() + 1, ::getegid()) == 0;
  for (const fs::path& old : {folder, link, otherName, earlierRelease, otherUser}) {
    SetBack(old, 3600);
  }

  ASSERT_TRUE(platform::WriteFileAtomically(target, "new"));
  EXPECT_EQ(FileContents(target), "new");
  EXPECT_FALSE(fs::exists(left[0]));
  EXPECT_TRUE(fs::exists(left[1]));
  for (const fs::path& kept : {folder, link, otherName, earlierRelease}) {
    EXPECT_TRUE(fs::exists(fs::symlink_status(kept))) << kept;
  }
  EXPECT_EQ(fs::exists(otherUser), chowned);
}

INSTANTIATE_TEST_SUITE_P(SettingsFiles, AtomicFileAfterKilledSaves,
                         ::testing::Values(".Quorvane", "Preferences.plist"), [](const auto& info) {
                           return std::string(info.param[0] == '.' ? "HomeFile" : "PlistFile");
                         });

namespace {

bool HoldsUnnamedFiles(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// Whether `pid` has a file open inside `folder`.
bool HasAFileOpenIn(pid_t pid, const fs::path& folder) {
  const std::string inside = folder.string() + "/";
  std::error_code ec;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec)) {
    if (fs::read_symlink(fd.path(), ec).string().starts_with(inside)) return true;
  }
  return false;
}

}  // namespace

// Where the file system holds unnamed files, a save killed while writing leaves
// nothing to clear away.
TEST(AtomicFile, ASaveKilledWhileWritingLeavesNothingBehind) {
  TempDir dir;
  if (!HoldsUnnamedFiles(dir.path())) GTEST_SKIP() << "no unnamed files on this file system";
  const fs::path target = dir.path() / ".Quorvane";
  std::ofstream(target) << "old";
  // So big that the writing lasts far longer than the kill takes to follow.
  const std::string big(64 << 20, 'x');
  bool killedWhileWriting = false;
  for (int attempt = 0; attempt < 5 && !killedWhileWriting; ++attempt) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      platform::WriteFileAtomically(target, big);
      ::_exit(0);
    }
    // The save has a file open in the folder once it writes the new contents.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!HasAFileOpenIn(child, dir.path()) && std::chrono::steady_clock::now() < deadline) {
    }
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    killedWhileWriting = WIFSIGNALED(status) && FileContents(target) == "old";
  }
  ASSERT_TRUE(killedWhileWriting);
  std::vector<fs::path> entries(fs::directory_iterator(dir.path()), fs::directory_iterator());
  EXPECT_EQ(entries, std::vector<fs::path>{target});
}

// The folder is read for leftovers at the first save of a file in a run, not at
// every save: a folder of many entries would make each save as slow as its listing.
TEST(AtomicFile, TheFolderIsReadForLeftoversOncePerFileAndRun) {
  TempDir dir;
  const fs::path target = dir.path() / ".Quorvane";
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(::inotify_add_watch(watch, dir.path().c_str(), IN_ACCESS), 0);
  // The kernel notes each listing of the folder as it happens.
  auto listings = [&] {
    int count = 0;
    alignas(struct inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
      for (char* p = events; p < events + n;) {
        const auto* event = reinterpret_cast<const struct inotify_event*>(p);
        if ((event->mask & IN_ISDIR) && event->len == 0) ++count;
        p += sizeof(struct inotify_event) + event->len;
      }
    }
    return count;
  };

  ASSERT_TRUE(platform::WriteFileAtomically(target, "first"));
  EXPECT_EQ(listings(), 1);
  // A leftover that appears later waits for the next run.
  const fs::path later = OwnTemporary(target);
  std::ofstream(later) << "left by another run";
  SetBack(later, 3600);
  for (const char* contents : {"second", "third"}) {
    ASSERT_TRUE(platform::WriteFileAtomically(target, contents));
  }
  EXPECT_EQ(listings(), 0);
  EXPECT_TRUE(fs::exists(later));
  EXPECT_EQ(FileContents(target), "third");
  ::close(watch);
}

TEST(AtomicFile, AFifoOrADeviceIsNotReplaced) {
  TempDir dir;
  const fs::path fifo = dir.path() / "settings";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::string error;
  EXPECT_FALSE(platform::WriteFileAtomically(fifo, "new", fs::perms::owner_read, &error));
  EXPECT_EQ(error, "cannot replace " + fifo.string() + ": Not a regular file");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}
