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
// file is reported on the debug log, never to the user; a file that cannot be read
// is moved aside as "Preferences.plist.damaged" (".damaged.1" and so on when older
// copies are there) before a new one is saved. Only a regular file is read or moved:
// a FIFO or a device in its place is left there, and no save replaces it.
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
  // that the file lacks stay). Raises plist::ExportError for values the file
  // cannot carry, the object staying dirty.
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
  // Saves when dirty, else loads.
  void syncPrefsFile();
  // Adds the file's entries; false, with the values untouched, when it cannot be read.
  bool LoadFile(const plist::FolderItem& file);
  // Moves a file that could not be read out of the way of the next save.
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
  // The file exists but could not be read; it is kept aside before the next save.
  bool m_fileDamaged = false;
};

}  // namespace prefs
