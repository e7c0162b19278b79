#include "plist/XmlName.h"

#include "core/Utf8.h"

namespace plist {
namespace {

bool IsNameStartChar(char32_t c) {
  return c == ':' || (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') ||
         (c >= 0xC0 && c <= 0xD6) || (c >= 0xD8 && c <= 0xF6) || (c >= 0xF8 && c <= 0x2FF) ||
         (c >= 0x370 && c <= 0x37D) || (c >= 0x37F && c <= 0x1FFF) ||
         (c >= 0x200C && c <= 0x200D) || (c >= 0x2070 && c <= 0x218F) ||
         (c >= 0x2C00 && c <= 0x2FEF) || (c >= 0x3001 && c <= 0xD7FF) ||
         (c >= 0xF900 && c <= 0xFDCF) || (c >= 0xFDF0 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0xEFFFF);
}

bool IsNameChar(char32_t c) {
  return IsNameStartChar(c) || c == '-' || c == '.' || (c >= '0' && c <= '9') || c == 0xB7 ||
         (c >= 0x300 && c <= 0x36F) || (c >= 0x203F && c <= 0x2040);
}

}  // namespace

bool IsXmlName(std::string_view name) {
  if (name.empty()) return false;
  std::size_t pos = 0;
  // A malformed byte decodes to U+FFFD, which is a NameStartChar: the text was
  // checked to be UTF-8 before any name is.
  if (!IsNameStartChar(core::NextCodePoint(name, pos))) return false;
  while (pos < name.size()) {
    if (!IsNameChar(core::NextCodePoint(name, pos))) return false;
  }
  return true;
}

}  // namespace plist
