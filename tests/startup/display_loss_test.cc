// The real program on an X server of the test's own, which goes away under
// it as it does when a plain X session or a logind session ends, or when the
// server crashes: what was typed is in the settings file all the same.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>

#include "support/ChildProcess.h"
#include "support/FileContents.h"
#include "support/OwnXServer.h"
#include "support/RealProgram.h"
#include "support/ScratchHome.h"
#include "support/SessionManager.h"
#include "support/TypeAndWait.h"
#include "support/WindowManager.h"
#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;

std::string SavedAddress(const std::string& address) {
  return "EmailAddress=" + address +
         "\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\nSubjectOn=false\nBodyOn=false\n";
}

// Where the program's standard output goes, with its debug log (GLib's
// default handler writes debug messages there).
std::filesystem::path OutputOf(const ScratchHome& home) {
  return home.SettingsFile().parent_path() / "output";
}

// Whether a line of `output` holds `words` in the program's debug log.
bool LoggedAsOurs(const std::string& output, const std::string& words) {
  const std::size_t at = output.find(words);
  if (at == std::string::npos) return false;
  const std::size_t newline = output.rfind('\n', at);
  const std::size_t line = newline == std::string::npos ? 0 : newline;
  return output.substr(line, at - line).find("quorvane-DEBUG") != std::string::npos;
}

// The program started on `server` (with a session bus of its own, from
// `manager`), "quorvane" typed into its address field with no change of
// focus, so nothing has saved it yet: its process id, or 0 when it did not
// get that far.
pid_t StartAndType(OwnXServer& server, FakeSessionManager& manager, const ScratchHome& home,
                   ChildProcess& program) {
  const pid_t pid = StartProgram(
      QUORVANE_BINARY, home.SettingsFile().parent_path(),
      {.environment = {"DISPLAY=" + server.Name(), "DBUS_SESSION_BUS_ADDRESS=" + manager.Address(),
                       "G_MESSAGES_DEBUG=quorvane"},
       .output = OutputOf(home)});
  program.Started(pid);
  // The test's own connection goes before the server does: it must not
  // find the display gone itself. The focus stays with the program.
  XSession x(server.Name().c_str());
  x.LeaveFocusOnClose();
  const Window w = x.WaitForWindow(pid, "Quorvane", 15s);
  if (!w) {
    ADD_FAILURE() << "no window appeared";
    return 0;
  }
  // The address field has the focus from the start.
  if (!TypeAndWait(x, w, "quorvane", 15s)) {
    ADD_FAILURE() << "the program did not take the keys";
    return 0;
  }
  // The start leaves the file empty; no focus change has saved since.
  if (home.ReadSettings() != "") {
    ADD_FAILURE() << "saved before the display went";
    return 0;
  }
  return pid;
}

// How the display goes: the server ends with the program (both sent SIGTERM,
// in either order, as a session's end sends it to every process), or alone
// (SIGKILL, as in a crash).
struct DisplayEnd {
  const char* name;
  bool programFirst;
  bool programToo;
  int serverSignal;
};

void PrintTo(const DisplayEnd& e, std::ostream* os) {
  *os << e.name;
}

class DisplayGoes : public ::testing::TestWithParam<DisplayEnd> {};

TEST_P(DisplayGoes, WhatWasTypedIsSaved) {
  const DisplayEnd& how = GetParam();
  // The loss was a race the program won now and then: a few rounds.
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    OwnXServer server;
    ASSERT_TRUE(server.ok()) << "no X server of our own (is Xvfb installed?)";
    FakeSessionManager manager;
    ASSERT_TRUE(manager.ok()) << "no private session bus (is dbus-daemon installed?)";
    ScratchHome home;
    ChildProcess program;
    const pid_t pid = StartAndType(server, manager, home, program);
    ASSERT_NE(pid, 0);
    // Killed together with the display: one signal right after the other.
    if (how.programToo && how.programFirst) kill(pid, SIGTERM);
    server.Signal(how.serverSignal);
    if (how.programToo && !how.programFirst) kill(pid, SIGTERM);

    ASSERT_TRUE(server.WaitForEnd(15s)) << "the X server did not end";
    // As GDK ends it when the display goes (1), or as the quit does (0).
    const int status = program.WaitForExit(15s);
    EXPECT_TRUE(status == 0 || status == 1) << "status " << status;
    EXPECT_EQ(home.ReadSettings(), SavedAddress("quorvane"));
    // Our handler ended it, and says so in the program's own debug log.
    if (status == 1 || !how.programToo) {
      const std::string output = FileContents(OutputOf(home));
      EXPECT_TRUE(LoggedAsOurs(output, "Fatal IO error")) << output;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Display, DisplayGoes,
    ::testing::Values(DisplayEnd{"ProgramThenServerTerminated", true, true, SIGTERM},
                      DisplayEnd{"ServerThenProgramTerminated", false, true, SIGTERM},
                      DisplayEnd{"ServerKilled", false, false, SIGKILL}),
    [](const auto& info) { return std::string(info.param.name); });

// A session manager that ends the display once every client has answered its
// EndSession: the answer comes after the save, and a save with the display
// gone adds nothing.
TEST(DisplayGoesAtTheSessionsEnd, WhatWasTypedIsSaved) {
  OwnXServer server;
  ASSERT_TRUE(server.ok()) << "no X server of our own (is Xvfb installed?)";
  FakeSessionManager manager;
  ASSERT_TRUE(manager.ok()) << "no private session bus (is dbus-daemon installed?)";
  ScratchHome home;
  ChildProcess program;
  ASSERT_NE(StartAndType(server, manager, home, program), 0);
  ASSERT_TRUE(manager.WaitForRegistration(15s)) << "the program did not register";
  manager.AtEachAnswer([&server] { server.Signal(SIGKILL); });

  manager.Send("EndSession");
  ASSERT_TRUE(server.WaitForEnd(15s)) << "the program did not answer, or the server did not end";
  const int status = program.WaitForExit(15s);
  EXPECT_TRUE(status == 0 || status == 1) << "status " << status;
  EXPECT_EQ(home.ReadSettings(), SavedAddress("quorvane"));
}

// An X server that stops answering (stopped here, as a hung one would be)
// while the program runs: a SIGTERM saves what was typed all the same, within
// the time the program gives the input already sent, as it does not wait for
// the display to answer. Once the server goes on, the program ends as the
// quit ends it.
TEST(DisplayStopsAnswering, ASIGTERMStillSavesWhatWasTyped) {
  OwnXServer server;
  ASSERT_TRUE(server.ok()) << "no X server of our own (is Xvfb installed?)";
  // As on a desktop. Without one GTK asks the server for it at every frame
  // and key, and so waits for a stopped server before any signal is handled.
  WindowManager windowManager(server.Name().c_str());
  ASSERT_TRUE(windowManager.ok()) << "no window manager (is openbox installed?)";
  // The server goes on however the test ends, before the window manager goes.
  struct Resume {
    OwnXServer& server;
    ~Resume() { server.Signal(SIGCONT); }
  } resume{server};
  FakeSessionManager manager;
  ASSERT_TRUE(manager.ok()) << "no private session bus (is dbus-daemon installed?)";
  ScratchHome home;
  ChildProcess program;
  const pid_t pid = StartAndType(server, manager, home, program);
  ASSERT_NE(pid, 0);

  server.Signal(SIGSTOP);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  const auto until = std::chrono::steady_clock::now() + 15s;
  while (home.ReadSettings() != SavedAddress("quorvane") &&
         std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_EQ(home.ReadSettings(), SavedAddress("quorvane")) << "the save waited for the display";

  server.Signal(SIGCONT);
  EXPECT_EQ(program.WaitForExit(15s), 0);
  EXPECT_EQ(home.ReadSettings(), SavedAddress("quorvane"));
}

}  // namespace
