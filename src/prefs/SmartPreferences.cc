#include "prefs/SmartPreferences.h"

#include <glib/gstdio.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "platform/DebugLog.h"
#include "platform/Exceptions.h"
#include "platform/Folders.h"
#include "platform/RegularFile.h"
#include "plist/Constants.h"
#include "plist/Errors.h"
#include "plist/XMLDictionary.h"
#include "prefs/PrefsConstants.h"

namespace prefs {
namespace {

namespace fs = std::filesystem;

using plist::Dictionary;
using plist::FolderItem;
using plist::Variant;

// Folders the object makes are the user's alone.
constexpr int kFolderMode = 0700;

// A name that stays one folder inside the application-data folder.
bool IsFolderName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\0", 2)) == std::string::npos;
}

bool IsFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Where a damaged file goes: "….damaged", else "….damaged.1" and so on, the first
// name not taken, so older damaged copies stay. When all are taken, the last one
// is replaced.
fs::path DamagedCopyName(const fs::path& damaged) {
  fs::path name;
  for (int i = 0; i < kMaxDamagedCopies; ++i) {
    std::string suffix(kDamagedSuffix);
    if (i > 0) suffix.append(".").append(std::to_string(i));
    name = damaged;
    name += suffix;
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 && errno == ENOENT) break;
  }
  return name;
}

// Nil, or an object that is none: both read as no value, so the default.
bool IsNilValue(const Variant& value) {
  return value.IsNil() || (value.Type() == plist::VarType::kObject && !value.ObjectValue());
}

}  // namespace

SmartPreferences::SmartPreferences(const std::string& appName, bool /*flag*/) {
  if (!IsFolderName(appName)) throw platform::RuntimeException("");
  mUseAppSupportFolder = true;
  mAppName = appName;
  mPrefsDict = std::make_shared<Dictionary>();
  syncPrefsFile();
}

SmartPreferences::~SmartPreferences() {
  try {
    if (IsDirty()) Sync(false);
  } catch (...) {
    try {
      platform::DebugLog(std::string(kLogCantSave) + PrefsFilePath());
    } catch (...) {
      // Nothing is left to report with.
    }
  }
}

bool SmartPreferences::IsDirty() const {
  return mUseAppSupportFolder && mIsDirty;
}

void SmartPreferences::Sync(bool force) {
  if ((force || IsDirty()) && mUseAppSupportFolder) syncPrefsFile();
}

void SmartPreferences::Value(const std::string& key, const Variant& newValue) {
  if (!mUseAppSupportFolder) return;
  Variant k(key);
  // An equal value is left in place and changes nothing.
  if (mPrefsDict->HasKey(k) && mPrefsDict->Lookup(k) == newValue) return;
  mPrefsDict->SetValue(k, newValue);
  mIsDirty = true;
}

Variant SmartPreferences::Value(const std::string& key, const Variant& defaultValue,
                                bool storeDefault) {
  if (mUseAppSupportFolder) {
    Variant stored = mPrefsDict->Lookup(Variant(key));
    if (!IsNilValue(stored)) return stored;
  }
  if (storeDefault) Value(key, defaultValue);
  return defaultValue;
}

std::shared_ptr<FolderItem> SmartPreferences::AppSupportFolder(bool create) {
  fs::path base = platform::AppDataFolder();
  if (base.empty() || !IsFolder(base)) {
    // A fresh account may have no such folder yet: it is made when there is something
    // to save.
    if (base.empty() || !create || g_mkdir_with_parents(base.c_str(), kFolderMode) != 0 ||
        !IsFolder(base)) {
      platform::DebugLog(kLogNoAppDataFolder);
      return nullptr;
    }
  }
  auto child = std::make_shared<FolderItem>(base / mAppName);
  const fs::path& path = child->NativePath();
  if (!Exists(path)) {
    if (!create) return child;
    g_mkdir(path.c_str(), kFolderMode);
    if (!Exists(path)) {
      platform::DebugLog(std::string(kLogCantCreateFolder) + path.string());
      return nullptr;
    }
  }
  if (!IsFolder(path)) {
    platform::DebugLog(std::string(kLogNotAFolder) + path.string());
    return nullptr;
  }
  return child;
}

std::shared_ptr<Dictionary> SmartPreferences::ValueAsDict(const std::string& key) {
  Variant value = Value(key, Variant(), false);
  if (value.IsNil()) return std::make_shared<Dictionary>();
  return value.ObjectAs<Dictionary>();
}

std::shared_ptr<plist::VariantArray> SmartPreferences::ValueAsArray(const std::string& key) {
  Variant value = Value(key, Variant(), false);
  if (value.IsNil()) return std::make_shared<plist::VariantArray>();
  return value.IsArray() ? value.ArrayValue() : nullptr;
}

void SmartPreferences::Remove(const std::string& key) {
  if (!mUseAppSupportFolder) return;
  Variant k(key);
  if (!mPrefsDict->HasKey(k)) return;
  mPrefsDict->Remove(k);
  mIsDirty = true;
}

bool SmartPreferences::HasKey(const std::string& key) const {
  return mUseAppSupportFolder && mPrefsDict->HasKey(Variant(key));
}

void SmartPreferences::syncPrefsFile() {
  // The folder is made only when there is something to save.
  std::shared_ptr<FolderItem> folder = AppSupportFolder(IsDirty());
  if (!folder || !Exists(folder->NativePath())) return;
  FolderItem file(folder->NativePath() / kPrefsFileName);
  if (IsDirty()) {
    SaveFile(file);
    return;
  }
  // The file's entries replace those under the same keys; the others stay.
  m_fileState = ReadFile(file, *mPrefsDict);
  if (m_fileState == FileState::kUnreadable || m_fileState == FileState::kDamaged) {
    platform::DebugLog(std::string(kLogCantRead) + file.NativePath().string());
  }
}

void SmartPreferences::SaveFile(const FolderItem& file) {
  const std::string path = file.NativePath().string();
  if (m_fileState != FileState::kRead) {
    // A file this object has not read (there was none, it could not be read, or
    // it was damaged) may hold values by now: they are read before the save, and
    // kept under the keys that this run has not set. A failure shows as the
    // save's own.
    Dictionary found;
    m_fileState = ReadFile(file, found);
    for (std::size_t i = 0; i < found.Count(); ++i) {
      if (!mPrefsDict->HasKey(found.Key(i))) mPrefsDict->SetValue(found.Key(i), found.ValueAt(i));
    }
  }
  // Values that could not be read are never saved over.
  if (m_fileState == FileState::kUnreadable) {
    platform::DebugLog(std::string(kLogCantSave) + path);
    return;
  }
  // The writer replaces the file atomically, created readable by the user only.
  if (MoveDamagedFileAside(file) &&
      plist::SaveXML(*mPrefsDict, file, /*propertyList=*/true, /*indent=*/true)) {
    mIsDirty = false;
    m_fileState = FileState::kRead;
  } else {
    platform::DebugLog(std::string(kLogCantSave) + path);
  }
}

SmartPreferences::FileState SmartPreferences::ReadFile(const FolderItem& file, Dictionary& into) {
  const fs::path& path = file.NativePath();
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return FileState::kNone;
  // Only a regular file, and no larger than any the writer makes.
  std::string text;
  if (!platform::ReadRegularFile(path, text, plist::kMaxDocumentBytes)) {
    return FileState::kUnreadable;
  }
  // The reader may have stored part of a document before refusing the rest, so a
  // scratch dictionary takes the first read; `into` is only touched by a text
  // that reads through.
  try {
    Dictionary trial;
    if (!plist::LoadXML(trial, std::string_view(text))) return FileState::kDamaged;
    return plist::LoadXML(into, std::string_view(text)) ? FileState::kRead : FileState::kDamaged;
  } catch (const plist::Error&) {
    // A bad date, base-64 or colour text: the file is damaged like any other.
    return FileState::kDamaged;
  }
}

bool SmartPreferences::MoveDamagedFileAside(const FolderItem& file) {
  if (m_fileState != FileState::kDamaged) return true;
  m_fileState = FileState::kNone;
  // Behind a link it is the file that is damaged: the link stays, and the save
  // writes a new file through it. A file that is gone needs no move.
  std::error_code ec;
  const fs::path damaged = fs::canonical(file.NativePath(), ec);
  if (ec) return true;
  // A FIFO, a device or a folder is no file of ours to move; the writer will not
  // replace it either.
  if (!platform::NotAFileReason(damaged).empty()) return true;
  const fs::path aside = DamagedCopyName(damaged);
  if (std::rename(damaged.c_str(), aside.c_str()) == 0) {
    platform::DebugLog(std::string(kLogMovedDamaged) + aside.string());
  } else if (errno != ENOENT) {
    m_fileState = FileState::kDamaged;
    platform::DebugLog(std::string(kLogCantMoveDamaged) + aside.string());
    return false;
  }
  return true;
}

std::string SmartPreferences::PrefsFilePath() const {
  return (platform::AppDataFolder() / mAppName / kPrefsFileName).string();
}

}  // namespace prefs
