// Many runs of the real program on one settings file, ended at the same
// moment as a logout ends them: they save one after another, however long the
// queue, and none undoes another's save, even with a slow disk or while
// another program holds the file's lock throughout.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/FileDescriptor.h"
#include "services/VeskEasyPrefs.h"
#include "support/ChildProcess.h"
#include "support/RealProgram.h"
#include "support/Sanitizers.h"
#include "support/ScratchHome.h"
#include "support/SessionManager.h"
#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The subject's switch on, so that its field takes keys.
const char* kSeeded =
    "EmailAddress=\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\nSubjectOn=true\n"
    "BodyOn=false\n";

// What a window changes, an input no other window changes: the field Tab
// reaches from the address field, and the text typed there; none for a
// window that only quits.
struct Edit {
  int tabs;
  const char* typed;
};
// A window without the keyboard focus takes Tab only up to the title; the
// last window started keeps the focus.
constexpr std::array<Edit, 6> kEdits{{
    {0, "one"},    // the address
    {1, "two"},    // the link text
    {2, "three"},  // its title
    {0, nullptr},  // quits only
    {0, nullptr},  // quits only
    {6, "four"},   // the subject
}};
// The file once every window above has saved its edit.
const char* kAllEdits =
    "EmailAddress=one\nLinkText=two\nLinkTextHelp=three\nSubject=four\nBodyString=\n"
    "SubjectOn=true\nBodyOn=false\n";
const char* kFirstThree =
    "EmailAddress=one\nLinkText=two\nLinkTextHelp=three\nSubject=\nBodyString=\n"
    "SubjectOn=true\nBodyOn=false\n";

class SavesInAQueue : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(m_x.ok());
  }

  // A run with a disk whose every flush takes `stall` longer.
  static ProgramStart OnASlowDisk(std::chrono::milliseconds stall) {
    ProgramStart how;
    how.environment.push_back(std::string("LD_PRELOAD=") + QUORVANE_SLOW_FSYNC);
    how.environment.push_back("QUORVANE_TEST_FSYNC_STALL_MS=" + std::to_string(stall.count()));
    // The sanitizer's runtime would have to come first.
    if (kUnderAddressSanitizer) {
      const char* options = std::getenv("ASAN_OPTIONS");
      how.environment.push_back(std::string("ASAN_OPTIONS=") + (options ? options : "") +
                                ":verify_asan_link_order=0");
    }
    return how;
  }

  // Starts a window on the scratch home: its process, once its window is
  // there, else 0.
  pid_t Start(ChildProcess& child, ProgramStart how) {
    // Keys sent to it, not typed: see MakeEdit().
    how.environment.push_back("GDK_CORE_DEVICE_EVENTS=1");
    if (m_manager) how.environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_manager->Address());
    const pid_t pid = StartProgram(QUORVANE_BINARY, m_home.SettingsFile().parent_path(), how);
    child.Started(pid);
    // Each window registers with the session manager as it starts, in turn.
    if (m_manager && m_manager->WaitForRegistration(30s, m_clients + 1))
      m_clientOf[pid] = ++m_clients;
    m_windowOf[pid] = m_x.WaitForWindow(pid, "Quorvane", 30s);
    return m_windowOf[pid] && (!m_manager || m_clientOf.contains(pid)) ? pid : 0;
  }

  // From now on the windows start in a session whose manager ends them.
  void InASession() {
    m_manager.emplace();
    ASSERT_TRUE(m_manager->ok()) << "no private session bus (is dbus-daemon installed?)";
  }

  // Makes edit `e` in the window of `pid`: true once it has handled every
  // key. The keys are sent to the window, which does not take the focus: a
  // field that lost it would save at once, and a logout ends windows that
  // hold edits not saved yet (on displays of their own, say).
  bool MakeEdit(pid_t pid, const Edit& e) {
    if (!e.typed) return true;
    const Window w = m_windowOf[pid];
    for (int i = 0; i < e.tabs; ++i) m_x.SendKey(w, 0, XK_Tab);
    const Window mine = m_x.TakeSelection(XA_PRIMARY);
    for (const char c : std::string(e.typed)) {
      m_x.SendKey(w, 0, XStringToKeysym(std::string(1, c).c_str()));
    }
    // Selected, the text is offered as the primary selection.
    m_x.SendKey(w, ShiftMask, XK_Home);
    return m_x.WaitForSelectionOwner(XA_PRIMARY, mine, 30s) != None;
  }

  // Starts a window for each of the first `count` edits, and then makes
  // each edit in its window.
  void StartAndEditEach(size_t count, const ProgramStart& how) {
    m_windows = std::vector<ChildProcess>(count);
    m_pids.clear();
    for (size_t i = 0; i < count; ++i) {
      const pid_t pid = Start(m_windows[i], how);
      ASSERT_NE(pid, 0) << "no window " << i;
      m_pids.push_back(pid);
    }
    for (size_t i = 0; i < count; ++i) {
      ASSERT_TRUE(MakeEdit(m_pids[i], kEdits[i])) << "window " << i << " did not take its edit";
    }
  }

  // Ends every window at once, as a logout does (by SIGTERM, or by the
  // session manager's EndSession in a session), and gives how long each
  // took to end (-1 for one still running after a minute); each must exit
  // with status 0.
  std::vector<double> EndAll() {
    const Clock::time_point start = Clock::now();
    for (const pid_t pid : m_pids) {
      if (m_manager) {
        m_manager->Send("EndSession", m_clientOf[pid]);
      } else {
        kill(pid, SIGTERM);
      }
    }
    std::vector<double> took(m_windows.size(), -1);
    for (size_t left = m_windows.size(); left > 0 && Clock::now() < start + 60s;) {
      for (size_t i = 0; i < m_windows.size(); ++i) {
        if (took[i] >= 0) continue;
        if (const std::optional<int> status = m_windows[i].Ended()) {
          took[i] = std::chrono::duration<double>(Clock::now() - start).count();
          EXPECT_EQ(*status, 0) << "window " << i;
          --left;
        }
      }
      std::this_thread::sleep_for(10ms);
    }
    return took;
  }

  // How long one window alone, started as `how` says, takes to end with an
  // edit to save: the measure of a save on this machine now.
  double Baseline(const ProgramStart& how) {
    m_home.WriteSettings(kSeeded);
    StartAndEditEach(1, how);
    const double took = m_pids.empty() ? -1 : EndAll().front();
    EXPECT_GT(took, 0) << "a window alone did not end";
    return took;
  }

  // Each window ended, within the wait for a holder that makes no progress
  // and `saves` of the baseline's.
  void ExpectEachEndedWithin(const std::vector<double>& took, double baseline, double saves) {
    const double wait = std::chrono::duration<double>(VeskEasyPrefs::kSaveLockWait).count();
    for (size_t i = 0; i < took.size(); ++i) {
      EXPECT_GE(took[i], 0) << "window " << i << " did not end";
      EXPECT_LT(took[i], wait + saves * baseline) << "window " << i;
    }
  }

  ScratchHome m_home;
  XSession m_x;
  std::vector<ChildProcess> m_windows;
  std::vector<pid_t> m_pids;
  std::map<pid_t, Window> m_windowOf;
  std::optional<FakeSessionManager> m_manager;
  std::map<pid_t, size_t> m_clientOf;
  size_t m_clients = 0;
};

// How slow the disk is, and what ends the windows.
struct SlowDisk {
  const char* name;
  std::chrono::milliseconds stall;  // added to every flush
  bool inSession;                   // ended by the session manager, else by SIGTERM
};

void PrintTo(const SlowDisk& disk, std::ostream* os) {
  *os << disk.name;
}

class SavesInAQueueOnASlowDisk : public SavesInAQueue,
                                 public ::testing::WithParamInterface<SlowDisk> {};

// Six windows in a queue, four of them with an edit to save, each save slowed
// by its flushes: together they take longer than the wait, and each waits for
// the one before it, not for the whole queue. Even where each flush alone
// takes longer than a save waits for one that makes no progress, a save of
// this program at work is never taken for a stuck one.
TEST_P(SavesInAQueueOnASlowDisk, SixWindowsKeepEveryEdit) {
  if (GetParam().inSession) InASession();
  ASSERT_FALSE(HasFailure());
  const ProgramStart how = OnASlowDisk(GetParam().stall);
  const double baseline = Baseline(how);
  ASSERT_FALSE(HasFailure());
  m_home.WriteSettings(kSeeded);
  StartAndEditEach(kEdits.size(), how);
  ASSERT_FALSE(HasFailure());
  const std::vector<double> took = EndAll();
  EXPECT_EQ(m_home.ReadSettings(), kAllEdits);
  ExpectEachEndedWithin(took, baseline, 2.0 * kEdits.size());
}

INSTANTIATE_TEST_SUITE_P(Saves, SavesInAQueueOnASlowDisk,
                         ::testing::Values(SlowDisk{"HalfASecondAFlush", 500ms, false},
                                           SlowDisk{"PastTheWaitAFlush",
                                                    VeskEasyPrefs::kSaveLockWait + 100ms, false},
                                           SlowDisk{"PastTheWaitAFlushEndSession",
                                                    VeskEasyPrefs::kSaveLockWait + 100ms, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program beside the windows, for as long as they run: what it does
// must not make them wait longer than the bound, nor fail their saves.
struct Other {
  const char* name;
  // Opens the file for writing and closes it, five times a second, as
  // `: >> ~/.Quorvane` does.
  bool touchesTheFile;
  // Holds a lock on the home folder instead of the file's, which it
  // otherwise holds and never lets go.
  bool locksTheHomeFolder;
};

void PrintTo(const Other& other, std::ostream* os) {
  *os << other.name;
}

class SavesInAQueueBeside : public SavesInAQueue, public ::testing::WithParamInterface<Other> {};

// The windows wait for the other program the same time together, at most the
// bound from their save's start, and then still save one at a time.
TEST_P(SavesInAQueueBeside, ThreeWindowsKeepEveryEdit) {
  const double baseline = Baseline({});
  ASSERT_FALSE(HasFailure());
  m_home.WriteSettings(kSeeded);
  const Other& other = GetParam();
  const std::filesystem::path file = m_home.SettingsFile();
  const platform::FileDescriptor held(
      ::open((other.locksTheHomeFolder ? file.parent_path() : file).c_str(), O_RDONLY | O_CLOEXEC));
  ASSERT_TRUE(held);
  ASSERT_EQ(::flock(held.get(), LOCK_EX), 0);
  std::atomic<bool> ended = false;
  std::thread touching([&] {
    while (other.touchesTheFile && !ended) {
      ::close(::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
      std::this_thread::sleep_for(200ms);
    }
  });
  StartAndEditEach(3, {});
  if (!HasFailure()) {
    const std::vector<double> took = EndAll();
    EXPECT_EQ(m_home.ReadSettings(), kFirstThree);
    ExpectEachEndedWithin(took, baseline, 2.0 * 3);
  }
  ended = true;
  touching.join();
}

INSTANTIATE_TEST_SUITE_P(Saves, SavesInAQueueBeside,
                         ::testing::Values(Other{"HoldingTheFilesLock", false, false},
                                           Other{"HoldingTheFilesLockAndTouchingTheFile", true,
                                                 false},
                                           Other{"LockingTheHomeFolder", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
