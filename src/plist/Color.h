// The property lists' colour is the program's one colour type.
#pragma once

#include "core/Color.h"

namespace plist {

using Color = core::Color;

}  // namespace plist
