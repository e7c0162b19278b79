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

// Opens the folder that `target` is in, where a save makes, names and renames
// its temporary: relative to it, a name works however long the folder's path
// (a temporary's full path may pass PATH_MAX where the file's does not), and
// every step of the save happens in the one folder, even one moved meanwhile.
FileDescriptor OpenFolder(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // A folder the user may write in but not list saves all the same, as it
  // always did: unflushed and unswept.
  if (!fd && errno == EACCES) {
    fd = FileDescriptor(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  }
  return fd;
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

// Removes the temporary `name` from `folder`, keeping errno.
void Remove(int folder, const std::string& name) {
  const int saved = errno;
  ::unlinkat(folder, name.c_str(), 0);
  errno = saved;
}

// Closes the complete temporary `name`; a late write error that the close
// reports removes it.
bool CloseComplete(FileDescriptor& fd, int folder, const std::string& name,
                   const std::filesystem::path& target, std::string* error) {
  if (fd.Close() == 0) return true;
  Remove(folder, name);
  return Fail(error, "cannot write " + TemporaryBeside(target));
}

// Renames the complete temporary `temporary` over `target`, both in `folder`,
// or removes it. Then flushes the folder, so that the rename lasts through a
// power cut: best effort, as the file is already replaced and some file
// systems cannot flush a folder.
bool ReplaceWith(int folder, const std::string& temporary, const std::filesystem::path& target,
                 std::string* error) {
  if (::renameat(folder, temporary.c_str(), folder, target.filename().c_str()) != 0) {
    Remove(folder, temporary);
    return Fail(error, "cannot replace " + target.string());
  }
  ::fsync(folder);
  return true;
}

// Gives the unnamed file `fd` a fresh temporary name of `target` in `folder`:
// its name, or empty (errno set) when it cannot have one.
std::string NameUnnamedFile(int fd, int folder, const std::filesystem::path& target) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = FreshTemporaryName(target.filename().string());
    if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return name;
    }
    // Without /proc the file itself can be linked, given the right privilege.
    if (errno == ENOENT && ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) {
      return name;
    }
    if (errno != EEXIST) return {};
  }
  return {};
}

// Writes through a file with no name until it is complete, so a save killed
// part way leaves nothing behind. nullopt where the file system or the system
// cannot make or name such a file: then a named temporary must do.
std::optional<bool> SaveThroughUnnamedFile(int folder, const std::filesystem::path& target,
                                           std::string_view contents, mode_t bits,
                                           std::string* error) {
  if (g_namedTemporariesOnly) return std::nullopt;
  FileDescriptor fd(::openat(folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, S_IRUSR | S_IWUSR));
  // EOPNOTSUPP, EISDIR (a kernel that does not know O_TMPFILE) and the like; a
  // real problem, such as a folder the user cannot write, the named file reports.
  if (!fd) return std::nullopt;
  // Locked before it has a name, which it keeps for a moment only.
  const FileDescriptor lock = LockForTheSave(fd.get());
  if (!FillFile(fd.get(), contents, bits, target, error)) return false;
  const std::string name = NameUnnamedFile(fd.get(), folder, target);
  if (name.empty()) return std::nullopt;
  return CloseComplete(fd, folder, name, target, error) && ReplaceWith(folder, name, target, error);
}

// Creates a temporary of `target` in `folder` under a fresh name, as mkstemp
// does in a path: its name is put in `name`.
FileDescriptor CreateNamedFile(int folder, const std::filesystem::path& target, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = FreshTemporaryName(target.filename().string());
    FileDescriptor fd(
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (fd || errno != EEXIST) return fd;
  }
  return FileDescriptor();
}

bool SaveThroughNamedFile(int folder, const std::filesystem::path& target,
                          std::string_view contents, mode_t bits, std::string* error) {
  std::string name;
  FileDescriptor fd = CreateNamedFile(folder, target, name);
  if (!fd) return Fail(error, "cannot create " + TemporaryBeside(target));
  // Locked until it is renamed or removed: it is young until the writing
  // starts, and the sweep leaves a young one alone.
  const FileDescriptor lock = LockForTheSave(fd.get());
  if (!FillFile(fd.get(), contents, bits, target, error)) {
    Remove(folder, name);
    return false;
  }
  return CloseComplete(fd, folder, name, target, error) && ReplaceWith(folder, name, target, error);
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

  const FileDescriptor folder = OpenFolder(resolved);
  if (!folder) return Fail(error, "cannot create " + TemporaryBeside(resolved));

  RemoveStaleTemporariesOnce(folder.get(), resolved);

  if (const std::optional<bool> saved =
          SaveThroughUnnamedFile(folder.get(), resolved, contents, bits, error)) {
    return *saved;
  }
  return SaveThroughNamedFile(folder.get(), resolved, contents, bits, error);
}

void UseNamedTemporariesForTesting(bool named) {
  g_namedTemporariesOnly = named;
}

}  // namespace platform
