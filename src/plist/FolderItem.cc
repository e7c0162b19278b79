/*
 * Turns a path into saved text and back. It stores the absolute, lexically normalised path, or the
 * path as given when it cannot be made absolute.
 */
#include "plist/FolderItem.h"

namespace plist {

std::string FolderItem::GetSaveInfo() const {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(m_path, ec);
  return ec ? m_path.string() : absolute.lexically_normal().string();
}

std::shared_ptr<FolderItem> FolderItem::FromSaveInfo(std::string_view saveInfo) {
  if (saveInfo.empty()) return nullptr;
  return std::make_shared<FolderItem>(std::filesystem::path(saveInfo));
}

}  // namespace plist
