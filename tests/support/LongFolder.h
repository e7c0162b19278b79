// A folder with a path of a given length near PATH_MAX, for the tests of what
// works there. Its files are reached through the folder's descriptor, since a
// path to one may be longer than the calls that take a path allow.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempDir.h"

class LongFolder {
 public:
  // Made in a fresh folder one level at a time, each relative to the one
  // above, so that its path is `bytes` long.
  explicit LongFolder(std::size_t bytes) : m_path(m_base.path()) {
    m_top = ::open(m_base.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    int above = ::dup(m_top);
    char fill = 'a';
    while (above >= 0 && m_path.native().size() < bytes) {
      // The rest in one name where it fits one, and no last name of nothing.
      const std::size_t left = bytes - m_path.native().size() - 1;
      const std::size_t length = left <= 200 ? left : left - 200 >= 2 ? 200 : 100;
      const std::string name(length, fill++);
      const bool made = ::mkdirat(above, name.c_str(), 0700) == 0;
      const int below =
          made ? ::openat(above, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
      ::close(above);
      above = below;
      m_path /= name;
    }
    m_fd = above;
  }
  ~LongFolder() {
    if (m_fd >= 0) ::close(m_fd);
    if (m_top >= 0) {
      Empty(m_top);
      ::close(m_top);
    }
  }
  LongFolder(const LongFolder&) = delete;
  LongFolder& operator=(const LongFolder&) = delete;

  bool ok() const { return m_fd >= 0 && m_top >= 0; }
  const std::filesystem::path& path() const { return m_path; }
  int fd() const { return m_fd; }

  bool Write(const std::string& name, const std::string& contents) const {
    const int fd = ::openat(m_fd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    const bool written =
        ::write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
    return ::close(fd) == 0 && written;
  }

  // The contents of `name`, or "(unreadable)".
  std::string Read(const std::string& name) const {
    const int fd = ::openat(m_fd, name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return "(unreadable)";
    std::string contents;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
      contents.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return contents;
  }

  // Moves the times of `name` (not of what a link points at) `seconds` back.
  bool SetBack(const std::string& name, int seconds) const {
    struct stat st {};
    if (::fstatat(m_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return false;
    struct timespec times[2] = {st.st_atim, st.st_mtim};
    times[0].tv_sec -= seconds;
    times[1].tv_sec -= seconds;
    return ::utimensat(m_fd, name.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
  }

  // What `name` is (not what a link points at): st_mode, or 0 where nothing is.
  mode_t ModeOf(const std::string& name) const {
    struct stat st {};
    return ::fstatat(m_fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? st.st_mode : 0;
  }

  // The names in it, sorted.
  std::vector<std::string> Names() const { return NamesIn(m_fd); }

 private:
  static std::vector<std::string> NamesIn(int folder) {
    std::vector<std::string> names;
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
      if (listed >= 0) ::close(listed);
      return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
  }

  // Removes everything in `folder`, level by level.
  static void Empty(int folder) {
    for (const std::string& name : NamesIn(folder)) {
      struct stat st {};
      if (::fstatat(folder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
        const int below = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (below >= 0) {
          Empty(below);
          ::close(below);
        }
        ::unlinkat(folder, name.c_str(), AT_REMOVEDIR);
      } else {
        ::unlinkat(folder, name.c_str(), 0);
      }
    }
  }

  TempDir m_base;
  std::filesystem::path m_path;
  int m_top = -1;
  int m_fd = -1;
};
