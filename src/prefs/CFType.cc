/*
 * Implements the base wrapper around an opaque reference. Construction adopts the reference,
 * retaining it when the caller keeps its own hold, and then checks its type; destruction releases
 * it. The static Retain, Release and RefCount helpers do nothing here. TypeID and Event_ClassID
 * both give the zero ID, so the type check passes for any reference.
 */
#include "prefs/CFType.h"

#include "platform/Exceptions.h"

namespace CoreFoundation {

CFType::~CFType() {
  Release(mRef);
}

bool CFType::Equals(const CFType* other) const {
  // Equal only when this wrapper holds null and `other` is a null pointer, so two existing
  // wrappers never compare equal.
  return mRef == nullptr && other == nullptr;
}

CFTypeID CFType::TypeID() const {
  return CFTypeID{};
}

std::int64_t CFType::RefCount() const {
  return RefCount(mRef);
}

std::uint32_t CFType::Hash() const {
  return 0;
}

void CFType::Show() const {}

void CFType::Retain() {
  Retain(mRef);
}

void CFType::Release() {
  Release(mRef);
}

std::int64_t CFType::Operator_Compare(const CFType* other) const {
  // A null `other` counts as greater. Otherwise the result only tells the same reference (0) from
  // a different one (1), without ordering them.
  if (!other) return 1;
  return Reference() == other->Reference() ? 0 : 1;
}

void CFType::Constructor(Ptr reference, bool hasOwnership) {
  AdoptNoVerify(reference, hasOwnership);
  // Adopting first matters: VerifyType reads mRef, and a null reference skips the check.
  VerifyType();
}

Ptr CFType::Reference() const {
  return mRef;
}

bool CFType::IsNULL() const {
  return mRef == nullptr;
}

CFType::operator Ptr() const {
  return Reference();
}

CFTypeID CFType::Event_ClassID() const {
  return CFTypeID{};
}

void CFType::AdoptNoVerify(Ptr reference, bool hasOwnership) {
  // A reference the caller keeps its hold on gets a hold of the wrapper's own.
  if (!hasOwnership && reference) Retain(reference);
  mRef = reference;
}

void CFType::VerifyType() const {
  // A null reference has no type to compare.
  if (IsNULL()) return;
  CFTypeID expected = Event_ClassID();
  CFTypeID actual = TypeID();
  if (TypeValue(expected) != TypeValue(actual)) throw platform::TypeMismatchException("");
}

std::shared_ptr<CFType> CFType::NewObject(Ptr, bool, std::int64_t) {
  return nullptr;
}

void CFType::Retain(Ptr) {}

void CFType::Release(Ptr) {}

std::int64_t CFType::RefCount(Ptr) {
  return 0;
}

std::uint32_t CFType::TypeValue(CFTypeID id) {
  return id.Value;
}

std::string CFType::TypeDescription(CFTypeID) {
  return {};
}

}  // namespace CoreFoundation
