// A save against the saves of other runs on the same settings file: it holds
// the file locked from its read to its rename, waits only so long for another
// holder, and writes nothing when it would change nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/FileDescriptor.h"
#include "platform/FileLock.h"
#include "services/Module1.h"
#include "services/VeskEasyPrefs.h"
#include "support/ChildProcess.h"
#include "support/FileContents.h"
#include "support/NotAFile.h"
#include "support/ScratchHome.h"
#include "support/SparseFile.h"

namespace {

// Every input's key, so that a save adds none.
const char* kAllKeys =
    "EmailAddress=old@example.org\nLinkText=Old\nLinkTextHelp=\nSubject=Hi\nBodyString=\n"
    "SubjectOn=false\nBodyOn=false\n";

// Waits up to a minute for a byte on `fd`: true when one came.
bool ByteArrives(int fd) {
  pollfd ready{fd, POLLIN, 0};
  char byte = 0;
  return ::poll(&ready, 1, 60000) == 1 && ::read(fd, &byte, 1) == 1;
}

// Another run in the middle of its save, in a child process: it locks the
// settings file as a save does, does `prepare`, says it is ready, and then
// does `then` (the child ends after it, letting the lock go).
class SaveInAnotherProcess {
 public:
  SaveInAnotherProcess(const std::filesystem::path& file, const std::function<void()>& prepare,
                       const std::function<void()>& then) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    const pid_t pid = ::fork();
    if (pid == 0) {
      const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
      if (prepare) prepare();
      const char byte = 1;
      if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
      then();
      ::_exit(0);
    }
    ::close(ready[1]);
    m_ready = ready[0];
    m_child.Started(pid);
  }
  ~SaveInAnotherProcess() {
    m_child.Kill();
    if (m_ready >= 0) ::close(m_ready);
  }

  // Waits until the child is ready; false when it failed to take the lock.
  bool Locked() { return m_ready >= 0 && ByteArrives(m_ready); }

  ChildProcess& child() { return m_child; }

 private:
  ChildProcess m_child;
  int m_ready = -1;
};

// In a child: replaces `file` with `text` through a temporary beside it, as
// another program's save does, the new file locked first when `locked` (the
// lock handed on to it); the child ends when that fails.
void ReplaceAsAnotherProgramDoes(const std::filesystem::path& file, const std::string& text,
                                 bool locked) {
  const std::string temporary = file.string() + ".theirs";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
      (locked && ::flock(fd, LOCK_EX) != 0) || (!locked && ::close(fd) != 0) ||
      ::rename(temporary.c_str(), file.c_str()) != 0) {
    ::_exit(1);
  }
}

// A save of the inputs: how long it took, in seconds, and what it wrote to
// the debug log, in `log`.
double TimedSave(std::vector<std::string>& log) {
  platform::RecordDebugLogForTesting(&log);
  const double took = TimeOf([] { Module1::PrefsWrite(); }).count();
  platform::RecordDebugLogForTesting(nullptr);
  return took;
}

mode_t ModeOf(const std::filesystem::path& file) {
  struct stat st {};
  ::stat(file.c_str(), &st);
  return st.st_mode & 07777;
}

// The other run saves its link text the moment this one opens the file for
// its own save: without a lock, this one has read the old file by then and
// would put it back over the other's.
TEST(SettingsLock, ASaveWaitsForAnotherRunsSaveAndReadsWhatItWrote) {
  ScratchHome home;
  home.WriteSettings(kAllKeys);
  Module1::PrefsRead();
  Module1::EmailAddress = "mine@example.org";
  const std::filesystem::path file = home.SettingsFile();
  const std::string theirs =
      "EmailAddress=old@example.org\nLinkText=Theirs\nLinkTextHelp=\nSubject=Hi\nBodyString=\n"
      "SubjectOn=false\nBodyOn=false\n";
  // In the child, once it holds the lock: told when this run opens the file.
  int opened = -1;
  const auto watch = [&] {
    opened = ::inotify_init1(IN_CLOEXEC);
    if (opened < 0 || ::inotify_add_watch(opened, file.c_str(), IN_OPEN) < 0) ::_exit(1);
  };
  SaveInAnotherProcess other(file, watch, [&] {
    alignas(inotify_event) char event[sizeof(inotify_event) + 256];
    pollfd watch{opened, POLLIN, 0};
    if (::poll(&watch, 1, 60000) != 1 || ::read(opened, event, sizeof event) <= 0) ::_exit(1);
    ReplaceAsAnotherProgramDoes(file, theirs, false);
  });
  ASSERT_TRUE(other.Locked());
  Module1::PrefsWrite();
  EXPECT_EQ(other.child().WaitForExit(std::chrono::seconds(60)), 0);
  EXPECT_EQ(home.ReadSettings(),
            "EmailAddress=mine@example.org\nLinkText=Theirs\nLinkTextHelp=\nSubject=Hi\n"
            "BodyString=\nSubjectOn=false\nBodyOn=false\n");
}

// A holder that never lets go (a run stopped in the middle of its save) costs
// a quit the bounded wait only: then it saves as it would without locks.
TEST(SettingsLock, AHolderThatNeverLetsGoDelaysTheSaveByTheWaitOnly) {
  ScratchHome home;
  home.WriteSettings(kAllKeys);
  Module1::PrefsRead();
  Module1::Subject = "unlocked";
  const double baseline = TimeOf([] { Module1::PrefsWrite(); }).count();
  const double wait = std::chrono::duration<double>(VeskEasyPrefs::kSaveLockWait).count();

  SaveInAnotherProcess stuck(home.SettingsFile(), nullptr, [] {
    for (;;) ::pause();
  });
  ASSERT_TRUE(stuck.Locked());
  Module1::LinkText = "Saved anyway";
  std::vector<std::string> log;
  const double took = TimedSave(log);
  EXPECT_GE(took, wait);
  EXPECT_LT(took, wait + 10 + 50 * baseline);
  EXPECT_EQ(log, std::vector<std::string>{
                     "Saving settings without the file's own lock: " +
                     home.SettingsFile().string() + ": still locked by another process after " +
                     std::to_string(VeskEasyPrefs::kSaveLockWait.count()) + " ms"});
  EXPECT_EQ(home.ReadSettings(),
            "EmailAddress=old@example.org\nLinkText=Saved anyway\nLinkTextHelp=\n"
            "Subject=unlocked\nBodyString=\nSubjectOn=false\nBodyOn=false\n");
}

// The turn of this program's saves of `file`, taken in a child as a save of
// another run takes it: locked, and the holder's process id written there.
void TakeTurnAsARunDoes(const std::filesystem::path& file) {
  const std::filesystem::path turn = platform::SaveTurnFile(file);
  const int fd = ::open(turn.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) ::_exit(1);
}

// Another program holds the file's lock for good and, all the while, writes
// to the file and replaces it (the lock handed on to each new file): none of
// that gives it more time. The save waits the bound from its start, and then
// saves in its turn.
TEST(SettingsLock, AnotherProgramWritingAndReplacingTheFileCannotExtendTheWait) {
  ScratchHome home;
  home.WriteSettings(kAllKeys);
  Module1::PrefsRead();
  Module1::Subject = "unlocked";
  const double baseline = TimeOf([] { Module1::PrefsWrite(); }).count();
  const double wait = std::chrono::duration<double>(VeskEasyPrefs::kSaveLockWait).count();
  const std::filesystem::path file = home.SettingsFile();
  SaveInAnotherProcess busy(file, nullptr, [&] {
    for (int round = 0;; ++round) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      // As `: >> file` does: opened for writing and closed.
      const int appended = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      if (appended < 0 || ::close(appended) != 0) ::_exit(1);
      if (round % 3 != 0) continue;
      ReplaceAsAnotherProgramDoes(file, FileContents(file), true);
    }
  });
  ASSERT_TRUE(busy.Locked());
  Module1::LinkText = "Saved in time";
  std::vector<std::string> log;
  const double took = TimedSave(log);
  EXPECT_GE(took, wait);
  EXPECT_LT(took, wait + 3 + 50 * baseline);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_TRUE(log[0].starts_with("Saving settings without the file's own lock: ")) << log[0];
  busy.child().Kill();
  EXPECT_NE(home.ReadSettings().find("LinkText=Saved in time\n"), std::string::npos);
}

// A run of this program whose save is at work holds its turn as long as its
// disk needs, longer than the wait: the save waits for it, then reads and
// keeps what it wrote.
TEST(SettingsLock, ASaveOfThisProgramAtWorkIsWaitedForHoweverLongItTakes) {
  ScratchHome home;
  home.WriteSettings(kAllKeys);
  Module1::PrefsRead();
  Module1::EmailAddress = "mine@example.org";
  const std::filesystem::path file = home.SettingsFile();
  const auto slow = VeskEasyPrefs::kSaveLockWait * 3 / 2;
  SaveInAnotherProcess other(
      file, [&] { TakeTurnAsARunDoes(file); },
      [&] {
        // A flush that takes longer than the wait.
        std::this_thread::sleep_for(slow);
        const std::string theirs =
            "EmailAddress=old@example.org\nLinkText=Theirs\nLinkTextHelp=\nSubject=Hi\n"
            "BodyString=\nSubjectOn=false\nBodyOn=false\n";
        ReplaceAsAnotherProgramDoes(file, theirs, false);
      });
  ASSERT_TRUE(other.Locked());
  std::vector<std::string> log;
  const double took = TimedSave(log);
  EXPECT_GE(took, std::chrono::duration<double>(slow).count());
  EXPECT_EQ(other.child().WaitForExit(std::chrono::seconds(60)), 0);
  EXPECT_EQ(home.ReadSettings(),
            "EmailAddress=mine@example.org\nLinkText=Theirs\nLinkTextHelp=\nSubject=Hi\n"
            "BodyString=\nSubjectOn=false\nBodyOn=false\n");
  for (const std::string& line : log) {
    EXPECT_EQ(line.find("Settings not saved"), std::string::npos) << line;
  }
}

// A run of this program stopped in the middle of its save holds the file's
// lock and its turn: after the wait for each, the save fails, names the
// holder, and writes nothing that could undo that save once it goes on.
TEST(SettingsLock, ASaveOfThisProgramStoppedHalfWayFailsTheNextSaveUnwritten) {
  ScratchHome home;
  home.WriteSettings(kAllKeys);
  Module1::PrefsRead();
  Module1::LinkText = "Not saved";
  const std::filesystem::path file = home.SettingsFile();
  SaveInAnotherProcess stuck(
      file, [&] { TakeTurnAsARunDoes(file); },
      [] {
        for (;;) ::pause();
      });
  ASSERT_TRUE(stuck.Locked());
  const pid_t holder = stuck.child().pid();
  ASSERT_EQ(::kill(holder, SIGSTOP), 0);
  std::vector<std::string> log;
  const double took = TimedSave(log);
  const double wait = std::chrono::duration<double>(VeskEasyPrefs::kSaveLockWait).count();
  EXPECT_GE(took, 2 * wait);
  EXPECT_EQ(home.ReadSettings(), kAllKeys);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("Settings not saved: Can't save settings: " +
                            platform::SaveTurnFile(file).string() + ": held by process " +
                            std::to_string(holder) + " ("),
            std::string::npos)
      << log.back();
  EXPECT_NE(log.back().find("which is stopped, with no progress for " +
                            std::to_string(VeskEasyPrefs::kSaveLockWait.count()) + " ms"),
            std::string::npos)
      << log.back();
}

// Another program that locks the home folder (a backup, a sync tool) has no
// say in this program's saves: they take their turns elsewhere.
TEST(SettingsLock, AnotherProgramLockingTheHomeFolderDoesNotHoldASave) {
  ScratchHome home;
  home.WriteSettings(kAllKeys);
  Module1::PrefsRead();
  const std::filesystem::path folder = home.SettingsFile().parent_path();
  const platform::FileDescriptor other(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  ASSERT_TRUE(other);
  ASSERT_EQ(::flock(other.get(), LOCK_EX), 0);
  Module1::LinkText = "Saved";
  std::vector<std::string> log;
  const double took = TimedSave(log);
  EXPECT_LT(took, std::chrono::duration<double>(VeskEasyPrefs::kSaveLockWait).count() / 2);
  EXPECT_NE(home.ReadSettings().find("LinkText=Saved\n"), std::string::npos);
  EXPECT_EQ(log, std::vector<std::string>());
}

// A wait given up leaves nothing behind: no thread, no descriptor, and the
// signals that end the program as they were. And a save with nothing edited
// since the last read or save waits for no one: it takes no lock and writes
// nothing, so a focus change does not freeze the window behind a stuck holder.
TEST(SettingsLock, AWaitLeavesNothingBehindAndASaveWithNothingEditedWaitsForNoOne) {
  const auto entries = [](const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder),
                         std::filesystem::directory_iterator{});
  };
  const auto blocked = [] {
    sigset_t mask;
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    return sigismember(&mask, SIGTERM) + 2 * sigismember(&mask, SIGINT) +
           4 * sigismember(&mask, SIGHUP);
  };
  ScratchHome home;
  home.WriteSettings(kAllKeys);
  Module1::PrefsRead();
  const std::filesystem::path file = home.SettingsFile();
  SaveInAnotherProcess stuck(
      file, [&] { TakeTurnAsARunDoes(file); },
      [] {
        for (;;) ::pause();
      });
  ASSERT_TRUE(stuck.Locked());
  ASSERT_EQ(::kill(stuck.child().pid(), SIGSTOP), 0);
  const auto threads = entries("/proc/self/task");
  const auto descriptors = entries("/proc/self/fd");
  const int mask = blocked();
  Module1::LinkText = "Not saved";
  std::vector<std::string> log;
  TimedSave(log);
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("Settings not saved"), std::string::npos) << log.back();
  EXPECT_EQ(entries("/proc/self/task"), threads);
  EXPECT_EQ(entries("/proc/self/fd"), descriptors);
  EXPECT_EQ(blocked(), mask);

  // Back to what was read: nothing to save.
  Module1::LinkText = "Old";
  const double wait = std::chrono::duration<double>(VeskEasyPrefs::kSaveLockWait).count();
  const FileIdentity before = FileIdentity::Of(file);
  const double took = TimeOf([] { Module1::PrefsWrite(); }).count();
  EXPECT_LT(took, wait / 2);
  EXPECT_EQ(FileIdentity::Of(file), before);
  EXPECT_EQ(home.ReadSettings(), kAllKeys);
}

// An idle run that quits must not put its copy back over the file, not even
// one with the same bytes: the file stays, and only its mode is mended.
TEST(SettingsLock, ASaveThatWouldChangeNothingOnlyMakesTheFilePrivate) {
  ScratchHome home;
  const std::filesystem::path target = home.SettingsFile().parent_path() / "kept-elsewhere";
  for (const bool throughALink : {false, true}) {
    const std::filesystem::path file = throughALink ? target : home.SettingsFile();
    std::filesystem::remove(home.SettingsFile());
    if (throughALink) std::filesystem::create_symlink(target, home.SettingsFile());
    home.WriteSettings(kAllKeys);
    ::chmod(file.c_str(), 0644);
    const FileIdentity written = FileIdentity::Of(file);
    ScratchHome::Reset();
    Module1::PrefsRead();
    Module1::PrefsWrite();
    EXPECT_EQ(FileIdentity::Of(file), written) << throughALink;
    EXPECT_EQ(ModeOf(file), 0600u) << throughALink;
    EXPECT_EQ(std::filesystem::is_symlink(home.SettingsFile()), throughALink);

    // Another run saved the subject this one changed to the same text.
    const std::string theirs =
        "EmailAddress=old@example.org\nLinkText=Old\nLinkTextHelp=\nSubject=Hello\n"
        "BodyString=\nSubjectOn=false\nBodyOn=false\n";
    home.WriteSettings(theirs);
    const FileIdentity saved = FileIdentity::Of(file);
    Module1::Subject = "Hello";
    Module1::PrefsWrite();
    EXPECT_EQ(FileIdentity::Of(file), saved) << throughALink;
    EXPECT_EQ(home.ReadSettings(), theirs) << throughALink;
  }
}

}  // namespace
