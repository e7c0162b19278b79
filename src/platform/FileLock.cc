#include "platform/FileLock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/AtomicFile.h"
#include "platform/PendingLock.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` (links followed) names the file `st` describes.
bool Names(const std::filesystem::path& path, const struct stat& st) {
  struct stat named {};
  return ::stat(FollowLinks(path).c_str(), &named) == 0 && SameFile(st, named);
}

// Tells when the file `file` is replaced or written (renamed, created or
// closed after a write under its name): a save has ended.
class ReplacementWatch {
 public:
  explicit ReplacementWatch(const std::filesystem::path& file)
      : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(file.filename().string()) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    // Without a watch (a folder that may not be listed, no watches left) the
    // wait is bounded from its start only.
    if (m_fd && ::inotify_add_watch(m_fd.get(), folder.c_str(),
                                    IN_MOVED_TO | IN_CREATE | IN_CLOSE_WRITE) < 0) {
      m_fd.Close();
    }
  }

  int fd() const { return m_fd.get(); }

  // Reads the events waiting: whether one was of the file.
  bool Replaced() {
    bool replaced = false;
    alignas(inotify_event) char buffer[sizeof(inotify_event) + NAME_MAX + 1];
    for (ssize_t n; (n = ::read(m_fd.get(), buffer, sizeof buffer)) > 0;) {
      for (char* p = buffer; p < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(p);
        // A lost event may have been of the file.
        if (event->mask & IN_Q_OVERFLOW || (event->len > 0 && m_name == event->name)) {
          replaced = true;
        }
        p += sizeof(inotify_event) + event->len;
      }
    }
    return replaced;
  }

 private:
  FileDescriptor m_fd;
  std::string m_name;
};

enum class Waited { kOver, kReplaced, kTimedOut };

// Waits for the wait of `lock` to be over, up to `until`; kReplaced as soon as
// `watch` tells of a replacement.
Waited WaitFor(const PendingLock& lock, ReplacementWatch& watch, Clock::time_point until) {
  if (lock.ready() < 0) return Waited::kOver;
  for (;;) {
    pollfd fds[2] = {{lock.ready(), POLLIN, 0}, {watch.fd(), POLLIN, 0}};
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    const int n = ::poll(fds, watch.fd() >= 0 ? 2 : 1,
                         static_cast<int>(std::clamp<long long>(left, 0, INT_MAX)));
    if (n < 0 && errno != EINTR) return Waited::kOver;  // Take() tells the outcome
    if (fds[0].revents) return Waited::kOver;
    if (n > 0 && fds[1].revents && watch.Replaced()) return Waited::kReplaced;
    if (n == 0 || Clock::now() >= until) return Waited::kTimedOut;
  }
}

// One lock waited for: had (`held`), or why not.
struct Taken {
  enum class Result { kHeld, kNoFile, kRefused, kTimedOut };
  Result result = Result::kRefused;
  FileDescriptor held;
  std::string why;
  struct stat st {};  // of the file locked
};

Taken Failed(Taken::Result result, const std::filesystem::path& file, const std::string& why) {
  Taken taken;
  taken.result = result;
  taken.why = file.string() + ": " + why;
  return taken;
}

std::string After(std::chrono::milliseconds wait) {
  return " after " + std::to_string(wait.count()) + " ms";
}

// Opens the regular file that `path` names now, to lock it, and describes it
// in `taken.st`. Read-only where that will do, so that letting go of the lock
// is no close of a written file to those who watch.
FileDescriptor OpenToLock(const std::filesystem::path& path, bool forWriting, Taken& taken) {
  const std::filesystem::path file = FollowLinks(path);
  // Looked at before opening: opening a device can have effects of its own.
  if (::stat(file.c_str(), &taken.st) != 0) {
    taken = Failed(Taken::Result::kNoFile, file, std::strerror(errno));
    return FileDescriptor();
  }
  FileDescriptor fd;
  if (S_ISREG(taken.st.st_mode)) {
    // O_NONBLOCK: a FIFO swapped in since it was looked at must not block the open.
    fd = FileDescriptor(
        ::open(file.c_str(), (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd || ::fstat(fd.get(), &taken.st) != 0) {
      taken = Failed(Taken::Result::kNoFile, file, std::strerror(errno));
      return FileDescriptor();
    }
  }
  if (!S_ISREG(taken.st.st_mode)) {
    taken = Failed(Taken::Result::kNoFile, file, "Not a regular file");
    return FileDescriptor();
  }
  return fd;
}

// The file's own lock, on the file `path` names when it is had: the time
// starts again whenever the file is replaced, and a wait for one replaced
// meanwhile goes on with the new one.
Taken LockTheFile(const std::filesystem::path& path, ReplacementWatch& watch,
                  std::chrono::milliseconds wait) {
  Clock::time_point until = Clock::now() + wait;
  bool writable = false;
  for (;;) {
    Taken taken;
    FileDescriptor fd = OpenToLock(path, writable, taken);
    if (!fd) return taken;
    PendingLock pending(std::move(fd));
    Waited waited;
    while ((waited = WaitFor(pending, watch, until)) == Waited::kReplaced) {
      until = Clock::now() + wait;
      // Written where it is, it is still the file to lock.
      if (!Names(path, taken.st)) break;
    }
    if (waited == Waited::kTimedOut) {
      return Failed(Taken::Result::kTimedOut, FollowLinks(path),
                    "still locked by another process" + After(wait));
    }
    if (waited == Waited::kReplaced) continue;
    int error = 0;
    taken.held = pending.Take(error);
    if (taken.held) {
      taken.result = Taken::Result::kHeld;
      // Its holder may have put a new file in its place.
      if (Names(path, taken.st)) return taken;
      until = Clock::now() + wait;
      continue;
    }
    // NFS makes flock a lock on the server, which is exclusive only for a
    // file open for writing.
    if (error == EBADF && !writable) {
      writable = true;
      continue;
    }
    // ENOLCK, EOPNOTSUPP, EINVAL: no locks here.
    return Failed(Taken::Result::kRefused, FollowLinks(path), std::strerror(error));
  }
}

// The file's own lock on the file `path` names now, if no one holds it.
Taken TryToLockTheFile(const std::filesystem::path& path) {
  for (const bool writable : {false, true}) {
    Taken taken;
    taken.held = OpenToLock(path, writable, taken);
    if (!taken.held) return taken;
    if (::flock(taken.held.get(), LOCK_EX | LOCK_NB) == 0) {
      taken.result = Taken::Result::kHeld;
      return taken;
    }
    if (errno == EBADF && !writable) continue;
    const int error = errno;
    return Failed(error == EWOULDBLOCK ? Taken::Result::kTimedOut : Taken::Result::kRefused,
                  FollowLinks(path),
                  error == EWOULDBLOCK ? "locked by another process" : std::strerror(error));
  }
  return Failed(Taken::Result::kRefused, FollowLinks(path), std::strerror(EBADF));
}

// The turn of this program's saves in `folder`: the time starts again
// whenever the file is replaced, as each save that had its turn replaces it
// (or writes nothing, which is quick).
Taken TakeTurn(const std::filesystem::path& folder, ReplacementWatch& watch,
               std::chrono::milliseconds wait) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOCTTY | O_CLOEXEC));
  if (!fd) return Failed(Taken::Result::kRefused, folder, std::strerror(errno));
  PendingLock pending(std::move(fd));
  Clock::time_point until = Clock::now() + wait;
  Waited waited;
  while ((waited = WaitFor(pending, watch, until)) == Waited::kReplaced) {
    until = Clock::now() + wait;
  }
  if (waited == Waited::kTimedOut) {
    return Failed(Taken::Result::kTimedOut, folder,
                  "another save of this program made no progress" + After(wait));
  }
  Taken taken;
  int error = 0;
  taken.held = pending.Take(error);
  if (!taken.held) return Failed(Taken::Result::kRefused, folder, std::strerror(error));
  taken.result = Taken::Result::kHeld;
  return taken;
}

FileLock NotHeld(FileLock::Outcome outcome, std::string why) {
  FileLock lock;
  lock.outcome = outcome;
  lock.whyNotHeld = std::move(why);
  return lock;
}

}  // namespace

FileLock LockFileForReplacing(const std::filesystem::path& path, std::chrono::milliseconds wait) {
  using Result = Taken::Result;
  const std::filesystem::path file = FollowLinks(path);
  ReplacementWatch watch(file);
  Taken theFile = LockTheFile(path, watch, wait);
  if (theFile.result == Result::kNoFile) {
    return NotHeld(FileLock::Outcome::kNoFile, std::move(theFile.why));
  }
  // The turn after the file's lock: a save waiting for the file's lock holds
  // no turn, so a run that had to save without the file's lock never waits
  // for one that waits for it.
  Taken turn = TakeTurn(file.parent_path().empty() ? "." : file.parent_path(), watch, wait);
  if (turn.result == Result::kTimedOut) return NotHeld(FileLock::Outcome::kBusy, turn.why);
  if (turn.result == Result::kHeld &&
      (theFile.result != Result::kHeld || !Names(path, theFile.st))) {
    // A run of this program that had to save without the file's lock may have
    // replaced it since: the one the path names now is locked, where no one
    // holds it (a waiting run of ours holds no turn, and reads nothing).
    Taken now = TryToLockTheFile(path);
    if (now.result == Result::kHeld || theFile.result == Result::kHeld) theFile = std::move(now);
  }

  FileLock lock;
  lock.file = std::move(theFile.held);
  lock.turn = std::move(turn.held);
  if (lock.file) {
    lock.outcome = FileLock::Outcome::kHeld;
  } else if (lock.turn) {
    lock.outcome = FileLock::Outcome::kTurnOnly;
    lock.whyNotHeld = std::move(theFile.why);
  } else if (theFile.result == Result::kTimedOut) {
    // Nothing keeps this program's saves apart.
    lock.outcome = FileLock::Outcome::kBusy;
    lock.whyNotHeld = theFile.why + "; " + turn.why;
  } else {
    lock.outcome = FileLock::Outcome::kNoLocks;
    lock.whyNotHeld = std::move(theFile.why);
  }
  return lock;
}

}  // namespace platform
