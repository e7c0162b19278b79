// A lock (flock, exclusive) that a thread of its own waits for in the kernel:
// it is had the moment its holder lets go, in turn with the other waiters, with
// no looking again and again, while the caller waits for it as long as it
// likes (poll on ready()) and may give up at any time.
#pragma once

#include <memory>

#include "platform/FileDescriptor.h"

namespace platform {

class PendingLock {
 public:
  // Starts taking the lock of `fd`, which is the thread's from now on.
  explicit PendingLock(FileDescriptor fd);
  // Gives up unless the lock was had: a thread still waiting lets go of it
  // the moment it has it, and ends.
  ~PendingLock();
  PendingLock(const PendingLock&) = delete;
  PendingLock& operator=(const PendingLock&) = delete;

  // Readable once the wait is over.
  int ready() const;
  // Once ready(): the descriptor that holds the lock, or empty with the
  // errno of flock in `error` (its descriptor closed).
  FileDescriptor Take(int& error);

 private:
  struct State;
  std::shared_ptr<State> m_state;
};

}  // namespace platform
