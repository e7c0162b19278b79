// The text wrapper, and the counted text references it converts from and to.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "prefs/CFType.h"

namespace CoreFoundation {

// A counted text reference; null stands for no text.
struct CFStringData;
using CFStringRef = CFStringData*;

// A new reference holding `text`, with one hold.
CFStringRef StringToCFString(std::string_view text);
// The text of `reference`; empty for a null reference.
std::string StringFromCFString(CFStringRef reference);
// Adds a hold to `reference`; nothing for null.
void LockCFString(CFStringRef reference);
// Releases one hold, freeing the reference with the last; nothing for null.
void UnlockCFString(CFStringRef reference);

class CFString : public CFType, public CFPropertyList {
 public:
  // The reference, as CFType keeps it; the type-check answer is ClassID().
  Ptr Reference() const override { return CFType::Reference(); }
  CFTypeID Event_ClassID() const override;
  // The conversion from a text reference: keeps nothing.
  virtual void Operator_Convert(CFStringRef reference);
  // The conversion to a text reference: null.
  virtual explicit operator CFStringRef() const;
  using CFType::Constructor;
  // Converts from a reference made of `text`, then releases that reference.
  virtual void Constructor(std::string_view text);

  // The class's type number: 0.
  static CFTypeID ClassID();
  // The text of the reference that the conversion gives (empty).
  std::string StringValue() const;
};

}  // namespace CoreFoundation
