// The settings store: named text values kept in memory in file order, and in
// one file of name=value lines in the home folder. Failures throw
// platform::IOException, or platform::NilObjectException when the home folder
// is unknown.
//
// The entries of the last load are kept as the file's own bytes and found in
// them when asked for, not as a pair of strings per line: a file of millions
// of short lines then costs its size, and a save copies every line it does not
// change exactly as it was (a UTF-8 byte-order mark included; a mark with
// nothing after it is an empty file that keeps its mark). A value handed out
// as a StoredValue shares those bytes instead of copying them, and while one
// does, a load of a file that still holds just those bytes takes no second
// copy of them.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/FileLock.h"

namespace VeskEasyPrefs {

// The settings file; empty until the first load.
extern std::filesystem::path prefFile;

// A value as the file held it, without a copy of its bytes: it keeps the text
// of the load it was found in alive, whatever the store loads since, so that
// a value as large as the file is held once. Made from a string, it owns it.
class StoredValue {
 public:
  StoredValue() = default;
  explicit StoredValue(std::string value);
  StoredValue(std::shared_ptr<const std::string> text, std::string_view value)
      : m_text(std::move(text)), m_value(value) {}

  std::string_view View() const { return m_value; }

 private:
  std::shared_ptr<const std::string> m_text;
  std::string_view m_value;
};

// Loads the program's settings file ("~/.Quorvane"), as
// InitPrefFolderFileWinLinux does. The argument is unused.
void InitPrefFile(const std::string& unused = "");
// Empties the store and loads "~/." + appName (the product name when empty),
// links followed, creating the file empty and private to the user when it does
// not exist. A file that is not a regular one, or is larger than
// services::kMaxSettingsFileBytes, is refused unread, and so is a link that leads
// nowhere but to links. `company` is unused.
void InitPrefFolderFileWinLinux(const std::string& appName, const std::string& company);
// How long a save waits for another program that holds the settings file's
// lock, from the save's start and however often the file is replaced, and for
// a save of this program that makes no progress (a process stopped half way):
// a quit is never held longer by either. A save of this program at work is
// waited for however slow its disk.
inline constexpr std::chrono::milliseconds kSaveLockWait{2000};

// Loads the settings file as InitPrefFile does, for a save that writes it
// back: first it creates the file when missing and locks it against the
// saves of other runs and other programs (platform::LockFileForReplacing,
// with kSaveLockWait), so that none of them can rename its contents over the
// file between this load and the WritePrefFile that follows. The lock lasts
// while the value returned lives. Where the file system has no locks, or
// another program holds the file's own lock past the wait (then this
// program's runs still save one at a time), the debug log says so and the
// save goes on. Where a save of this program holds the turn with no progress
// for the wait and no lock would keep this one from undoing it, it throws
// platform::IOException naming the holder, and nothing may be written.
[[nodiscard]] platform::FileLock CreateLockAndLoadPrefFile();
// The value of the first entry named `name`, else `defaultValue`. The first
// line's name is read past a UTF-8 byte-order mark.
std::string GetPrefString(const std::string& name, const std::string& defaultValue);
// The value of the first entry named `name`, as GetPrefString gives it but
// without copying it; nothing when no entry has the name.
std::optional<StoredValue> GetPrefValue(const std::string& name);
// Sets the first entry named `name`, else appends one. Setting an entry of the
// last load to the value it holds there leaves it unchanged.
void SetPrefString(const std::string& name, const std::string& value);
void SetPrefValue(const std::string& name, StoredValue value);
// True exactly when the stored text (or the default's) is "true".
bool GetPrefBoolean(const std::string& name, bool defaultValue);
// Stores "true" or "false" as SetPrefString does.
void SetPrefBoolean(const std::string& name, bool value);
// Replaces the settings file with the store's entries, atomically, readable by
// the user only; on failure the old file stays as it was. Each entry is written
// as its name, "=", its value and a line feed. Entries that would make the file
// larger than services::kMaxSettingsFileBytes are refused, so that what is written
// can be read back. When no value was set to another than the file holds and
// none was added since the load, the file stays as it is (its foreign lines
// included) and is only made readable by the user alone, if it was not; that
// decision copies nothing.
void WritePrefFile();
// Makes the settings file last loaded readable by the user alone, if it was
// not, without writing or locking it; nothing when that cannot be done.
void MakePrefFilePrivate();

// Loads `text` as if it were the file's contents, and gives the text that
// WritePrefFile would write, for the fuzz target and the benchmark.
void LoadTextForTesting(std::string text);
std::string FileTextForTesting();

}  // namespace VeskEasyPrefs
