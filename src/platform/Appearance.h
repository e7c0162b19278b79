// Whether the desktop shows a dark appearance, and word when that changes.
#pragma once

#include <sigc++/signal.h>

#include <optional>

namespace platform {

// True while the effective theme is dark: GTK is asked for the dark variant
// (its prefer-dark setting, which GNOME's colour-scheme preference sets), the
// theme's name names a dark variant ("Adwaita:dark" in GTK_THEME, "-dark"), or
// the theme paints windows on a dark background.
bool IsDarkMode();

// Raised on the UI thread when anything IsDarkMode looks at has changed. The
// first call starts watching the desktop and applies GNOME's colour-scheme
// preference.
sigc::signal<void()>& signal_appearance_changed();

// Tests force either answer; nullopt asks the desktop again.
void SetDarkModeForTesting(std::optional<bool> dark);

}  // namespace platform
