/*
 * Builds wrappers from plain values. Each factory makes a new wrapper and fills it through that
 * wrapper's own conversion, except booleans, which return one of two shared objects.
 */
#include "prefs/CoreFoundation.h"

namespace CoreFoundation::Factory {

std::shared_ptr<CoreFoundation::CFString> CFString(std::string_view text) {
  auto object = std::make_shared<CoreFoundation::CFString>();
  CFStringRef reference = StringToCFString(text);
  object->Operator_Convert(reference);
  // The reference is unlocked only after Operator_Convert has used it.
  UnlockCFString(reference);
  return object;
}

std::shared_ptr<CoreFoundation::CFNumber> CFNumber(double value) {
  auto object = std::make_shared<CoreFoundation::CFNumber>();
  object->Constructor(plist::Variant(value));
  return object;
}

std::shared_ptr<CoreFoundation::CFNumber> CFNumber(std::int64_t value) {
  auto object = std::make_shared<CoreFoundation::CFNumber>();
  object->Constructor(plist::Variant(value));
  return object;
}

std::shared_ptr<CoreFoundation::CFNumber> CFNumber(std::uint64_t value) {
  auto object = std::make_shared<CoreFoundation::CFNumber>();
  object->Constructor(plist::Variant(value));
  return object;
}

std::shared_ptr<CoreFoundation::CFBoolean> CFBoolean(bool value) {
  // No object is made here: every call with the same value returns the same shared instance.
  return value ? CoreFoundation::CFBoolean::GetTrue() : CoreFoundation::CFBoolean::GetFalse();
}

}  // namespace CoreFoundation::Factory
