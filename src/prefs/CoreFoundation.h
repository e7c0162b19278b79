// The factories of the Core Foundation wrappers. Each is named like the class it
// makes; they live in a namespace of their own so that the names stay apart.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "prefs/CFArray.h"
#include "prefs/CFBoolean.h"
#include "prefs/CFDictionary.h"
#include "prefs/CFNumber.h"
#include "prefs/CFString.h"

namespace CoreFoundation::Factory {

// A text wrapper made from `text` (its reference stays null).
std::shared_ptr<CoreFoundation::CFString> CFString(std::string_view text);
// A number wrapper made from `value` (its reference stays null).
std::shared_ptr<CoreFoundation::CFNumber> CFNumber(double value);
std::shared_ptr<CoreFoundation::CFNumber> CFNumber(std::int64_t value);
std::shared_ptr<CoreFoundation::CFNumber> CFNumber(std::uint64_t value);
// The shared true or false object (CFBoolean::GetTrue or GetFalse).
std::shared_ptr<CoreFoundation::CFBoolean> CFBoolean(bool value);

}  // namespace CoreFoundation::Factory
