#include "desktop/Appearance.h"

#include <gio/gio.h>
#include <gtkmm/settings.h>
#include <gtkmm/stylecontext.h>
#include <gtkmm/window.h>

namespace desktop {
namespace {

constexpr const char* kInterfaceSchema = "org.gnome.desktop.interface";
constexpr const char* kColorSchemeKey = "color-scheme";
// Below this relative luminance a window background reads as dark.
constexpr double kDarkLuminance = 0.5;

std::optional<bool>& Forced() {
  static std::optional<bool> forced;
  return forced;
}

// The background answer costs a style lookup: kept until the theme changes.
std::optional<bool>& CachedBackground() {
  static std::optional<bool> dark;
  return dark;
}

bool EndsWith(const Glib::ustring& text, const char* suffix) {
  const Glib::ustring end(suffix);
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// "Adwaita:dark" (GTK_THEME's name and variant) or a theme named "...-dark".
bool NamesDarkVariant(const Glib::ustring& name) {
  const Glib::ustring lower = name.lowercase();
  return EndsWith(lower, ":dark") || EndsWith(lower, "-dark");
}

bool BackgroundIsDark() {
  if (!CachedBackground()) {
    auto context = Gtk::StyleContext::create();
    Gtk::WidgetPath path;
    path.path_append_type(Gtk::Window::get_type());
    context->set_path(path);
    context->add_class("background");
    if (auto screen = Gdk::Screen::get_default()) context->set_screen(screen);
    Gdk::RGBA back;
    if (!context->lookup_color("theme_bg_color", back)) {
      back = context->get_background_color(Gtk::STATE_FLAG_NORMAL);
    }
    const double luminance =
        0.2126 * back.get_red() + 0.7152 * back.get_green() + 0.0722 * back.get_blue();
    CachedBackground() = back.get_alpha() > 0 && luminance < kDarkLuminance;
  }
  return *CachedBackground();
}

sigc::signal<void()>& Changed() {
  static sigc::signal<void()> changed;
  return changed;
}

void EmitChanged() {
  CachedBackground().reset();
  Changed().emit();
}

// GNOME keeps the user's choice in its own setting; GTK 3 learns of it only
// through the prefer-dark setting, which is set while the choice is dark.
void ApplyColorScheme(GSettings* gnome) {
  static bool setByUs = false;
  auto settings = Gtk::Settings::get_default();
  if (!settings) return;
  gchar* scheme = g_settings_get_string(gnome, kColorSchemeKey);
  const bool dark = g_strcmp0(scheme, "prefer-dark") == 0;
  g_free(scheme);
  if (dark) {
    if (!settings->property_gtk_application_prefer_dark_theme().get_value()) {
      setByUs = true;
      settings->property_gtk_application_prefer_dark_theme() = true;
    }
  } else if (setByUs) {
    setByUs = false;
    settings->property_gtk_application_prefer_dark_theme() = false;
  }
}

void ColorScheme_Changed(GSettings* gnome, gchar*, gpointer) {
  ApplyColorScheme(gnome);
}

// GNOME's interface settings, when this desktop has them with the key.
GSettings* GnomeInterfaceSettings() {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (!source) return nullptr;
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, kInterfaceSchema, TRUE);
  if (!schema) return nullptr;
  const bool hasKey = g_settings_schema_has_key(schema, kColorSchemeKey);
  g_settings_schema_unref(schema);
  return hasKey ? g_settings_new(kInterfaceSchema) : nullptr;
}

void StartWatching() {
  static bool started = false;
  if (started) return;
  auto settings = Gtk::Settings::get_default();
  if (!settings) return;  // no display yet: the next call tries again
  started = true;
  settings->property_gtk_application_prefer_dark_theme().signal_changed().connect(&EmitChanged);
  settings->property_gtk_theme_name().signal_changed().connect(&EmitChanged);
  // Kept for the whole run: it delivers the preference's changes.
  static GSettings* gnome = GnomeInterfaceSettings();
  if (gnome) {
    g_signal_connect(gnome, "changed::color-scheme", G_CALLBACK(ColorScheme_Changed), nullptr);
    ApplyColorScheme(gnome);
  }
}

}  // namespace

void SetDarkModeForTesting(std::optional<bool> dark) {
  Forced() = dark;
}

bool IsDarkMode() {
  if (Forced()) return *Forced();
  StartWatching();
  auto settings = Gtk::Settings::get_default();
  if (!settings) return false;
  // GTK_THEME is the theme and variant GTK really draws, whatever the
  // settings ask for: a name that says nothing of dark leaves it to the
  // theme's own background.
  if (const char* forcedTheme = g_getenv("GTK_THEME"); forcedTheme && *forcedTheme) {
    return NamesDarkVariant(forcedTheme) || BackgroundIsDark();
  }
  // GNOME's colour scheme reaches GTK through the prefer-dark setting.
  if (settings->property_gtk_application_prefer_dark_theme().get_value()) return true;
  if (NamesDarkVariant(settings->property_gtk_theme_name().get_value())) return true;
  return BackgroundIsDark();
}

sigc::signal<void()>& signal_appearance_changed() {
  StartWatching();
  return Changed();
}

}  // namespace desktop
