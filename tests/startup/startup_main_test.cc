// The real program, started as a user would, with stray arguments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "support/ChildProcess.h"
#include "support/ClipboardManager.h"
#include "support/ScratchHome.h"
#include "support/SparseFile.h"
#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;

// Counts how often a file in `folder` named `name` is replaced by a rename
// (the way the settings file is written) while it lives.
class ReplaceCounter {
 public:
  ReplaceCounter(const std::filesystem::path& folder, std::string name)
      : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(std::move(name)) {
    if (m_fd >= 0) inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~ReplaceCounter() {
    if (m_fd >= 0) close(m_fd);
  }
  int Count() {
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        if (event->len > 0 && m_name == event->name) ++m_count;
        p += sizeof(inotify_event) + event->len;
      }
    }
    return m_count;
  }

 private:
  int m_fd;
  std::string m_name;
  int m_count = 0;
};

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(m_x.ok());
  }

  pid_t Start() {
    pid_t pid = fork();
    if (pid == 0) {
      setenv("HOME", m_home.SettingsFile().parent_path().c_str(), 1);
      setenv("GDK_BACKEND", "x11", 1);
      execl(QUORVANE_BINARY, QUORVANE_BINARY, "--bogus", "x.txt", static_cast<char*>(nullptr));
      _exit(127);
    }
    m_child.Started(pid);
    return pid;
  }

  ScratchHome m_home;
  XSession m_x;
  // A test that failed half way must not leave the program running.
  ChildProcess m_child;
};

const char* kSeeded = "Colour=blue\nEmailAddress=me@example.org\n";
const char* kSaved =
    "Colour=blue\nEmailAddress=me@example.org\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\n"
    "SubjectOn=false\nBodyOn=false\n";

TEST_F(StartUp, QuitShortcutSavesOnceAndExitsCleanly) {
  m_home.WriteSettings(kSeeded);
  ReplaceCounter saves(m_home.SettingsFile().parent_path(), ".Quorvane");
  pid_t pid = Start();
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  m_x.PressKeys(w, {XK_Control_L, XK_Shift_L}, XK_q);
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
  EXPECT_EQ(m_home.ReadSettings(), kSaved);
  EXPECT_EQ(saves.Count(), 1);
}

// The main window gets the application's icon, once it has drawn its first
// frame: the compiled-in picture, since the icon is not installed here.
TEST_F(StartUp, TheMainWindowCarriesTheApplicationIcon) {
  pid_t pid = Start();
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  const auto [width, height] = m_x.WaitForIcon(w, 15s);
  EXPECT_GT(width, 0);
  EXPECT_GT(height, 0);
  m_x.RequestClose(w);
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
}

TEST_F(StartUp, ClosingTheWindowSavesOnceAndExitsCleanly) {
  m_home.WriteSettings(kSeeded);
  ReplaceCounter saves(m_home.SettingsFile().parent_path(), ".Quorvane");
  pid_t pid = Start();
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  m_x.RequestClose(w);
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
  EXPECT_EQ(m_home.ReadSettings(), kSaved);
  EXPECT_EQ(saves.Count(), 1);
}

TEST_F(StartUp, ACopiedSnippetOutlivesTheProgramThroughOneHandOverAtQuit) {
  FakeClipboardManager manager(FakeClipboardManager::Mode::kAnswering);
  ASSERT_TRUE(manager.ok()) << "another clipboard manager runs on this display";
  m_home.WriteSettings("EmailAddress=ab@cd.ef\nLinkText=Mail\n");
  pid_t pid = Start();
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  // From the address field, Tab past the link text, the title and the snippet
  // to its copy button, and press it.
  const Window before = manager.ClipboardOwner();
  for (int i = 0; i < 4; ++i) m_x.PressKeys(w, {}, XK_Tab);
  m_x.PressKeys(w, {}, XK_space);
  auto copied = [&] { return manager.ClipboardOwner() != before; };
  for (auto until = std::chrono::steady_clock::now() + 5s;
       !copied() && std::chrono::steady_clock::now() < until;) {
    std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(copied()) << "nothing was copied";
  EXPECT_EQ(manager.Requests(), 0) << "handed over at the copy";

  m_x.RequestClose(w);
  std::optional<int> status;
  for (auto until = std::chrono::steady_clock::now() + 15s;
       !status && std::chrono::steady_clock::now() < until;) {
    manager.Requests();  // answers while the program waits for it
    status = m_child.Ended();
    if (!status) std::this_thread::sleep_for(20ms);
  }
  ASSERT_TRUE(status) << "the program did not quit";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(manager.Requests(), 1);
  EXPECT_EQ(manager.Saved(), std::vector<std::string>{
                                 "<a href=&#109&#97&#105&#108&#116&#111&#58&#97&#98&#64&#99&#100"
                                 "&#46&#101&#102 title=>Mail</a>"});
}

// A quit whose save fails says so in a message box, which runs the main loop:
// signals that come meanwhile neither kill the program nor start the quit
// again, and it ends once the box is dismissed.
TEST_F(StartUp, SignalsWhileTheQuitSaysItCouldNotSaveWaitForTheBox) {
  // Larger than any settings file the program writes: never read, never saved over.
  ASSERT_TRUE(MakeSparseFile(m_home.SettingsFile(), std::uintmax_t{17} << 20));
  const FileIdentity file = FileIdentity::Of(m_home.SettingsFile());
  pid_t pid = Start();
  ASSERT_NE(m_x.WaitForWindow(pid, "Quorvane", 15s), 0u) << "no window appeared";
  kill(pid, SIGTERM);
  const Window box = m_x.WaitForWindow(pid, "", 15s);
  ASSERT_NE(box, 0u) << "no message box appeared";
  kill(pid, SIGHUP);
  kill(pid, SIGTERM);
  m_x.PressKeys(box, {}, XK_Return);
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
  EXPECT_EQ(FileIdentity::Of(m_home.SettingsFile()), file);
}

// A shutdown or logout (SIGTERM), a closed terminal (SIGHUP) or Ctrl+C
// (SIGINT) ends the program as its quit command does.
struct EndSignal {
  const char* name;
  int number;
};

void PrintTo(const EndSignal& s, std::ostream* os) {
  *os << s.name;
}

class EndedBySignal : public StartUp, public ::testing::WithParamInterface<EndSignal> {};

TEST_P(EndedBySignal, SavesWhatIsBeingTypedAndExitsCleanly) {
  pid_t pid = Start();
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  // The address field has the focus from the start. Once the typed text,
  // selected, is offered as the primary selection, every key has been handled.
  const Window before = m_x.SelectionOwner(XA_PRIMARY);
  m_x.Type(w, "quorvane");
  m_x.PressKeys(w, {XK_Shift_L}, XK_Home);
  ASSERT_NE(m_x.WaitForSelectionOwner(XA_PRIMARY, before, 15s), 0u) << "the keys were not handled";
  // The start leaves the file empty; no focus change has saved since.
  ASSERT_EQ(m_home.ReadSettings(), "") << "saved before the signal";

  kill(pid, GetParam().number);
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
  EXPECT_EQ(m_home.ReadSettings(),
            "EmailAddress=quorvane\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\n"
            "SubjectOn=false\nBodyOn=false\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         ::testing::Values(EndSignal{"SIGTERM", SIGTERM},
                                           EndSignal{"SIGHUP", SIGHUP},
                                           EndSignal{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
