// The Boolean wrapper: two shared objects, made from the Carbon framework.
#pragma once

#include <memory>

#include "prefs/CFType.h"

namespace CoreFoundation {

class CFBoolean : public CFType, public CFPropertyList {
 public:
  // The reference, as CFType keeps it; the type-check answer is ClassID().
  Ptr Reference() const override { return CFType::Reference(); }
  CFTypeID Event_ClassID() const override;
  // The conversion to a Boolean: false.
  virtual explicit operator bool() const;

  // The true and the false object, each made once for the run. Without the Carbon
  // framework the first call raises platform::NilObjectException and every later
  // call gives null.
  static std::shared_ptr<CFBoolean> GetTrue();
  static std::shared_ptr<CFBoolean> GetFalse();
  // The class's type number: 0.
  static CFTypeID ClassID();

 private:
  static std::shared_ptr<CFBoolean> Get(bool value);
};

}  // namespace CoreFoundation
