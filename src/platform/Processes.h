// Other processes, as the lock waits see them: whether one that holds a lock
// is a run of this program still at work, and what to call it in a message.
#pragma once

#include <sys/types.h>

#include <string>

namespace platform {

// Whether `pid` is a run of this program (the same executable file) that is
// not stopped or traced: one that makes progress, however slowly. False for a
// process that is gone, stopped, or of another program.
bool IsWorkingRunOfThisProgram(pid_t pid);

// "process 1234 (name)", with what keeps it from making progress: "which is
// stopped", "which is another program", or "a process that has ended".
std::string DescribeHolder(pid_t pid);

}  // namespace platform
