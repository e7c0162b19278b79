#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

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
