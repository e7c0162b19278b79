#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

bool Fail(std::string* error, const std::filesystem::path& path, const char* reason) {
  if (error) *error = path.string() + ": " + reason;
  return false;
}

const char* Reason(mode_t mode) {
  return S_ISDIR(mode) ? std::strerror(EISDIR) : "Not a regular file";
}

}  // namespace

bool ReadRegularFile(const std::filesystem::path& path, std::string& contents, std::string* error) {
  // Looked at before opening: opening a device can have effects of its own.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return Fail(error, path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Fail(error, path, Reason(st.st_mode));

  // Without O_NONBLOCK, a FIFO swapped in since would block the open until a
  // writer came.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return Fail(error, path, std::strerror(errno));
  auto fail = [&](const char* reason) {
    ::close(fd);
    return Fail(error, path, reason);
  };
  if (::fstat(fd, &st) != 0) return fail(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return fail(Reason(st.st_mode));

  std::string text;
  text.reserve(static_cast<size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    text.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  contents = std::move(text);
  return true;
}

std::string NotAFileReason(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  return Reason(st.st_mode);
}

}  // namespace platform
