#include "services/VeskEasyPrefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Utf8.h"
#include "platform/AtomicFile.h"
#include "platform/DebugLog.h"
#include "platform/Exceptions.h"
#include "platform/FileLock.h"
#include "platform/Folders.h"
#include "platform/RegularFile.h"
#include "services/AppConstants.h"

namespace VeskEasyPrefs {

std::filesystem::path prefFile;

namespace {

constexpr size_t npos = std::string_view::npos;

// The file's bytes as last loaded; its entries are its lines. Shared with the
// values handed out whole (GetPrefValue), never changed once loaded.
std::shared_ptr<const std::string> gLoaded = std::make_shared<const std::string>();
// Those bytes, for reading.
std::string_view gText;
// The text of the last load while a value handed out still shares it: a file
// read again that still holds just that is not copied a second time.
std::weak_ptr<const std::string> gLastLoaded;
// Where the first line's name begins: past a byte-order mark, which stays. A
// mark with nothing after it starts no line.
size_t gFirstName = 0;
// New values of entries in gText, by the offset of their line.
std::map<size_t, StoredValue> gChanged;
// Entries set for the first time since the load, in the order they were set.
std::vector<std::pair<std::string, StoredValue>> gAdded;
// Lines already looked up by name since the load (npos: none has the name).
std::map<std::string, size_t, std::less<>> gFound;

[[noreturn]] void ThrowIO(const std::string& what, int error) {
  throw platform::IOException(what + ": " + std::strerror(error), error);
}

void Clear() {
  gLoaded = std::make_shared<const std::string>();
  gText = *gLoaded;
  gFirstName = 0;
  gChanged.clear();
  gAdded.clear();
  gFound.clear();
}

void Load(std::shared_ptr<const std::string> text) {
  Clear();
  gLoaded = std::move(text);
  gLastLoaded = gLoaded;
  gText = *gLoaded;
  if (gText.starts_with(core::kByteOrderMark)) gFirstName = core::kByteOrderMark.size();
}

// One line of gText: [begin, end), without its line feed; `equals` is the
// offset of its first "=", or npos.
struct Line {
  size_t begin, end, equals;
};

Line LineAt(size_t begin) {
  const std::string_view text = gText;
  size_t end = text.find('\n', begin);
  if (end == npos) end = text.size();
  const size_t equals = text.substr(0, end).find('=', begin);
  return {begin, end, equals};
}

// Whether the line at `at` (where its name starts) is named `name`: the name
// is all before its first "=", or the whole line.
bool IsNamed(size_t at, std::string_view name) {
  const std::string_view text = gText;
  if (text.substr(at, name.size()) != name) return false;
  const size_t after = at + name.size();
  return after == text.size() || text[after] == '=' || text[after] == '\n';
}

// The offset of the first line named `name`, or npos. One search for the line
// feed and the name together, so that many short lines cost no loop of ours.
size_t FindLine(std::string_view name) {
  if (const auto found = gFound.find(name); found != gFound.end()) return found->second;
  size_t line = npos;
  const std::string_view text = gText;
  if (gFirstName < text.size() && IsNamed(gFirstName, name)) {
    line = 0;
  } else {
    std::string needle;
    needle.reserve(name.size() + 1);
    needle += '\n';
    needle += name;
    for (size_t from = gFirstName; from < text.size();) {
      const void* hit =
          ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
      if (!hit) break;
      const size_t at = static_cast<size_t>(static_cast<const char*>(hit) - text.data()) + 1;
      // A line feed that ends the file starts no further entry.
      if (at < text.size() && IsNamed(at, name)) {
        line = at;
        break;
      }
      from = at;
    }
  }
  gFound.emplace(name, line);
  return line;
}

std::string_view ValueOf(const Line& line) {
  if (line.equals == npos) return {};
  return gText.substr(line.equals + 1, line.end - line.equals - 1);
}

// Writes the entries as the file holds them to `out` (anything with
// append(std::string_view)): every line as it was, with the values set since
// the load, "=" after a name that had none, a line feed after each, and the
// entries added since the load at the end.
template <typename Out>
void Emit(Out& out) {
  const std::string_view text = gText;
  auto changed = gChanged.begin();
  size_t copied = 0;  // what of `text` is in `out` already
  // A lone byte-order mark holds no line to end: it goes out as it is.
  for (size_t begin = gFirstName < text.size() ? 0 : text.size(); begin < text.size();) {
    const Line line = LineAt(begin);
    const size_t next = std::min(line.end + 1, text.size());
    if (changed != gChanged.end() && changed->first == begin) {
      const size_t nameEnd = line.equals == npos ? line.end : line.equals;
      out.append(text.substr(copied, nameEnd - copied));
      out.append("=");
      out.append(changed->second.View());
      out.append("\n");
      ++changed;
      copied = next;
    } else if (line.equals == npos || line.end == text.size()) {
      out.append(text.substr(copied, line.end - copied));
      out.append(line.equals == npos ? "=\n" : "\n");
      copied = next;
    }
    // Any other line goes out later, in one piece with the lines after it.
    begin = next;
  }
  out.append(text.substr(copied));
  for (const auto& [name, value] : gAdded) {
    out.append(name);
    out.append("=");
    out.append(value.View());
    out.append("\n");
  }
}

struct Counter {
  size_t size = 0;
  void append(std::string_view piece) { size += piece.size(); }
};

std::string FileText() {
  Counter counter;
  Emit(counter);
  // What is written must read back: a larger file would be refused at the next
  // start, and the settings with it.
  if (counter.size > services::kMaxSettingsFileBytes) {
    throw platform::IOException("Can't write settings: " + prefFile.string() + ": " +
                                    platform::TooLargeReason(services::kMaxSettingsFileBytes),
                                EFBIG);
  }
  std::string text;
  text.reserve(counter.size);
  Emit(text);
  return text;
}

void ReadEntries(const std::filesystem::path& file) {
  // A FIFO or a device in the file's place is refused, never waited on, and so
  // is a file too large to be ours.
  std::string contents;
  std::string error;
  const std::shared_ptr<const std::string> last = gLastLoaded.lock();
  bool unchanged = false;
  if (!platform::ReadRegularFile(file, contents, services::kMaxSettingsFileBytes, &error,
                                 last.get(), &unchanged)) {
    throw platform::IOException("Can't read settings: " + error);
  }
  Load(unchanged ? last : std::make_shared<const std::string>(std::move(contents)));
}

// Whether nothing at all is at `file`, not even a link that leads nowhere.
bool Missing(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) != 0 && errno == ENOENT;
}

// Creates the file empty when nothing at all is there; false when something
// is, or another run made it first, so that the caller reads that one.
bool CreateIfMissing(const std::filesystem::path& file) {
  if (!Missing(file)) return false;
  // O_EXCL: whatever appeared meanwhile (a FIFO, say) is never opened.
  // Readable by the user only: the file holds the user's address.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) return false;
  if (fd < 0) ThrowIO("Can't create settings at " + file.string(), errno);
  ::close(fd);
  return true;
}

// Sets prefFile to "~/." + appName (the product name when empty).
void FindPrefFile(const std::string& appName) {
  const std::string name = appName.empty() ? std::string(services::kProductName) : appName;
  std::filesystem::path home = platform::HomeFolder();
  if (home.empty()) throw platform::NilObjectException("The home folder is unknown");
  prefFile = home / ("." + name);
}

void LoadPrefFile() {
  // A link may point at a file that does not exist yet: read or create its
  // target, as the writer replaces it. Only a file that is really missing is
  // created; anything else in the way (a loop of links, say) is read, and the
  // read says what is wrong.
  const std::filesystem::path file = platform::FollowLinks(prefFile);
  if (!CreateIfMissing(file)) ReadEntries(file);
}

// Gives the file the user's mode without writing it: false when that cannot be
// done. The mode is set through a descriptor of the file looked at, so it is
// never another file's, whatever replaces it meanwhile.
bool MakePrivate(const std::filesystem::path& file) {
  constexpr mode_t kPrivate = S_IRUSR | S_IWUSR;
  struct stat st {};
  const platform::FileDescriptor fd = platform::OpenRegularFile(file, O_RDONLY, st);
  return fd && ((st.st_mode & 07777) == kPrivate || ::fchmod(fd.get(), kPrivate) == 0);
}

}  // namespace

void InitPrefFile(const std::string& /*unused*/) {
  InitPrefFolderFileWinLinux(services::kProductName, services::kCompanyName);
}

void InitPrefFolderFileWinLinux(const std::string& appName, const std::string& /*company*/) {
  Clear();
  FindPrefFile(appName);
  LoadPrefFile();
}

platform::FileLock CreateLockAndLoadPrefFile() {
  Clear();
  FindPrefFile(services::kProductName);
  // Made first, so that there is a file to lock.
  CreateIfMissing(platform::FollowLinks(prefFile));
  platform::FileLock lock = platform::LockFileForReplacing(prefFile, kSaveLockWait);
  switch (lock.outcome) {
    case platform::FileLock::Outcome::kHeld:
      break;
    case platform::FileLock::Outcome::kNoFile:
      // The load that follows says what is wrong with the file.
      break;
    case platform::FileLock::Outcome::kNoLocks:
      platform::DebugLog("Saving settings without a lock: " + lock.whyNotHeld);
      break;
    case platform::FileLock::Outcome::kTurnOnly:
      platform::DebugLog("Saving settings without the file's own lock: " + lock.whyNotHeld);
      break;
    case platform::FileLock::Outcome::kBusy:
      // A save without a lock now could undo the one that holds it.
      throw platform::IOException("Can't save settings: " + lock.whyNotHeld, EBUSY);
  }
  LoadPrefFile();
  return lock;
}

StoredValue::StoredValue(std::string value)
    : m_text(std::make_shared<const std::string>(std::move(value))), m_value(*m_text) {}

std::optional<StoredValue> GetPrefValue(const std::string& name) {
  if (const size_t line = FindLine(name); line != npos) {
    if (const auto changed = gChanged.find(line); changed != gChanged.end()) return changed->second;
    return StoredValue(gLoaded, ValueOf(LineAt(line)));
  }
  for (const auto& [added, value] : gAdded) {
    if (added == name) return value;
  }
  return std::nullopt;
}

std::string GetPrefString(const std::string& name, const std::string& defaultValue) {
  const std::optional<StoredValue> value = GetPrefValue(name);
  return value ? std::string(value->View()) : defaultValue;
}

void SetPrefValue(const std::string& name, StoredValue value) {
  if (const size_t line = FindLine(name); line != npos) {
    // What the file holds already is no change: a save of it writes nothing.
    if (value.View() == ValueOf(LineAt(line))) {
      gChanged.erase(line);
    } else {
      gChanged.insert_or_assign(line, std::move(value));
    }
    return;
  }
  for (auto& [added, old] : gAdded) {
    if (added == name) {
      old = std::move(value);
      return;
    }
  }
  gAdded.emplace_back(name, std::move(value));
}

void SetPrefString(const std::string& name, const std::string& value) {
  SetPrefValue(name, StoredValue(value));
}

bool GetPrefBoolean(const std::string& name, bool defaultValue) {
  return GetPrefString(name, defaultValue ? "true" : "false") == "true";
}

void SetPrefBoolean(const std::string& name, bool value) {
  SetPrefString(name, value ? "true" : "false");
}

void WritePrefFile() {
  // Rewriting the file with the values it holds would only wake those who
  // watch it, mend its foreign lines' format unasked, and rename an idle run's
  // copy over a newer one where no lock keeps the saves apart.
  if (gChanged.empty() && gAdded.empty() && MakePrivate(platform::FollowLinks(prefFile))) return;
  const std::string text = FileText();
  std::string error;
  if (!platform::WriteFileAtomically(
          prefFile, text, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
          &error)) {
    throw platform::IOException(error, errno);
  }
}

void MakePrefFilePrivate() {
  if (!prefFile.empty()) MakePrivate(platform::FollowLinks(prefFile));
}

void LoadTextForTesting(std::string text) {
  Load(std::make_shared<const std::string>(std::move(text)));
}

std::string FileTextForTesting() {
  return FileText();
}

}  // namespace VeskEasyPrefs
