// Measures, for the program and for a minimal gtkmm window: the time from
// process start until its window is mapped, from the request to close it until
// the process has ended, and the peak resident memory. The program runs twice
// over: with no settings file, and with one of 16 MiB of short lines.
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
#include <string>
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
  std::printf("%-24s %8.1f %8.1f %8.1f ms %8.1f ms %8.1f MiB", name, s.medianMs, s.minMs, s.maxMs,
              s.medianQuitMs, s.medianKiB / 1024.0);
  if (s.failed) std::printf("   (%d runs without a window)", s.failed);
  std::printf("\n");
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
  gchar* fullHome = g_dir_make_tmp("quorvane-bench-XXXXXX", nullptr);
  if (!home || !fullHome) return 1;
  // Almost as large as a settings file may be, with room for the keys a save adds.
  std::string lines;
  while (lines.size() + 3 <= (std::size_t{16} << 20) - 1024) lines += "k=\n";
  const std::string fullFile = std::string(fullHome) + "/.Quorvane";
  std::vector<Sample> program, full, minimal;
  RunOnce(x, binary, "Quorvane", home);  // warm the file cache
  RunOnce(x, MINIMAL_BINARY, "Minimal", home);
  for (int i = 0; i < runs; ++i) {
    program.push_back(RunOnce(x, binary, "Quorvane", home));
    if (!g_file_set_contents(fullFile.c_str(), lines.data(), static_cast<gssize>(lines.size()),
                             nullptr)) {
      return 1;
    }
    full.push_back(RunOnce(x, binary, "Quorvane", fullHome));
    minimal.push_back(RunOnce(x, MINIMAL_BINARY, "Minimal", home));
  }
  const Summary p = Summarise(program), f = Summarise(full), m = Summarise(minimal);
  std::printf("%d runs each              start to mapped window         quit  peak memory\n", runs);
  std::printf("%-24s %8s %8s %8s    %8s\n", "", "median", "min", "max", "median");
  PrintRow("quorvane", p);
  PrintRow("quorvane, 16 MiB file", f);
  PrintRow("minimal gtkmm window", m);
  if (m.medianMs > 0 && m.medianKiB > 0) {
    std::printf("%-24s %7.2fx %45.2fx\n", "ratio of medians", p.medianMs / m.medianMs,
                static_cast<double>(p.medianKiB) / m.medianKiB);
  }
  const std::string cleanup = std::string("rm -rf '") + home + "' '" + fullHome + "'";
  const int removed = std::system(cleanup.c_str());
  g_free(home);
  g_free(fullHome);
  return removed == 0 && !p.failed && !f.failed && !m.failed ? 0 : 1;
}
