// Replacing a file so that a crash or a full disk never leaves it half written.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes `contents` to a temporary file beside `target`, flushes it to disk and
// renames it over `target` (links in `target` are followed first). A new file
// gets `mode`; an existing one keeps its permission bits. Returns false, with
// the reason in `error` when given, and leaves the old file untouched on failure.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view contents,
                         std::filesystem::perms mode = std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::owner_write,
                         std::string* error = nullptr);

}  // namespace platform
