#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::filesystem::perms mode, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path resolved = target;
  // Follow a link so the link itself survives and its target is replaced.
  if (fs::is_symlink(target, ec)) {
    fs::path resolvedTarget = fs::weakly_canonical(target, ec);
    if (!ec) resolved = resolvedTarget;
  }

  mode_t bits = static_cast<mode_t>(mode);
  struct stat existing {};
  if (::stat(resolved.c_str(), &existing) == 0) bits = existing.st_mode & 07777;

  std::string tmpl = resolved.string() + ".XXXXXX";
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file beside " + resolved.string());

  auto abandon = [&](const std::string& what) {
    int saved = errno;
    ::close(fd);
    ::unlink(tmpl.c_str());
    errno = saved;
    return Fail(error, what);
  };

  const char* p = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return abandon("cannot write " + tmpl);
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fchmod(fd, bits) != 0) return abandon("cannot set permissions of " + tmpl);
  if (::fsync(fd) != 0) return abandon("cannot flush " + tmpl);
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(tmpl.c_str());
    errno = saved;
    return Fail(error, "cannot close " + tmpl);
  }
  if (::rename(tmpl.c_str(), resolved.c_str()) != 0) {
    int saved = errno;
    ::unlink(tmpl.c_str());
    errno = saved;
    return Fail(error, "cannot replace " + resolved.string());
  }
  return true;
}

}  // namespace platform
