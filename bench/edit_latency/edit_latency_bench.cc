// Opens the real main window in-process and times what a user waits for:
// - typical and large inputs (a 254-character address, 1 KiB title and
//   subject, 4 KiB body): changing the address field again and again, until
//   both outputs are written;
// - a stored body of 100,000 characters without blanks: the time until the
//   window has opened and drawn, then characters inserted at the body's end,
//   keys typed and Backspace pressed at the cursor there, each until the
//   window has handled and redrawn everything it queued, and the spell
//   check once typing pauses; the same for the longest paragraphs of such a
//   run that are broken between characters or spell-checked, for a body of
//   70,000 characters in ordinary lines, and for a letter of 11,500 characters whose paragraphs
//   are ordinary but for one with a link of 1,500 characters, typed into
//   right after the link;
// - the same for bodies as large as the field holds (64 KiB) of words the
//   dictionary knows and of words it does not know, in one paragraph and in
//   short ones, and after pasting 1 MiB of words into a short body.
// Run under an X server: xvfb-run -a build-tests/bench/edit_latency/edit_latency_bench [name]
// (with a name, only the bodies whose name holds it).
#include <gtkmm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "desktop/MsgBox.h"
#include "mainwindow/Window1.h"
#include "platform/Folders.h"
#include "services/AppConstants.h"
#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"
#include "support/BenchDisplay.h"
#include "support/KeyPress.h"
#include "support/Letter.h"
#include "support/TempDir.h"
#include "support/UnknownWords.h"
#include "widgets/Widgets.h"

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void RunPendingEvents() {
  while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

void Report(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("  %s: median %.3f ms   p90 %.3f ms   max %.3f ms\n", what, ms[ms.size() / 2],
              ms[ms.size() * 9 / 10], ms.back());
}

void SeedInputs(size_t title, size_t subject, const std::string& body) {
  Module1::ResetInputsForTesting();
  Module1::PrefsRead();
  Module1::LinkText = "Write to us";
  Module1::LinkTextHelp = std::string(title, 't');
  Module1::Subject = std::string(subject, 's');
  Module1::BodyString = body;
  Module1::SubjectOn = Module1::BodyOn = true;
}

void AddressEdits(const char* name, size_t address, size_t title, size_t subject, size_t body) {
  SeedInputs(title, subject, std::string(body, 'b'));
  mainwindow::Window1& w = Window1Instance();
  RunPendingEvents();

  const std::string local(address - 12, 'a');
  const std::string addresses[] = {local + "@example.org", local + "@example.net"};
  std::vector<double> ms;
  size_t outputBytes = 0;
  for (int i = 0; i < 400; ++i) {
    auto start = Clock::now();
    w.tfEmail.set_text(addresses[i % 2]);  // the handlers run before set_text returns
    ms.push_back(MsSince(start));
    outputBytes = w.EmailConverted.get_text().bytes() + w.EmailConvertedWithout.get_text().bytes();
  }
  std::printf("%s: %zu output bytes shown\n", name, outputBytes);
  Report("address edit", ms);
  w.close();
  RunPendingEvents();
}

// Each of `count` keystrokes made by `keystroke`, timed until the window has
// handled and redrawn everything it queued; and the part of it before the
// main loop runs again (the window's handlers, and for a key press what the
// view does at once).
void TimeKeystrokes(const char* what, int count, const std::function<void()>& keystroke) {
  std::vector<double> ms, first;
  for (int i = 0; i < count; ++i) {
    auto start = Clock::now();
    keystroke();
    first.push_back(MsSince(start));
    RunPendingEvents();
    ms.push_back(MsSince(start));
  }
  Report(what, ms);
  Report("  of which before the main loop runs again", first);
}

// Each of `count` keys typed by `keystroke` and handled, then a pause in
// typing: timed is what the main loop runs once the pause is over, the spell
// checker's look at the changed words and the redraw it asks for.
void TimePauses(const char* what, int count, const std::function<void()>& keystroke) {
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    keystroke();
    RunPendingEvents();
    g_usleep(30000);  // past the spell checker's wait after a redraw
    auto start = Clock::now();
    RunPendingEvents();
    ms.push_back(MsSince(start));
  }
  Report(what, ms);
}

// Only the bodies whose name holds this are timed.
std::string gOnly;

// Keys go at the body's end, or right after the first `typeAfter` in it;
// `paste` is first pasted at the body's end.
void LongBody(const char* name, const std::string& body, const std::string& typeAfter = "",
              const std::string& paste = "") {
  if (std::string(name).find(gOnly) == std::string::npos) return;
  SeedInputs(20, 20, body);
  auto start = Clock::now();
  mainwindow::Window1& w = Window1Instance();
  RunPendingEvents();
  std::printf("%s\n  window open and drawn: %.1f ms\n", name, MsSince(start));
  // The targets live here; the window tests bound the same times only against
  // a plain window's opening, so that a slow machine fails none of them.
  std::printf("  targets: open and drawn under 2000 ms, every keystroke under 50 ms\n");

  Gtk::TextView& view = w.TextAreaBody.View();
  auto buffer = view.get_buffer();
  if (!paste.empty()) {
    Gtk::Clipboard::get()->set_text(paste);
    view.grab_focus();
    buffer->place_cursor(buffer->end());
    const int before = buffer->get_char_count();
    start = Clock::now();
    PressKey(view, GDK_KEY_v, GDK_CONTROL_MASK);
    while (buffer->get_char_count() == before && MsSince(start) < 10000) {
      Gtk::Main::iteration(true);
    }
    RunPendingEvents();
    std::printf("  pasted, handled and redrawn: %.1f ms; the body holds %zu bytes\n",
                MsSince(start), w.TextAreaBody.Text().size());
  }
  const int characters = buffer->get_char_count();
  const std::string where = typeAfter.empty() ? "the body's end" : "the link's end";
  auto point = buffer->create_mark(
      typeAfter.empty()
          ? buffer->end()
          : buffer->get_iter_at_offset(static_cast<int>(body.find(typeAfter) + typeAfter.size())),
      false);
  TimeKeystrokes(("character inserted at " + where + ", handled and redrawn").c_str(), 40,
                 [&] { buffer->insert(point->get_iter(), "y"); });
  // Typed with the cursor there, so the view follows it.
  view.grab_focus();
  buffer->place_cursor(point->get_iter());
  RunPendingEvents();
  TimeKeystrokes(("key typed at " + where + ", handled and redrawn").c_str(), 40,
                 [&] { PressKey(view, GDK_KEY_z); });
  TimeKeystrokes(("Backspace at " + where + ", handled and redrawn").c_str(), 40,
                 [&] { PressKey(view, GDK_KEY_BackSpace); });
  TimePauses("spell check and redraw once typing pauses after a key", 20,
             [&] { PressKey(view, GDK_KEY_z); });
  if (buffer->get_char_count() != characters + 60) {
    std::printf("  (the keystrokes did not all reach the body)\n");
  }
  w.close();
  RunPendingEvents();
}

}  // namespace

int main(int argc, char** argv) {
  if (!OpenBenchDisplay()) return 1;
  if (argc > 1) gOnly = argv[1];
  TempDir home;
  platform::SetHomeFolderForTesting(home.path());
  if (gOnly.empty()) {
    AddressEdits("typical (30-char address, short texts)", 30, 20, 20, 200);
    AddressEdits("large (254-char address, 1 KiB title and subject, 4 KiB body)", 254, 1024, 1024,
                 4096);
  }
  LongBody("long body (100,000 characters without blanks)", std::string(100000, 'x'));
  // The longest paragraph whose run is broken between characters rather than left unwrapped.
  LongBody("long run broken between characters (10,000 characters without blanks)",
           std::string(widgets::kLongestParagraphCharWrapped - 100, 'x'));
  // The longest paragraph with such a run that is still spell-checked as it is typed.
  LongBody("long run spell-checked (30,000 characters without blanks)",
           std::string(widgets::kLongestParagraphSpellChecked - 100, 'x'));
  std::string lines;
  while (lines.size() < 70000) lines += "Dear reader, this line of the body is one of many.\n";
  LongBody("long body (70,000 characters in lines of 52)", lines);
  const std::string link = LongLink(1500);
  LongBody("letter (11,500 characters in paragraphs, one with a 1,500-character link)",
           LetterWithALink(11500, link.size()), link);
  // Bodies as large as the field holds, of words the dictionary knows and of
  // words it does not (each of which costs the spell checker a millisecond).
  const std::size_t field = services::kBodyFieldBytes;
  LongBody("one paragraph of 64 KiB of known words", Sentences(kKnownSentence, field));
  LongBody("one paragraph of 64 KiB of unknown words", Sentences(kUnknownSentence, field));
  LongBody("64 KiB of known words in paragraphs of 200 bytes",
           Sentences(kKnownSentence, field, 200));
  LongBody("64 KiB of unknown words in paragraphs of 200 bytes",
           Sentences(kUnknownSentence, field, 200));
  // A paste is cut to what the field holds: its keys cost what 64 KiB cost.
  std::string cuts;
  desktop::SetMsgBoxHandlerForTesting([&cuts](const std::string& message) { cuts = message; });
  LongBody("a short body after pasting 1 MiB of words in one paragraph", "Dear reader, ", "",
           Sentences(kKnownSentence, std::size_t{1} << 20));
  std::printf("  message: %s\n", cuts.empty() ? "(none)" : cuts.c_str());
  desktop::SetMsgBoxHandlerForTesting(nullptr);
  platform::SetHomeFolderForTesting(std::nullopt);
  return 0;
}
