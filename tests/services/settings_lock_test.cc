// A save against the saves of other runs on the same settings file: it holds
// the file locked from its read to its rename, waits only so long for another
// holder, and writes nothing when it would change nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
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
#include "services/Module1.h"
#include "services/VeskEasyPrefs.h"
#include "support/ChildProcess.h"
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
    const std::string temporary = file.string() + ".theirs";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 ||
        ::write(fd, theirs.data(), theirs.size()) != static_cast<ssize_t>(theirs.size()) ||
        ::close(fd) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
      ::_exit(1);
    }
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
  platform::RecordDebugLogForTesting(&log);
  const double took = TimeOf([] { Module1::PrefsWrite(); }).count();
  platform::RecordDebugLogForTesting(nullptr);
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

// Saves queued one after another take longer together than the wait: each
// replacement of the file starts the wait again, and the save takes its turn
// after the last, reading what it wrote.
TEST(SettingsLock, EveryReplacementOfTheFileStartsTheWaitAgain) {
  ScratchHome home;
  home.WriteSettings(kAllKeys);
  Module1::PrefsRead();
  Module1::EmailAddress = "mine@example.org";
  const std::filesystem::path file = home.SettingsFile();
  const auto wait = VeskEasyPrefs::kSaveLockWait;
  constexpr int kSaves = 4;
  // In the child: saves in turn, each a little shorter than the wait, the
  // lock handed from one file to the next as it replaces the other.
  SaveInAnotherProcess others(file, nullptr, [&] {
    for (int save = 1; save <= kSaves; ++save) {
      std::this_thread::sleep_for(wait * 6 / 10);
      const std::string text = "EmailAddress=old@example.org\nLinkText=Theirs" +
                               std::to_string(save) +
                               "\nLinkTextHelp=\nSubject=Hi\nBodyString=\nSubjectOn=false\n"
                               "BodyOn=false\n";
      const std::string temporary = file.string() + ".theirs";
      const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) ||
          ::flock(fd, LOCK_EX) != 0 || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::_exit(1);
      }
    }
  });
  ASSERT_TRUE(others.Locked());
  Module1::PrefsWrite();
  EXPECT_EQ(others.child().WaitForExit(std::chrono::seconds(60)), 0);
  EXPECT_EQ(home.ReadSettings(),
            "EmailAddress=mine@example.org\nLinkText=Theirs" + std::to_string(kSaves) +
                "\nLinkTextHelp=\nSubject=Hi\nBodyString=\nSubjectOn=false\nBodyOn=false\n");
}

// A run of this program stopped in the middle of its save holds the file's
// lock and its turn: after the wait for each, the save fails and says so, and
// writes nothing that could undo that save once it goes on.
TEST(SettingsLock, ASaveOfThisProgramStuckHalfWayFailsTheNextSaveUnwritten) {
  ScratchHome home;
  home.WriteSettings(kAllKeys);
  Module1::PrefsRead();
  Module1::LinkText = "Not saved";
  const std::filesystem::path folder = home.SettingsFile().parent_path();
  SaveInAnotherProcess stuck(
      home.SettingsFile(),
      [&] {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
      },
      [] {
        for (;;) ::pause();
      });
  ASSERT_TRUE(stuck.Locked());
  std::vector<std::string> log;
  platform::RecordDebugLogForTesting(&log);
  const double took = TimeOf([] { Module1::PrefsWrite(); }).count();
  platform::RecordDebugLogForTesting(nullptr);
  const double wait = std::chrono::duration<double>(VeskEasyPrefs::kSaveLockWait).count();
  EXPECT_GE(took, 2 * wait);
  EXPECT_EQ(home.ReadSettings(), kAllKeys);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("Settings not saved: Can't save settings: " + folder.string() +
                        ": another save of this program made no progress after " +
                        std::to_string(VeskEasyPrefs::kSaveLockWait.count()) + " ms"),
            std::string::npos)
      << log[0];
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
