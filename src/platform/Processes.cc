/*
 * Reads /proc to tell whether a process id is a live, unstopped run of the same executable, and to
 * name it in a message. Both public functions check the state letter first and compare executables
 * only after that.
 */
#include "platform/Processes.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace platform {
namespace {

std::string ProcFile(pid_t pid, const char* name) {
  return "/proc/" + std::to_string(pid) + "/" + name;
}

// The state letter of /proc/<pid>/stat ("R", "S", "D", "T", "t", "Z"…), or 0
// when the process is gone. It follows the name, which may hold anything.
char StateOf(pid_t pid) {
  std::ifstream in(ProcFile(pid, "stat"));
  std::stringstream text;
  text << in.rdbuf();
  const std::string stat = text.str();
  // The name in parentheses may hold ')' itself, so the last one counts. The state is two
  // characters past it: "42 (a) b) S 1" gives 'S'.
  const size_t name = stat.rfind(')');
  return name == std::string::npos || name + 2 >= stat.size() ? 0 : stat[name + 2];
}

bool Stopped(char state) {
  return state == 'T' || state == 't';
}

bool SameProgram(pid_t pid) {
  struct stat mine {
  }, theirs{};
  // Device and inode are compared, so a different path to the same file still matches. An exe link
  // that cannot be read counts as another program.
  return ::stat("/proc/self/exe", &mine) == 0 &&
         ::stat(ProcFile(pid, "exe").c_str(), &theirs) == 0 && mine.st_dev == theirs.st_dev &&
         mine.st_ino == theirs.st_ino;
}

}  // namespace

bool IsWorkingRunOfThisProgram(pid_t pid) {
  if (pid <= 0) return false;
  const char state = StateOf(pid);
  return state != 0 && state != 'Z' && state != 'X' && !Stopped(state) && SameProgram(pid);
}

std::string DescribeHolder(pid_t pid) {
  const char state = pid > 0 ? StateOf(pid) : 0;
  if (state == 0 || state == 'Z' || state == 'X') return "a process that has ended";
  std::string name;
  std::getline(std::ifstream(ProcFile(pid, "comm")), name);
  std::string holder = "process " + std::to_string(pid) + " (" + name + ")";
  if (Stopped(state)) return holder + ", which is stopped";
  if (!SameProgram(pid)) return holder + ", which is another program";
  return holder;
}

}  // namespace platform
