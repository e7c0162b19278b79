// How a text view wraps each paragraph it shows: the mode in force, as the
// view lays the paragraph out, and the lines it takes on screen.
#pragma once

#include <gtkmm.h>

#include <optional>

// The wrap mode in force at `where`: the view's own unless a tag there sets another.
inline Gtk::WrapMode WrapModeAt(Gtk::TextView& view, const Gtk::TextIter& where) {
  GtkTextAttributes* values = gtk_text_view_get_default_attributes(view.gobj());
  gtk_text_iter_get_attributes(where.gobj(), values);
  const auto mode = static_cast<Gtk::WrapMode>(values->wrap_mode);
  gtk_text_attributes_unref(values);
  return mode;
}

// The wrap mode in force at every character of paragraph `line`, or none
// where they differ.
inline std::optional<Gtk::WrapMode> ParagraphWrapMode(Gtk::TextView& view, int line) {
  Gtk::TextIter at = view.get_buffer()->get_iter_at_line(line);
  const Gtk::WrapMode first = WrapModeAt(view, at);
  for (; !at.ends_line(); at.forward_char()) {
    if (WrapModeAt(view, at) != first) return std::nullopt;
  }
  return first;
}

// The lines paragraph `line` takes on screen.
inline int DisplayLines(Gtk::TextView& view, int line) {
  Gtk::TextIter at = view.get_buffer()->get_iter_at_line(line);
  int lines = 1;
  while (view.forward_display_line(at) && at.get_line() == line) ++lines;
  return lines;
}
