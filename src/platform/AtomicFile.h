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
// bits the old one had. Returns false, with
// the reason in `error` when given, and leaves the old file untouched on failure.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write,
                         std::string* error = nullptr);

}  // namespace platform
