/* Preloaded into the real program by the tests (LD_PRELOAD): every fsync and
 * fdatasync takes 500 ms longer, as on a disk busy with a logout that ends
 * many programs at once. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <time.h>

static void Stall(void) {
  const int saved = errno;
  struct timespec left = {0, 500 * 1000 * 1000};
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
