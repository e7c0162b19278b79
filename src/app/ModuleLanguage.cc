/*
 * Each function returns platform::LocalizedString's answer for one text, through Lookup, which
 * hands over a fixed key, the English text and the caller's `language` unchanged. Every key is
 * "ModuleLanguage." followed by the function's own name, so renaming a function leaves its key as
 * it was unless the literal is changed too. Several English texts, the links and the contact
 * address among them, are put together from deployment constants at each call, before the lookup
 * sees them. Module1Links and Module1Texts take their links and labels from here.
 */
#include "app/ModuleLanguage.h"

#include "deployment.h"
#include "platform/Localization.h"

namespace ModuleLanguage {
namespace {

// `english` goes over as a C string; the temporary std::string each caller builds lives until the
// end of its full expression, which covers the whole lookup call.
std::string Lookup(const char* name, const std::string& english, const std::string& language) {
  return platform::LocalizedString(name, english.c_str(), language);
}

}  // namespace

std::string langOpenKeldmoorHomepage(const std::string& language) {
  // The "@" belongs to the English text and is handed over as written.
  return Lookup("ModuleLanguage.langOpenKeldmoorHomepage", std::string("Open @Holtwerk homepage"),
                language);
}

std::string langAppInfoTextString(const std::string& language) {
  // One long English sentence split over two literals, which the compiler joins into one.
  return Lookup("ModuleLanguage.langAppInfoTextString",
                std::string("With this program e-mail addresses are encoded for HTML pages so that "
                            "they can no longer be read with spam scripts."),
                language);
}

std::string langMailTo(const std::string& language) {
  // The contact address is appended before the lookup, so it is part of the English text handed
  // over rather than filled in afterwards from the result.
  return Lookup("ModuleLanguage.langMailTo",
                std::string("Send mail to ") + deployment::kContactEmail, language);
}

std::string langEmailAdresse(const std::string& language) {
  return Lookup("ModuleLanguage.langEmailAdresse", std::string("E-mail address"), language);
}

std::string langLinkText(const std::string& language) {
  return Lookup("ModuleLanguage.langLinkText", std::string("Link text"), language);
}

std::string langKonvertierteAdresseMit(const std::string& language) {
  // The escaped quotes put "mailto:" in quotation marks in the text; the companion below differs
  // only in "without".
  return Lookup("ModuleLanguage.langKonvertierteAdresseMit",
                std::string("Converted address with \"mailto:\""), language);
}

std::string langKonvertierteAdresseOhne(const std::string& language) {
  return Lookup("ModuleLanguage.langKonvertierteAdresseOhne",
                std::string("Converted address without \"mailto:\""), language);
}

std::string langBeenden(const std::string& language) {
  return Lookup("ModuleLanguage.langBeenden", std::string("Quit"), language);
}

std::string langKeineEmailAdresse(const std::string& language) {
  return Lookup("ModuleLanguage.langKeineEmailAdresse", std::string("No e-mail address entered"),
                language);
}

std::string langFalscheEmailAdresse(const std::string& language) {
  return Lookup("ModuleLanguage.langFalscheEmailAdresse",
                std::string("The e-mail address is not correct"), language);
}

std::string langKeinLinkText(const std::string& language) {
  return Lookup("ModuleLanguage.langKeinLinkText", std::string("No link text entered"), language);
}

std::string langClipboard1(const std::string& language) {
  return Lookup("ModuleLanguage.langClipboard1",
                std::string("The text has been copied to the clipboard"), language);
}

std::string langClipboard2(const std::string& language) {
  // A second clipboard message, with its own key and wording beside langClipboard1.
  return Lookup("ModuleLanguage.langClipboard2", std::string("The text is in the clipboard"),
                language);
}

std::string langAbout(const std::string& language) {
  return Lookup("ModuleLanguage.langAbout", std::string("About"), language);
}

std::string langText(const std::string& language) {
  return Lookup("ModuleLanguage.langText", std::string("HTML Text"), language);
}

std::string langProductPage(const std::string& language) {
  return Lookup("ModuleLanguage.langProductPage", std::string("Product information"), language);
}

std::string langMnuEdit(const std::string& language) {
  // This text and the menu texts through langMnuSelectAll keep an "&" before one letter; Lookup
  // passes it on as written.
  return Lookup("ModuleLanguage.langMnuEdit", std::string("&Edit"), language);
}

std::string langMnuUndo(const std::string& language) {
  return Lookup("ModuleLanguage.langMnuUndo", std::string("&Undo"), language);
}

std::string langMnuCut(const std::string& language) {
  return Lookup("ModuleLanguage.langMnuCut", std::string("&Cut"), language);
}

std::string langMnuCopy(const std::string& language) {
  return Lookup("ModuleLanguage.langMnuCopy", std::string("&Copy"), language);
}

std::string langMnuPaste(const std::string& language) {
  return Lookup("ModuleLanguage.langMnuPaste", std::string("&Paste"), language);
}

std::string langMnuDelete(const std::string& language) {
  return Lookup("ModuleLanguage.langMnuDelete", std::string("&Delete"), language);
}

std::string langMnuSelectAll(const std::string& language) {
  return Lookup("ModuleLanguage.langMnuSelectAll", std::string("&Select all"), language);
}

std::string langWindow(const std::string& language) {
  return Lookup("ModuleLanguage.langWindow", std::string("Window"), language);
}

std::string langTitel(const std::string& language) {
  // Same English text as langAppTitle under a separate key, so the lookup can tell the two apart.
  return Lookup("ModuleLanguage.langTitel", std::string("Quorvane"), language);
}

std::string langPreview(const std::string& language) {
  return Lookup("ModuleLanguage.langPreview", std::string("HTML Preview"), language);
}

std::string langCopy2Clipboard(const std::string& language) {
  return Lookup("ModuleLanguage.langCopy2Clipboard", std::string("Copy text to the clipboard"),
                language);
}

std::string langMailSubject(const std::string& language) {
  return Lookup("ModuleLanguage.langMailSubject", std::string("Subject"), language);
}

std::string langMailBody(const std::string& language) {
  return Lookup("ModuleLanguage.langMailBody", std::string("Body"), language);
}

std::string langLinkTextHelpTag(const std::string& language) {
  return Lookup("ModuleLanguage.langLinkTextHelpTag", std::string("Link text title tag"), language);
}

std::string langSpenden(const std::string& language) {
  return Lookup("ModuleLanguage.langSpenden", std::string("Donate"), language);
}

std::string langDonateURL(const std::string& language) {
  // Built at each call from the donation host and button id; OpenDonationURL opens whatever text
  // comes back.
  return Lookup("ModuleLanguage.langDonateURL",
                std::string("https://") + deployment::kDonateHost +
                    "/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=" + deployment::kDonateButtonId,
                language);
}

std::string langMnuReportProblem(const std::string& language) {
  return Lookup("ModuleLanguage.langMnuReportProblem", std::string("Report Problem"), language);
}

std::string langMnuRequestFeature(const std::string& language) {
  return Lookup("ModuleLanguage.langMnuRequestFeature", std::string("Feature Request"), language);
}

std::string langAppTitle(const std::string& language) {
  return Lookup("ModuleLanguage.langAppTitle", std::string("Quorvane"), language);
}

std::string langRateOnAppStore(const std::string& language) {
  return Lookup("ModuleLanguage.langRateOnAppStore", std::string("Rate on AppStore"), language);
}

std::string langiTunesLink(const std::string& language) {
  return Lookup("ModuleLanguage.langiTunesLink",
                std::string("http://") + deployment::kStoreHost + "/us/app/quorvane/id" +
                    deployment::kStoreId + "?l=de&ls=1&mt=12",
                language);
}

std::string langShareThis(const std::string& language) {
  return Lookup("ModuleLanguage.langShareThis", std::string("Share a link to this app on..."),
                language);
}

std::string langHelp(const std::string& language) {
  return Lookup("ModuleLanguage.langHelp", std::string("Help"), language);
}

std::string langAppURLShort(const std::string& language) {
  // Share puts this text in place of every "##URL##" in its templates, so it goes into the share
  // URLs as it stands, with no encoding.
  return Lookup("ModuleLanguage.langAppURLShort", std::string(deployment::kShortLink), language);
}

std::string langSharing(const std::string& language) {
  // Ends in a single ellipsis character, not three dots.
  return Lookup("ModuleLanguage.langSharing", std::string("Sharing…"), language);
}

std::string langShareOnTwitter(const std::string& language) {
  // The name is set in guillemets, as in the Facebook text below.
  return Lookup("ModuleLanguage.langShareOnTwitter", std::string("Share «Quorvane» on Twitter"),
                language);
}

std::string langShareOnFacebook(const std::string& language) {
  return Lookup("ModuleLanguage.langShareOnFacebook", std::string("Share «Quorvane» on Facebook"),
                language);
}

std::string langFollowOnTwitter(const std::string& language) {
  return Lookup("ModuleLanguage.langFollowOnTwitter", std::string("Follow @Holtwerk on Twitter"),
                language);
}

std::string langLikeOnFacebook(const std::string& language) {
  return Lookup("ModuleLanguage.langLikeOnFacebook", std::string("Like @Holtwerk on Facebook"),
                language);
}

std::string langVersion(const std::string& language) {
  // MakeBuildString opens BuildString with this text, then ": " and the version numbers.
  return Lookup("ModuleLanguage.langVersion", std::string("Release"), language);
}

std::string langPlatform(const std::string& language) {
  // MakePlatformString opens PlatformString with this text and ": ".
  return Lookup("ModuleLanguage.langPlatform", std::string("Platform"), language);
}

std::string langMnuMoreApps(const std::string& language) {
  return Lookup("ModuleLanguage.langMnuMoreApps", std::string("More apps from AppStore"), language);
}

std::string langPrivacyPolicyURL(const std::string& language) {
  // The privacy page on the maker's host, over https, with a fixed page name.
  return Lookup("ModuleLanguage.langPrivacyPolicyURL",
                std::string("https://") + deployment::kMakerHost + "/security.html", language);
}

std::string langPrivacyPolicy(const std::string& language) {
  return Lookup("ModuleLanguage.langPrivacyPolicy", std::string("Privacy Policy"), language);
}

std::string langHoltwerkEmail(const std::string& language) {
  // The contact address alone; langMailTo appends the same constant to its text.
  return Lookup("ModuleLanguage.langHoltwerkEmail", std::string(deployment::kContactEmail),
                language);
}

std::string langHoltwerkURL(const std::string& language) {
  // The maker's host over http; langHoltwerkURLSecure further down gives the same host over https.
  return Lookup("ModuleLanguage.langHoltwerkURL", std::string("http://") + deployment::kMakerHost,
                language);
}

std::string langAppInfoHT(const std::string& language) {
  return Lookup("ModuleLanguage.langAppInfoHT", std::string("Click for more information"),
                language);
}

std::string langClickToClose(const std::string& language) {
  return Lookup("ModuleLanguage.langClickToClose", std::string("Click to close view"), language);
}

std::string langParameter(const std::string& language) {
  return Lookup("ModuleLanguage.langParameter", std::string("Parameter"), language);
}

std::string langShareText(const std::string& language) {
  return Lookup("ModuleLanguage.langShareText", std::string("Share text"), language);
}

std::string langProductPageURL(const std::string& language) {
  // The product page: the maker's host followed by a fixed path.
  return Lookup("ModuleLanguage.langProductPageURL",
                std::string("https://") + deployment::kMakerHost + "/apps/quor_linux.php",
                language);
}

std::string langHoltwerkURLSecure(const std::string& language) {
  return Lookup("ModuleLanguage.langHoltwerkURLSecure",
                std::string("https://") + deployment::kMakerHost, language);
}

std::string langApplication(const std::string& language) {
  return Lookup("ModuleLanguage.langApplication", std::string("Application"), language);
}

}  // namespace ModuleLanguage
