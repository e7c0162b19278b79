// Things that can sit where a settings file belongs without being one: a FIFO
// and a device, for tests that the readers neither wait on nor move them.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <thread>

struct NotAFile {
  const char* name;
  // Makes the thing at `path`; false when this system does not let the test
  // (a device needs the right to make one).
  bool (*make)(const std::filesystem::path& path);
  // What it is, checked afterwards to see it was left in place.
  bool (*is)(const std::filesystem::path& path);
};

inline const NotAFile kNotAFiles[] = {
    {"FIFO", [](const std::filesystem::path& p) { return ::mkfifo(p.c_str(), 0600) == 0; },
     [](const std::filesystem::path& p) { return std::filesystem::is_fifo(p); }},
    // A device that reads as empty, like /dev/null, but made in the test's folder.
    {"device",
     [](const std::filesystem::path& p) {
       return ::mknod(p.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
     },
     [](const std::filesystem::path& p) { return std::filesystem::is_character_file(p); }},
};

// Runs `work` on a thread of its own and says whether it returned within
// `limit`. If not, it is taken to wait for a writer of the FIFO at `fifo`: one
// opens and closes it, so that the reader gets to its end, and the thread is
// joined before false is returned.
inline bool ReturnsWithoutAWriter(const std::filesystem::path& fifo,
                                  const std::function<void()>& work,
                                  std::chrono::duration<double> limit) {
  std::packaged_task<void()> task(work);
  std::future<void> done = task.get_future();
  std::thread thread(std::move(task));
  const bool returned = done.wait_for(limit) == std::future_status::ready;
  while (done.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }
  thread.join();
  done.get();  // what `work` threw, if anything
  return returned;
}

// How long `work` takes, for a limit that is generous on a slow machine.
inline std::chrono::duration<double> TimeOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::steady_clock::now() - start;
}
