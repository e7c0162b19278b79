#include "platform/Shell.h"

#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>

namespace platform {
namespace {

long long NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Runs in the child before exec: the command and everything it starts form
// a process group of their own, which a time-out can end whole.
void OwnProcessGroup(gpointer) {
  ::setpgid(0, 0);
}

}  // namespace

std::string ShellExecute(const std::string& commandLine, int timeoutMs) {
  const gchar* argv[] = {"/bin/sh", "-c", commandLine.c_str(), nullptr};
  GPid pid = 0;
  gint out = -1;
  if (!g_spawn_async_with_pipes(
          nullptr, const_cast<gchar**>(argv), nullptr,
          static_cast<GSpawnFlags>(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL),
          &OwnProcessGroup, nullptr, &pid, nullptr, &out, nullptr, nullptr)) {
    return {};
  }
  std::string output;
  const long long deadline = timeoutMs > 0 ? NowMs() + timeoutMs : 0;
  bool timedOut = false;
  char buf[4096];
  for (;;) {
    int wait = -1;
    if (deadline) {
      long long left = deadline - NowMs();
      if (left <= 0) {
        timedOut = true;
        break;
      }
      wait = static_cast<int>(left);
    }
    pollfd p{out, POLLIN, 0};
    int r = ::poll(&p, 1, wait);
    if (r < 0) continue;
    if (r == 0) continue;
    ssize_t n = ::read(out, buf, sizeof buf);
    if (n > 0) {
      output.append(buf, static_cast<size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;
    }
  }
  // The shell's children too: killing /bin/sh alone would leave them running.
  if (timedOut) ::kill(-pid, SIGKILL);
  ::close(out);
  ::waitpid(pid, nullptr, 0);
  g_spawn_close_pid(pid);
  return output;
}

std::string UnameSR() {
  utsname u{};
  if (::uname(&u) != 0) return {};
  return std::string(u.sysname) + " " + u.release + "\n";
}

}  // namespace platform
