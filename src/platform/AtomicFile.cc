#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <glib.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <optional>
#include <set>

#include "platform/RegularFile.h"

namespace platform {
namespace {

// A temporary this old belongs to no save still running.
constexpr time_t kStaleAfterSeconds = 60;
// Put between the file's name and the random part of every temporary: no one
// names a backup so, and the sweep removes nothing without it.
constexpr std::string_view kTemporaryMarker = ".quorvane-tmp-";
// As many letters and digits as mkstemp puts in place of "XXXXXX".
constexpr size_t kRandomLength = 6;
constexpr std::string_view kRandomLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool g_namedTemporariesOnly = false;

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// Whether `name` is `base` + the marker + the random part: a name only
// WriteFileAtomically makes.
bool IsTemporaryName(std::string_view name, std::string_view base) {
  if (name.size() != base.size() + kTemporaryMarker.size() + kRandomLength ||
      !name.starts_with(base) ||
      name.substr(base.size(), kTemporaryMarker.size()) != kTemporaryMarker) {
    return false;
  }
  for (const char c : name.substr(base.size() + kTemporaryMarker.size())) {
    if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// A save that was killed may leave its temporary behind, as big as the file.
// Those of this user untouched for a minute are removed; younger ones may
// belong to a save running now in another process.
void RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::string base = target.filename().string();
  const time_t staleBefore = std::time(nullptr) - kStaleAfterSeconds;
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::filesystem::path& path = entry.path();
    if (!IsTemporaryName(path.filename().native(), base)) continue;
    struct stat st {};
    // lstat: a link of that name is not ours, nor is what it points at.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_mtime >= staleBefore) {
      continue;
    }
    ::unlink(path.c_str());
  }
}

// Leftovers are rare (a save killed just before its rename, or one on a file
// system without unnamed files), so one look per file and run is enough:
// reading a big folder at every save would make each save as slow as the
// listing.
void RemoveStaleTemporariesOnce(const std::filesystem::path& target) {
  static std::mutex mutex;
  static std::set<std::filesystem::path> swept;
  {
    const std::lock_guard<std::mutex> lock(mutex);
    if (!swept.insert(target).second) return;
  }
  RemoveStaleTemporaries(target);
}

// A fresh name for a temporary beside `target`.
std::string TemporaryName(const std::filesystem::path& target) {
  unsigned char bytes[kRandomLength];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(g_random_int());
  }
  std::string name = target.string();
  name += kTemporaryMarker;
  for (const unsigned char b : bytes) name += kRandomLetters[b % kRandomLetters.size()];
  return name;
}

bool WriteAll(int fd, std::string_view contents) {
  const char* p = contents.data();
  size_t left = contents.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// Makes a rename in `folder` last through a power cut. Best effort: the file is
// already replaced, and some file systems cannot flush a folder.
void FlushFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Writes `contents` to `fd`, gives it `bits` and flushes it to disk: null, or
// what failed ("cannot write" and so on), errno saying why.
const char* FillFile(int fd, std::string_view contents, mode_t bits) {
  if (!WriteAll(fd, contents)) return "cannot write";
  if (::fchmod(fd, bits) != 0) return "cannot set permissions of";
  if (::fsync(fd) != 0) return "cannot flush";
  return nullptr;
}

// Closes the complete temporary `name`; a late write error that the close
// reports removes it.
bool CloseComplete(int fd, const std::string& name, std::string* error) {
  if (::close(fd) == 0) return true;
  const int saved = errno;
  ::unlink(name.c_str());
  errno = saved;
  return Fail(error, "cannot close " + name);
}

// Renames the complete temporary `temporary` over `target`, or removes it.
bool ReplaceWith(const std::string& temporary, const std::filesystem::path& target,
                 std::string* error) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    const int saved = errno;
    ::unlink(temporary.c_str());
    errno = saved;
    return Fail(error, "cannot replace " + target.string());
  }
  FlushFolder(target.parent_path());
  return true;
}

// Gives the unnamed file `fd` a fresh temporary name beside `target`: its name,
// or empty (errno set) when it cannot have one.
std::string NameUnnamedFile(int fd, const std::filesystem::path& target) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = TemporaryName(target);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return name;
    }
    // Without /proc the file itself can be linked, given the right privilege.
    if (errno == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
      return name;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

// Writes through a file with no name until it is complete, so a save killed
// part way leaves nothing behind. nullopt where the file system or the system
// cannot make or name such a file: then a named temporary must do.
std::optional<bool> SaveThroughUnnamedFile(const std::filesystem::path& target,
                                           std::string_view contents, mode_t bits,
                                           std::string* error) {
  if (g_namedTemporariesOnly) return std::nullopt;
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR);
  // EOPNOTSUPP, EISDIR (a kernel that does not know O_TMPFILE) and the like; a
  // real problem, such as a folder the user cannot write, the named file reports.
  if (fd < 0) return std::nullopt;
  const std::string what = " a temporary file beside " + target.string();
  auto abandon = [&](const std::string& doing) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return Fail(error, doing + what);
  };
  if (const char* failed = FillFile(fd, contents, bits)) return abandon(failed);
  const std::string name = NameUnnamedFile(fd, target);
  if (name.empty()) {
    ::close(fd);
    return std::nullopt;
  }
  return CloseComplete(fd, name, error) && ReplaceWith(name, target, error);
}

bool SaveThroughNamedFile(const std::filesystem::path& target, std::string_view contents,
                          mode_t bits, std::string* error) {
  std::string tmpl = target.string();
  tmpl += kTemporaryMarker;
  tmpl.append(kRandomLength, 'X');
  const int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return Fail(error, "cannot create a temporary file beside " + target.string());

  auto abandon = [&](const std::string& what) {
    const int saved = errno;
    ::close(fd);
    ::unlink(tmpl.c_str());
    errno = saved;
    return Fail(error, what);
  };
  if (const char* failed = FillFile(fd, contents, bits)) {
    return abandon(std::string(failed) + " " + tmpl);
  }
  return CloseComplete(fd, tmpl, error) && ReplaceWith(tmpl, target, error);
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

  RemoveStaleTemporariesOnce(resolved);

  if (const std::optional<bool> saved = SaveThroughUnnamedFile(resolved, contents, bits, error)) {
    return *saved;
  }
  return SaveThroughNamedFile(resolved, contents, bits, error);
}

void UseNamedTemporariesForTesting(bool named) {
  g_namedTemporariesOnly = named;
}

}  // namespace platform
