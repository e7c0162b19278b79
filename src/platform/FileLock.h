// Holding a file that several processes replace by renaming, from the read of
// it to the rename of its new contents: a save that read the file while
// another was writing it would otherwise undo that one.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/FileDescriptor.h"

namespace platform {

struct FileLock {
  enum class Outcome {
    kHeld,
    // Missing, no regular file, or not to be opened: a read will say why.
    kNoFile,
    // The file system has no locks, or refused this one.
    kNoLocks,
    // Another process still held it when the wait was over.
    kBusy,
  };
  // Holds the lock while it lives; empty when none is held.
  FileDescriptor held;
  Outcome outcome = Outcome::kNoFile;
  // The file and why no lock is held; empty when one is.
  std::string notHeld;
};

// Takes an exclusive lock (flock) on the file `path` leads to, links
// followed, waiting at most `wait` for another holder to let it go. Each
// holder replaces the file by a rename before it lets go, so once the lock is
// had the path must still name the locked file; when it names another by then,
// that one is locked instead, within the same wait. No lock is held, and
// `notHeld` says why, when the file is missing or no regular file, cannot be
// opened, lies on a file system without locks, or is still held by another
// when the wait is over (`outcome` tells which): the caller goes on without
// one. Nothing is created.
FileLock LockFileForReplacing(const std::filesystem::path& path, std::chrono::milliseconds wait);

}  // namespace platform
