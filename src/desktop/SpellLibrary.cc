/*
 * Looks up each gspell function by its symbol name into a SpellLibrary and hands the table out
 * through Spelling(), which passes LoadAll to platform::LoadedOnce so the lookup is done on the
 * first call.
 */
#include "desktop/SpellLibrary.h"

#include <glib.h>

#include "core/OnceOnly.h"
#include "platform/Library.h"
#include "sonames.h"

namespace desktop {
namespace {

void LoadAll(SpellLibrary& spell) {
  // Generic, so one lambda fits every field's pointer type; each symbol comes from the library
  // named by sonames::kSpelling.
  const auto Load = [](auto& fn, const char* symbol) {
    platform::LoadFunction(fn, symbol, sonames::kSpelling);
  };
  Load(spell.checker_new, "gspell_checker_new");
  Load(spell.text_buffer_get_from_gtk_text_buffer, "gspell_text_buffer_get_from_gtk_text_buffer");
  Load(spell.text_buffer_set_spell_checker, "gspell_text_buffer_set_spell_checker");
  Load(spell.text_view_get_from_gtk_text_view, "gspell_text_view_get_from_gtk_text_view");
  Load(spell.text_view_set_enable_language_menu, "gspell_text_view_set_enable_language_menu");
  Load(spell.text_view_get_inline_spell_checking, "gspell_text_view_get_inline_spell_checking");
  Load(spell.text_view_set_inline_spell_checking, "gspell_text_view_set_inline_spell_checking");
}

}  // namespace

const SpellLibrary* Spelling() {
  return platform::LoadedOnce<SpellLibrary, LoadAll>();
}

}  // namespace desktop
