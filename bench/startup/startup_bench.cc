// Measures, for the program and for two minimal gtkmm windows (one empty, one
// drawing a few lines of text in a text view): the time from process start
// until its window is mapped, until it is first drawn, and until it answers
// (a window manager's ping, which only the main loop answers), from the
// request to close it until the process has ended, and the peak resident
// memory. The program runs with no settings file, with a ticked short body,
// with one of 16 MiB of short lines, with one whose ticked body fills 16 MiB
// (as one run without a blank and as ordinary words in one paragraph), and
// with a ticked body of 64 KiB of words the dictionary does not know (in one
// paragraph and in short ones). For the two 16 MiB bodies the peak above the
// short body's is what the file costs (at most 40 MiB).
// Run under an X server: xvfb-run -a build-tests/bench/startup/startup_bench [runs [program]]
// (another build of the program can be given, to compare it under the same load).
// The programs take turns, so that all see the same load.
#include <glib.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/UnknownWords.h"
#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;

struct Sample {
  double ms;        // to the mapped window; negative when no window appeared
  double drawnMs;   // to its first drawing
  double answerMs;  // to its first answer
  double quitMs;
  long peakKiB;
};

// Waits for `pid` to end, up to `timeout`; kills it when it does not. The
// child is always reaped.
rusage Reap(pid_t pid, std::chrono::milliseconds timeout) {
  rusage usage{};
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + timeout;
  while (wait4(pid, &status, WNOHANG, &usage) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      kill(pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(2ms);
  }
  return usage;
}

Sample RunOnce(XSession& x, const char* binary, const char* title, const std::string& home) {
  const auto start = std::chrono::steady_clock::now();
  const auto since = [&start] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);  // the window is looked for on this X server
    execl(binary, binary, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return {-1, 0, 0, 0, 0};
  const Window w = x.WaitForWindow(pid, title, 20s);
  const double ms = since();
  x.WaitForDrawn(w, 20s);
  const double drawnMs = since();
  x.Ping(w, 60s);
  const double answerMs = since();
  x.RequestClose(w);
  const double closeMs = since();
  const rusage usage = Reap(pid, 10s);
  return {w ? ms : -1, drawnMs, answerMs, since() - closeMs, usage.ru_maxrss};
}

struct Summary {
  double medianMs = 0, minMs = 0, maxMs = 0, medianDrawnMs = 0, medianAnswerMs = 0,
         medianQuitMs = 0;
  long medianKiB = 0;
  int failed = 0;
};

Summary Summarise(const std::vector<Sample>& samples) {
  std::vector<double> ms, drawnMs, answerMs, quitMs;
  std::vector<long> kib;
  Summary s;
  for (const Sample& sample : samples) {
    if (sample.ms < 0) {
      ++s.failed;
      continue;
    }
    ms.push_back(sample.ms);
    drawnMs.push_back(sample.drawnMs);
    answerMs.push_back(sample.answerMs);
    quitMs.push_back(sample.quitMs);
    kib.push_back(sample.peakKiB);
  }
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  std::sort(drawnMs.begin(), drawnMs.end());
  std::sort(answerMs.begin(), answerMs.end());
  std::sort(quitMs.begin(), quitMs.end());
  std::sort(kib.begin(), kib.end());
  const auto median = [](const auto& v) {
    const std::size_t n = v.size();
    return n % 2 ? static_cast<double>(v[n / 2]) : (v[n / 2 - 1] + v[n / 2]) / 2.0;
  };
  s.medianMs = median(ms);
  s.minMs = ms.front();
  s.maxMs = ms.back();
  s.medianDrawnMs = median(drawnMs);
  s.medianAnswerMs = median(answerMs);
  s.medianQuitMs = median(quitMs);
  s.medianKiB = static_cast<long>(median(kib));
  return s;
}

void PrintRow(const char* name, const Summary& s) {
  std::printf("%-34s %8.1f %8.1f %8.1f ms %8.1f ms %8.1f ms %8.1f ms %8.1f MiB", name, s.medianMs,
              s.minMs, s.maxMs, s.medianDrawnMs, s.medianAnswerMs, s.medianQuitMs,
              s.medianKiB / 1024.0);
  if (s.failed) std::printf("   (%d runs without a window)", s.failed);
  std::printf("\n");
}

// The settings files beside none: a ticked short body, the large ones (each
// as large as a settings file may be), and bodies of words the dictionary
// does not know, as large as the field holds.
enum class Settings {
  kShortBody,
  kLines,
  kBodyRun,
  kBodyWords,
  kUnknownParagraph,
  kUnknownParagraphs
};
constexpr int kSettingsFiles = 6;
constexpr const char* kSettingsNames[kSettingsFiles] = {
    "quorvane, ticked short body",    "quorvane, 16 MiB of lines",
    "quorvane, 16 MiB body run",      "quorvane, 16 MiB of words",
    "quorvane, 64 KiB unknown words", "quorvane, 64 KiB unknown, short ¶s"};

// Writes one piece at a time: the program is started from this process, and
// the memory this one holds would count in its peak until it has started.
bool WriteSettings(const std::string& path, Settings kind) {
  std::size_t left = std::size_t{16} << 20;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  const auto write = [&](std::string_view piece) {
    piece = piece.substr(0, left);
    file << piece;
    left -= piece.size();
  };
  if (kind == Settings::kLines) {
    // With room for the keys a save adds.
    for (left -= 1024; left >= 3;) write("k=\n");
    return static_cast<bool>(file);
  }
  // Every input's key is there, so a save adds none; the body follows.
  write(
      "EmailAddress=ab@cd.ef\nLinkText=Mail\nLinkTextHelp=\nSubject=\nSubjectOn=false\n"
      "BodyOn=true\nBodyString=");
  if (kind == Settings::kShortBody || kind == Settings::kUnknownParagraph ||
      kind == Settings::kUnknownParagraphs) {
    std::string body = kind == Settings::kShortBody
                           ? "Dear Anna,\nthank you for your letter. See you soon!"
                           : Sentences(kUnknownSentence, std::size_t{64} << 10,
                                       kind == Settings::kUnknownParagraphs ? 200 : 0);
    for (std::size_t at = 0; (at = body.find('\n', at)) != std::string::npos; at += 2) {
      body.replace(at, 1, "\\n");
    }
    write(body + "\n");
    return static_cast<bool>(file);
  }
  const std::string piece = kind == Settings::kBodyRun
                                ? std::string(4096, 'x')
                                : "Dear reader, these are the ordinary words of a body. ";
  if (kind == Settings::kShortBody) left = piece.size() + 1;
  while (left > 1) write(std::string_view(piece).substr(0, left - 1));
  write("\n");
  return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
  XSession x;
  if (!x.ok()) {
    std::fprintf(stderr, "needs an X server (try xvfb-run -a)\n");
    return 1;
  }
  const int runs = std::max(1, argc > 1 ? std::atoi(argv[1]) : 21);
  const char* binary = argc > 2 ? argv[2] : QUORVANE_BINARY;
  gchar* home = g_dir_make_tmp("quorvane-bench-XXXXXX", nullptr);
  if (!home) return 1;
  std::vector<std::string> homes;
  for (int i = 0; i < kSettingsFiles; ++i) {
    gchar* folder = g_dir_make_tmp("quorvane-bench-XXXXXX", nullptr);
    if (!folder) return 1;
    homes.push_back(folder);
    g_free(folder);
  }
  std::vector<Sample> program, minimal, minimalText, withSettings[kSettingsFiles];
  RunOnce(x, binary, "Quorvane", home);  // warm the file cache
  RunOnce(x, MINIMAL_BINARY, "Minimal", home);
  RunOnce(x, MINIMAL_TEXT_BINARY, "Minimal text", home);
  for (int i = 0; i < runs; ++i) {
    program.push_back(RunOnce(x, binary, "Quorvane", home));
    for (int f = 0; f < kSettingsFiles; ++f) {
      // A start may have saved: each run finds the file as it was made.
      if (!WriteSettings(homes[f] + "/.Quorvane", static_cast<Settings>(f))) return 1;
      withSettings[f].push_back(RunOnce(x, binary, "Quorvane", homes[f]));
    }
    minimal.push_back(RunOnce(x, MINIMAL_BINARY, "Minimal", home));
    minimalText.push_back(RunOnce(x, MINIMAL_TEXT_BINARY, "Minimal text", home));
  }
  const Summary p = Summarise(program), m = Summarise(minimal), t = Summarise(minimalText);
  std::vector<Summary> s;
  for (const auto& samples : withSettings) s.push_back(Summarise(samples));
  std::printf(
      "%d runs each%24s start to mapped window       drawn    answers       quit  peak memory\n",
      runs, "");
  std::printf("%-34s %8s %8s %8s    %8s    %8s    %8s\n", "", "median", "min", "max", "median",
              "median", "median");
  PrintRow("quorvane", p);
  for (int f = 0; f < kSettingsFiles; ++f) PrintRow(kSettingsNames[f], s[f]);
  PrintRow("minimal gtkmm window", m);
  PrintRow("minimal window drawing text", t);
  for (const int f : {2, 3}) {
    std::printf("%-34s %.1f MiB above the short body\n", kSettingsNames[f],
                (s[f].medianKiB - s[0].medianKiB) / 1024.0);
  }
  if (m.medianMs > 0 && m.medianKiB > 0) {
    std::printf("%-34s mapped %.2fx, drawn %.2fx, peak memory %.2fx\n",
                "ratio of medians to the minimal one", p.medianMs / m.medianMs,
                p.medianDrawnMs / m.medianDrawnMs, static_cast<double>(p.medianKiB) / m.medianKiB);
  }
  if (t.medianDrawnMs > 0) {
    std::printf("%-34s drawn: %.2fx without a body, %.2fx with a ticked short body\n",
                "ratio to the window drawing text", p.medianDrawnMs / t.medianDrawnMs,
                s[0].medianDrawnMs / t.medianDrawnMs);
  }
  std::string cleanup = std::string("rm -rf '") + home + "'";
  for (const std::string& folder : homes) cleanup += " '" + folder + "'";
  const int removed = std::system(cleanup.c_str());
  g_free(home);
  bool failed = p.failed || m.failed || t.failed;
  for (const Summary& summary : s) failed = failed || summary.failed;
  return removed == 0 && !failed ? 0 : 1;
}
