#include "services/VeskEasyPrefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/Exceptions.h"
#include "platform/Folders.h"
#include "platform/RegularFile.h"
#include "services/AppConstants.h"

namespace VeskEasyPrefs {

std::filesystem::path prefFile;
std::vector<std::string> prefNames;
std::vector<std::string> prefItems;

namespace {

[[noreturn]] void ThrowIO(const std::string& what, int error) {
  throw platform::IOException(what + ": " + std::strerror(error), error);
}

void ReadEntries(const std::filesystem::path& file) {
  // A FIFO or a device in the file's place is refused, never waited on, and so
  // is a file too large to be ours.
  std::string contents;
  std::string error;
  if (!platform::ReadRegularFile(file, contents, app::kMaxSettingsFileBytes, &error)) {
    throw platform::IOException("Can't read settings: " + error);
  }
  // One entry per line; a last line without its line feed counts too.
  std::string_view text(contents);
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const size_t eq = line.find('=');
    prefNames.emplace_back(line.substr(0, eq));
    prefItems.emplace_back(eq == std::string_view::npos ? std::string_view() : line.substr(eq + 1));
  }
}

void CreateEmpty(const std::filesystem::path& file) {
  // Readable by the user only: the file holds the user's address.
  int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) ThrowIO("Can't create settings at " + file.string(), errno);
  ::close(fd);
}

size_t Find(const std::string& name) {
  for (size_t i = 0; i < prefNames.size(); ++i) {
    if (prefNames[i] == name) return i;
  }
  return prefNames.size();
}

}  // namespace

void InitPrefFile(const std::string& /*unused*/) {
  InitPrefFolderFileWinLinux(app::kProductName, app::kCompanyName);
}

void InitPrefFolderFileWinLinux(const std::string& appName, const std::string& /*company*/) {
  prefNames.clear();
  prefItems.clear();
  const std::string name = appName.empty() ? std::string(app::kProductName) : appName;
  std::filesystem::path home = platform::HomeFolder();
  if (home.empty()) throw platform::NilObjectException("The home folder is unknown");
  prefFile = home / ("." + name);
  // A link may point at a file that does not exist yet: read or create its
  // target, as the writer replaces it.
  const std::filesystem::path file = platform::FollowLinks(prefFile);
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    ReadEntries(file);
  } else {
    CreateEmpty(file);
  }
}

std::string GetPrefString(const std::string& name, const std::string& defaultValue) {
  size_t i = Find(name);
  return i < prefNames.size() ? prefItems[i] : defaultValue;
}

void SetPrefString(const std::string& name, const std::string& value) {
  size_t i = Find(name);
  if (i < prefNames.size()) {
    prefItems[i] = value;
  } else {
    prefNames.push_back(name);
    prefItems.push_back(value);
  }
}

bool GetPrefBoolean(const std::string& name, bool defaultValue) {
  return GetPrefString(name, defaultValue ? "true" : "false") == "true";
}

void SetPrefBoolean(const std::string& name, bool value) {
  SetPrefString(name, value ? "true" : "false");
}

void WritePrefFile() {
  std::string text;
  for (size_t i = 0; i < prefNames.size(); ++i) {
    text += prefNames[i];
    text += '=';
    text += prefItems[i];
    text += '\n';
  }
  // What is written must read back: a larger file would be refused at the next
  // start, and the settings with it.
  if (text.size() > app::kMaxSettingsFileBytes) {
    throw platform::IOException("Can't write settings: " + prefFile.string() + ": " +
                                    platform::TooLargeReason(app::kMaxSettingsFileBytes),
                                EFBIG);
  }
  std::string error;
  if (!platform::WriteFileAtomically(
          prefFile, text, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
          &error)) {
    throw platform::IOException(error, errno);
  }
}

}  // namespace VeskEasyPrefs
