#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <new>
#include <string>

#include "platform/RegularFile.h"
#include "support/NotAFile.h"
#include "support/Sanitizers.h"
#include "support/SparseFile.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLimit = 4096;

struct SizeCase {
  const char* name;
  std::uintmax_t size;
  bool read;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class RegularFileSize : public ::testing::TestWithParam<SizeCase> {};

}  // namespace

TEST_P(RegularFileSize, AFileOverTheLimitIsRefusedUnread) {
  const SizeCase& c = GetParam();
  TempDir dir;
  const fs::path file = dir.path() / "settings";
  if (c.size > kLimit) {
    // Holes, so that even a tebibyte takes no room; a read of it would take
    // the memory and the time.
    if (!MakeSparseFile(file, c.size)) GTEST_SKIP() << "no file of " << c.size << " bytes here";
  } else {
    std::ofstream(file, std::ios::binary) << std::string(c.size, 'a');
  }
  std::string contents = "before";
  std::string error;
  EXPECT_EQ(platform::ReadRegularFile(file, contents, kLimit, &error), c.read);
  if (c.read) {
    EXPECT_EQ(contents, std::string(c.size, 'a'));
    EXPECT_EQ(error, "");
  } else {
    EXPECT_EQ(contents, "before");
    EXPECT_EQ(error, file.string() + ": File too large (more than 4 KiB)");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RegularFileSize,
                         ::testing::Values(SizeCase{"Empty", 0, true},
                                           SizeCase{"ByteUnderTheLimit", kLimit - 1, true},
                                           SizeCase{"AtTheLimit", kLimit, true},
                                           SizeCase{"ByteOverTheLimit", kLimit + 1, false},
                                           SizeCase{"Tebibyte", std::uintmax_t{1} << 40, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A file that says it is empty and then gives more, as one that grows while it
// is read does: the read stops past the limit. The kernel's own files say so.
TEST(RegularFile, AFileThatGrowsPastTheLimitWhileReadIsRefused) {
  const fs::path status = "/proc/self/status";
  struct stat st {};
  if (::stat(status.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) {
    GTEST_SKIP() << "no " << status << " that gives more than its size here";
  }
  std::string contents;
  ASSERT_TRUE(platform::ReadRegularFile(status, contents, kLimit));
  ASSERT_GT(contents.size(), 64u);
  std::string error;
  std::string refused = "before";
  EXPECT_FALSE(platform::ReadRegularFile(status, refused, 64, &error));
  EXPECT_EQ(refused, "before");
  EXPECT_EQ(error, "/proc/self/status: File too large (more than 64 bytes)");
}

// Read again with the bytes it held, a file is only compared with them: it is
// read into the string only when it holds others, whatever the difference.
TEST(RegularFile, AFileReadAgainIsCopiedOnlyWhenItChanged) {
  TempDir dir;
  const fs::path file = dir.path() / "f";
  const std::string held(200000, 'a');
  struct Again {
    const char* name;
    std::string now;
  } cases[] = {{"the same", held},
               {"one byte changed at the end", held.substr(0, held.size() - 1) + "b"},
               {"one byte changed past the first read",
                "a" + held.substr(1, 70000) + "b" + held.substr(70002)},
               {"shorter", held.substr(1)},
               {"longer", held + "a"},
               {"empty", ""}};
  for (const Again& again : cases) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << again.now;
    std::string contents = "untouched";
    bool unchanged = true;
    ASSERT_TRUE(platform::ReadRegularFile(file, contents, kLimit * 100, nullptr, &held, &unchanged))
        << again.name;
    EXPECT_EQ(unchanged, again.now == held) << again.name;
    EXPECT_TRUE(contents == (again.now == held ? "untouched" : again.now)) << again.name;
  }
}

TEST(RegularFile, TheLimitIsNamedInTheLargestWholeUnit) {
  EXPECT_EQ(platform::TooLargeReason(std::size_t{16} << 20), "File too large (more than 16 MiB)");
  EXPECT_EQ(platform::TooLargeReason(std::size_t{1} << 30), "File too large (more than 1024 MiB)");
  EXPECT_EQ(platform::TooLargeReason(kLimit), "File too large (more than 4 KiB)");
  EXPECT_EQ(platform::TooLargeReason(1536), "File too large (more than 1536 bytes)");
  EXPECT_EQ(platform::TooLargeReason(1), "File too large (more than 1 byte)");
}

namespace {

// How many files this process has open.
std::ptrdiff_t OpenFiles() {
  return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
}

}  // namespace

// A read that runs out of memory on the way leaves no file open. The memory is
// cut short in a process of its own.
TEST(RegularFile, AFailedAllocationLeavesNoFileOpen) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << kNoAddressSpaceLimitUnderASan;
  TempDir dir;
  const fs::path file = dir.path() / "settings";
  constexpr std::size_t kSize = std::size_t{256} << 20;
  if (!MakeSparseFile(file, kSize)) GTEST_SKIP() << "no file of " << kSize << " bytes here";
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const std::ptrdiff_t before = OpenFiles();
    // Room for what the process has and a little more, but not for the file.
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t room = static_cast<rlim_t>(pages) * ::sysconf(_SC_PAGESIZE) + (kSize / 4);
    const struct rlimit limit = {room, room};
    if (pages == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(3);
    std::string contents;
    try {
      platform::ReadRegularFile(file, contents, kSize);
      ::_exit(2);
    } catch (const std::bad_alloc&) {
    }
    ::_exit(OpenFiles() == before ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "cannot limit the memory here";
  ASSERT_NE(WEXITSTATUS(status), 2) << "the whole file was read";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a file was left open";
}

namespace {

// What a file is opened by, beside `file`, a regular file of three bytes.
struct OpenCase {
  const char* name;
  void (*make)(const fs::path& path, const fs::path& file);
  int access;
  const char* whyNot;  // nullptr where it opens
};

void PrintTo(const OpenCase& c, std::ostream* os) {
  *os << c.name;
}

class OpenRegularFile : public ::testing::TestWithParam<OpenCase> {};

}  // namespace

// A regular file, links followed, is opened as asked, described, blocking and
// closed in the programs this one starts; anything else is refused with why.
TEST_P(OpenRegularFile, OpensARegularFileAndSaysWhyNotAnythingElse) {
  const OpenCase& c = GetParam();
  TempDir dir;
  const fs::path file = dir.path() / "file";
  std::ofstream(file, std::ios::binary) << "abc";
  const fs::path path = dir.path() / "path";
  c.make(path, file);

  struct stat st {};
  std::string whyNot = "before";
  const platform::FileDescriptor fd = platform::OpenRegularFile(path, c.access, st, &whyNot);
  if (c.whyNot) {
    EXPECT_FALSE(fd);
    EXPECT_EQ(whyNot, c.whyNot);
    return;
  }
  ASSERT_TRUE(fd) << whyNot;
  EXPECT_EQ(whyNot, "");
  struct stat named {};
  ASSERT_EQ(::stat(path.c_str(), &named), 0);
  EXPECT_EQ(st.st_dev, named.st_dev);
  EXPECT_EQ(st.st_ino, named.st_ino);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_size, 3);
  const int flags = ::fcntl(fd.get(), F_GETFL);
  EXPECT_EQ(flags & O_ACCMODE, c.access);
  EXPECT_EQ(flags & O_NONBLOCK, 0) << "left non-blocking";
  EXPECT_NE(::fcntl(fd.get(), F_GETFD) & FD_CLOEXEC, 0) << "inherited by programs started";
  char bytes[4] = {};
  EXPECT_EQ(::read(fd.get(), bytes, sizeof bytes), 3);
  EXPECT_EQ(::write(fd.get(), "d", 1) == 1, c.access == O_RDWR);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OpenRegularFile,
    ::testing::Values(
        OpenCase{"FileToRead", [](const fs::path& p, const fs::path& f) { fs::copy_file(f, p); },
                 O_RDONLY, nullptr},
        OpenCase{"FileToWrite", [](const fs::path& p, const fs::path& f) { fs::copy_file(f, p); },
                 O_RDWR, nullptr},
        OpenCase{"LinkToAFile",
                 [](const fs::path& p, const fs::path& f) { fs::create_symlink(f, p); }, O_RDWR,
                 nullptr},
        OpenCase{"Folder", [](const fs::path& p, const fs::path&) { fs::create_directory(p); },
                 O_RDONLY, "Is a directory"},
        OpenCase{
            "LinkToAFolder",
            [](const fs::path& p, const fs::path& f) { fs::create_symlink(f.parent_path(), p); },
            O_RDONLY, "Is a directory"},
        OpenCase{"Nothing", [](const fs::path&, const fs::path&) {}, O_RDONLY,
                 "No such file or directory"},
        OpenCase{"LinkToNothing",
                 [](const fs::path& p, const fs::path& f) {
                   fs::create_symlink(f.string() + "-gone", p);
                 },
                 O_RDWR, "No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// A FIFO or a device is never opened: no open waits for a FIFO's writer, and
// opening a device could do something of its own.
TEST(OpenRegularFile, AFifoOrDeviceIsRefusedWithoutWaiting) {
  TempDir dir;
  const fs::path file = dir.path() / "file";
  std::ofstream(file, std::ios::binary) << "abc";
  const auto baseline = TimeOf([&] {
    struct stat st {};
    platform::OpenRegularFile(file, O_RDONLY, st);
  });
  for (const NotAFile& kind : kNotAFiles) {
    const fs::path path = dir.path() / kind.name;
    if (!kind.make(path)) {
      std::cout << "cannot make a " << kind.name << " here\n";
      continue;
    }
    for (const int access : {O_RDONLY, O_RDWR}) {
      struct stat st {};
      std::string whyNot;
      bool opened = true;
      EXPECT_TRUE(ReturnsWithoutAWriter(
          path, [&] { opened = bool(platform::OpenRegularFile(path, access, st, &whyNot)); },
          std::chrono::seconds(10) + 50 * baseline))
          << kind.name;
      EXPECT_FALSE(opened) << kind.name;
      EXPECT_EQ(whyNot, "Not a regular file") << kind.name;
    }
    EXPECT_TRUE(kind.is(path)) << kind.name;
  }
}
