/*
 * Holds the one registered application pointer, null until SetRunning is called, and joins version
 * numbers: JoinVersion(1, 8, 0) gives "1.8.0".
 */
#include "services/RunningApplication.h"

namespace services {
namespace {

RunningApplication* gRunning = nullptr;

}  // namespace

RunningApplication* Running() {
  return gRunning;
}

void SetRunning(RunningApplication* application) {
  gRunning = application;
}

std::string JoinVersion(int major, int minor, int bug) {
  return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(bug);
}

}  // namespace services
