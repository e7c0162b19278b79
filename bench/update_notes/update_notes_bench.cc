// Opens the real update window in-process against a feed served from
// 127.0.0.1 and times what a user waits for after pressing the check button:
// the feed fetched and read, the release notes shown, and every layout and
// redraw the window queued done, so it answers the next click. The feeds are
// typical notes, and notes that fill the checker's 4 MiB limit: bullets, one
// paragraph of words, and one run without blanks.
// Target: every case within 500 ms on a current desktop machine.
// Run under an X server: xvfb-run -a build-tests/bench/update_notes/update_notes_bench
#include <gtkmm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/App.h"
#include "desktop/HTTPSocket.h"
#include "desktop/MsgBox.h"
#include "support/BenchDisplay.h"
#include "support/FeedServer.h"
#include "update/VersionsCheckWindow.h"
#include "update/logic/ModuleUpdater.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTargetMs = 500;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void RunPendingEvents() {
  while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

// A feed naming a newer release whose English notes are `notes`, as large as
// the checker takes when `notes` is filled up to that.
std::string Feed(const std::string& notes) {
  return FeedWithRelease("9.0.0",
                         "pReleaseDateString=\"2024-05-01\" pReleaseNotesEN=\"" + notes + "\"");
}

// `unit` repeated until the whole feed is just under the checker's limit.
std::string FillingNotes(const std::string& unit) {
  const std::size_t room = desktop::HTTPSocket::kMaxBodyBytes - Feed("").size() - 1;
  std::string notes;
  notes.reserve(room);
  while (notes.size() + unit.size() <= room) notes += unit;
  return notes;
}

bool Case(update::VersionsCheckWindow& w, FeedServer& server, const char* name,
          const std::string& notes) {
  server.AnswerFeed(FeedResponse::Page(200, Feed(notes)));
  std::vector<double> ms;
  for (int i = 0; i < 5; ++i) {
    w.InformationField.SetText("");
    RunPendingEvents();
    const auto start = Clock::now();
    w.CheckButton.clicked();
    RunMainLoopUntil([&] { return !w.Progress.get_visible(); }, std::chrono::seconds(120));
    RunPendingEvents();
    ms.push_back(MsSince(start));
  }
  std::sort(ms.begin(), ms.end());
  const bool met = ms.back() <= kTargetMs;
  std::printf("%s (%.2f MB of notes, %zu bytes shown)\n  median %.1f ms   max %.1f ms   %s\n", name,
              notes.size() / 1e6, w.InformationField.Text().size(), ms[ms.size() / 2], ms.back(),
              met ? "within 500 ms" : "OVER 500 ms");
  return met;
}

}  // namespace

int main() {
  if (!OpenBenchDisplay()) return 1;
  FeedServer server;
  ModuleUpdater::SetFeedURLForTesting(server.URL());
  desktop::SetMsgBoxHandlerForTesting([](const std::string&) {});
  auto app = app::App::create();
  app->_x_SetVersionData(1, 8, 0, 0, 3, "", "", "");
  app::RuntimeRegisterAppObject(app.get());

  server.AnswerFeed(FeedResponse::Hang());
  update::VersionsCheckWindow& w = VersionsCheckWindowInstance();
  RunPendingEvents();

  bool met = true;
  met &= Case(w, server, "typical notes (a heading and five bullets)",
              "Fixes:\u2022 one\u2022 two\u2022 three\u2022 four\u2022 five");
  met &= Case(w, server, "4 MiB feed of bullets", FillingNotes("\u2022 item "));
  met &= Case(w, server, "4 MiB feed of one paragraph of words", FillingNotes("word "));
  met &= Case(w, server, "4 MiB feed of one run without blanks", FillingNotes("x"));

  w.close();
  RunPendingEvents();
  app::RuntimeRegisterAppObject(nullptr);
  desktop::SetMsgBoxHandlerForTesting(nullptr);
  ModuleUpdater::SetFeedURLForTesting(std::nullopt);
  return met ? 0 : 1;
}
