// The program's pictures, compiled in as resources: each is loaded on first
// use (the @2x file on high-resolution screens) and kept for the whole run.
#pragma once

#include <cairomm/surface.h>
#include <gdkmm/pixbuf.h>

// An image; empty when it could not be loaded.
using Picture = Glib::RefPtr<Gdk::Pixbuf>;

// Each picture by its file name, loaded on the first call as LoadCached does:
// empty when loading failed, and tried again on the next call.
Picture Twitter_dgrau16();
Picture Twitter_weiss16();
Picture Facebook_weiss16();
Picture Facebook_dgrau16();
Picture ShareIcon24();
Picture Quorvane256x256();
Picture InfoLine25();
Picture clipboard24();
Picture Spenden25();
Picture HoltwerkLogoV3White128();
Picture HoltwerkLogoV3Black128();
Picture ShareIcon_w24();
Picture Quorvane120();

namespace desktop {

// Loads "<name>.png", or "<name>@2x.png" at a scale factor of 2 or more, into
// `cache` unless it already holds a picture. A failed load leaves `cache`
// empty, so the next call tries again.
Picture LoadCached(const char* name, Picture& cache);

// The scale factor of the primary monitor (1 without a display).
int ScaleFactor();

// Gives every window, those already open too, the icon named `iconName` (the
// application's id) from the icon theme where the program is installed, else
// the application icon compiled in.
void SetWindowIcon(const char* iconName);

// `picture` for GTK's image widgets: a surface that carries the scale factor
// the picture was loaded for, so that an @2x picture shows at its nominal size.
Cairo::RefPtr<Cairo::Surface> ScaledSurface(const Picture& picture);

}  // namespace desktop
