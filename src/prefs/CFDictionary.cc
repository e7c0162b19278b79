/*
 * Implements the dictionary wrappers as stubs that store nothing. Lookups return null or false,
 * Keys gives an empty array, mutations do nothing, and the class ID is the zero CFTypeID. The
 * parallel-array constructor still checks its arguments. The callback lookups go through
 * CarbonCallbacks, which throws because no Carbon bundle is found.
 */
#include "prefs/CFDictionary.h"

#include "platform/Exceptions.h"
#include "prefs/CFBundle.h"

namespace CoreFoundation {

Ptr CarbonCallbacks(std::string_view symbol) {
  std::shared_ptr<CFBundle> bundle = CFBundle::CarbonFramework();
  // The throw comes before any symbol is read; this lookup is shared by both dictionary classes
  // and by CFArray.
  if (!bundle) throw platform::NilObjectException("");
  return bundle->DataPointer(symbol);
}

CFTypeID CFDictionary::Event_ClassID() const {
  return ClassID();
}

std::shared_ptr<CFType> CFDictionary::Value(const std::shared_ptr<CFType>&) const {
  return nullptr;
}

bool CFDictionary::HasKey(const std::shared_ptr<CFType>&) const {
  return false;
}

CFTypeArray CFDictionary::Keys() const {
  return {};
}

void CFDictionary::Constructor(const CFTypeArray* keys, const CFTypeArray* values) {
  if (!keys) throw platform::NilObjectException("");
  if (!values) throw platform::NilObjectException("");
  // Keys are checked before values, so two null arrays report the keys. Matching lengths,
  // including two empty arrays, return without storing anything.
  if (keys->size() != values->size()) throw platform::OutOfBoundsException("");
}

void CFDictionary::Constructor(const std::shared_ptr<CFDictionary>&) {}

bool CFDictionary::HasValue(const std::shared_ptr<CFType>&) const {
  return false;
}

CFTypeID CFDictionary::ClassID() {
  return CFTypeID{};
}

Ptr CFDictionary::DefaultCallbacks(std::string_view symbol) const {
  return CarbonCallbacks(symbol);
}

void CFMutableDictionary::Constructor(const std::shared_ptr<CFDictionary>&) {}

void CFMutableDictionary::Constructor() {}

void CFMutableDictionary::Clear() {}

void CFMutableDictionary::Remove(const std::shared_ptr<CFType>&) {}

void CFMutableDictionary::Value(const std::shared_ptr<CFType>&, const std::shared_ptr<CFType>&) {}

Ptr CFMutableDictionary::DefaultCallbacks(std::string_view symbol) const {
  return CarbonCallbacks(symbol);
}

}  // namespace CoreFoundation
