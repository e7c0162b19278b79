// The real program, started as a user would start it: on a scratch home
// folder, on this X display, with the signals that end it as the caller says
// (a shell ignores SIGINT for a job it runs in the background, nohup SIGHUP;
// a parent may leave some blocked), and the state of its signals read back
// from /proc.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/types.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

struct ProgramStart {
  std::vector<std::string> arguments{};    // after the program's name
  std::vector<std::string> environment{};  // NAME=value, over this process's own
  std::vector<int> ignored{};              // ignored from the start; the others have their default
  std::vector<int> blocked{};              // blocked from the start; the others are not
  std::filesystem::path errors{};          // where its standard error goes, if not this one's
  std::filesystem::path output{};          // where its standard output goes, if not this one's
};

// Starts the program built as `binary` with `home` as its home folder. The
// child does only what is safe between fork and exec, as the test may run
// threads of its own.
inline pid_t StartProgram(const char* binary, const std::filesystem::path& home,
                          const ProgramStart& how = {}) {
  std::vector<std::string> names{"HOME=" + home.string(), "GDK_BACKEND=x11"};
  names.insert(names.end(), how.environment.begin(), how.environment.end());
  auto overridden = [&](const char* entry) {
    const std::string name = std::string(entry).substr(0, std::string(entry).find('=') + 1);
    for (const std::string& own : names) {
      if (own.compare(0, name.size(), name) == 0) return true;
    }
    return false;
  };
  for (char** entry = environ; *entry; ++entry) {
    if (!overridden(*entry)) names.emplace_back(*entry);
  }
  std::vector<char*> envp;
  for (std::string& entry : names) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> arguments{binary};
  arguments.insert(arguments.end(), how.arguments.begin(), how.arguments.end());
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [path, stream] :
         {std::pair{&how.errors, STDERR_FILENO}, std::pair{&how.output, STDOUT_FILENO}}) {
      if (path->empty()) continue;
      const int fd = open(path->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0 || dup2(fd, stream) < 0) _exit(127);
    }
    struct sigaction action {};
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) {
      action.sa_handler = SIG_DFL;
      for (int ignored : how.ignored) {
        if (ignored == signal) action.sa_handler = SIG_IGN;
      }
      sigaction(signal, &action, nullptr);
    }
    sigset_t blocked;
    sigemptyset(&blocked);
    for (int signal : how.blocked) sigaddset(&blocked, signal);
    sigprocmask(SIG_SETMASK, &blocked, nullptr);
    execve(binary, argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

// A signal mask from process `pid`'s status ("SigIgn", "SigCgt", "SigPnd",
// "ShdPnd"); 0 when the process is gone.
inline std::uint64_t SignalMask(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, field.size() + 1, field + ":") == 0) {
      return std::stoull(line.substr(field.size() + 1), nullptr, 16);
    }
  }
  return 0;
}

inline bool InMask(std::uint64_t mask, int signal) {
  return (mask >> (signal - 1)) & 1;
}

// Whether process `pid` has ended (and waits to be reaped) or is gone.
inline bool HasEnded(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.compare(0, 6, "State:") == 0) return line.find('Z') != std::string::npos;
  }
  return true;
}
