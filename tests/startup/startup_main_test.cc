// The real program, started as a user would, with stray arguments.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ClipboardHandOver.h"
#include "support/ClipboardManager.h"
#include "support/FileContents.h"
#include "support/RealProgram.h"
#include "support/ReplaceCounter.h"
#include "support/Sanitizers.h"
#include "support/ScratchHome.h"
#include "support/SparseFile.h"
#include "support/TypeAndWait.h"
#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;

class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(m_x.ok());
  }

  // With stray arguments; the signals that end the program have their
  // default and are not blocked, whatever this test runs under, unless `how`
  // says otherwise.
  pid_t Start(ProgramStart how = {}) {
    how.arguments = {"--bogus", "x.txt"};
    const pid_t pid = StartProgram(QUORVANE_BINARY, m_home.SettingsFile().parent_path(), how);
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

// A start and a quit with no edit change no value: the file is left as it
// was, ticked boxes, a foreign line without "=" and a last line without a
// line end included, however the program is ended.
TEST_F(StartUp, AStartAndAQuitWithoutAnEditLeaveTheFileAsItIs) {
  const std::string settings =
      "EmailAddress=me@example.org\nLinkText=Mail\nLinkTextHelp=\nSubject=Hi\nBodyString=\n"
      "a foreign line\nSubjectOn=true\nBodyOn=true";
  for (const bool bySignal : {false, true}) {
    m_home.WriteSettings(settings);
    const FileIdentity file = FileIdentity::Of(m_home.SettingsFile());
    ReplaceCounter saves(m_home.SettingsFile().parent_path(), ".Quorvane");
    const pid_t pid = Start();
    const Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
    ASSERT_NE(w, 0u) << "no window appeared";
    if (bySignal) {
      kill(pid, SIGTERM);
    } else {
      m_x.RequestClose(w);
    }
    EXPECT_EQ(m_child.WaitForExit(15s), 0);
    EXPECT_EQ(m_home.ReadSettings(), settings) << (bySignal ? "SIGTERM" : "closed");
    EXPECT_EQ(FileIdentity::Of(m_home.SettingsFile()), file) << (bySignal ? "SIGTERM" : "closed");
    EXPECT_EQ(saves.Count(), 0) << (bySignal ? "SIGTERM" : "closed");
  }
}

TEST_F(StartUp, ACopiedSnippetOutlivesTheProgramThroughOneHandOverAtQuit) {
  FakeClipboardManager manager(FakeClipboardManager::Mode::kAnswering);
  ASSERT_TRUE(manager.ok()) << "another clipboard manager runs on this display";
  m_home.WriteSettings("EmailAddress=ab@cd.ef\nLinkText=Mail\n");
  pid_t pid = Start();
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  ASSERT_TRUE(CopyFirstSnippetByKeyboard(m_x, w, manager, 5s)) << "nothing was copied";
  EXPECT_EQ(manager.Requests(), 0) << "handed over at the copy";

  m_x.RequestClose(w);
  const std::optional<int> status = EndedAnswering(m_child, manager, 15s);
  ASSERT_TRUE(status) << "the program did not quit";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(manager.Requests(), 1);
  EXPECT_EQ(manager.Saved(), std::vector<std::string>{
                                 "<a href=&#109&#97&#105&#108&#116&#111&#58&#97&#98&#64&#99&#100"
                                 "&#46&#101&#102 title=>Mail</a>"});
}

// A signal's quit whose save fails shows no box, as nobody may be there to
// answer one at a logout (which would then wait for the second signal, a
// SIGKILL, and lose the edit): the failure goes to the standard error and the
// program ends at once.
TEST_F(StartUp, ASIGTERMWhoseSaveFailsSaysSoOnTheStandardErrorAndEnds) {
  // Larger than any settings file the program writes: never read, never saved over.
  ASSERT_TRUE(MakeSparseFile(m_home.SettingsFile(), std::uintmax_t{17} << 20));
  const FileIdentity file = FileIdentity::Of(m_home.SettingsFile());
  const std::filesystem::path errors = m_home.SettingsFile().parent_path() / "errors";
  pid_t pid = Start({.errors = errors});
  const Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  // An edit, so that there is something to save.
  ASSERT_TRUE(TypeAndWait(m_x, w, "a", 15s)) << "the keys were not taken";
  kill(pid, SIGTERM);
  EXPECT_EQ(m_child.WaitForExit(15s), 0) << "still running, waiting for a box to be answered";
  EXPECT_EQ(FileIdentity::Of(m_home.SettingsFile()), file);
  EXPECT_NE(FileContents(errors).find("Settings not saved"), std::string::npos);
}

// A start that fails part way (here the main window's colours cannot be
// loaded as it opens, and the exception cuts the application's start short)
// still leaves the signals heeded: the window comes up as the application is
// activated, and SIGTERM saves and quits.
TEST_F(StartUp, ASIGTERMAfterAStartThatFailedPartWaySavesAndQuits) {
  const std::filesystem::path errors = m_home.SettingsFile().parent_path() / "errors";
  std::vector<std::string> environment{"LD_PRELOAD=" QUORVANE_FAILING_START};
  // The sanitizer's runtime would otherwise insist on coming first.
  if (kUnderAddressSanitizer) environment.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  pid_t pid = Start({.environment = environment, .errors = errors});
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  ASSERT_TRUE(TypeAndWait(m_x, w, "quorvane", 15s)) << "the program did not take the keys";
  ASSERT_NE(FileContents(errors).find("the test's failing start"), std::string::npos)
      << "the start did not fail";

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
  EXPECT_EQ(m_home.ReadSettings(),
            "EmailAddress=quorvane\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\n"
            "SubjectOn=false\nBodyOn=false\n");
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

TEST_P(EndedBySignal, SavesWhatIsBeingTypedOnceAndExitsCleanly) {
  pid_t pid = Start();
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  // The start has made the file it found missing.
  ReplaceCounter saves(m_home.SettingsFile().parent_path(), ".Quorvane");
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
  EXPECT_EQ(saves.Count(), 1);
}

// Keys typed just before the signal are saved too: the program handles the
// keys the display had already sent before its quit saves. They come in one
// burst, the signal straight after, in a few runs, since the signal may catch
// the program at any point of it.
TEST_F(StartUp, KeysTypedJustBeforeASIGTERMAreSaved) {
  const std::string burst = "abcdefghijklmnopqrstuvwxyz0123456789wxyz";
  for (int round = 1; round <= 6; ++round) {
    SCOPED_TRACE("run " + std::to_string(round));
    m_home.WriteSettings("");
    pid_t pid = Start();
    Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
    ASSERT_NE(w, 0u) << "no window appeared";
    ASSERT_TRUE(TypeAndWait(m_x, w, "q", 15s)) << "the program did not take the keys";
    m_x.TypeAtOnce(w, burst);
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    ASSERT_EQ(m_child.WaitForExit(15s), 0);
    EXPECT_EQ(m_home.ReadSettings(), "EmailAddress=q" + burst +
                                         "\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\n"
                                         "SubjectOn=false\nBodyOn=false\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         ::testing::Values(EndSignal{"SIGTERM", SIGTERM},
                                           EndSignal{"SIGHUP", SIGHUP},
                                           EndSignal{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// A signal ignored when the program starts stays ignored: SIGHUP under nohup,
// which must outlive its terminal, and SIGINT, which a shell ignores for a
// job it runs in the background. SIGTERM still ends the program as the quit
// command does.
class IgnoredAtStart : public StartUp, public ::testing::WithParamInterface<EndSignal> {};

TEST_P(IgnoredAtStart, StaysIgnoredAndSIGTERMStillSavesAndQuits) {
  const int number = GetParam().number;
  pid_t pid = Start({.ignored = {number}});
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  EXPECT_TRUE(InMask(SignalMask(pid, "SigIgn"), number)) << "no longer ignored";
  EXPECT_FALSE(InMask(SignalMask(pid, "SigCgt"), number)) << "caught";

  ASSERT_EQ(kill(pid, number), 0);
  // Keys typed after the signal are handled: the program has outlived it.
  ASSERT_TRUE(TypeAndWait(m_x, w, "quorvane", 15s)) << "the program did not take the keys";
  ASSERT_EQ(m_child.Ended(), std::nullopt) << "ended by the ignored signal";

  ASSERT_EQ(kill(pid, SIGTERM), 0);
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
  EXPECT_EQ(m_home.ReadSettings(),
            "EmailAddress=quorvane\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\n"
            "SubjectOn=false\nBodyOn=false\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, IgnoredAtStart,
                         ::testing::Values(EndSignal{"SIGHUP", SIGHUP},
                                           EndSignal{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

// A parent may start the program with the signals blocked (a service
// manager's or a shell's mask is inherited across exec): blocked for good,
// none of them would ever end it.
class BlockedAtStart : public StartUp, public ::testing::WithParamInterface<EndSignal> {};

TEST_P(BlockedAtStart, StillSavesAndQuits) {
  pid_t pid = Start({.blocked = {SIGTERM, SIGHUP, SIGINT}});
  Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  ASSERT_TRUE(TypeAndWait(m_x, w, "quorvane", 15s)) << "the program did not take the keys";

  ASSERT_EQ(kill(pid, GetParam().number), 0);
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
  EXPECT_EQ(m_home.ReadSettings(),
            "EmailAddress=quorvane\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\n"
            "SubjectOn=false\nBodyOn=false\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, BlockedAtStart,
                         ::testing::Values(EndSignal{"SIGTERM", SIGTERM},
                                           EndSignal{"SIGHUP", SIGHUP},
                                           EndSignal{"SIGINT", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
