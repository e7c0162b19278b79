// The array wrappers. They store nothing: every array is empty.
#pragma once

#include <cstdint>
#include <memory>

#include "plist/MemoryBlock.h"
#include "prefs/CFType.h"

namespace CoreFoundation {

class CFArray : public CFType, public CFPropertyList {
 public:
  // The reference, as CFType keeps it; the type-check answer is ClassID().
  Ptr Reference() const override { return CFType::Reference(); }
  CFTypeID Event_ClassID() const override;
  // A copy: null.
  virtual std::shared_ptr<CFArray> Clone() const;
  // The value at `index`: null for every index.
  virtual std::shared_ptr<CFType> Value(std::int64_t index) const;
  using CFType::Constructor;
  // From `values`: does nothing.
  virtual void Constructor(const CFTypeArray* values);

  // The class's type number: 0.
  static CFTypeID ClassID();
  // The number of values: 0.
  std::int64_t Count() const { return 0; }

 protected:
  // The Carbon framework's array callbacks; raises platform::NilObjectException.
  virtual Ptr DefaultCallbacks() const;

  // The references of `values` as native pointers, one after the other; null for an
  // empty array. Raises platform::NilObjectException for a null array or element.
  static std::shared_ptr<plist::MemoryBlock> GetValuesAsCArray(const CFTypeArray* values);
};

class CFMutableArray : public CFArray {
 public:
  using CFArray::Value;
  // Stores nothing.
  virtual void Value(std::int64_t index, const std::shared_ptr<CFType>& value);
  using CFArray::Constructor;
  // An array with room for `capacity` values: does nothing.
  virtual void Constructor(std::int64_t capacity);
  // Does nothing.
  virtual void Append(const std::shared_ptr<CFType>& value);
};

}  // namespace CoreFoundation
