// The gspell functions of the body field's spell checking, looked up when the
// field first checks its spelling, after the window has drawn. Linking gspell
// would load it, with enchant and ICU, at every start.
#pragma once

#include <gspell/gspell.h>

namespace desktop {

// Each function under its name without the library's prefix.
struct SpellLibrary {
  decltype(&gspell_checker_new) checker_new;
  decltype(&gspell_text_buffer_get_from_gtk_text_buffer) text_buffer_get_from_gtk_text_buffer;
  decltype(&gspell_text_buffer_set_spell_checker) text_buffer_set_spell_checker;
  decltype(&gspell_text_view_get_from_gtk_text_view) text_view_get_from_gtk_text_view;
  decltype(&gspell_text_view_set_enable_language_menu) text_view_set_enable_language_menu;
  decltype(&gspell_text_view_get_inline_spell_checking) text_view_get_inline_spell_checking;
  decltype(&gspell_text_view_set_inline_spell_checking) text_view_set_inline_spell_checking;
};

// The functions, loaded on the first call; nullptr for the whole run when
// gspell or one of them cannot be found.
const SpellLibrary* Spelling();

}  // namespace desktop
