// The temporary files a save writes beside the file it replaces: their names,
// the lock a save holds on one, and the clearing away of those that killed saves
// left behind.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/FileDescriptor.h"

namespace platform {

// As many letters and digits as mkstemp puts in place of "XXXXXX".
inline constexpr std::size_t kTemporaryRandomLength = 6;

// Every temporary of the file named `name` is named so, beside it, and then
// the random part: "<name>.quorvane-tmp-", or, where the name would then be
// longer than a file system allows, ".quorvane-tmp-<16 hex digits of the
// name's SHA-256>-". No one names a file of their own so.
std::string TemporaryPrefix(const std::string& name);

// A fresh name for a temporary of the file named `name`, in its folder.
std::string FreshTemporaryName(const std::string& name);

// Locks the temporary open in `fd`, which must be open for writing, for the
// rest of its save: another run's sweep leaves a locked temporary alone, however
// long a write or a flush stalls. The lock lasts while the descriptor returned
// lives, so `fd` itself can be closed (and its late write error seen) before the
// rename; nothing is returned where the file system has no locks.
FileDescriptor LockForTheSave(int fd);

// The first call for `target` in a run removes the user's stale temporaries of
// it from `folder`, a descriptor of the folder it is in: regular files of
// exactly the names above, untouched for a minute and locked by no save. The
// folder is read through the descriptor, so however long its path is. It never
// fails: an error (reading the folder, say) just ends the look, and the save
// goes on.
void RemoveStaleTemporariesOnce(int folder, const std::filesystem::path& target);

}  // namespace platform
