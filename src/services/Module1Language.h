// The shell's own texts, the failures it reports in the status line: a small
// table like the catalogue's, looked up the same way.
#pragma once

#include <string>
#include <vector>

#include "services/ModuleLanguage.h"

namespace Module1 {

// Every entry, in declaration order.
const std::vector<ModuleLanguage::Entry>& Catalogue();

// The start of the message of a save that failed; the reason follows.
std::string langSettingsNotSaved(const std::string& language = "");
// Holds "^0" for the kind of link (its scheme).
std::string langNoProgramForLinks(const std::string& language = "");
// The message of a link the desktop could not open.
std::string langLinkNotOpened(const std::string& language = "");
// Holds "^0" for the number of characters the body's field shows of a stored
// body too long for it.
std::string langBodyShownCut(const std::string& language = "");

}  // namespace Module1
