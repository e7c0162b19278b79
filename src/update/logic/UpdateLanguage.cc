/*
 * Keeps the update check's texts as a table of qualified names and English values, and gives one
 * accessor per entry that looks its own name up through ModuleLanguage::Lookup in the requested
 * language. The table is the single source the accessors read; the accessors hold no text of their
 * own.
 */
#include "update/logic/UpdateLanguage.h"

#include "services/ModuleLanguage.h"

namespace UpdateLanguage {

const std::vector<ModuleLanguage::Entry>& Catalogue() {
  // Built on the first call only and kept until exit; C++ runs this initialisation once even when
  // threads race, so the returned reference is always to the same table.
  static const std::vector<ModuleLanguage::Entry> entries = {
      {"UpdateLanguage.langVinfoNewVersionsInfo", "Information about the new release:"},
      {"UpdateLanguage.langVinfoCurrent", "Your version:"},
      {"UpdateLanguage.langVinfoDownload", "Download new release"},
      {"UpdateLanguage.langVinfoDownloadRefused", "The download address is not a web address"},
      {"UpdateLanguage.langVinfoNewVersion", "Current release:"},
      {"UpdateLanguage.langVinfoProductInfoHelpTag", "Show release notes"},
      {"UpdateLanguage.langVinfoProductInfo", "Information about the app"},
      {"UpdateLanguage.langCheckForUpdate", "Check for update"},
      {"UpdateLanguage.langCloseButton", "Close"},
      {"UpdateLanguage.langVersionsCheck1", " Not enough paretemers for function CheckVersion()"},
      {"UpdateLanguage.langError", "Error:"},
      {"UpdateLanguage.langVersionsCheck0", "You have the current release"},
      {"UpdateLanguage.langVersionsCheck2",
       " CheckVersion(): incorrect ULR or server not available"},
      {"UpdateLanguage.langVersionsCheck3",
       " CheckUpdate(): incorrect XML format in kp.plist or file not available"},
      {"UpdateLanguage.langVersionsCheck4",
       " CheckUpdate(): syntax error in quor.plist. File cannot read or versions information not "
       "available"},
      {"UpdateLanguage.langVersionsCheck5", "Your app needs to be updated"},
      {"UpdateLanguage.langReleased", "Released on:"},
      {"UpdateLanguage.langUpaterLANG", "en"},
  };
  // Callers may keep this reference: the table is never rebuilt or changed.
  return entries;
}

namespace {

// Every accessor passes its own qualified name here. Nothing ties that string to the table at
// compile time, so renaming a key means changing both the entry and the accessor's literal.
std::string Text(std::string_view qualifiedName, const std::string& language) {
  return ModuleLanguage::Lookup(Catalogue(), qualifiedName, language);
}

}  // namespace

// Each accessor below forwards its language unchanged; the header's default is the empty text.
std::string langVinfoNewVersionsInfo(const std::string& language) {
  return Text("UpdateLanguage.langVinfoNewVersionsInfo", language);
}

std::string langVinfoCurrent(const std::string& language) {
  return Text("UpdateLanguage.langVinfoCurrent", language);
}

std::string langVinfoDownload(const std::string& language) {
  return Text("UpdateLanguage.langVinfoDownload", language);
}

// Its English value is a full sentence without a leading blank, unlike the texts for codes 1 to 4.
std::string langVinfoDownloadRefused(const std::string& language) {
  return Text("UpdateLanguage.langVinfoDownloadRefused", language);
}

std::string langVinfoNewVersion(const std::string& language) {
  return Text("UpdateLanguage.langVinfoNewVersion", language);
}

std::string langVinfoProductInfoHelpTag(const std::string& language) {
  return Text("UpdateLanguage.langVinfoProductInfoHelpTag", language);
}

std::string langVinfoProductInfo(const std::string& language) {
  return Text("UpdateLanguage.langVinfoProductInfo", language);
}

std::string langCheckForUpdate(const std::string& language) {
  return Text("UpdateLanguage.langCheckForUpdate", language);
}

std::string langCloseButton(const std::string& language) {
  return Text("UpdateLanguage.langCloseButton", language);
}

// The result-code texts are not in code order in the table; each accessor finds its entry by name,
// not by position.
std::string langVersionsCheck1(const std::string& language) {
  return Text("UpdateLanguage.langVersionsCheck1", language);
}

std::string langError(const std::string& language) {
  return Text("UpdateLanguage.langError", language);
}

// The texts for codes 0 and 5 start without a blank, while those for 1 to 4 start with one.
std::string langVersionsCheck0(const std::string& language) {
  return Text("UpdateLanguage.langVersionsCheck0", language);
}

std::string langVersionsCheck2(const std::string& language) {
  return Text("UpdateLanguage.langVersionsCheck2", language);
}

std::string langVersionsCheck3(const std::string& language) {
  return Text("UpdateLanguage.langVersionsCheck3", language);
}

// The English value is split over two literals, which the compiler joins into one text.
std::string langVersionsCheck4(const std::string& language) {
  return Text("UpdateLanguage.langVersionsCheck4", language);
}

std::string langVersionsCheck5(const std::string& language) {
  return Text("UpdateLanguage.langVersionsCheck5", language);
}

std::string langReleased(const std::string& language) {
  return Text("UpdateLanguage.langReleased", language);
}

// Unlike the other entries, this one holds a language code rather than display text; the English
// table gives "en".
std::string langUpaterLANG(const std::string& language) {
  return Text("UpdateLanguage.langUpaterLANG", language);
}

}  // namespace UpdateLanguage
