// The process's resident memory, its peak, and the peak counted afresh: what a
// step of a test costs in memory at most, whatever the process held before.
#pragma once

#include <malloc.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

// A field of /proc/self/status ("VmHWM:", "VmRSS:"), in bytes.
inline std::uintmax_t MemoryStatus(std::string_view field) {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == field) {
      std::uintmax_t kib = 0;
      status >> kib;
      return kib * 1024;
    }
  }
  return 0;
}

// The most memory the process has held since it started, or since the last
// PeakMemoryAbove.
inline std::uintmax_t PeakMemory() {
  return MemoryStatus("VmHWM:");
}

// How far `work` took the process's resident memory above what it held when
// it began. Memory freed before is given back first: the allocator would
// otherwise hand it out again unseen, and the peak would hide what the work
// takes.
inline std::uintmax_t PeakMemoryAbove(const std::function<void()>& work) {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak from here on
  const std::uintmax_t before = MemoryStatus("VmRSS:");
  work();
  const std::uintmax_t peak = PeakMemory();
  return peak > before ? peak - before : 0;
}
