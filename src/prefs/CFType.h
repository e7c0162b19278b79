// The base of the Core Foundation wrappers. Core Foundation is absent here: every
// wrapper keeps a null reference, and each operation gives a fixed result.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plist/Object.h"
#include "prefs/CFTypeID.h"

namespace CoreFoundation {

// An opaque Core Foundation reference.
using Ptr = void*;

// The wrappers of objects that can stand in a property list.
class CFPropertyList {
 public:
  virtual ~CFPropertyList() = default;
  // The Core Foundation reference.
  virtual Ptr Reference() const = 0;
};

// An object, so that settings values can hold wrappers.
class CFType : public plist::Object {
 public:
  // A wrapper without a reference.
  CFType() = default;
  // Hands the reference to Release.
  ~CFType() override;
  CFType(const CFType&) = delete;
  CFType& operator=(const CFType&) = delete;

  // True only when this wrapper's reference is null and `other` is null.
  virtual bool Equals(const CFType* other) const;
  // The type number of the object: 0.
  virtual CFTypeID TypeID() const;
  // The reference count of the object: 0.
  virtual std::int64_t RefCount() const;
  // 0.
  virtual std::uint32_t Hash() const;
  // Does nothing.
  virtual void Show() const;
  // Hands the reference to the shared Retain.
  virtual void Retain();
  // Hands the reference to the shared Release.
  virtual void Release();
  // 1 when `other` is null; otherwise 0 for the same reference and 1 for another.
  virtual std::int64_t Operator_Compare(const CFType* other) const;
  // Takes `reference` (owned: the caller's hold passes to the wrapper), then checks
  // its type; raises platform::TypeMismatchException when the types differ.
  virtual void Constructor(Ptr reference, bool hasOwnership);
  // The reference.
  virtual Ptr Reference() const;
  // True when the reference is null.
  virtual bool IsNULL() const;
  // The conversion to a pointer: the reference.
  virtual explicit operator Ptr() const;

  // The answer to the class-identifier question of the type check; a class that has
  // no answer of its own gives 0.
  virtual CFTypeID Event_ClassID() const;

  // Empty.
  std::string Description() const { return {}; }

  // Null.
  static std::shared_ptr<CFType> NewObject(Ptr reference, bool hasOwnership, std::int64_t options);
  // Do nothing.
  static void Retain(Ptr reference);
  static void Release(Ptr reference);
  // 0.
  static std::int64_t RefCount(Ptr reference);
  // The type number.
  static std::uint32_t TypeValue(CFTypeID id);
  // Empty.
  static std::string TypeDescription(CFTypeID id);

 private:
  void VerifyType() const;
  void AdoptNoVerify(Ptr reference, bool hasOwnership);

  Ptr mRef = nullptr;
};

// An array of wrappers, as the collection wrappers take them.
using CFTypeArray = std::vector<std::shared_ptr<CFType>>;

}  // namespace CoreFoundation
