// Replacing a file so that a crash or a full disk never leaves it half written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// `path` with its symbolic links followed, also to a target that does not exist
// yet: the file a read, a create or a replace of `path` should act on.
std::filesystem::path FollowLinks(const std::filesystem::path& path);

// Writes `contents` to a temporary file beside `target`, flushes it to disk and
// renames it over `target` (links in `target` are followed first, so a link
// stays and its target is replaced). The file gets `mode` every time, whatever
// bits the old one had. Returns false, with the reason in `error` when given,
// and leaves the old file untouched on failure. Every step after the links
// works relative to one open descriptor of the file's folder, so a save needs
// no path longer than the file's own, however near PATH_MAX that is.
//
// The only names this makes are "<target's name>.quorvane-tmp-" followed by six
// letters or digits, beside the file it replaces; where that would be longer
// than a name may be (a target's name of 236 bytes or more), the target's name
// gives way to 16 hex digits of its hash: ".quorvane-tmp-<hash>-" and the six.
// Where the file system can hold an unnamed file (O_TMPFILE), the contents are
// written to one and given that name only for the moment before the rename, so
// a killed save almost never leaves anything behind; elsewhere the named file
// holds them from the start. A save holds its temporary locked (flock) while it
// runs. The first save of a file in each run removes the user's own regular
// files of exactly that form untouched for a minute and locked by no save,
// which only a killed save leaves; any other name beside the file is never
// touched, and nothing that look meets makes the save fail.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write,
                         std::string* error = nullptr);

// Makes every save write through a named temporary from the start, as on a file
// system without unnamed files, so a test can leave one behind by killing a save.
void UseNamedTemporariesForTesting(bool named);

}  // namespace platform
