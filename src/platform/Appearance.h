// Whether the desktop shows a dark appearance.
#pragma once

#include <optional>

namespace platform {

// True while the GTK settings prefer a dark theme, or the theme's name ends
// in "-dark".
bool IsDarkMode();

// Tests force either answer; nullopt asks the desktop again.
void SetDarkModeForTesting(std::optional<bool> dark);

}  // namespace platform
