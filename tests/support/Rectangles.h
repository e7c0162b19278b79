// Screen rectangles in the window tests: whether one lies within another or
// overlaps it, and how to print one in a failure message.
#pragma once

#include <gdkmm/rectangle.h>

#include <string>

inline bool Within(const Gdk::Rectangle& inner, const Gdk::Rectangle& outer) {
  return inner.get_x() >= outer.get_x() && inner.get_y() >= outer.get_y() &&
         inner.get_x() + inner.get_width() <= outer.get_x() + outer.get_width() &&
         inner.get_y() + inner.get_height() <= outer.get_y() + outer.get_height();
}

// Whether the two share any pixel.
inline bool Overlap(const Gdk::Rectangle& a, const Gdk::Rectangle& b) {
  return Gdk::Rectangle(a).intersects(b);
}

// As X geometry: WIDTHxHEIGHT+X+Y.
inline std::string Text(const Gdk::Rectangle& r) {
  return std::to_string(r.get_width()) + "x" + std::to_string(r.get_height()) + "+" +
         std::to_string(r.get_x()) + "+" + std::to_string(r.get_y());
}
