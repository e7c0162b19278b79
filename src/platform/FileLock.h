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
    // The file's own lock, and this program's turn where there is one.
    kHeld,
    // Missing, no regular file, or not to be opened: a read will say why.
    kNoFile,
    // The file system has no locks, or refused them: none is held.
    kNoLocks,
    // This program's turn only: the file's own lock was refused, or another
    // program still held it when the wait was over.
    kTurnOnly,
    // Another save made no progress within the wait, and nothing keeps a
    // write from undoing it: none is held, and none may write.
    kBusy,
  };
  // The file's own lock, which other programs honour too; empty when not had.
  FileDescriptor file;
  // The turn of this program's saves of files in that folder; empty when not
  // had.
  FileDescriptor turn;
  Outcome outcome = Outcome::kNoFile;
  // The file, or the turn, and why a lock is not held; empty when both are.
  std::string whyNotHeld;
};

// Where this program's saves of the file `file` names (links followed) take
// their turns: a file in the user's runtime folder named for the device and
// inode of the file's folder, which only this program locks. Empty when the
// folder cannot be looked at.
std::filesystem::path SaveTurnFile(const std::filesystem::path& file);

// Locks the file `path` leads to, links followed, for a save that replaces it
// by a rename. First the file's own lock (flock), which other programs honour
// too, waited for at most `wait` in all, however often the file is replaced
// meanwhile: nothing another program does makes a save wait longer. Then this
// program's turn (flock on SaveTurnFile), so that its saves still come one at
// a time when another program holds the file's lock past the wait. A save of
// this program at work holds the turn as long as its disk needs; the wait
// gives up only on a holder that makes no progress (stopped, gone, or not
// this program) for `wait` on end. Both are tried without blocking, a few
// milliseconds apart: no thread, and nothing left behind by a wait given up.
// Each holder replaces the file before it lets go, so the lock had is on the
// file the path names by then, which may be another than at the start.
//
// Nothing is created beside the file, and no lock is held, when the file is
// missing or no regular file, or cannot be opened (kNoFile), or when the file
// system has no locks (kNoLocks); then the caller saves as it would without
// locks. kBusy when this program's turn is held by a save that makes no
// progress, or when another program holds the file's lock past the wait where
// there are no turns: then the caller must not save. `whyNotHeld` says what
// was not had and who holds it.
FileLock LockFileForReplacing(const std::filesystem::path& path, std::chrono::milliseconds wait);

}  // namespace platform
