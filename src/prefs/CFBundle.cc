/*
 * Looks up Core Foundation bundles by identifier, but every lookup yields null. The Carbon
 * framework bundle is requested through a once-only holder, so CarbonFramework returns null for
 * the whole run.
 */
#include "prefs/CFBundle.h"

#include "core/OnceOnly.h"
#include "prefs/PrefsConstants.h"

namespace CoreFoundation {
namespace {

constinit core::OnceOnly<std::shared_ptr<CFBundle>> gCarbonFramework;

}  // namespace

std::shared_ptr<CFBundle> CFBundle::NewCFBundleFromID(std::string_view) {
  return nullptr;
}

std::shared_ptr<CFBundle> CFBundle::CarbonFramework() {
  return gCarbonFramework.Get([] { return NewCFBundleFromID(prefs::kCarbonBundleID); });
}

Ptr CFBundle::DataPointer(std::string_view) const {
  return nullptr;
}

}  // namespace CoreFoundation
