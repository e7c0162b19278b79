#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/FileDescriptor.h"

namespace platform {
namespace {

bool Fail(std::string* error, const std::filesystem::path& path, const std::string& reason) {
  if (error) *error = path.string() + ": " + reason;
  return false;
}

std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kKiB = 1024, kMiB = kKiB * 1024;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  if (bytes >= kKiB && bytes % kKiB == 0) return std::to_string(bytes / kKiB) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

const char* Reason(mode_t mode) {
  return S_ISDIR(mode) ? std::strerror(EISDIR) : "Not a regular file";
}

// Nothing, with `reason` in `whyNot` when given.
FileDescriptor Refuse(std::string* whyNot, const char* reason) {
  if (whyNot) *whyNot = reason;
  return FileDescriptor();
}

}  // namespace

FileDescriptor OpenRegularFile(const std::filesystem::path& path, int access, struct stat& st,
                               std::string* whyNot) {
  // Looked at before opening: opening a device can have effects of its own.
  if (::stat(path.c_str(), &st) != 0) return Refuse(whyNot, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Refuse(whyNot, Reason(st.st_mode));
  // Without O_NONBLOCK, a FIFO swapped in since would block the open until a
  // writer came.
  FileDescriptor fd(::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd || ::fstat(fd.get(), &st) != 0) return Refuse(whyNot, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return Refuse(whyNot, Reason(st.st_mode));
  // A regular file it is: a network or FUSE file system may answer a
  // non-blocking read with EAGAIN, which would make a good file look unreadable.
  const int flags = ::fcntl(fd.get(), F_GETFL);
  if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
    return Refuse(whyNot, std::strerror(errno));
  }
  if (whyNot) whyNot->clear();
  return fd;
}

bool ReadRegularFile(const std::filesystem::path& path, std::string& contents, std::size_t maxBytes,
                     std::string* error, const std::string* same, bool* unchanged) {
  if (unchanged) *unchanged = false;
  struct stat st {};
  std::string whyNot;
  // Closed on every way out, a failed allocation included.
  const FileDescriptor fd = OpenRegularFile(path, O_RDONLY, st, &whyNot);
  if (!fd) return Fail(error, path, whyNot);
  auto fail = [&](const std::string& reason) { return Fail(error, path, reason); };
  // Refused before a byte is read or any memory is taken for it.
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return fail(TooLargeReason(maxBytes));

  std::string text;
  // While the bytes read are those of `same`, they are only counted.
  std::size_t matched = 0;
  bool comparing = same && unchanged && static_cast<std::uintmax_t>(st.st_size) == same->size();
  if (!comparing) text.reserve(static_cast<std::size_t>(st.st_size));
  char buffer[64 * 1024];
  for (;;) {
    // One byte past the limit is enough to know that the file grew beyond it.
    const std::size_t left = maxBytes - (comparing ? matched : text.size());
    const ssize_t n = ::read(fd.get(), buffer, left < sizeof buffer ? left + 1 : sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(std::strerror(errno));
    }
    const std::size_t got = static_cast<std::size_t>(n);
    if (comparing) {
      if (got <= same->size() - matched && std::memcmp(same->data() + matched, buffer, got) == 0) {
        matched += got;
        continue;
      }
      comparing = false;
      text.reserve(std::max(static_cast<std::size_t>(st.st_size), matched + got));
      text.append(*same, 0, matched);
    }
    text.append(buffer, got);
    if (text.size() > maxBytes) return fail(TooLargeReason(maxBytes));
  }
  if (comparing && matched == same->size()) {
    *unchanged = true;
    return true;
  }
  // A file that shrank while it was read: what it held.
  if (comparing) text.assign(*same, 0, matched);
  contents = std::move(text);
  return true;
}

std::string NotAFileReason(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return "";
  return Reason(st.st_mode);
}

std::string TooLargeReason(std::size_t maxBytes) {
  return std::string(std::strerror(EFBIG)) + " (more than " + SizeText(maxBytes) + ")";
}

}  // namespace platform
