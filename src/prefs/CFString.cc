/*
 * Defines the counted text references and the string wrapper built on them. StringToCFString gives
 * a reference one hold, LockCFString adds one, and UnlockCFString frees the reference when the
 * count reaches zero, so every hold taken needs a matching unlock. The wrapper keeps no text, so
 * StringValue yields an empty string.
 */
#include "prefs/CFString.h"

namespace CoreFoundation {

struct CFStringData {
  std::string text;
  int holds = 1;
};

CFStringRef StringToCFString(std::string_view text) {
  return new CFStringData{std::string(text)};
}

std::string StringFromCFString(CFStringRef reference) {
  return reference ? reference->text : std::string();
}

void LockCFString(CFStringRef reference) {
  if (reference) ++reference->holds;
}

void UnlockCFString(CFStringRef reference) {
  if (reference && --reference->holds == 0) delete reference;
}

CFTypeID CFString::Event_ClassID() const {
  return ClassID();
}

void CFString::Operator_Convert(CFStringRef) {
  // Nothing is kept: there is no Core Foundation string to hand the text to.
}

CFString::operator CFStringRef() const {
  return nullptr;
}

void CFString::Constructor(std::string_view text) {
  CFStringRef reference = StringToCFString(text);
  Operator_Convert(reference);
  UnlockCFString(reference);
}

CFTypeID CFString::ClassID() {
  return CFTypeID{};
}

std::string CFString::StringValue() const {
  CFStringRef reference = static_cast<CFStringRef>(*this);
  std::string text = StringFromCFString(reference);
  UnlockCFString(reference);
  return text;
}

}  // namespace CoreFoundation
