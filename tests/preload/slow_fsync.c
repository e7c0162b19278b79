/* Preloaded into the real program by the tests (LD_PRELOAD): every fsync and
 * fdatasync takes longer, as on a disk busy with a logout that ends many
 * programs at once: QUORVANE_TEST_FSYNC_STALL_MS milliseconds, 500 unless it
 * says otherwise. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <time.h>

static void Stall(void) {
  const int saved = errno;
  const char* given = getenv("QUORVANE_TEST_FSYNC_STALL_MS");
  const long ms = given ? atol(given) : 500;
  struct timespec left = {ms / 1000, (ms % 1000) * 1000 * 1000};
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
  errno = saved;
}

int fsync(int fd) {
  int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fsync");
  Stall();
  return real ? real(fd) : 0;
}

int fdatasync(int fd) {
  int (*real)(int) = (int (*)(int))dlsym(RTLD_NEXT, "fdatasync");
  Stall();
  return real ? real(fd) : 0;
}
