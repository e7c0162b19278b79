/*
 * Loads the program's pictures from resources compiled into the binary. Each accessor keeps its
 * own static cache and goes through LoadCached, which registers the resource bundle once, picks
 * the @2x file when the primary monitor's scale factor is 2 or more, and logs a load that fails.
 * ScaledSurface marks a loaded picture with that same scale, and SetWindowIcon uses the
 * compiled-in icon only when the icon theme lacks the named one.
 */
#include "desktop/Pictures.h"

#include <gdk/gdk.h>
#include <gdkmm/display.h>
#include <gdkmm/monitor.h>
#include <giomm/resource.h>
#include <gtkmm/icontheme.h>
#include <gtkmm/window.h>

#include "platform/DebugLog.h"

extern "C" void quorvane_pictures_register_resource(void);

namespace desktop {
namespace {

constexpr const char* kResourcePath = "/org/holtwerk/quorvane/";

// Registration must come before the first create_from_resource; the static flag keeps it to one
// call per run.
void RegisterOnce() {
  static bool registered = false;
  if (!registered) {
    quorvane_pictures_register_resource();
    registered = true;
  }
}

}  // namespace

int ScaleFactor() {
  auto display = Gdk::Display::get_default();
  if (!display) return 1;
  auto monitor = display->get_primary_monitor();
  // Falls back to the first monitor when none is primary, and to 1 when there is none.
  if (!monitor && display->get_n_monitors() > 0) monitor = display->get_monitor(0);
  return monitor ? monitor->get_scale_factor() : 1;
}

Picture LoadCached(const char* name, Picture& cache) {
  if (cache) return cache;
  RegisterOnce();
  const std::string normal = std::string(kResourcePath) + name + ".png";
  const std::string doubled = std::string(kResourcePath) + name + "@2x.png";
  try {
    // A missing resource throws Glib::Error; catching it leaves `cache` empty instead of ending
    // the program.
    cache = Gdk::Pixbuf::create_from_resource(ScaleFactor() >= 2 ? doubled : normal);
  } catch (const Glib::Error& e) {
    platform::DebugLog(std::string("picture ") + name + " not loaded: " + e.what().raw());
  }
  return cache;
}

void SetWindowIcon(const char* iconName) {
  Gtk::Window::set_default_icon_name(iconName);
  // GTK prefers an icon given as a picture over the named one: only the
  // uninstalled program, which the theme does not know, gets one.
  auto theme = Gtk::IconTheme::get_default();
  const bool installed = theme && theme->has_icon(iconName);
  Picture icon = installed ? Picture() : Quorvane256x256();
  if (icon) Gtk::Window::set_default_icon(icon);
  // A window already on screen keeps the icon it was realised with: it is
  // given the new one itself.
  for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
    // Windows not yet realised take the default set above; only top-level windows get an icon, not
    // popups.
    if (!window->get_realized() || window->get_window_type() != Gtk::WINDOW_TOPLEVEL) continue;
    if (icon)
      window->set_icon(icon);
    else
      window->set_icon_name(iconName);
  }
}

Cairo::RefPtr<Cairo::Surface> ScaledSurface(const Picture& picture) {
  if (!picture) return {};
  // The loader picked the @2x file at scale 2 or more; that is the scale the
  // picture carries.
  const int scale = ScaleFactor() >= 2 ? 2 : 1;
  // At scale 3 the @2x file is loaded, so the surface is marked 2 too: a picture 48 pixels wide
  // then draws 24 logical pixels wide.
  cairo_surface_t* surface = gdk_cairo_surface_create_from_pixbuf(picture->gobj(), scale, nullptr);
  // True: the wrapper takes over the reference the creating call returned and releases it with the
  // last RefPtr.
  return Cairo::RefPtr<Cairo::Surface>(new Cairo::Surface(surface, true));
}

}  // namespace desktop

namespace {

Picture Load(const char* name, Picture& pic) {
  return desktop::LoadCached(name, pic);
}

}  // namespace

// Each picture has its own static cache, so it is loaded once per run, on its first call.
Picture Twitter_dgrau16() {
  static Picture pic;
  return Load("Twitter_dgrau16", pic);
}
Picture Twitter_weiss16() {
  static Picture pic;
  return Load("Twitter_weiss16", pic);
}
Picture Facebook_weiss16() {
  static Picture pic;
  return Load("Facebook_weiss16", pic);
}
Picture Facebook_dgrau16() {
  static Picture pic;
  return Load("Facebook_dgrau16", pic);
}
Picture ShareIcon24() {
  static Picture pic;
  return Load("ShareIcon24", pic);
}
Picture Quorvane256x256() {
  static Picture pic;
  return Load("Quorvane256x256", pic);
}
Picture InfoLine25() {
  static Picture pic;
  return Load("InfoLine25", pic);
}
Picture clipboard24() {
  static Picture pic;
  return Load("clipboard24", pic);
}
Picture Spenden25() {
  static Picture pic;
  return Load("Spenden25", pic);
}
Picture HoltwerkLogoV3White128() {
  static Picture pic;
  return Load("HoltwerkLogoV3White128", pic);
}
Picture HoltwerkLogoV3Black128() {
  static Picture pic;
  return Load("HoltwerkLogoV3Black128", pic);
}
Picture ShareIcon_w24() {
  static Picture pic;
  return Load("ShareIcon_w24", pic);
}
Picture Quorvane120() {
  static Picture pic;
  return Load("Quorvane120", pic);
}
