// Measures, for the program and for a minimal gtkmm window: the time from
// process start until its window is mapped, and the peak resident memory.
// Run under an X server: xvfb-run -a build/bench/startup/startup_bench [runs]
#include <glib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/XSession.h"

namespace {

struct Sample {
  double ms;
  long peakKiB;
};

Sample RunOnce(const char* binary, const char* title, const std::string& home) {
  XSession x;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    execl(binary, binary, static_cast<char*>(nullptr));
    _exit(127);
  }
  Window w = x.WaitForWindow(pid, title, std::chrono::seconds(20));
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (w) x.RequestClose(w);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return {w ? ms : -1, usage.ru_maxrss};
}

Sample Median(std::vector<Sample> s) {
  std::sort(s.begin(), s.end(), [](auto& a, auto& b) { return a.ms < b.ms; });
  Sample m = s[s.size() / 2];
  std::sort(s.begin(), s.end(), [](auto& a, auto& b) { return a.peakKiB < b.peakKiB; });
  m.peakKiB = s[s.size() / 2].peakKiB;
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  if (!XSession().ok()) {
    std::fprintf(stderr, "needs an X server (try xvfb-run -a)\n");
    return 1;
  }
  const int runs = argc > 1 ? std::atoi(argv[1]) : 10;
  gchar* home = g_dir_make_tmp("quorvane-bench-XXXXXX", nullptr);
  std::vector<Sample> program, minimal;
  RunOnce(QUORVANE_BINARY, "Quorvane", home);  // warm the file cache
  RunOnce(MINIMAL_BINARY, "Minimal", home);
  for (int i = 0; i < runs; ++i) {
    program.push_back(RunOnce(QUORVANE_BINARY, "Quorvane", home));
    minimal.push_back(RunOnce(MINIMAL_BINARY, "Minimal", home));
  }
  Sample p = Median(program), m = Median(minimal);
  std::printf("median of %d runs     start to mapped   peak memory\n", runs);
  std::printf("quorvane              %8.1f ms      %7.1f MiB\n", p.ms, p.peakKiB / 1024.0);
  std::printf("minimal gtkmm window  %8.1f ms      %7.1f MiB\n", m.ms, m.peakKiB / 1024.0);
  std::printf("ratio                 %8.2fx        %7.2fx\n", p.ms / m.ms,
              static_cast<double>(p.peakKiB) / m.peakKiB);
  std::string cleanup = std::string("rm -rf '") + home + "'";
  std::system(cleanup.c_str());
  g_free(home);
  return 0;
}
