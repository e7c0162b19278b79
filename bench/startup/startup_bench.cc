// Measures, for the program and for a minimal gtkmm window: the time from
// process start until its window is mapped, from the request to close it until
// the process has ended, and the peak resident memory. The program runs five
// times over: with no settings file, with a short ticked body, with one of
// 16 MiB of short lines, and with one whose ticked body fills 16 MiB, as one
// run without a blank and as ordinary words in one paragraph; for those two
// the peak above the short body's is what the file costs (at most 40 MiB).
// Run under an X server: xvfb-run -a build-tests/bench/startup/startup_bench [runs [program]]
// (another build of the program can be given, to compare it under the same load).
// The two programs take turns, so that both see the same load.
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

#include "support/XSession.h"

namespace {

using namespace std::chrono_literals;

struct Sample {
  double ms;  // negative when no window appeared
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
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    setenv("GDK_BACKEND", "x11", 1);  // the window is looked for on this X server
    execl(binary, binary, static_cast<char*>(nullptr));
    _exit(127);
  }
  if (pid < 0) return {-1, 0, 0};
  const Window w = x.WaitForWindow(pid, title, 20s);
  const auto mapped = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(mapped - start).count();
  x.RequestClose(w);
  const rusage usage = Reap(pid, 10s);
  const double quitMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - mapped).count();
  return {w ? ms : -1, quitMs, usage.ru_maxrss};
}

struct Summary {
  double medianMs = 0, minMs = 0, maxMs = 0, medianQuitMs = 0;
  long medianKiB = 0;
  int failed = 0;
};

Summary Summarise(const std::vector<Sample>& samples) {
  std::vector<double> ms, quitMs;
  std::vector<long> kib;
  Summary s;
  for (const Sample& sample : samples) {
    if (sample.ms < 0) {
      ++s.failed;
      continue;
    }
    ms.push_back(sample.ms);
    quitMs.push_back(sample.quitMs);
    kib.push_back(sample.peakKiB);
  }
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  std::sort(quitMs.begin(), quitMs.end());
  std::sort(kib.begin(), kib.end());
  const auto median = [](const auto& v) {
    const std::size_t n = v.size();
    return n % 2 ? static_cast<double>(v[n / 2]) : (v[n / 2 - 1] + v[n / 2]) / 2.0;
  };
  s.medianMs = median(ms);
  s.minMs = ms.front();
  s.maxMs = ms.back();
  s.medianQuitMs = median(quitMs);
  s.medianKiB = static_cast<long>(median(kib));
  return s;
}

void PrintRow(const char* name, const Summary& s) {
  std::printf("%-26s %8.1f %8.1f %8.1f ms %8.1f ms %8.1f MiB", name, s.medianMs, s.minMs, s.maxMs,
              s.medianQuitMs, s.medianKiB / 1024.0);
  if (s.failed) std::printf("   (%d runs without a window)", s.failed);
  std::printf("\n");
}

// The settings files: a short body, and three as large as a settings file may be.
enum class Settings { kShortBody, kLines, kBodyRun, kBodyWords };
constexpr int kSettingsFiles = 4;

// Writes one piece at a time: the program is started from this process, and
// the memory this one holds would count in its peak until it has started.
bool WriteSettingsFile(const std::string& path, Settings kind) {
  constexpr std::size_t kFileBytes = std::size_t{16} << 20;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  std::size_t left = kFileBytes;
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
  // Every input's key is there, so a save adds none; the body fills the rest.
  write(
      "EmailAddress=ab@cd.ef\nLinkText=Mail\nLinkTextHelp=\nSubject=\nSubjectOn=false\n"
      "BodyOn=true\nBodyString=");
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
  std::vector<Sample> program, minimal, large[kSettingsFiles];
  RunOnce(x, binary, "Quorvane", home);  // warm the file cache
  RunOnce(x, MINIMAL_BINARY, "Minimal", home);
  for (int i = 0; i < runs; ++i) {
    program.push_back(RunOnce(x, binary, "Quorvane", home));
    for (int f = 0; f < kSettingsFiles; ++f) {
      // A start may have saved: each run finds the file as it was made.
      if (!WriteSettingsFile(homes[f] + "/.Quorvane", static_cast<Settings>(f))) return 1;
      large[f].push_back(RunOnce(x, binary, "Quorvane", homes[f]));
    }
    minimal.push_back(RunOnce(x, MINIMAL_BINARY, "Minimal", home));
  }
  const Summary p = Summarise(program), m = Summarise(minimal);
  const Summary l[] = {Summarise(large[0]), Summarise(large[1]), Summarise(large[2]),
                       Summarise(large[3])};
  std::printf("%d runs each                start to mapped window         quit  peak memory\n",
              runs);
  std::printf("%-26s %8s %8s %8s    %8s\n", "", "median", "min", "max", "median");
  PrintRow("quorvane", p);
  PrintRow("quorvane, short body", l[0]);
  PrintRow("quorvane, 16 MiB of lines", l[1]);
  PrintRow("quorvane, 16 MiB body run", l[2]);
  PrintRow("quorvane, 16 MiB of words", l[3]);
  PrintRow("minimal gtkmm window", m);
  for (const int f : {2, 3}) {
    std::printf("%-26s %54.1f MiB above the short body\n", f == 2 ? "  body run" : "  words",
                (l[f].medianKiB - l[0].medianKiB) / 1024.0);
  }
  if (m.medianMs > 0 && m.medianKiB > 0) {
    std::printf("%-26s %7.2fx %45.2fx\n", "ratio of medians", p.medianMs / m.medianMs,
                static_cast<double>(p.medianKiB) / m.medianKiB);
  }
  std::string cleanup = std::string("rm -rf '") + home + "'";
  for (const std::string& folder : homes) cleanup += " '" + folder + "'";
  const int removed = std::system(cleanup.c_str());
  g_free(home);
  bool failed = p.failed || m.failed;
  for (const Summary& summary : l) failed = failed || summary.failed;
  return removed == 0 && !failed ? 0 : 1;
}
