// Running commands synchronously and taking their output, the way the
// program's texts need it: no exit status, output possibly empty.
#pragma once

#include <string>

namespace platform {

// Runs `commandLine` through /bin/sh and returns what it wrote to standard
// output. A command still running after `timeoutMs` (0: no limit) is killed
// with every process it started, and whatever it wrote until then is returned.
std::string ShellExecute(const std::string& commandLine, int timeoutMs = 0);

// The text "uname -s -r" prints, with its line feed, taken from uname(2).
std::string UnameSR();

}  // namespace platform
