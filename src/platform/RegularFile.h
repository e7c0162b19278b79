// Reading a whole file only when it is a regular one of a bounded size: a FIFO
// or a device put where a settings file belongs must neither block the program
// nor feed it without end, and a huge file must not fill the memory.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/FileDescriptor.h"

namespace platform {

// Opens `path` (links followed) when it is a regular file, with `access`
// (O_RDONLY or O_RDWR), and describes the file opened in `st`. It is looked at
// before it is opened, as opening a device can have effects of its own, and
// again once open, as something else may have taken its place; the open never
// waits for a FIFO's writer. The descriptor is close-on-exec and blocking.
// Nothing is opened when `path` names no regular file or cannot be opened:
// the reason is then in `whyNot` when given ("Is a directory", "Not a regular
// file", or the system's text, such as "No such file or directory").
FileDescriptor OpenRegularFile(const std::filesystem::path& path, int access, struct stat& st,
                               std::string* whyNot = nullptr);

// Reads `path` (links followed) into `contents`. False, with the path and the
// reason in `error` when given, when it is missing, unreadable, no regular file
// or larger than `maxBytes` ("File too large", with the limit); such a file is
// refused before it is read, and a read stops once it passes the limit, should
// the file grow meanwhile. Opening never waits for a FIFO's writer.
//
// With `same` (and `unchanged`), a file that holds exactly those bytes is only
// compared with them, never copied: `contents` is left as it was and
// `*unchanged` set; any other file is read into `contents`. So reading a large
// file again costs no second copy of it while it has not changed.
bool ReadRegularFile(const std::filesystem::path& path, std::string& contents, std::size_t maxBytes,
                     std::string* error = nullptr, const std::string* same = nullptr,
                     bool* unchanged = nullptr);

// Why the item at `path` (links followed) is no file to read or replace: "Is a
// directory" for a folder, "Not a regular file" for a FIFO, a device or a
// socket; empty for a regular file and where there is nothing.
std::string NotAFileReason(const std::filesystem::path& path);

// The reason given for a file larger than `maxBytes`: "File too large (more
// than 16 MiB)".
std::string TooLargeReason(std::size_t maxBytes);

}  // namespace platform
