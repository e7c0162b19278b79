#include "platform/TemporaryFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <exception>
#include <memory>
#include <mutex>
#include <set>
#include <string_view>

namespace platform {
namespace {

// A temporary this old belongs to no save still running, unless a save holds
// it locked: one whose writing stalls on a network file system.
constexpr time_t kStaleAfterSeconds = 60;
// Put before the random part of every temporary: no one names a backup so, and
// the sweep removes nothing without it.
constexpr std::string_view kTemporaryMarker = ".quorvane-tmp-";
// Of the hash that stands for a name too long to take the marker: 64 bits, so
// that two such files in a folder do not share their temporaries' names.
constexpr std::size_t kHashDigits = 16;
constexpr std::string_view kRandomLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// Whether `name` is `prefix` and then the random part: a name only a save of
// the file with that prefix makes.
bool IsTemporaryName(std::string_view name, std::string_view prefix) {
  if (name.size() != prefix.size() + kTemporaryRandomLength || !name.starts_with(prefix)) {
    return false;
  }
  for (const char c : name.substr(prefix.size())) {
    if (!(c >= 'a' && c <= 'z') && !(c >= 'A' && c <= 'Z') && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

// Removes the temporary `name` in the folder `folder` if it is the user's own
// regular file, untouched since `staleBefore` and locked by no save.
void RemoveIfStale(int folder, const char* name, time_t staleBefore) {
  struct stat st {};
  // Not followed: a link of that name is not ours, nor is what it points at.
  if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
      st.st_uid != ::geteuid() || st.st_mtime >= staleBefore) {
    return;
  }
  const FileDescriptor fd(
      ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  struct stat opened {};
  if (!fd || ::fstat(fd.get(), &opened) != 0 || opened.st_dev != st.st_dev ||
      opened.st_ino != st.st_ino) {
    return;
  }
  // Shared, which a descriptor open for reading can take on a network file
  // system too, and which a save's exclusive lock refuses.
  if (::flock(fd.get(), LOCK_SH | LOCK_NB) != 0) return;
  ::unlinkat(folder, name, 0);
}

struct FolderCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

// A save that was killed may leave its temporary behind, as big as the file.
// Younger ones may belong to a save running now in another process, and so may
// a locked one.
void RemoveStaleTemporaries(int folder, const std::filesystem::path& target) {
  const std::string prefix = TemporaryPrefix(target.filename().string());
  const time_t staleBefore = std::time(nullptr) - kStaleAfterSeconds;
  // Listed through a descriptor of its own: the listing takes over and closes
  // the one it is given, and the save goes on with the folder's.
  const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  const std::unique_ptr<DIR, FolderCloser> dir(::fdopendir(listed));
  if (!dir) {
    ::close(listed);
    return;
  }
  // An error reading the folder (EIO, or ESTALE on NFS) ends the look as its
  // end does.
  while (const dirent* entry = ::readdir(dir.get())) {
    if (IsTemporaryName(entry->d_name, prefix)) RemoveIfStale(folder, entry->d_name, staleBefore);
  }
}

}  // namespace

std::string TemporaryPrefix(const std::string& name) {
  // Appended in place: for `name + marker`, GCC 12 at -O2 and above may warn
  // of an overlapping copy that cannot happen (-Wrestrict).
  std::string prefix;
  if (name.size() + kTemporaryMarker.size() + kTemporaryRandomLength <= NAME_MAX) {
    prefix.reserve(name.size() + kTemporaryMarker.size());
    prefix.append(name).append(kTemporaryMarker);
    return prefix;
  }
  gchar* hash = g_compute_checksum_for_data(
      G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(name.data()), name.size());
  prefix.append(kTemporaryMarker).append(hash, kHashDigits).append(1, '-');
  g_free(hash);
  return prefix;
}

std::string FreshTemporaryName(const std::string& name) {
  unsigned char bytes[kTemporaryRandomLength];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(g_random_int());
  }
  std::string fresh = TemporaryPrefix(name);
  for (const unsigned char b : bytes) fresh += kRandomLetters[b % kRandomLetters.size()];
  return fresh;
}

FileDescriptor LockForTheSave(int fd) {
  // Exclusive: on a network file system it is a lock on the server, which the
  // sweep of a run on another computer sees too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return FileDescriptor();
  // The lock belongs to the open file, which the duplicate keeps open.
  return FileDescriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

// Leftovers are rare (a save killed just before its rename, or one on a file
// system without unnamed files), so one look per file and run is enough:
// reading a big folder at every save would make each save as slow as the
// listing.
void RemoveStaleTemporariesOnce(int folder, const std::filesystem::path& target) {
  try {
    static std::mutex mutex;
    static std::set<std::filesystem::path> swept;
    {
      const std::lock_guard<std::mutex> lock(mutex);
      if (!swept.insert(target).second) return;
    }
    RemoveStaleTemporaries(folder, target);
  } catch (const std::exception&) {
    // Only tidying: nothing it meets may stop the save.
  }
}

}  // namespace platform
