/*
 * Supplies the update window's captions and check messages, one function per text. Each hands
 * platform::LocalizedString a key made of the namespace and its own name, an English text and the
 * caller's language. The window passes an empty language everywhere. The error reasons begin with
 * a space because the window appends them straight after the langError caption.
 */
#include "update/UpdateLanguage.h"

#include "platform/Localization.h"

namespace UpdateLanguage {

std::string langVinfoNewVersionsInfo(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langVinfoNewVersionsInfo",
                                   "Information about the new release:", language);
}

std::string langVinfoCurrent(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langVinfoCurrent", "Your version:", language);
}

std::string langVinfoDownload(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langVinfoDownload", "Download new release",
                                   language);
}

std::string langVinfoNewVersion(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langVinfoNewVersion",
                                   "Current release:", language);
}

// The tooltip of the product link.
std::string langVinfoProductInfoHelpTag(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langVinfoProductInfoHelpTag",
                                   "Show release notes", language);
}

std::string langVinfoProductInfo(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langVinfoProductInfo",
                                   "Information about the app", language);
}

std::string langCheckForUpdate(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langCheckForUpdate", "Check for update",
                                   language);
}

std::string langCloseButton(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langCloseButton", "Close", language);
}

// The reason shown after langError when a check starts without a feed address or without a current
// version (code kMissingArgument).
std::string langVersionsCheck1(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langVersionsCheck1",
                                   " Not enough paretemers for function CheckVersion()", language);
}

std::string langError(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langError", "Error:", language);
}

// Shown when the feed names no release newer than the running one (kNoNewVersion).
std::string langVersionsCheck0(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langVersionsCheck0",
                                   "You have the current release", language);
}

// The reason for kSocketError, which the checker reports when the connection fails.
std::string langVersionsCheck2(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langVersionsCheck2",
                                   " CheckVersion(): incorrect ULR or server not available",
                                   language);
}

// The reason for kNotFound.
std::string langVersionsCheck3(const std::string& language) {
  return platform::LocalizedString(
      "UpdateLanguage.langVersionsCheck3",
      " CheckUpdate(): incorrect XML format in kp.plist or file not available", language);
}

// The reason for every other failing code, unknown ones included.
std::string langVersionsCheck4(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langVersionsCheck4",
                                   " CheckUpdate(): syntax error in quor.plist. File cannot read "
                                   "or versions information not available",
                                   language);
}

// Shown in red beside the newer release when the feed names one (kNewVersion).
std::string langVersionsCheck5(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langVersionsCheck5",
                                   "Your app needs to be updated", language);
}

std::string langReleased(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langReleased", "Released on:", language);
}

// This is not a caption. The window compares this text with kGermanCode, ignoring ASCII case, to
// choose the German or the English release notes. A catalogue's entry here therefore decides which
// notes its readers see.
std::string langUpaterLANG(const std::string& language) {
  return platform::LocalizedString("UpdateLanguage.langUpaterLANG", "en", language);
}

}  // namespace UpdateLanguage
