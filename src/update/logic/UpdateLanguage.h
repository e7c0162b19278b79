// The update check's texts: a table like the program's catalogue, looked up
// the same way. The texts for codes 1 to 4 begin with a blank: they follow
// langError directly.
#pragma once

#include <string>
#include <vector>

#include "services/ModuleLanguage.h"

namespace UpdateLanguage {

// Every entry, in declaration order.
const std::vector<ModuleLanguage::Entry>& Catalogue();

// The texts, one lookup each, named after their entry. langVersionsCheck0 to
// langVersionsCheck5 are the messages of the result codes; langUpaterLANG is
// the language code of the release notes to show ("de" for the German ones).
std::string langVinfoNewVersionsInfo(const std::string& language = "");
std::string langVinfoCurrent(const std::string& language = "");
std::string langVinfoDownload(const std::string& language = "");
std::string langVinfoDownloadRefused(const std::string& language = "");
std::string langVinfoNewVersion(const std::string& language = "");
std::string langVinfoProductInfoHelpTag(const std::string& language = "");
std::string langVinfoProductInfo(const std::string& language = "");
std::string langCheckForUpdate(const std::string& language = "");
std::string langCloseButton(const std::string& language = "");
std::string langVersionsCheck1(const std::string& language = "");
std::string langError(const std::string& language = "");
std::string langVersionsCheck0(const std::string& language = "");
std::string langVersionsCheck2(const std::string& language = "");
std::string langVersionsCheck3(const std::string& language = "");
std::string langVersionsCheck4(const std::string& language = "");
std::string langVersionsCheck5(const std::string& language = "");
std::string langReleased(const std::string& language = "");
std::string langUpaterLANG(const std::string& language = "");

}  // namespace UpdateLanguage
