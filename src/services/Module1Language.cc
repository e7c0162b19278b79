/*
 * Backs the shell's status-line messages with its own small table of texts. Each accessor resolves
 * its entry through ModuleLanguage::Lookup, so a translation under the same qualified name takes
 * the place of the English.
 */
#include "services/Module1Language.h"

namespace Module1 {

const std::vector<ModuleLanguage::Entry>& Catalogue() {
  // Built once, on the first call, and kept for the rest of the run, so the names and texts Lookup
  // passes on stay valid. The names here must match the literals the accessors below pass, or
  // Lookup throws.
  static const std::vector<ModuleLanguage::Entry> entries = {
      {"Module1.langSettingsNotSaved", "Settings not saved"},
      {"Module1.langNoProgramForLinks", "No program is set up to open ^0 links"},
      {"Module1.langLinkNotOpened", "The link could not be opened"},
      {"Module1.langBodyShownCut",
       "The stored body is too long for its field: the field and the snippets hold its first ^0 "
       "characters, and the settings file keeps the whole body until you edit it"},
  };
  return entries;
}

std::string langSettingsNotSaved(const std::string& language) {
  return ModuleLanguage::Lookup(Catalogue(), "Module1.langSettingsNotSaved", language);
}

std::string langNoProgramForLinks(const std::string& language) {
  return ModuleLanguage::Lookup(Catalogue(), "Module1.langNoProgramForLinks", language);
}

std::string langLinkNotOpened(const std::string& language) {
  return ModuleLanguage::Lookup(Catalogue(), "Module1.langLinkNotOpened", language);
}

std::string langBodyShownCut(const std::string& language) {
  return ModuleLanguage::Lookup(Catalogue(), "Module1.langBodyShownCut", language);
}

}  // namespace Module1
