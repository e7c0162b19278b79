// A process a test starts: waited for with a time limit, and ended, with the
// process group it may lead, when the test is over while it still runs.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <chrono>
#include <optional>
#include <thread>

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { Kill(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // From now on `pid` is this child's.
  void Started(pid_t pid) {
    Kill();
    m_pid = pid;
  }

  // Its process id while it has not been waited for; -1 after.
  pid_t pid() const { return m_pid; }

  // Its exit status once it has ended, without waiting: -1 when a signal ended
  // it; nothing while it runs.
  std::optional<int> Ended() {
    int status = 0;
    if (m_pid <= 0 || waitpid(m_pid, &status, WNOHANG) != m_pid) return std::nullopt;
    m_pid = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // Its exit status once it ends within `timeout`; -1 when a signal ended it
  // or it still runs then.
  int WaitForExit(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
      if (const std::optional<int> status = Ended()) return *status;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return -1;
  }

  // Ends it at once, with everything in the process group it leads.
  void Kill() {
    if (m_pid <= 0) return;
    if (waitpid(m_pid, nullptr, WNOHANG) == 0) {
      kill(-m_pid, SIGKILL);
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
    }
    m_pid = -1;
  }

 private:
  pid_t m_pid = -1;
};
