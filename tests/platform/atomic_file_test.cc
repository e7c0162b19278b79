#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/AtomicFile.h"
#include "support/AnotherUser.h"
#include "support/ChildProcess.h"
#include "support/FileContents.h"
#include "support/LongFolder.h"
#include "support/SaveTemporaries.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  ::stat(p.c_str(), &st);
  return st.st_mode & 0777;
}

// Set, readdir fails with this error once a listing has given its first entry,
// as a listing over NFS (ESTALE) or of a failing disk (EIO) may.
int g_listingFailsWith = 0;
bool g_listingGaveAnEntry = false;
int g_listingsFailed = 0;

bool HoldsUnnamedFiles(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

// While it lives, every save writes through a named temporary from the start,
// as on a file system without unnamed files, when `named`; otherwise through an
// unnamed file where the file system allows.
struct SavesThrough {
  explicit SavesThrough(bool named) { platform::UseNamedTemporariesForTesting(named); }
  ~SavesThrough() { platform::UseNamedTemporariesForTesting(false); }
};

const char* PathName(bool named) {
  return named ? "NamedTemporary" : "UnnamedFile";
}

// The entries of `folder`, sorted.
std::vector<fs::path> Entries(const fs::path& folder) {
  std::vector<fs::path> entries{fs::directory_iterator(folder), fs::directory_iterator()};
  std::sort(entries.begin(), entries.end());
  return entries;
}

}  // namespace

// The whole test program lists folders through this one; it passes every call
// to the C library's unless a failure is due.
extern "C" struct dirent* readdir(DIR* dir) {
  using Readdir = struct dirent* (*)(DIR*);
  static const auto real = reinterpret_cast<Readdir>(::dlsym(RTLD_NEXT, "readdir"));
  if (g_listingFailsWith != 0 && g_listingGaveAnEntry) {
    ++g_listingsFailed;
    errno = g_listingFailsWith;
    return nullptr;
  }
  struct dirent* entry = real(dir);
  if (entry && std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
    g_listingGaveAnEntry = true;
  }
  return entry;
}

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

// A save of the file "settings", which holds "old", through the named or the
// unnamed temporary as the parameter says.
class AtomicFileThrough : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (!GetParam() && !HoldsUnnamedFiles(dir.path())) GTEST_SKIP() << "no unnamed files here";
    through.emplace(GetParam());
    std::ofstream(target) << "old";
  }

  TempDir dir;
  const fs::path target = dir.path() / "settings";
  std::optional<SavesThrough> through;
};

// A write that fails once the temporary holds part of the file, as on a full
// disk: the save says so in the same words on either path, the old file stays
// and no temporary is left.
TEST_P(AtomicFileThrough, FailureLeavesTheTargetAndNoTemporaryFile) {
  int report[2];
  ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Past the size limit a write fails with EFBIG, instead of raising SIGXFSZ.
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1024;
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(3);
    std::string error;
    const bool saved = platform::WriteFileAtomically(target, std::string(64 << 10, 'x'),
                                                     fs::perms::owner_read, &error);
    ::write(report[1], error.data(), error.size());
    ::_exit(saved ? 2 : 0);
  }
  ::close(report[1]);
  std::string error;
  char buffer[1024];
  for (ssize_t n; (n = ::read(report[0], buffer, sizeof buffer)) > 0;) {
    error.append(buffer, static_cast<size_t>(n));
  }
  ::close(report[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_NE(WEXITSTATUS(status), 3) << "cannot limit the file size";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "saved beyond the size limit";
  EXPECT_EQ(error, "cannot write a temporary file beside " + target.string() + ": File too large");
  EXPECT_EQ(FileContents(target), "old");
  EXPECT_EQ(Entries(dir.path()), std::vector<fs::path>{target});
}

// A folder the user may write in but not list (mode 0300) takes a save all the
// same: the save needs the folder's descriptor, which it cannot open for reading.
TEST_P(AtomicFileThrough, AFolderTheUserCanWriteInButNotListTakesTheSave) {
  const std::string skipped = RunAsNobody(dir.path(), [&] {
    ASSERT_EQ(::chmod(dir.path().c_str(), 0300), 0);
    std::string error;
    EXPECT_TRUE(platform::WriteFileAtomically(target, "new", fs::perms::owner_read, &error))
        << error;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0700), 0);
    EXPECT_EQ(FileContents(target), "new");
    EXPECT_EQ(Entries(dir.path()), std::vector<fs::path>{target});
  });
  if (!skipped.empty()) GTEST_SKIP() << skipped;
}

INSTANTIATE_TEST_SUITE_P(Paths, AtomicFileThrough, ::testing::Bool(),
                         [](const auto& info) { return std::string(PathName(info.param)); });

namespace {

// A file name of `bytes` bytes.
std::string NameOfLength(std::size_t bytes, char fill = 'n') {
  return std::string(bytes - 6, fill) + ".plist";
}

class AtomicFileLongName : public ::testing::TestWithParam<std::tuple<std::size_t, bool>> {};

}  // namespace

// A file whose name leaves no room for the usual temporary's name is saved all
// the same, and the sweep removes its stale temporary but nothing that only
// looks like one.
TEST_P(AtomicFileLongName, IsSavedAndOnlyItsOwnStaleTemporaryIsRemoved) {
  const auto [bytes, named] = GetParam();
  TempDir dir;
  if (!named && !HoldsUnnamedFiles(dir.path())) GTEST_SKIP() << "no unnamed files here";
  const SavesThrough through(named);
  const fs::path target = dir.path() / NameOfLength(bytes);
  std::ofstream(target) << "old";
  const fs::path stale = OwnTemporary(target, "Ab12Cd");
  const fs::path fresh = OwnTemporary(target, "Ef34Gh");
  std::string capitals = HashedTemporary(target).filename().string();
  std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  std::vector<fs::path> others = {
      HashedTemporary(target, "Ab12C"),
      HashedTemporary(target, "Ab12Cde"),
      HashedTemporary(target, "Ab_2Cd"),
      dir.path() / capitals,
      HashedTemporary(dir.path() / NameOfLength(bytes, 'm')),
  };
  // A name short enough for the usual temporaries has none of the hashed form.
  if (stale != HashedTemporary(target)) others.push_back(HashedTemporary(target));
  for (const fs::path& made : others) std::ofstream(made) << "not ours";
  std::ofstream(stale) << "left by a killed save";
  std::ofstream(fresh) << "being written";
  for (const fs::path& old : others) SetBack(old, 3600);
  SetBack(stale, 3600);

  std::string error;
  ASSERT_TRUE(platform::WriteFileAtomically(target, "new", fs::perms::owner_read, &error)) << error;
  EXPECT_EQ(FileContents(target), "new");
  EXPECT_FALSE(fs::exists(stale));
  others.push_back(fresh);
  for (const fs::path& kept : others) EXPECT_TRUE(fs::exists(kept)) << kept.filename();
  EXPECT_EQ(Entries(dir.path()).size(), others.size() + 1);
}

INSTANTIATE_TEST_SUITE_P(Bytes, AtomicFileLongName,
                         ::testing::Combine(::testing::Values(235, 236, 255), ::testing::Bool()),
                         [](const auto& info) {
                           return "Name" + std::to_string(std::get<0>(info.param)) + "Bytes" +
                                  PathName(std::get<1>(info.param));
                         });

namespace {

// A home folder whose path is so long that a settings file's path in it still
// fits in PATH_MAX (4,096 bytes with its end), and a temporary's beside it not.
constexpr std::size_t kLongHomeBytes = 4070;

struct LongHomeCase {
  const char* name;
  bool named;         // through a named temporary, as without unnamed files
  bool throughALink;  // ~/.Quorvane a link to the file beside it
};

void PrintTo(const LongHomeCase& c, std::ostream* os) {
  *os << c.name;
}

class AtomicFileInALongHome : public ::testing::TestWithParam<LongHomeCase> {};

}  // namespace

// A save in a folder with a path near PATH_MAX makes, names and renames its
// temporary there all the same, and the sweep clears the stale one away.
TEST_P(AtomicFileInALongHome, IsSavedAndItsStaleTemporaryRemoved) {
  const LongHomeCase& c = GetParam();
  const LongFolder home(kLongHomeBytes);
  ASSERT_TRUE(home.ok());
  ASSERT_EQ(home.path().native().size(), kLongHomeBytes);
  if (!c.named && !HoldsUnnamedFiles(home.path())) GTEST_SKIP() << "no unnamed files here";
  const SavesThrough through(c.named);
  const std::string file = c.throughALink ? "settings" : ".Quorvane";
  if (c.throughALink) {
    ASSERT_EQ(::symlinkat(file.c_str(), home.fd(), ".Quorvane"), 0);
  }
  ASSERT_TRUE(home.Write(file, "old"));
  const std::string stale = OwnTemporary(file, "Ab12Cd").string();
  const std::string fresh = OwnTemporary(file, "Ef34Gh").string();
  ASSERT_TRUE(home.Write(stale, "left by a killed save"));
  ASSERT_TRUE(home.Write(fresh, "being written"));
  ASSERT_TRUE(home.SetBack(stale, 3600));

  std::string error;
  ASSERT_TRUE(platform::WriteFileAtomically(home.path() / ".Quorvane", "new", fs::perms::owner_read,
                                            &error))
      << error;
  EXPECT_EQ(home.Read(file), "new");
  EXPECT_EQ(home.ModeOf(file), S_IFREG | 0400u);
  if (c.throughALink) {
    EXPECT_TRUE(S_ISLNK(home.ModeOf(".Quorvane")));
  }
  std::vector<std::string> names = {".Quorvane", fresh};
  if (c.throughALink) names.push_back(file);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(home.Names(), names);
}

INSTANTIATE_TEST_SUITE_P(Paths, AtomicFileInALongHome,
                         ::testing::Values(LongHomeCase{"UnnamedFile", false, false},
                                           LongHomeCase{"NamedTemporary", true, false},
                                           LongHomeCase{"UnnamedFileThroughALink", false, true},
                                           LongHomeCase{"NamedTemporaryThroughALink", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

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

class AtomicFileAfterKilledSaves : public ::testing::TestWithParam<std::string> {};

// Saves `contents` to `target` in a child whose file size limit lets a write go
// no further than 1 KiB: the signal that the next write raises ends the child
// there, as a kill would, with its temporary half written. Its exit status: 0
// once that signal has ended it.
int SaveEndedHalfWay(const fs::path& target, const std::string& contents) {
  ChildProcess saver;
  const pid_t child = ::fork();
  if (child == 0) {
    struct sigaction ended {};
    ended.sa_handler = [](int) { ::_exit(0); };
    struct rlimit limit {};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1024;
    if (::sigaction(SIGXFSZ, &ended, nullptr) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      ::_exit(3);
    }
    platform::WriteFileAtomically(target, contents);
    ::_exit(2);
  }
  if (child < 0) return -1;
  saver.Started(child);
  return saver.WaitForExit(std::chrono::minutes(2));
}

}  // namespace

TEST_P(AtomicFileAfterKilledSaves, RemovesOldTemporariesOfTheUserAndKeepsTheRest) {
  TempDir dir;
  const SavesThrough named(true);
  const fs::path target = dir.path() / GetParam();
  // Two saves ended part way, each leaving its temporary file behind.
  for (int save = 0; save < 2; ++save) {
    ASSERT_EQ(SaveEndedHalfWay(target, std::string(64 << 10, 'x')), 0) << "save " << save;
  }
  const std::vector<fs::path> left = Temporaries(target);
  ASSERT_EQ(left.size(), 2u);
  for (const fs::path& half : left) EXPECT_EQ(fs::file_size(half), 1024u) << half;

  // One from a minute ago, one that may belong to a save running now; beside
  // them things that only look like a temporary, all old.
  SetBack(left[0], 61);
  const fs::path folder = OwnTemporary(target, "Ab12Cd");
  const fs::path link = OwnTemporary(target, "Ef34Gh");
  const fs::path otherUser = OwnTemporary(target, "Ij56Kl");
  std::vector<fs::path> kept = {folder, link};
  // The user's own, where the name leaves room for them.
  for (const char* suffix : {".bak", ".Mn78Op"}) {
    const fs::path mine = target.string() + suffix;
    if (mine.filename().string().size() <= 255) kept.push_back(mine);
  }
  fs::create_directory(folder);
  fs::create_symlink(left[1], link);
  for (auto mine = kept.begin() + 2; mine != kept.end(); ++mine) std::ofstream(*mine) << "mine";
  std::ofstream(otherUser) << "someone else's";
  const bool chowned = ::chown(otherUser.c_str(), ::geteuid() + 1, ::getegid()) == 0;
  for (const fs::path& old : kept) SetBack(old, 3600);
  SetBack(otherUser, 3600);

  ASSERT_TRUE(platform::WriteFileAtomically(target, "new"));
  EXPECT_EQ(FileContents(target), "new");
  EXPECT_FALSE(fs::exists(left[0]));
  EXPECT_TRUE(fs::exists(left[1]));
  for (const fs::path& stays : kept) EXPECT_TRUE(fs::exists(fs::symlink_status(stays))) << stays;
  EXPECT_EQ(fs::exists(otherUser), chowned);
}

INSTANTIATE_TEST_SUITE_P(SettingsFiles, AtomicFileAfterKilledSaves,
                         ::testing::Values(".Quorvane", "Preferences.plist", NameOfLength(255)),
                         [](const auto& info) {
                           return std::string(info.param[0] == '.'     ? "HomeFile"
                                              : info.param.size() < 64 ? "PlistFile"
                                                                       : "LongName");
                         });

namespace {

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

// Reading the folder for leftovers is tidying only: an error while it reads
// (EIO, or ESTALE on NFS) neither fails the save nor stops it.
TEST(AtomicFile, AnErrorReadingTheFolderNeitherFailsNorStopsTheSave) {
  TempDir dir;
  const fs::path target = dir.path() / ".Quorvane";
  std::ofstream(target) << "old";
  for (const char* random : {"Ab12Cd", "Ef34Gh", "Ij56Kl"}) {
    const fs::path left = OwnTemporary(target, random);
    std::ofstream(left) << "left by a killed save";
    SetBack(left, 3600);
  }
  g_listingFailsWith = EIO;
  g_listingGaveAnEntry = false;
  g_listingsFailed = 0;
  std::string error;
  bool saved = false;
  EXPECT_NO_THROW(saved =
                      platform::WriteFileAtomically(target, "new", fs::perms::owner_read, &error));
  g_listingFailsWith = 0;
  EXPECT_EQ(g_listingsFailed, 1);
  EXPECT_TRUE(saved) << error;
  EXPECT_EQ(FileContents(target), "new");
}

// A save holds its temporary locked: the sweep passes a locked one by, however
// old, and removes an old one that nothing holds.
TEST(AtomicFile, TheSweepLeavesALockedTemporaryAndRemovesAnUnlockedOne) {
  TempDir dir;
  const fs::path target = dir.path() / ".Quorvane";
  const fs::path locked = OwnTemporary(target, "Ab12Cd");
  const fs::path unlocked = OwnTemporary(target, "Ef34Gh");
  for (const fs::path& left : {locked, unlocked}) {
    std::ofstream(left) << "part of a file";
    SetBack(left, 3600);
  }
  // Held as a save holds it, through another open file.
  const int held = ::open(locked.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
  ASSERT_TRUE(platform::WriteFileAtomically(target, "new"));
  EXPECT_TRUE(fs::exists(locked));
  EXPECT_FALSE(fs::exists(unlocked));
  ::close(held);
}

// Where the file system has no unnamed files, a save whose writing stalls for
// over a minute keeps its temporary while another run saves the same file, and
// completes once it goes on.
TEST(AtomicFile, ASaveStalledForOverAMinuteIsNotClearedAway) {
  TempDir dir;
  const SavesThrough named(true);
  const fs::path target = dir.path() / ".Quorvane";
  std::ofstream(target) << "old";
  // So big that the writing lasts far longer than the stop takes to follow.
  const std::string big(64 << 20, 'x');
  ChildProcess saver;
  pid_t child = -1;
  fs::path temporary;
  for (int attempt = 0; attempt < 5 && temporary.empty(); ++attempt) {
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(platform::WriteFileAtomically(target, big) ? 0 : 1);
    saver.Started(child);
    // Stopped once its temporary holds part of the file.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline && !saver.Ended()) {
      const std::vector<fs::path> found = Temporaries(target);
      std::error_code ec;
      if (found.size() == 1 && fs::file_size(found[0], ec) > 0 && !ec) {
        ::kill(child, SIGSTOP);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
        if (WIFSTOPPED(status) && fs::exists(found[0])) temporary = found[0];
        break;
      }
    }
  }
  ASSERT_FALSE(temporary.empty()) << "no save stopped while writing";
  SetBack(temporary, 61);

  ASSERT_TRUE(platform::WriteFileAtomically(target, "another run's"));
  EXPECT_TRUE(fs::exists(temporary));
  ::kill(child, SIGCONT);
  EXPECT_EQ(saver.WaitForExit(std::chrono::minutes(2)), 0);
  std::error_code ec;
  EXPECT_EQ(fs::file_size(target, ec), big.size());
}
