// The program's texts: one catalogue of entries, each a qualified name under
// which the localisation lookup is asked and the English text it falls back to.
// The named functions are lookups of one entry each. Callers pass the empty
// language: the user's own.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ModuleLanguage {

// One text: its name for the lookup, and its English.
struct Entry {
  const char* qualifiedName;  // such as "ModuleLanguage.langAbout"
  std::string english;
};

// Every entry, in declaration order; the table a translation starts from.
const std::vector<Entry>& Catalogue();

// The entry `qualifiedName` of `table`, translated into `language` where a
// translation has it. The other modules' tables of texts look up through it too.
// Throws std::out_of_range for a name the table lacks.
std::string Lookup(const std::vector<Entry>& table, std::string_view qualifiedName,
                   const std::string& language);
// `text` with its first placeholder "^0" replaced by `value`; a translation may
// leave the placeholder out.
std::string Fill(std::string text, const std::string& value);

// The catalogue's texts, one lookup each, named after their entry. Captions
// may mark an access key with "&"; the entries named ...URL..., langiTunesLink
// and langHoltwerkEmail hold addresses.
std::string langOpenKeldmoorHomepage(const std::string& language = "");
std::string langAppInfoTextString(const std::string& language = "");
std::string langMailTo(const std::string& language = "");
std::string langEmailAdresse(const std::string& language = "");
std::string langLinkText(const std::string& language = "");
std::string langKonvertierteAdresseMit(const std::string& language = "");
std::string langKonvertierteAdresseOhne(const std::string& language = "");
std::string langBeenden(const std::string& language = "");
std::string langKeineEmailAdresse(const std::string& language = "");
std::string langFalscheEmailAdresse(const std::string& language = "");
std::string langKeinLinkText(const std::string& language = "");
std::string langClipboard1(const std::string& language = "");
std::string langClipboard2(const std::string& language = "");
std::string langAbout(const std::string& language = "");
std::string langText(const std::string& language = "");
std::string langProductPage(const std::string& language = "");
std::string langMnuEdit(const std::string& language = "");
std::string langMnuUndo(const std::string& language = "");
std::string langMnuCut(const std::string& language = "");
std::string langMnuCopy(const std::string& language = "");
std::string langMnuPaste(const std::string& language = "");
std::string langMnuDelete(const std::string& language = "");
std::string langMnuSelectAll(const std::string& language = "");
std::string langWindow(const std::string& language = "");
std::string langTitel(const std::string& language = "");
std::string langPreview(const std::string& language = "");
std::string langCopy2Clipboard(const std::string& language = "");
std::string langMailSubject(const std::string& language = "");
std::string langMailBody(const std::string& language = "");
std::string langLinkTextHelpTag(const std::string& language = "");
std::string langSpenden(const std::string& language = "");
std::string langDonateURL(const std::string& language = "");
std::string langMnuReportProblem(const std::string& language = "");
std::string langMnuRequestFeature(const std::string& language = "");
std::string langAppTitle(const std::string& language = "");
std::string langRateOnAppStore(const std::string& language = "");
std::string langiTunesLink(const std::string& language = "");
std::string langShareThis(const std::string& language = "");
std::string langHelp(const std::string& language = "");
std::string langAppURLShort(const std::string& language = "");
std::string langSharing(const std::string& language = "");
std::string langShareOnTwitter(const std::string& language = "");
std::string langShareOnFacebook(const std::string& language = "");
std::string langFollowOnTwitter(const std::string& language = "");
std::string langLikeOnFacebook(const std::string& language = "");
std::string langVersion(const std::string& language = "");
std::string langPlatform(const std::string& language = "");
std::string langMnuMoreApps(const std::string& language = "");
std::string langPrivacyPolicyURL(const std::string& language = "");
std::string langPrivacyPolicy(const std::string& language = "");
std::string langHoltwerkEmail(const std::string& language = "");
std::string langHoltwerkURL(const std::string& language = "");
std::string langAppInfoHT(const std::string& language = "");
std::string langClickToClose(const std::string& language = "");
std::string langParameter(const std::string& language = "");
std::string langShareText(const std::string& language = "");
std::string langProductPageURL(const std::string& language = "");
std::string langHoltwerkURLSecure(const std::string& language = "");
std::string langApplication(const std::string& language = "");
// What screen readers call the two output fields and their copy buttons.
std::string langSnippet1(const std::string& language = "");
std::string langSnippet2(const std::string& language = "");
std::string langCopySnippet1(const std::string& language = "");
std::string langCopySnippet2(const std::string& language = "");

}  // namespace ModuleLanguage
