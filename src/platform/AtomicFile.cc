#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>

#include "platform/FileDescriptor.h"
#include "platform/RegularFile.h"
#include "platform/TemporaryFiles.h"

namespace platform {
namespace {

bool g_namedTemporariesOnly = false;

bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// What a failure names, whichever kind of temporary the save used: the file
// the user knows, not a random name.
std::string TemporaryBeside(const std::filesystem::path& target) {
  return "a temporary file beside " + target.string();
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
  const FileDescriptor fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) ::fsync(fd.get());
}

// Writes `contents` to `fd`, gives it `bits` and flushes it to disk. False, with
// what failed said in `error`, when it cannot.
bool FillFile(int fd, std::string_view contents, mode_t bits, const std::filesystem::path& target,
              std::string* error) {
  if (!WriteAll(fd, contents)) return Fail(error, "cannot write " + TemporaryBeside(target));
  if (::fchmod(fd, bits) != 0) {
    return Fail(error, "cannot set permissions of " + TemporaryBeside(target));
  }
  if (::fsync(fd) != 0) return Fail(error, "cannot flush " + TemporaryBeside(target));
  return true;
}

// Removes the temporary `name`, keeping errno.
void Remove(const std::string& name) {
  const int saved = errno;
  ::unlink(name.c_str());
  errno = saved;
}

// Closes the complete temporary `name`; a late write error that the close
// reports removes it.
bool CloseComplete(FileDescriptor& fd, const std::string& name, const std::filesystem::path& target,
                   std::string* error) {
  if (fd.Close() == 0) return true;
  Remove(name);
  return Fail(error, "cannot write " + TemporaryBeside(target));
}

// Renames the complete temporary `temporary` over `target`, or removes it.
bool ReplaceWith(const std::string& temporary, const std::filesystem::path& target,
                 std::string* error) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    Remove(temporary);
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
    const std::string name = FreshTemporaryName(target);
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
  FileDescriptor fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR));
  // EOPNOTSUPP, EISDIR (a kernel that does not know O_TMPFILE) and the like; a
  // real problem, such as a folder the user cannot write, the named file reports.
  if (!fd) return std::nullopt;
  // Locked before it has a name, which it keeps for a moment only.
  const FileDescriptor lock = LockForTheSave(fd.get());
  if (!FillFile(fd.get(), contents, bits, target, error)) return false;
  const std::string name = NameUnnamedFile(fd.get(), target);
  if (name.empty()) return std::nullopt;
  return CloseComplete(fd, name, target, error) && ReplaceWith(name, target, error);
}

bool SaveThroughNamedFile(const std::filesystem::path& target, std::string_view contents,
                          mode_t bits, std::string* error) {
  std::string name = TemporaryPrefix(target);
  name.append(kTemporaryRandomLength, 'X');
  FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
  if (!fd) return Fail(error, "cannot create " + TemporaryBeside(target));
  // Locked until it is renamed or removed: it is young until the writing
  // starts, and the sweep leaves a young one alone.
  const FileDescriptor lock = LockForTheSave(fd.get());
  if (!FillFile(fd.get(), contents, bits, target, error)) {
    Remove(name);
    return false;
  }
  return CloseComplete(fd, name, target, error) && ReplaceWith(name, target, error);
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
