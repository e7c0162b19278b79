// A reference to a file or folder by its path, held in a Variant as an object.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "plist/Object.h"

namespace plist {

class FolderItem : public Object {
 public:
  // The item at `path`, which need not exist.
  explicit FolderItem(std::filesystem::path path) : m_path(std::move(path)) {}

  // The item's path as given.
  const std::filesystem::path& NativePath() const { return m_path; }

  // The saved form of the reference: the absolute path's bytes.
  std::string GetSaveInfo() const;
  // The item that a saved form refers to; null for an empty one.
  static std::shared_ptr<FolderItem> FromSaveInfo(std::string_view saveInfo);

 private:
  std::filesystem::path m_path;
};

}  // namespace plist
