/*
 * Keeps the main window's two extra texts in one table, built on first use. Each text is read by
 * its key through ModuleLanguage::Lookup, with the caller's language passed through unchanged.
 */
#include "mainwindow/logic/Window1Language.h"

namespace mainwindow::Window1Language {

const std::vector<ModuleLanguage::Entry>& Catalogue() {
  // A function-local static, built on the first call and shared after it, so the returned
  // reference stays valid for the whole run.
  static const std::vector<ModuleLanguage::Entry> entries = {
      {"Window1.langSnippetCut",
       "This snippet has ^0 characters; the field shows its beginning. The copy button copies it "
       "whole."},
      {"Window1.langBodyPasteCut",
       "The text put into the body did not fit: the body holds at most 64 KiB, so only the "
       "first ^0 characters of it went in, and the rest was left out."},
  };
  return entries;
}

std::string langSnippetCut(const std::string& language) {
  return ModuleLanguage::Lookup(Catalogue(), "Window1.langSnippetCut", language);
}

std::string langBodyPasteCut(const std::string& language) {
  return ModuleLanguage::Lookup(Catalogue(), "Window1.langBodyPasteCut", language);
}

}  // namespace mainwindow::Window1Language
