// The dictionary wrappers. They store nothing: every dictionary is empty.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "prefs/CFType.h"

namespace CoreFoundation {

class CFDictionary : public CFType, public CFPropertyList {
 public:
  // The reference, as CFType keeps it; the type-check answer is ClassID().
  Ptr Reference() const override { return CFType::Reference(); }
  CFTypeID Event_ClassID() const override;
  // The value under `key`: null.
  virtual std::shared_ptr<CFType> Value(const std::shared_ptr<CFType>& key) const;
  // False.
  virtual bool HasKey(const std::shared_ptr<CFType>& key) const;
  // A new empty array.
  virtual CFTypeArray Keys() const;
  using CFType::Constructor;
  // From parallel arrays: raises platform::NilObjectException for a null array and
  // platform::OutOfBoundsException for arrays of different lengths; stores nothing.
  virtual void Constructor(const CFTypeArray* keys, const CFTypeArray* values);
  // A copy of `source`: does nothing.
  virtual void Constructor(const std::shared_ptr<CFDictionary>& source);
  // False.
  virtual bool HasValue(const std::shared_ptr<CFType>& value) const;

  // The class's type number: 0.
  static CFTypeID ClassID();
  // The number of entries: 0.
  std::int64_t Count() const { return 0; }

 private:
  Ptr DefaultCallbacks(std::string_view symbol) const;
};

class CFMutableDictionary : public CFDictionary {
 public:
  using CFDictionary::Constructor;
  // A copy of `source`: does nothing.
  void Constructor(const std::shared_ptr<CFDictionary>& source) override;
  // An empty dictionary: does nothing.
  virtual void Constructor();
  // Clear and Remove do nothing.
  virtual void Clear();
  virtual void Remove(const std::shared_ptr<CFType>& key);
  using CFDictionary::Value;
  // Stores nothing.
  virtual void Value(const std::shared_ptr<CFType>& key, const std::shared_ptr<CFType>& value);

 private:
  Ptr DefaultCallbacks(std::string_view symbol) const;
};

// The callbacks symbol `symbol` of the Carbon framework; raises
// platform::NilObjectException, as there is no such framework here.
Ptr CarbonCallbacks(std::string_view symbol);

}  // namespace CoreFoundation
