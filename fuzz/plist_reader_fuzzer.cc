// Feeds arbitrary bytes to the XML dictionary reader. Whatever it accepts must
// also write in both dialects (an ExportError escapes and fails the run) and
// read back to the same tree, and the tree read back must write the same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plist/Dictionary.h"
#include "plist/Errors.h"
#include "plist/FolderItem.h"
#include "plist/MemoryBlock.h"
#include "plist/XMLDictionary.h"

namespace {

using plist::Dictionary;
using plist::Variant;

bool SameEntries(const Dictionary& before, const Dictionary& after, bool propertyList);

// A value the dialect has no element for, which the writer writes as null (the
// dictionary format) or false (a property list): Nil, an object of no kind it
// knows (a Nil object among them), and in a property list a colour or a file.
bool Unwritten(const Variant& value, bool propertyList) {
  if (value.IsNil()) return true;
  if (value.Type() == plist::VarType::kColor) return propertyList;
  if (value.Type() != plist::VarType::kObject || value.IsArray()) return false;
  if (value.ObjectAs<Dictionary>() || value.ObjectAs<plist::MemoryBlock>()) return false;
  return propertyList || !value.ObjectAs<plist::FolderItem>();
}

// Whether `after`, read back from what was written of `before`, holds the same:
// containers and byte blocks by their contents, not by identity.
bool Same(const Variant& before, const Variant& after, bool propertyList) {
  if (Unwritten(before, propertyList))
    return propertyList ? after == Variant(false) : after.IsNil();
  if (before.IsArray()) {
    if (!after.IsArray()) return false;
    const plist::VariantArray& a = *before.ArrayValue();
    const plist::VariantArray& b = *after.ArrayValue();
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (!Same(a[i], b[i], propertyList)) return false;
    }
    return true;
  }
  if (const auto dict = before.ObjectAs<Dictionary>()) {
    const auto other = after.ObjectAs<Dictionary>();
    return other && SameEntries(*dict, *other, propertyList);
  }
  if (const auto block = before.ObjectAs<plist::MemoryBlock>()) {
    const auto other = after.ObjectAs<plist::MemoryBlock>();
    return other && other->Bytes() == block->Bytes();
  }
  if (const auto file = before.ObjectAs<plist::FolderItem>()) {
    const auto other = after.ObjectAs<plist::FolderItem>();
    return other && other->GetSaveInfo() == file->GetSaveInfo();
  }
  return before == after;
}

// The same keys in the same order, with the same values.
bool SameEntries(const Dictionary& before, const Dictionary& after, bool propertyList) {
  if (before.Count() != after.Count()) return false;
  for (std::size_t i = 0; i < before.Count(); ++i) {
    if (!(before.Key(i) == after.Key(i)) ||
        !Same(before.ValueAt(i), after.ValueAt(i), propertyList)) {
      return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  Dictionary read;
  try {
    if (!plist::LoadXML(read, text)) return 0;
  } catch (const plist::FormatError&) {
    return 0;  // a bad date, base 64 or colour: reported, as it should be
  }

  // The reader refuses what XML cannot carry, so whatever it accepted can be
  // written, laid out or not (chosen by the input, so both are covered).
  const bool indent = size % 2 == 0;
  for (const bool propertyList : {false, true}) {
    const std::string written = plist::ExportXMLString(read, propertyList, indent);
    Dictionary again;
    if (!plist::LoadXML(again, written) || !SameEntries(read, again, propertyList)) std::abort();
    if (plist::ExportXMLString(again, propertyList, indent) != written) std::abort();
  }
  return 0;
}
