#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "support/FileContents.h"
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

// The temporaries beside `target`, by the name mkstemp gives them.
std::vector<fs::path> Temporaries(const fs::path& target) {
  std::vector<fs::path> found;
  const std::string prefix = target.filename().string() + ".";
  for (const auto& entry : fs::directory_iterator(target.parent_path())) {
    const std::string name = entry.path().filename().string();
    if (name.size() == prefix.size() + 6 && name.starts_with(prefix)) found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

void SetBack(const fs::path& path, int seconds) {
  struct stat st {};
  ASSERT_EQ(::lstat(path.c_str(), &st), 0) << path;
  struct timespec times[2] = {st.st_atim, st.st_mtim};
  times[0].tv_sec -= seconds;
  times[1].tv_sec -= seconds;
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

class AtomicFileAfterKilledSaves : public ::testing::TestWithParam<const char*> {};

}  // namespace

TEST_P(AtomicFileAfterKilledSaves, RemovesOldTemporariesOfTheUserAndKeepsTheRest) {
  TempDir dir;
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
  const fs::path folder = target.string() + ".Ab12Cd";
  const fs::path link = target.string() + ".Ef34Gh";
  const fs::path otherName = target.string() + ".bak";
  const fs::path otherUser = target.string() + ".Ij56Kl";
  fs::create_directory(folder);
  fs::create_symlink(left[1], link);
  std::ofstream(otherName) << "mine";
  std::ofstream(otherUser) << "someone else's";
  const bool chowned = ::chown(otherUser.c_str(), ::geteuid() + 1, ::getegid()) == 0;
  for (const fs::path& old : {folder, link, otherName, otherUser}) SetBack(old, 3600);

  ASSERT_TRUE(platform::WriteFileAtomically(target, "new"));
  EXPECT_EQ(FileContents(target), "new");
  EXPECT_FALSE(fs::exists(left[0]));
  EXPECT_TRUE(fs::exists(left[1]));
  for (const fs::path& kept : {folder, link, otherName}) EXPECT_TRUE(fs::exists(kept)) << kept;
  EXPECT_EQ(fs::exists(otherUser), chowned);
}

INSTANTIATE_TEST_SUITE_P(SettingsFiles, AtomicFileAfterKilledSaves,
                         ::testing::Values(".Quorvane", "Preferences.plist"), [](const auto& info) {
                           return std::string(info.param[0] == '.' ? "HomeFile" : "PlistFile");
                         });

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
