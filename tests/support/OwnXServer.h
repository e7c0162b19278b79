// An X server of the test's own (Xvfb), for a test that ends the display
// under the program: the display the other tests share stays up. The server
// picks a free display number and says it once it takes connections.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "support/ChildProcess.h"

class OwnXServer {
 public:
  OwnXServer() {
    int number[2];
    if (pipe2(number, O_CLOEXEC) != 0) return;
    const std::string fdArg = std::to_string(number[1]);
    const pid_t pid = fork();
    if (pid == 0) {
      fcntl(number[1], F_SETFD, 0);
      execlp("Xvfb", "Xvfb", "-displayfd", fdArg.c_str(), "-screen", "0", "1280x1024x24",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(number[1]);
    if (pid > 0) {
      m_server.Started(pid);
      m_pid = pid;
    }
    // The number comes with a line end; the pipe closes if the server fails.
    std::string digits;
    char c;
    while (pid > 0 && read(number[0], &c, 1) == 1 && c != '\n') digits += c;
    close(number[0]);
    if (!digits.empty()) m_name = ":" + digits;
  }
  OwnXServer(const OwnXServer&) = delete;
  OwnXServer& operator=(const OwnXServer&) = delete;

  // Whether the server runs and takes connections.
  bool ok() const { return !m_name.empty(); }
  // The display's name, as DISPLAY gives it to a program.
  const std::string& Name() const { return m_name; }

  // Sends the server `signal`, as a session's end or a crash would end it.
  void Signal(int signal) const {
    if (m_pid > 0) kill(m_pid, signal);
  }
  // Whether the server has ended within `timeout`.
  bool WaitForEnd(std::chrono::milliseconds timeout) {
    const auto until = std::chrono::steady_clock::now() + timeout;
    while (!m_ended && !(m_ended = m_server.Ended().has_value())) {
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
  }

 private:
  ChildProcess m_server;
  pid_t m_pid = -1;
  bool m_ended = false;
  std::string m_name;
};
