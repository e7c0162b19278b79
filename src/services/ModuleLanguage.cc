/*
 * Holds the program's text catalogue and the lookup that every table of texts shares. Catalogue
 * builds the entries once; Lookup scans a table for a qualified name and hands that entry's name
 * and English to the platform's localised-string call, with the requested language; Fill then puts
 * a value into a text's first "^0". Each named accessor is a one-line call through Text with its
 * own entry name, so the literal in the accessor and the one in the table must match character for
 * character.
 */
#include "services/ModuleLanguage.h"

#include <stdexcept>
#include <string_view>

#include "deployment.h"
#include "platform/Localization.h"

namespace ModuleLanguage {

// Returns a reference to a function-local static, so the vector, and the strings whose pointers
// Lookup passes on, live for the rest of the run. The language makes its first initialisation
// happen once even when first calls overlap.
const std::vector<Entry>& Catalogue() {
  // The addresses hold the maker's deployment values, so the table is built on first use.
  static const std::vector<Entry> entries = {
      {"ModuleLanguage.langOpenKeldmoorHomepage", "Open @Holtwerk homepage"},
      {"ModuleLanguage.langAppInfoTextString",
       "With this program e-mail addresses are encoded for HTML pages so that "
       "they can no longer be read with spam scripts."},
      {"ModuleLanguage.langMailTo", std::string("Send mail to ") + deployment::kContactEmail},
      {"ModuleLanguage.langEmailAdresse", "E-mail address"},
      {"ModuleLanguage.langLinkText", "Link text"},
      {"ModuleLanguage.langKonvertierteAdresseMit", "Converted address with \"mailto:\""},
      {"ModuleLanguage.langKonvertierteAdresseOhne", "Converted address without \"mailto:\""},
      {"ModuleLanguage.langBeenden", "Quit"},
      {"ModuleLanguage.langKeineEmailAdresse", "No e-mail address entered"},
      {"ModuleLanguage.langFalscheEmailAdresse", "The e-mail address is not correct"},
      {"ModuleLanguage.langKeinLinkText", "No link text entered"},
      {"ModuleLanguage.langClipboard1", "The text has been copied to the clipboard"},
      {"ModuleLanguage.langClipboard2", "The text is in the clipboard"},
      {"ModuleLanguage.langAbout", "About"},
      {"ModuleLanguage.langText", "HTML Text"},
      {"ModuleLanguage.langProductPage", "Product information"},
      {"ModuleLanguage.langMnuEdit", "&Edit"},
      {"ModuleLanguage.langMnuUndo", "&Undo"},
      {"ModuleLanguage.langMnuCut", "&Cut"},
      {"ModuleLanguage.langMnuCopy", "&Copy"},
      {"ModuleLanguage.langMnuPaste", "&Paste"},
      {"ModuleLanguage.langMnuDelete", "&Delete"},
      {"ModuleLanguage.langMnuSelectAll", "&Select all"},
      {"ModuleLanguage.langWindow", "Window"},
      {"ModuleLanguage.langTitel", "Quorvane"},
      {"ModuleLanguage.langPreview", "HTML Preview"},
      {"ModuleLanguage.langCopy2Clipboard", "Copy text to the clipboard"},
      {"ModuleLanguage.langMailSubject", "Subject"},
      {"ModuleLanguage.langMailBody", "Body"},
      {"ModuleLanguage.langLinkTextHelpTag", "Link text title tag"},
      {"ModuleLanguage.langSpenden", "Donate"},
      {"ModuleLanguage.langDonateURL",
       std::string("https://") + deployment::kDonateHost +
           "/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=" + deployment::kDonateButtonId},
      {"ModuleLanguage.langMnuReportProblem", "Report Problem"},
      {"ModuleLanguage.langMnuRequestFeature", "Feature Request"},
      {"ModuleLanguage.langAppTitle", "Quorvane"},
      {"ModuleLanguage.langRateOnAppStore", "Rate on AppStore"},
      {"ModuleLanguage.langiTunesLink", std::string("http://") + deployment::kStoreHost +
                                            "/us/app/quorvane/id" + deployment::kStoreId +
                                            "?l=de&ls=1&mt=12"},
      {"ModuleLanguage.langShareThis", "Share a link to this app on..."},
      {"ModuleLanguage.langHelp", "Help"},
      {"ModuleLanguage.langAppURLShort", deployment::kShortLink},
      {"ModuleLanguage.langSharing", "Sharing…"},
      {"ModuleLanguage.langShareOnTwitter", "Share «Quorvane» on Twitter"},
      {"ModuleLanguage.langShareOnFacebook", "Share «Quorvane» on Facebook"},
      {"ModuleLanguage.langFollowOnTwitter", "Follow @Holtwerk on Twitter"},
      {"ModuleLanguage.langLikeOnFacebook", "Like @Holtwerk on Facebook"},
      {"ModuleLanguage.langVersion", "Release"},
      {"ModuleLanguage.langPlatform", "Platform"},
      {"ModuleLanguage.langMnuMoreApps", "More apps from AppStore"},
      {"ModuleLanguage.langPrivacyPolicyURL",
       std::string("https://") + deployment::kMakerHost + "/security.html"},
      {"ModuleLanguage.langPrivacyPolicy", "Privacy Policy"},
      {"ModuleLanguage.langHoltwerkEmail", deployment::kContactEmail},
      {"ModuleLanguage.langHoltwerkURL", std::string("http://") + deployment::kMakerHost},
      {"ModuleLanguage.langAppInfoHT", "Click for more information"},
      {"ModuleLanguage.langClickToClose", "Click to close view"},
      {"ModuleLanguage.langParameter", "Parameter"},
      {"ModuleLanguage.langShareText", "Share text"},
      {"ModuleLanguage.langProductPageURL",
       std::string("https://") + deployment::kMakerHost + "/apps/quor_linux.php"},
      {"ModuleLanguage.langHoltwerkURLSecure", std::string("https://") + deployment::kMakerHost},
      {"ModuleLanguage.langApplication", "Application"},
      {"ModuleLanguage.langSnippet1", "First snippet"},
      {"ModuleLanguage.langSnippet2", "Second snippet"},
      {"ModuleLanguage.langCopySnippet1", "Copy the first snippet"},
      {"ModuleLanguage.langCopySnippet2", "Copy the second snippet"},
  };
  return entries;
}

// Gets its result by a straight scan, so a lookup costs up to one comparison per entry, and where
// two entries share a name the earlier one wins. The table and the language are only read, never
// changed.
std::string Lookup(const std::vector<Entry>& table, std::string_view qualifiedName,
                   const std::string& language) {
  for (const Entry& entry : table) {
    // qualifiedName is a const char*, compared here as text through string_view and not as a
    // pointer, so a name built at run time matches as well as a literal.
    if (entry.qualifiedName == qualifiedName) {
      // The entry's own name goes to the platform call rather than the caller's string_view, which
      // need not end in a null byte. The English goes as a C string taken from the static entry.
      return platform::LocalizedString(entry.qualifiedName, entry.english.c_str(), language);
    }
  }
  // Reached only when no entry matches: a misspelt name in an accessor fails here at run time,
  // with the name in the message, since the compiler cannot check these literals.
  throw std::out_of_range("no catalogue entry " + std::string(qualifiedName));
}

// `text` is taken by value, so the replacement works on a copy and the caller's string is never
// altered; Fill("No program is set up to open ^0 links", "mailto") gives "No program is set up to
// open mailto links".
std::string Fill(std::string text, const std::string& value) {
  // Only the first "^0" is replaced and the search is not repeated, so a second placeholder stays
  // as it is and a value that itself holds "^0" is not expanded again; with no placeholder the
  // text comes back unchanged.
  if (const auto at = text.find("^0"); at != std::string::npos) text.replace(at, 2, value);
  return text;
}

namespace {

// Binds Lookup to this file's catalogue; the shell's own table in Module1 calls Lookup directly
// with its table instead.
std::string Text(std::string_view qualifiedName, const std::string& language) {
  return Lookup(Catalogue(), qualifiedName, language);
}

}  // namespace

// Every accessor below has the same shape: the header's empty-language default asks for the user's
// own language, and the entry name must appear in Catalogue.
std::string langOpenKeldmoorHomepage(const std::string& language) {
  return Text("ModuleLanguage.langOpenKeldmoorHomepage", language);
}

std::string langAppInfoTextString(const std::string& language) {
  return Text("ModuleLanguage.langAppInfoTextString", language);
}

// Its English is composed at first use from the contact address in deployment, the same value
// another entry below holds as a bare address.
std::string langMailTo(const std::string& language) {
  return Text("ModuleLanguage.langMailTo", language);
}

std::string langEmailAdresse(const std::string& language) {
  return Text("ModuleLanguage.langEmailAdresse", language);
}

std::string langLinkText(const std::string& language) {
  return Text("ModuleLanguage.langLinkText", language);
}

std::string langKonvertierteAdresseMit(const std::string& language) {
  return Text("ModuleLanguage.langKonvertierteAdresseMit", language);
}

std::string langKonvertierteAdresseOhne(const std::string& language) {
  return Text("ModuleLanguage.langKonvertierteAdresseOhne", language);
}

std::string langBeenden(const std::string& language) {
  return Text("ModuleLanguage.langBeenden", language);
}

std::string langKeineEmailAdresse(const std::string& language) {
  return Text("ModuleLanguage.langKeineEmailAdresse", language);
}

std::string langFalscheEmailAdresse(const std::string& language) {
  return Text("ModuleLanguage.langFalscheEmailAdresse", language);
}

std::string langKeinLinkText(const std::string& language) {
  return Text("ModuleLanguage.langKeinLinkText", language);
}

std::string langClipboard1(const std::string& language) {
  return Text("ModuleLanguage.langClipboard1", language);
}

std::string langClipboard2(const std::string& language) {
  return Text("ModuleLanguage.langClipboard2", language);
}

std::string langAbout(const std::string& language) {
  return Text("ModuleLanguage.langAbout", language);
}

std::string langText(const std::string& language) {
  return Text("ModuleLanguage.langText", language);
}

std::string langProductPage(const std::string& language) {
  return Text("ModuleLanguage.langProductPage", language);
}

// The "&" comes back as part of the text; nothing here removes it, so a caller that shows the
// caption outside a menu shows the sign too.
std::string langMnuEdit(const std::string& language) {
  return Text("ModuleLanguage.langMnuEdit", language);
}

std::string langMnuUndo(const std::string& language) {
  return Text("ModuleLanguage.langMnuUndo", language);
}

std::string langMnuCut(const std::string& language) {
  return Text("ModuleLanguage.langMnuCut", language);
}

std::string langMnuCopy(const std::string& language) {
  return Text("ModuleLanguage.langMnuCopy", language);
}

std::string langMnuPaste(const std::string& language) {
  return Text("ModuleLanguage.langMnuPaste", language);
}

std::string langMnuDelete(const std::string& language) {
  return Text("ModuleLanguage.langMnuDelete", language);
}

std::string langMnuSelectAll(const std::string& language) {
  return Text("ModuleLanguage.langMnuSelectAll", language);
}

std::string langWindow(const std::string& language) {
  return Text("ModuleLanguage.langWindow", language);
}

// ShareOnTwitter percent-encodes this text into the shared link's "text" parameter, so whatever a
// translation returns goes out in that link.
std::string langTitel(const std::string& language) {
  return Text("ModuleLanguage.langTitel", language);
}

std::string langPreview(const std::string& language) {
  return Text("ModuleLanguage.langPreview", language);
}

std::string langCopy2Clipboard(const std::string& language) {
  return Text("ModuleLanguage.langCopy2Clipboard", language);
}

std::string langMailSubject(const std::string& language) {
  return Text("ModuleLanguage.langMailSubject", language);
}

std::string langMailBody(const std::string& language) {
  return Text("ModuleLanguage.langMailBody", language);
}

std::string langLinkTextHelpTag(const std::string& language) {
  return Text("ModuleLanguage.langLinkTextHelpTag", language);
}

std::string langSpenden(const std::string& language) {
  return Text("ModuleLanguage.langSpenden", language);
}

// OpenDonationURL hands this text straight to the browser; its address is composed from the
// deployment host and button id when the catalogue is first built.
std::string langDonateURL(const std::string& language) {
  return Text("ModuleLanguage.langDonateURL", language);
}

std::string langMnuReportProblem(const std::string& language) {
  return Text("ModuleLanguage.langMnuReportProblem", language);
}

std::string langMnuRequestFeature(const std::string& language) {
  return Text("ModuleLanguage.langMnuRequestFeature", language);
}

// Holds the same English as langTitel but is its own entry, so the two can be translated apart.
std::string langAppTitle(const std::string& language) {
  return Text("ModuleLanguage.langAppTitle", language);
}

std::string langRateOnAppStore(const std::string& language) {
  return Text("ModuleLanguage.langRateOnAppStore", language);
}

std::string langiTunesLink(const std::string& language) {
  return Text("ModuleLanguage.langiTunesLink", language);
}

std::string langShareThis(const std::string& language) {
  return Text("ModuleLanguage.langShareThis", language);
}

std::string langHelp(const std::string& language) {
  return Text("ModuleLanguage.langHelp", language);
}

// The short link from deployment: ShareOnFacebook percent-encodes it as the sharer's "u" value,
// while ShareOnTwitter puts it into the link's "url" and referrer placeholders without encoding.
std::string langAppURLShort(const std::string& language) {
  return Text("ModuleLanguage.langAppURLShort", language);
}

std::string langSharing(const std::string& language) {
  return Text("ModuleLanguage.langSharing", language);
}

std::string langShareOnTwitter(const std::string& language) {
  return Text("ModuleLanguage.langShareOnTwitter", language);
}

std::string langShareOnFacebook(const std::string& language) {
  return Text("ModuleLanguage.langShareOnFacebook", language);
}

std::string langFollowOnTwitter(const std::string& language) {
  return Text("ModuleLanguage.langFollowOnTwitter", language);
}

std::string langLikeOnFacebook(const std::string& language) {
  return Text("ModuleLanguage.langLikeOnFacebook", language);
}

// MakeBuildString puts this before ": " and the version numbers, in both of its modes.
std::string langVersion(const std::string& language) {
  return Text("ModuleLanguage.langVersion", language);
}

// MakePlatformString puts this before ": " and the system's name and release.
std::string langPlatform(const std::string& language) {
  return Text("ModuleLanguage.langPlatform", language);
}

std::string langMnuMoreApps(const std::string& language) {
  return Text("ModuleLanguage.langMnuMoreApps", language);
}

std::string langPrivacyPolicyURL(const std::string& language) {
  return Text("ModuleLanguage.langPrivacyPolicyURL", language);
}

std::string langPrivacyPolicy(const std::string& language) {
  return Text("ModuleLanguage.langPrivacyPolicy", language);
}

std::string langHoltwerkEmail(const std::string& language) {
  return Text("ModuleLanguage.langHoltwerkEmail", language);
}

std::string langHoltwerkURL(const std::string& language) {
  return Text("ModuleLanguage.langHoltwerkURL", language);
}

std::string langAppInfoHT(const std::string& language) {
  return Text("ModuleLanguage.langAppInfoHT", language);
}

std::string langClickToClose(const std::string& language) {
  return Text("ModuleLanguage.langClickToClose", language);
}

std::string langParameter(const std::string& language) {
  return Text("ModuleLanguage.langParameter", language);
}

std::string langShareText(const std::string& language) {
  return Text("ModuleLanguage.langShareText", language);
}

std::string langProductPageURL(const std::string& language) {
  return Text("ModuleLanguage.langProductPageURL", language);
}

std::string langHoltwerkURLSecure(const std::string& language) {
  return Text("ModuleLanguage.langHoltwerkURLSecure", language);
}

std::string langApplication(const std::string& language) {
  return Text("ModuleLanguage.langApplication", language);
}

std::string langSnippet1(const std::string& language) {
  return Text("ModuleLanguage.langSnippet1", language);
}

std::string langSnippet2(const std::string& language) {
  return Text("ModuleLanguage.langSnippet2", language);
}

std::string langCopySnippet1(const std::string& language) {
  return Text("ModuleLanguage.langCopySnippet1", language);
}

// A new text needs an entry in Catalogue, an accessor here and its declaration in the header, all
// under one name.
std::string langCopySnippet2(const std::string& language) {
  return Text("ModuleLanguage.langCopySnippet2", language);
}

}  // namespace ModuleLanguage
