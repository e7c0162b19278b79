// Whether the spell checker has marked a word in a text view as misspelt.
#pragma once

#include <gtkmm.h>

#include <string>

// Whether the first `word` from `from` on is marked misspelt: underlined, by a
// tag of the spell checker's own.
inline bool MarkedMisspeltFrom(const Gtk::TextIter& from, const std::string& word) {
  Gtk::TextIter start, end;
  if (!from.forward_search(word, Gtk::TEXT_SEARCH_TEXT_ONLY, start, end)) return false;
  for (const auto& tag : start.get_tags()) {
    if (tag->property_underline() != Pango::UNDERLINE_NONE) return true;
  }
  return false;
}

// The same for the first `word` in `view`.
inline bool MarkedMisspelt(Gtk::TextView& view, const std::string& word) {
  return MarkedMisspeltFrom(view.get_buffer()->begin(), word);
}
