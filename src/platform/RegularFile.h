// Reading a whole file only when it is a regular one: a FIFO or a device put
// where a settings file belongs must neither block the program nor feed it
// without end.
#pragma once

#include <filesystem>
#include <string>

namespace platform {

// Reads `path` (links followed) into `contents`. False, with the path and the
// reason in `error` when given, when it is missing, unreadable or no regular
// file; opening never waits for a FIFO's writer.
bool ReadRegularFile(const std::filesystem::path& path, std::string& contents,
                     std::string* error = nullptr);

// Why the item at `path` (links followed) is no file to read or replace: "Is a
// directory" for a folder, "Not a regular file" for a FIFO, a device or a
// socket; empty for a regular file and where there is nothing.
std::string NotAFileReason(const std::filesystem::path& path);

}  // namespace platform
