// Measures, for the program and for a minimal gtkmm window: the time from
// process start until its window is mapped, and the peak resident memory.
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
  if (pid < 0) return {-1, 0};
  const Window w = x.WaitForWindow(pid, title, 20s);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  x.RequestClose(w);
  const rusage usage = Reap(pid, 10s);
  return {w ? ms : -1, usage.ru_maxrss};
}

struct Summary {
  double medianMs = 0, minMs = 0, maxMs = 0;
  long medianKiB = 0;
  int failed = 0;
};

Summary Summarise(const std::vector<Sample>& samples) {
  std::vector<double> ms;
  std::vector<long> kib;
  Summary s;
  for (const Sample& sample : samples) {
    if (sample.ms < 0) {
      ++s.failed;
      continue;
    }
    ms.push_back(sample.ms);
    kib.push_back(sample.peakKiB);
  }
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  std::sort(kib.begin(), kib.end());
  const auto median = [](const auto& v) {
    const std::size_t n = v.size();
    return n % 2 ? static_cast<double>(v[n / 2]) : (v[n / 2 - 1] + v[n / 2]) / 2.0;
  };
  s.medianMs = median(ms);
  s.minMs = ms.front();
  s.maxMs = ms.back();
  s.medianKiB = static_cast<long>(median(kib));
  return s;
}

void PrintRow(const char* name, const Summary& s) {
  std::printf("%-22s %8.1f %8.1f %8.1f ms   %7.1f MiB", name, s.medianMs, s.minMs, s.maxMs,
              s.medianKiB / 1024.0);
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
  if (!home) return 1;
  std::vector<Sample> program, minimal;
  RunOnce(x, binary, "Quorvane", home);  // warm the file cache
  RunOnce(x, MINIMAL_BINARY, "Minimal", home);
  for (int i = 0; i < runs; ++i) {
    program.push_back(RunOnce(x, binary, "Quorvane", home));
    minimal.push_back(RunOnce(x, MINIMAL_BINARY, "Minimal", home));
  }
  const Summary p = Summarise(program), m = Summarise(minimal);
  std::printf("%d runs each            start to mapped window        peak memory\n", runs);
  std::printf("%-22s %8s %8s %8s\n", "", "median", "min", "max");
  PrintRow("quorvane", p);
  PrintRow("minimal gtkmm window", m);
  if (m.medianMs > 0 && m.medianKiB > 0) {
    std::printf("%-22s %7.2fx %33.2fx\n", "ratio of medians", p.medianMs / m.medianMs,
                static_cast<double>(p.medianKiB) / m.medianKiB);
  }
  const std::string cleanup = std::string("rm -rf '") + home + "'";
  const int removed = std::system(cleanup.c_str());
  g_free(home);
  return removed == 0 && !p.failed && !m.failed ? 0 : 1;
}
