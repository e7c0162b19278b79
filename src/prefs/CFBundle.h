// Bundles of Core Foundation, looked up by identifier. None exists here.
#pragma once

#include <memory>
#include <string_view>

#include "prefs/CFType.h"

namespace CoreFoundation {

class CFBundle {
 public:
  // The bundle of `identifier`: null for every identifier.
  static std::shared_ptr<CFBundle> NewCFBundleFromID(std::string_view identifier);
  // The Carbon framework's bundle, made once for the run: always null.
  static std::shared_ptr<CFBundle> CarbonFramework();

  // The address of the bundle's data symbol `name`, or null.
  Ptr DataPointer(std::string_view name) const;

 private:
  CFBundle() = default;
};

}  // namespace CoreFoundation
