#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

#include "platform/AtomicFile.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

FileLock NotHeld(FileLock::Outcome outcome, const std::filesystem::path& file,
                 const std::string& why) {
  return {FileDescriptor(), outcome, file.string() + ": " + why};
}

FileLock NoFile(const std::filesystem::path& file, const std::string& why) {
  return NotHeld(FileLock::Outcome::kNoFile, file, why);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the regular file `file` to lock it. Read-only where that will do, so
// that letting go of the lock is no close of a written file to those who watch.
FileDescriptor OpenToLock(const std::filesystem::path& file, bool forWriting) {
  // O_NONBLOCK: a FIFO swapped in since it was looked at must not block the open.
  return FileDescriptor(
      ::open(file.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
}

// Waits until `fd` (open on `file`, which `st` describes) is locked, up to
// `until`; `why` says why not. kNoFile when `file` was replaced before a lock
// could be had: the caller looks again.
FileLock::Outcome Wait(FileDescriptor& fd, const std::filesystem::path& file, const struct stat& st,
                       Clock::time_point until, std::string& why) {
  bool writable = false;
  auto pause = std::chrono::milliseconds(1);
  for (;;) {
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) return FileLock::Outcome::kHeld;
    if (errno == EINTR) continue;
    if (errno == EBADF && !writable) {
      // NFS makes flock a lock on the server, which is exclusive only for a
      // file open for writing.
      FileDescriptor again = OpenToLock(file, true);
      struct stat opened {};
      if (!again) break;
      if (::fstat(again.get(), &opened) != 0 || !SameFile(st, opened)) {
        return FileLock::Outcome::kNoFile;
      }
      fd = std::move(again);
      writable = true;
      continue;
    }
    // ENOLCK, EOPNOTSUPP, EINVAL: no locks here.
    if (errno != EWOULDBLOCK) break;
    const Clock::time_point now = Clock::now();
    if (now >= until) {
      why = "still locked by another process";
      return FileLock::Outcome::kBusy;
    }
    // A save holds it for a few milliseconds: look again soon, then less often.
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, until - now));
    pause = std::min(pause * 2, std::chrono::milliseconds(50));
  }
  why = std::strerror(errno);
  return FileLock::Outcome::kNoLocks;
}

}  // namespace

FileLock LockFileForReplacing(const std::filesystem::path& path, std::chrono::milliseconds wait) {
  const Clock::time_point until = Clock::now() + wait;
  for (bool first = true;; first = false) {
    const std::filesystem::path file = FollowLinks(path);
    // Replaced again and again: more than a save or two is at work.
    if (!first && Clock::now() >= until) {
      return NotHeld(FileLock::Outcome::kBusy, file, "replaced again while waiting for its lock");
    }
    // Looked at before opening: opening a device can have effects of its own.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return NoFile(file, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return NoFile(file, "Not a regular file");
    FileDescriptor fd = OpenToLock(file, false);
    if (!fd) return NoFile(file, std::strerror(errno));
    if (::fstat(fd.get(), &st) != 0) return NoFile(file, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return NoFile(file, "Not a regular file");

    std::string why;
    const FileLock::Outcome outcome = Wait(fd, file, st, until, why);
    if (outcome == FileLock::Outcome::kBusy) {
      return NotHeld(outcome, file, why + " after " + std::to_string(wait.count()) + " ms");
    }
    if (outcome == FileLock::Outcome::kNoLocks) return NotHeld(outcome, file, why);
    // The holder we waited for may have put a new file in its place.
    struct stat named {};
    if (outcome == FileLock::Outcome::kHeld && ::stat(FollowLinks(path).c_str(), &named) == 0 &&
        SameFile(st, named)) {
      return {std::move(fd), outcome, ""};
    }
  }
}

}  // namespace platform
