#include "platform/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "platform/Processes.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// How long a wait sleeps between two tries: short beside any save, long
// beside the try itself (one system call).
constexpr std::chrono::milliseconds kRetry{10};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Whether `path` (links followed) names the file `st` describes.
bool Names(const std::filesystem::path& path, const struct stat& st) {
  struct stat named {};
  return ::stat(FollowLinks(path).c_str(), &named) == 0 && SameFile(st, named);
}

// One lock tried for: had (`held`), or why not.
struct Taken {
  enum class Result { kHeld, kNoFile, kRefused, kHeldByAnother };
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

std::string Milliseconds(std::chrono::milliseconds wait) {
  return std::to_string(wait.count()) + " ms";
}

// Opens the regular file that `path` names now, to lock it, and describes it
// in `taken.st`. Read-only where that will do, so that letting go of the lock
// is no close of a written file to those who watch.
FileDescriptor OpenToLock(const std::filesystem::path& path, bool forWriting, Taken& taken) {
  const std::filesystem::path file = FollowLinks(path);
  std::string whyNot;
  FileDescriptor fd = OpenRegularFile(file, forWriting ? O_RDWR : O_RDONLY, taken.st, &whyNot);
  if (!fd) taken = Failed(Taken::Result::kNoFile, file, whyNot);
  return fd;
}

// The file's own lock, on the file `path` names when it is had, tried until
// `until` (once when that has passed). Replacements of the file move the try
// to the new one and never give more time.
Taken LockTheFile(const std::filesystem::path& path, Clock::time_point until,
                  std::chrono::milliseconds wait) {
  bool writable = false;
  for (;;) {
    Taken taken;
    FileDescriptor fd = OpenToLock(path, writable, taken);
    if (!fd) return taken;
    int error = 0;
    // Tried until had, or until the path names another file (its holder put
    // a new one in its place) and that one is to be tried.
    while ((error = ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 ? 0 : errno) == EWOULDBLOCK &&
           Clock::now() < until && Names(path, taken.st)) {
      std::this_thread::sleep_for(kRetry);
    }
    if (error == 0) {
      taken.held = std::move(fd);
      taken.result = Taken::Result::kHeld;
      if (Names(path, taken.st)) return taken;
    } else if (error == EWOULDBLOCK) {
      if (Clock::now() >= until) {
        return Failed(Taken::Result::kHeldByAnother, FollowLinks(path),
                      "still locked by another process after " + Milliseconds(wait));
      }
    } else if (error == EBADF && !writable) {
      // NFS makes flock a lock on the server, which is exclusive only for a
      // file open for writing.
      writable = true;
    } else if (error != EINTR) {
      // ENOLCK, EOPNOTSUPP, EINVAL: no locks here.
      return Failed(Taken::Result::kRefused, FollowLinks(path), std::strerror(error));
    }
    if (Clock::now() >= until && error != EBADF) {
      return Failed(Taken::Result::kHeldByAnother, FollowLinks(path),
                    "replaced by another process throughout " + Milliseconds(wait));
    }
  }
}

// The process that holds the turn `fd`, as it wrote itself there: 0 when not
// known yet.
pid_t HolderOf(int fd) {
  char text[16] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  return n > 0 ? static_cast<pid_t>(std::atoi(text)) : 0;
}

// Written by the holder as soon as it has the turn, for those who wait.
void WriteHolder(int fd) {
  char text[16];
  const int n = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(::getpid()));
  [[maybe_unused]] const ssize_t written = ::pwrite(fd, text, static_cast<size_t>(n), 0);
}

// This program's turn to save the files of one folder: waited for as long as
// its holder is a run of this program at work, however slow its disk, and
// given up once one holder has made no progress for `wait` on end.
Taken TakeTurn(const std::filesystem::path& turnFile, std::chrono::milliseconds wait) {
  if (turnFile.empty()) return Failed(Taken::Result::kRefused, turnFile, "No folder for turns");
  FileDescriptor fd(::open(
      turnFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
  Taken taken;
  if (!fd || ::fstat(fd.get(), &taken.st) != 0) {
    return Failed(Taken::Result::kRefused, turnFile, std::strerror(errno));
  }
  if (!S_ISREG(taken.st.st_mode) || taken.st.st_uid != ::geteuid()) {
    return Failed(Taken::Result::kRefused, turnFile, "Not a file of this user's");
  }
  pid_t holder = 0;
  Clock::time_point stuckSince{};
  bool stuck = false;
  for (;;) {
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
      WriteHolder(fd.get());
      taken.held = std::move(fd);
      taken.result = Taken::Result::kHeld;
      return taken;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      return Failed(Taken::Result::kRefused, turnFile, std::strerror(errno));
    }
    const pid_t now = HolderOf(fd.get());
    if (IsWorkingRunOfThisProgram(now)) {
      stuck = false;
    } else if (!stuck || now != holder) {
      stuck = true;
      stuckSince = Clock::now();
    } else if (Clock::now() - stuckSince >= wait) {
      return Failed(
          Taken::Result::kHeldByAnother, turnFile,
          "held by " + DescribeHolder(now) + ", with no progress for " + Milliseconds(wait));
    }
    holder = now;
    std::this_thread::sleep_for(kRetry);
  }
}

FileLock NotHeld(FileLock::Outcome outcome, std::string why) {
  FileLock lock;
  lock.outcome = outcome;
  lock.whyNotHeld = std::move(why);
  return lock;
}

}  // namespace

std::filesystem::path SaveTurnFile(const std::filesystem::path& file) {
  const std::filesystem::path real = FollowLinks(file);
  const std::filesystem::path folder = real.parent_path().empty() ? "." : real.parent_path();
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0) return {};
  return RuntimeFolder() / ("quorvane-saves-" + std::to_string(st.st_dev) + "-" +
                            std::to_string(st.st_ino) + ".lock");
}

FileLock LockFileForReplacing(const std::filesystem::path& path, std::chrono::milliseconds wait) {
  using Result = Taken::Result;
  // From the start, once: no replacement of the file gives another program
  // more time.
  Taken theFile = LockTheFile(path, Clock::now() + wait, wait);
  if (theFile.result == Result::kNoFile) {
    return NotHeld(FileLock::Outcome::kNoFile, std::move(theFile.why));
  }
  // The turn after the file's lock: a save waiting for the file's lock holds
  // no turn, so a run that had to save without the file's lock never waits
  // for one that waits for it.
  Taken turn = TakeTurn(SaveTurnFile(path), wait);
  if (turn.result == Result::kHeldByAnother) return NotHeld(FileLock::Outcome::kBusy, turn.why);
  if (turn.result == Result::kHeld &&
      (theFile.result != Result::kHeld || !Names(path, theFile.st))) {
    // A run of this program that had to save without the file's lock may have
    // replaced it since: the one the path names now is locked, where no one
    // holds it (a waiting run of ours holds no turn, and reads nothing).
    Taken now = LockTheFile(path, Clock::now(), wait);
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
  } else if (theFile.result == Result::kHeldByAnother) {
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
