/*
 * Implements the array wrappers as stubs that hold no values. Cloning and indexing return null,
 * mutations do nothing, and the class ID is the zero CFTypeID. GetValuesAsCArray packs each
 * element's reference into a byte block. DefaultCallbacks goes through CarbonCallbacks, which
 * throws because no Carbon bundle is found.
 */
#include "prefs/CFArray.h"

#include <cstring>
#include <string>

#include "platform/Exceptions.h"
#include "prefs/CFDictionary.h"
#include "prefs/PrefsConstants.h"

namespace CoreFoundation {

CFTypeID CFArray::Event_ClassID() const {
  return ClassID();
}

std::shared_ptr<CFArray> CFArray::Clone() const {
  return nullptr;
}

std::shared_ptr<CFType> CFArray::Value(std::int64_t) const {
  return nullptr;
}

void CFArray::Constructor(const CFTypeArray*) {}

CFTypeID CFArray::ClassID() {
  return CFTypeID{};
}

Ptr CFArray::DefaultCallbacks() const {
  return CarbonCallbacks(prefs::kSymbolArrayCallBacks);
}

std::shared_ptr<plist::MemoryBlock> CFArray::GetValuesAsCArray(const CFTypeArray* values) {
  if (!values) throw platform::NilObjectException("");
  if (values->empty()) return nullptr;
  // Each reference takes sizeof(Ptr) bytes at offset i * sizeof(Ptr), so three values on a 64-bit
  // build make a 24-byte block.
  std::string bytes(values->size() * sizeof(Ptr), '\0');
  for (std::size_t i = 0; i < values->size(); ++i) {
    const std::shared_ptr<CFType>& value = (*values)[i];
    if (!value) throw platform::NilObjectException("");
    Ptr reference = value->Reference();
    std::memcpy(bytes.data() + i * sizeof(Ptr), &reference, sizeof(Ptr));
  }
  return std::make_shared<plist::MemoryBlock>(std::move(bytes));
}

void CFMutableArray::Value(std::int64_t, const std::shared_ptr<CFType>&) {}

void CFMutableArray::Constructor(std::int64_t) {}

void CFMutableArray::Append(const std::shared_ptr<CFType>&) {}

}  // namespace CoreFoundation
