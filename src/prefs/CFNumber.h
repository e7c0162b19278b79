// The number wrapper.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "plist/Variant.h"
#include "prefs/CFType.h"

namespace CoreFoundation {

class CFNumber : public CFType, public CFPropertyList {
 public:
  // The reference, as CFType keeps it; the type-check answer is ClassID().
  Ptr Reference() const override { return CFType::Reference(); }
  CFTypeID Event_ClassID() const override;
  using CFType::Constructor;
  // Does nothing; the value is not looked at.
  virtual void Constructor(const plist::Variant& value);

  // The special numbers, each made once for the run from the Carbon framework.
  // Without it, the first call raises platform::NilObjectException and every later
  // call gives null.
  static std::shared_ptr<CFNumber> NaN();
  static std::shared_ptr<CFNumber> PositiveInfinity();
  static std::shared_ptr<CFNumber> NegativeInfinity();
  // The class's type number: 0.
  static CFTypeID ClassID();

  // The value in its forms, each fixed: 0, 0.0, 0, False, 0 and Nil.
  std::int64_t IntegerValue() const { return 0; }
  double DoubleValue() const { return 0.0; }
  std::int64_t Int64Value() const { return 0; }
  bool IsFloat() const { return false; }
  std::int64_t Type() const { return 0; }
  plist::Variant Value() const { return {}; }

 private:
  static std::shared_ptr<CFNumber> SpecialValue(std::string_view name);
};

}  // namespace CoreFoundation
