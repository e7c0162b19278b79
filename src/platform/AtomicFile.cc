#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/RegularFile.h"

namespace platform {
namespace {

// A temporary this old belongs to no save still running.
constexpr time_t kStaleAfterSeconds = 60;
// mkstemp's "XXXXXX", which it fills with letters and digits.
constexpr size_t kTemporarySuffixLength = 6;

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// Whether `name` is `base` + "." + what mkstemp puts in place of "XXXXXX".
bool IsTemporaryName(const std::string& name, const std::string& base) {
  if (name.size() != base.size() + 1 + kTemporarySuffixLength || !name.starts_with(base) ||
      name[base.size()] != '.') {
    return false;
  }
  for (size_t i = base.size() + 1; i < name.size(); ++i) {
    const char c = name[i];
    if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// A save that was killed leaves its temporary behind, as big as the file. Those
// of this user untouched for a minute are removed; younger ones may belong to a
// save running now in another process.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::string base = target.filename().string();
  const time_t staleBefore = std::time(nullptr) - kStaleAfterSeconds;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(target.parent_path(), ec)) {
    const std::filesystem::path& path = entry.path();
    if (!IsTemporaryName(path.filename().string(), base)) continue;
    struct stat st {};
    // lstat: a link of that name is not ours, nor is what it points at.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_mtime >= staleBefore) {
      continue;
    }
    ::unlink(path.c_str());
  }
}

// Makes a rename in `folder` last through a power cut. Best effort: the file is
// already replaced, and some file systems cannot flush a folder.
void FlushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::filesystem::path FollowLinks(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  fs::path resolved = path;
  std::error_code ec;
  // As the kernel does, give up on a loop after 40 links.
  for (int hops = 0; hops < 40 && fs::is_symlink(resolved, ec); ++hops) {
    const fs::path target = fs::read_symlink(resolved, ec);
    if (ec) break;
    resolved = target.is_absolute() ? target : resolved.parent_path() / target;
  }
  return resolved;
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::filesystem::perms mode, std::string* error) {
  // Follow a link so the link itself survives and its target is replaced.
  const std::filesystem::path resolved = FollowLinks(target);

  // Always `mode`, never the old file's bits: a file that an earlier release
  // left readable by others must not stay so while it holds private data.
  const mode_t bits = static_cast<mode_t>(mode);

  // A FIFO, a device or a folder is not a settings file to replace: it stays.
  if (const std::string why = NotAFileReason(resolved); !why.empty()) {
    if (error) *error = "cannot replace " + resolved.string() + ": " + why;
    return false;
  }

  RemoveStaleTemporaries(resolved);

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
  FlushFolder(resolved.parent_path());
  return true;
}

}  // namespace platform
