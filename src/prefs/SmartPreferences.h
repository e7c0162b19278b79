// A settings object: named values kept in step with "Preferences.plist" in the
// application's folder of the per-user application-data folder.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plist/Date.h"
#include "plist/Dictionary.h"
#include "plist/FolderItem.h"
#include "plist/Variant.h"
#include "prefs/CFType.h"

namespace prefs {

// Loads the file when made, marks itself dirty only when a value really changes,
// and saves on Sync and when destroyed while dirty. Trouble with the folder or the
// file is reported on the debug log, never to the user.
//
// A save never replaces a file whose values could not be read. A file that was
// read whole but does not parse is damaged: it is moved aside as "Preferences.plist.damaged"
// (".damaged.1" and so on when older copies are there) before a new one is saved.
// A file that cannot be read (no permission, an I/O error, larger than
// plist::kMaxDocumentBytes, a FIFO, a device or a folder in its place) is left
// as it is, and saves are refused ("Can't save prefs at: ", the object staying
// dirty) until it can be read. A file that appears after the object was made, or
// that becomes readable, is read before the save: its values are kept under the
// keys that this run has not set.
class SmartPreferences {
 public:
  // Works in the folder `appName` of the application-data folder and loads its file.
  // `flag` has no effect. Raises platform::RuntimeException, without a message, for a
  // name that is empty or could lead out of that folder ("/", ".", "..", NUL).
  SmartPreferences(const std::string& appName, bool flag);
  // Saves when dirty; never raises: a failure is logged.
  virtual ~SmartPreferences();
  SmartPreferences(const SmartPreferences&) = delete;
  SmartPreferences& operator=(const SmartPreferences&) = delete;

  // True when values changed since the last load or save.
  bool IsDirty() const;

  // Saves when dirty; with `force`, a clean object reads the file again (entries
  // that the file lacks stay). A save refused or failed leaves the object dirty.
  // Raises plist::ExportError for values the file cannot carry (a document
  // larger than plist::kMaxDocumentBytes too), the object staying dirty.
  virtual void Sync(bool force);
  // Stores `newValue` under `key` and marks the object dirty, unless it equals the
  // value stored there.
  virtual void Value(const std::string& key, const plist::Variant& newValue);
  // The value under `key`, or `defaultValue` when there is none or it is Nil; with
  // `storeDefault` the default is then stored as by the form above.
  virtual plist::Variant Value(const std::string& key, const plist::Variant& defaultValue,
                               bool storeDefault);
  // The application's folder, made (mode 0700, with the application-data folder if
  // missing) when `create`; null when there is none. Not made, it may not exist.
  virtual std::shared_ptr<plist::FolderItem> AppSupportFolder(bool create);
  // The dictionary stored under `key` itself; a new one, not stored, when there is
  // no value; null for a value of another kind.
  virtual std::shared_ptr<plist::Dictionary> ValueAsDict(const std::string& key);
  // The array stored under `key` itself; a new one, not stored, when there is no
  // value; null for a value that is no array.
  virtual std::shared_ptr<plist::VariantArray> ValueAsArray(const std::string& key);
  // Removes `key` and marks the object dirty, if the key is there.
  virtual void Remove(const std::string& key);
  // True when a value is stored under `key`.
  virtual bool HasKey(const std::string& key) const;

 protected:
  // An inert object, with no folder and no values; nothing makes one.
  SmartPreferences() = default;

  // Conversion of a value into Core Foundation wrappers; nothing in the program
  // calls it. Every failure raises platform::UnsupportedFormatException.
  std::shared_ptr<CoreFoundation::CFType> toCFType(const plist::Variant& value);
  // Typed arrays as arrays of variants; a null array gives an empty one.
  std::shared_ptr<plist::VariantArray> arrayFromDictionary(
      const std::vector<std::shared_ptr<plist::Dictionary>>* values);
  static std::shared_ptr<plist::VariantArray> arrayFromBoolean(const std::vector<bool>* values);
  static std::shared_ptr<plist::VariantArray> arrayFromString(
      const std::vector<std::string>* values);
  static std::shared_ptr<plist::VariantArray> arrayFromSingle(const std::vector<float>* values);
  static std::shared_ptr<plist::VariantArray> arrayFromInteger(
      const std::vector<std::int64_t>* values);
  static std::shared_ptr<plist::VariantArray> arrayFromDouble(const std::vector<double>* values);
  static std::shared_ptr<plist::VariantArray> arrayFromDate(const std::vector<plist::Date>* values);
  static std::shared_ptr<plist::VariantArray> arrayFromObject(
      const std::vector<std::shared_ptr<plist::Object>>* values);
  static std::shared_ptr<plist::VariantArray> arrayFromLong(
      const std::vector<std::int64_t>* values);

 private:
  // What this object knows of its file.
  enum class FileState {
    kNone,        // there was none when last looked at, or it has not been looked at
    kRead,        // its values are in the dictionary, read or saved by this object
    kUnreadable,  // it is there but could not be read whole
    kDamaged,     // it was read whole and does not parse
  };

  // Saves when dirty, else loads.
  void syncPrefsFile();
  // Saves the values, after reading a file that this object has not read.
  void SaveFile(const plist::FolderItem& file);
  // Adds the entries of `file` to `into`, which is only touched when the whole
  // file reads; kNone when there is no file.
  static FileState ReadFile(const plist::FolderItem& file, plist::Dictionary& into);
  // Moves a damaged file out of the way of the next save.
  bool MoveDamagedFileAside(const plist::FolderItem& file);
  // Where the file is, for log lines.
  std::string PrefsFilePath() const;
  // toCFType at a nesting depth, so that a tree holding itself fails rather than
  // overflowing the stack.
  std::shared_ptr<CoreFoundation::CFType> ConvertAt(const plist::Variant& value, int depth);
  std::shared_ptr<CoreFoundation::CFType> ConvertValue(const plist::Variant& value, int depth);
  std::shared_ptr<CoreFoundation::CFType> ConvertArray(const plist::Variant& value, int depth);

  bool mUseAppSupportFolder = false;
  bool mIsDirty = false;
  std::shared_ptr<plist::Dictionary> mPrefsDict;
  std::string mAppName;
  FileState m_fileState = FileState::kNone;
};

}  // namespace prefs
