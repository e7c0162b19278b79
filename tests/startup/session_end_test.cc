// The real program in a desktop session of the test's own: it registers with
// the session manager, which may end it without a signal (EndSession, Stop),
// and a signal may come while it is still starting.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/ClipboardHandOver.h"
#include "support/ClipboardManager.h"
#include "support/RealProgram.h"
#include "support/ReplaceCounter.h"
#include "support/ScratchHome.h"
#include "support/SessionManager.h"
#include "support/SparseFile.h"
#include "support/TypeAndWait.h"
#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;

std::string SavedAddress(const std::string& address) {
  return "EmailAddress=" + address +
         "\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\nSubjectOn=false\nBodyOn=false\n";
}

class InSession : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X server";
    ASSERT_TRUE(m_x.ok());
    ASSERT_TRUE(m_manager.ok()) << "no private session bus (is dbus-daemon installed?)";
  }

  pid_t Start(ProgramStart how = {}) {
    how.environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + m_manager.Address());
    const pid_t pid = StartProgram(QUORVANE_BINARY, m_home.SettingsFile().parent_path(), how);
    m_child.Started(pid);
    return pid;
  }

  FakeSessionManager m_manager;
  // Filled by the manager's thread, which outlives the program.
  std::vector<std::string> m_atAnswers;
  ScratchHome m_home;
  XSession m_x;
  ChildProcess m_child;
};

// How the session manager ends the program: at once (Stop), at the session's
// end without asking first (EndSession), or asking first (QueryEndSession,
// which saves), the user typing on, and then ending it.
struct SessionEnd {
  const char* name;
  bool askedFirst;
  const char* end;
};

void PrintTo(const SessionEnd& e, std::ostream* os) {
  *os << e.name;
}

class EndedBySessionManager : public InSession, public ::testing::WithParamInterface<SessionEnd> {};

TEST_P(EndedBySessionManager, SavesEverythingTypedAndExitsAsGtkEndsIt) {
  const SessionEnd& how = GetParam();
  const pid_t pid = Start();
  ASSERT_TRUE(m_manager.WaitForRegistration(15s)) << "the program did not register";
  // The registration is over once the window is up: GTK waits for it.
  const Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  // The start has made the file it found missing.
  ReplaceCounter saves(m_home.SettingsFile().parent_path(), ".Quorvane");
  // What the file holds as each answer arrives: a session manager may end
  // the session then.
  m_manager.AtEachAnswer([this] { m_atAnswers.push_back(m_home.ReadSettings()); });

  // The address field has the focus from the start.
  if (how.askedFirst) {
    ASSERT_TRUE(TypeAndWait(m_x, w, "quor", 15s)) << "the program did not take the keys";
    m_manager.Send("QueryEndSession");
    ASSERT_EQ(m_manager.WaitForResponse(1, 15s), true) << "no answer, or it will not quit";
    ASSERT_EQ(m_home.ReadSettings(), SavedAddress("quor")) << "the query did not save";
    ASSERT_TRUE(TypeAndWait(m_x, w, "vane", 15s)) << "the program did not take the keys";
    ASSERT_EQ(m_home.ReadSettings(), SavedAddress("quor")) << "saved since the query";
  } else {
    ASSERT_TRUE(TypeAndWait(m_x, w, "quorvane", 15s)) << "the program did not take the keys";
    // The start leaves the file empty; no focus change has saved since.
    ASSERT_EQ(m_home.ReadSettings(), "") << "saved before the session's end";
  }

  m_manager.Send(how.end);
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
  EXPECT_EQ(m_home.ReadSettings(), SavedAddress("quorvane"));
  // Once for the question, if asked, and once for the end.
  EXPECT_EQ(saves.Count(), how.askedFirst ? 2 : 1);
  EXPECT_TRUE(m_manager.Unregistered());
  const bool answersEnd = std::string(how.end) == "EndSession";
  EXPECT_EQ(m_manager.Responses(), size_t{how.askedFirst} + size_t{answersEnd});
  // Each answer comes after the save (read once the answers are all in).
  std::vector<std::string> saved;
  if (how.askedFirst) saved.push_back(SavedAddress("quor"));
  if (answersEnd) saved.push_back(SavedAddress("quorvane"));
  EXPECT_EQ(m_atAnswers, saved) << "answered before saving";
}

INSTANTIATE_TEST_SUITE_P(Session, EndedBySessionManager,
                         ::testing::Values(SessionEnd{"Stop", false, "Stop"},
                                           SessionEnd{"EndSession", false, "EndSession"},
                                           SessionEnd{"QueryTypeEnd", true, "EndSession"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Keys typed just before the session manager ends the program are saved
// too: it handles the keys the display had already sent before it saves. They
// come in one burst, the manager's message straight after, in a few runs,
// since it may catch the program at any point of it. Each run is a new
// program, so a new client of the manager's.
class KeysTypedJustBeforeTheSessionsEnd : public InSession,
                                          public ::testing::WithParamInterface<SessionEnd> {};

TEST_P(KeysTypedJustBeforeTheSessionsEnd, AreSaved) {
  const SessionEnd& how = GetParam();
  const std::string burst = "abcdefghijklmnopqrstuvwxyz0123456789wxyz";
  for (size_t round = 1; round <= 5; ++round) {
    SCOPED_TRACE("run " + std::to_string(round));
    m_home.WriteSettings("");
    const pid_t pid = Start();
    // The registration is over once the window is up: GTK waits for it.
    const Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
    ASSERT_NE(w, 0u) << "no window appeared";
    ASSERT_TRUE(m_manager.WaitForRegistration(0s, round)) << "the program did not register";
    ASSERT_TRUE(TypeAndWait(m_x, w, "q", 15s)) << "the program did not take the keys";
    if (how.askedFirst) {
      m_manager.Send("QueryEndSession", round);
      ASSERT_EQ(m_manager.WaitForResponse(1, 15s, round), true) << "no answer, or it will not quit";
    }
    m_x.TypeAtOnce(w, burst);
    m_manager.Send(how.end, round);
    ASSERT_EQ(m_child.WaitForExit(15s), 0);
    EXPECT_EQ(m_home.ReadSettings(), SavedAddress("q" + burst));
  }
}

INSTANTIATE_TEST_SUITE_P(Session, KeysTypedJustBeforeTheSessionsEnd,
                         ::testing::Values(SessionEnd{"Stop", false, "Stop"},
                                           SessionEnd{"EndSession", false, "EndSession"},
                                           SessionEnd{"QueryTypeEnd", true, "EndSession"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The session manager sends each client's messages on that client's path to
// every client on the bus. Another program's end (EndSession, Stop) is not
// ours: the program saves on as before. The query to our client that follows
// is handled after it (the manager's messages come in order) and saves; what
// is typed after that is saved by the quit.
class AnotherClientsEnd : public InSession, public ::testing::WithParamInterface<std::string> {};

TEST_P(AnotherClientsEnd, LeavesTheProgramSavingAsBefore) {
  const pid_t pid = Start();
  const Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  ASSERT_TRUE(m_manager.WaitForRegistration(0s)) << "the program did not register";
  OtherSessionClient other(m_manager.Address());
  ASSERT_EQ(other.Path(), FakeSessionManager::ClientPath(2)) << "the other did not register";
  ReplaceCounter saves(m_home.SettingsFile().parent_path(), ".Quorvane");
  ASSERT_TRUE(TypeAndWait(m_x, w, "quor", 15s)) << "the program did not take the keys";

  m_manager.Send(GetParam(), 2);
  m_manager.Send("QueryEndSession", 1);
  ASSERT_EQ(m_manager.WaitForResponse(1, 15s), true) << "no answer, or it will not quit";
  EXPECT_EQ(m_home.ReadSettings(), SavedAddress("quor"));
  EXPECT_EQ(m_manager.Responses(2), 0u);
  ASSERT_TRUE(TypeAndWait(m_x, w, "vane", 15s)) << "the program did not take the keys";
  m_x.PressKeys(w, {XK_Control_L, XK_Shift_L}, XK_q);
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
  EXPECT_EQ(m_home.ReadSettings(), SavedAddress("quorvane"));
  // Once for the query and once for the quit.
  EXPECT_EQ(saves.Count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Session, AnotherClientsEnd, ::testing::Values("Stop", "EndSession"),
                         [](const auto& info) { return info.param; });

// The quit's save failed and a message box says so; the cause has gone since.
// The session's end comes while the box is up, with nobody there to answer
// it: a signal, or the session manager's EndSession or Stop, on which GTK
// ends the program only once the box's loop has returned. The box goes as if
// dismissed, the save is tried once more, and the program ends.
struct EndWhileBoxUp {
  const char* name;
  int signal;           // sent, if not 0
  const char* message;  // else the session manager's
};

void PrintTo(const EndWhileBoxUp& e, std::ostream* os) {
  *os << e.name;
}

class EndedWhileABoxIsUp : public InSession, public ::testing::WithParamInterface<EndWhileBoxUp> {};

TEST_P(EndedWhileABoxIsUp, ClosesTheBoxSavesOnceMoreAndExits) {
  // Larger than any settings file the program writes: never read, never saved over.
  ASSERT_TRUE(MakeSparseFile(m_home.SettingsFile(), std::uintmax_t{17} << 20));
  const pid_t pid = Start();
  ASSERT_TRUE(m_manager.WaitForRegistration(15s)) << "the program did not register";
  const Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  ASSERT_TRUE(TypeAndWait(m_x, w, "quorvane", 15s)) << "the program did not take the keys";
  m_x.PressKeys(w, {XK_Control_L, XK_Shift_L}, XK_q);
  ASSERT_NE(m_x.WaitForWindow(pid, "", 15s), 0u) << "no message box appeared";
  m_home.WriteSettings("Colour=blue\n");

  if (GetParam().signal) {
    ASSERT_EQ(kill(pid, GetParam().signal), 0);
  } else {
    m_manager.Send(GetParam().message);
  }
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
  EXPECT_EQ(m_home.ReadSettings(), "Colour=blue\n" + SavedAddress("quorvane"));
}

INSTANTIATE_TEST_SUITE_P(Session, EndedWhileABoxIsUp,
                         ::testing::Values(EndWhileBoxUp{"SIGTERM", SIGTERM, nullptr},
                                           EndWhileBoxUp{"EndSession", 0, "EndSession"},
                                           EndWhileBoxUp{"Stop", 0, "Stop"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The session's end hands a copied snippet over to the clipboard manager as
// the quit does: once, after the save.
TEST_F(InSession, ACopiedSnippetOutlivesTheSessionsEnd) {
  FakeClipboardManager clipboardManager(FakeClipboardManager::Mode::kAnswering);
  ASSERT_TRUE(clipboardManager.ok()) << "another clipboard manager runs on this display";
  m_home.WriteSettings("EmailAddress=ab@cd.ef\nLinkText=Mail\n");
  const pid_t pid = Start();
  ASSERT_TRUE(m_manager.WaitForRegistration(15s)) << "the program did not register";
  const Window w = m_x.WaitForWindow(pid, "Quorvane", 15s);
  ASSERT_NE(w, 0u) << "no window appeared";
  ASSERT_TRUE(CopyFirstSnippetByKeyboard(m_x, w, clipboardManager, 15s)) << "nothing was copied";

  m_manager.Send("EndSession");
  const std::optional<int> status = EndedAnswering(m_child, clipboardManager, 15s);
  ASSERT_TRUE(status) << "the program did not end";
  EXPECT_EQ(*status, 0);
  EXPECT_EQ(clipboardManager.Requests(), 1);
  EXPECT_EQ(
      clipboardManager.Saved(),
      std::vector<std::string>{"<a href=&#109&#97&#105&#108&#116&#111&#58&#97&#98&#64&#99&#100"
                               "&#46&#101&#102 title=>Mail</a>"});
}

// A SIGTERM while the program is still starting (here: while GTK waits for
// the session manager to answer its registration, before the application has
// opened) quits it as a later one would: once the main loop runs, saving,
// with status 0.
TEST_F(InSession, ASIGTERMWhileStartingQuitsOnceOpenSavingAndExitsCleanly) {
  m_home.WriteSettings("Colour=blue\nEmailAddress=me@example.org\n");
  m_manager.HoldRegistration();
  const pid_t pid = Start();
  ASSERT_TRUE(m_manager.WaitForRegistration(15s)) << "the program did not register";
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  // The signal is no longer pending: caught, or it ended the process.
  const auto until = std::chrono::steady_clock::now() + 15s;
  while (!HasEnded(pid) && (InMask(SignalMask(pid, "ShdPnd"), SIGTERM) ||
                            InMask(SignalMask(pid, "SigPnd"), SIGTERM))) {
    ASSERT_LT(std::chrono::steady_clock::now(), until) << "the signal stays pending";
    std::this_thread::sleep_for(10ms);
  }
  m_manager.AnswerRegistration();
  EXPECT_EQ(m_child.WaitForExit(15s), 0);
  EXPECT_EQ(m_home.ReadSettings(),
            "Colour=blue\nEmailAddress=me@example.org\nLinkText=\nLinkTextHelp=\nSubject=\n"
            "BodyString=\nSubjectOn=false\nBodyOn=false\n");
}

}  // namespace
