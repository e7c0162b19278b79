#include "platform/PendingLock.h"

#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/file.h>

#include <cerrno>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

struct PendingLock::State {
  std::mutex mutex;
  FileDescriptor fd;     // the thread's while it waits
  FileDescriptor ready;  // an eventfd, signalled when the wait is over
  bool done = false;
  bool abandoned = false;
  int error = 0;

  // The wait is over with `result` (0 or an errno).
  void Finish(int result) {
    const std::lock_guard<std::mutex> lock(mutex);
    if (abandoned || result != 0) fd.Close();
    if (abandoned) return;
    error = result;
    done = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(ready.get(), &one, sizeof one);
  }
};

PendingLock::PendingLock(FileDescriptor fd) : m_state(std::make_shared<State>()) {
  m_state->fd = std::move(fd);
  m_state->ready = FileDescriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
  if (!m_state->ready) {
    // Nothing to be told by: the wait is over before it starts.
    m_state->error = errno;
    m_state->fd.Close();
    m_state->done = true;
    return;
  }
  // The thread takes no signal: those meant for the program reach its own
  // threads, and none breaks the wait.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  try {
    std::thread([state = m_state] {
      int result;
      do {
        result = ::flock(state->fd.get(), LOCK_EX) == 0 ? 0 : errno;
      } while (result == EINTR);
      state->Finish(result);
    }).detach();
  } catch (const std::system_error& e) {
    // No thread to be had (a limit on them): the lock is not had either.
    m_state->Finish(e.code().value() ? e.code().value() : EAGAIN);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

PendingLock::~PendingLock() {
  const std::lock_guard<std::mutex> lock(m_state->mutex);
  // Closed here only once the thread is done with it: while it waits in
  // flock, the number could be given to another file.
  if (m_state->done) {
    m_state->fd.Close();
  } else {
    m_state->abandoned = true;
  }
}

int PendingLock::ready() const {
  return m_state->ready.get();
}

FileDescriptor PendingLock::Take(int& error) {
  const std::lock_guard<std::mutex> lock(m_state->mutex);
  error = m_state->done ? m_state->error : EAGAIN;
  if (!m_state->done) return FileDescriptor();
  return std::move(m_state->fd);
}

}  // namespace platform
