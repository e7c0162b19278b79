// The property lists' colour is the program's one colour type.
#pragma once

#include "platform/Color.h"

namespace plist {

using Color = platform::Color;

}  // namespace plist
