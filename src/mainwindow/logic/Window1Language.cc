#include "mainwindow/logic/Window1Language.h"

namespace mainwindow::Window1Language {

const std::vector<ModuleLanguage::Entry>& Catalogue() {
  static const std::vector<ModuleLanguage::Entry> entries = {
      {"Window1.langSnippetCut",
       "This snippet has ^0 characters; the field shows its beginning. The copy button copies it "
       "whole."},
  };
  return entries;
}

std::string langSnippetCut(const std::string& language) {
  return ModuleLanguage::Lookup(Catalogue(), "Window1.langSnippetCut", language);
}

}  // namespace mainwindow::Window1Language
