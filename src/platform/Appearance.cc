/*
 * Decides whether the appearance is dark. A value forced by tests wins. Otherwise GTK's default
 * settings answer: dark when the prefer-dark setting is on or the theme name ends in "-dark".
 */
#include "platform/Appearance.h"

#include <gtkmm/settings.h>

namespace platform {
namespace {

std::optional<bool>& Forced() {
  static std::optional<bool> forced;
  return forced;
}

}  // namespace

void SetDarkModeForTesting(std::optional<bool> dark) {
  Forced() = dark;
}

bool IsDarkMode() {
  if (Forced()) return *Forced();
  auto settings = Gtk::Settings::get_default();
  if (!settings) return false;
  if (settings->property_gtk_application_prefer_dark_theme().get_value()) return true;
  Glib::ustring theme = settings->property_gtk_theme_name().get_value().lowercase();
  // The name is compared after lowercasing, so "Adwaita-Dark" counts as dark.
  const Glib::ustring suffix = "-dark";
  return theme.size() >= suffix.size() &&
         theme.compare(theme.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace platform
