// Whether the desktop shows a dark appearance, and word when that changes.
#pragma once

#include <sigc++/signal.h>

#include <optional>

namespace desktop {

// True while the theme GTK draws is dark, so that the windows' own colours
// always match it. GTK_THEME, when set, decides alone, as it does for GTK: a
// dark variant in its name ("Adwaita:dark", "-dark") or a dark background.
// Otherwise GTK is asked for the dark variant (its prefer-dark setting, which
// GNOME's colour-scheme preference sets), the theme's name names a dark
// variant, or the theme paints windows on a dark background.
bool IsDarkMode();

// Raised on the UI thread when anything IsDarkMode looks at has changed. The
// first call starts watching the desktop and applies GNOME's colour-scheme
// preference.
sigc::signal<void()>& signal_appearance_changed();

// Tests force either answer; nullopt asks the desktop again.
void SetDarkModeForTesting(std::optional<bool> dark);

}  // namespace desktop
