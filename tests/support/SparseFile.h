// Files of a given size that take no room on the disk, for tests of files too
// large to read: a few holes stand for gibibytes that are never written.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <ostream>

// Makes `path` a file of `size` bytes, all zeros, without writing them; false
// when the file system does not allow a file that large.
inline bool MakeSparseFile(const std::filesystem::path& path, std::uintmax_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const bool made = ::ftruncate(fd, static_cast<off_t>(size)) == 0;
  ::close(fd);
  return made;
}

// What tells a file apart from its replacement: a file renamed over it has
// another inode, one written to another modification time.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  struct timespec changed {};

  static FileIdentity Of(const std::filesystem::path& path) {
    struct stat st {};
    FileIdentity id;
    if (::stat(path.c_str(), &st) != 0) return id;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.changed = st.st_mtim;
    return id;
  }
  bool operator==(const FileIdentity& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
  }
  friend void PrintTo(const FileIdentity& id, std::ostream* os) {
    *os << "inode " << id.inode << ", " << id.size << " bytes, changed " << id.changed.tv_sec << "."
        << id.changed.tv_nsec;
  }
};
