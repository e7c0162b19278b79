// Counts the saves of a file, made the way the settings file is written.
#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

// Counts how often a file in `folder` named `name` is replaced by a rename
// (the way the settings file is written) while it lives.
class ReplaceCounter {
 public:
  ReplaceCounter(const std::filesystem::path& folder, std::string name)
      : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(std::move(name)) {
    if (m_fd >= 0) inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
  }
  ~ReplaceCounter() {
    if (m_fd >= 0) close(m_fd);
  }
  int Count() {
    alignas(inotify_event) char buffer[8192];
    for (ssize_t n; (n = read(m_fd, buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        auto* event = reinterpret_cast<inotify_event*>(p);
        if (event->len > 0 && m_name == event->name) ++m_count;
        p += sizeof(inotify_event) + event->len;
      }
    }
    return m_count;
  }

 private:
  int m_fd;
  std::string m_name;
  int m_count = 0;
};
