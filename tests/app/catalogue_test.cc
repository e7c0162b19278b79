/*
 * Checks the ModuleLanguage lookups: called with an empty string, each returns its English
 * default; the non-ASCII texts are exact; the addresses have the expected schemes and paths; and
 * with a message catalogue built at run time, each lookup returns its own translation. The kTexts
 * table drives both the default check and the translated one, so a text added to it is checked
 * both ways.
 */
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <fstream>

#include "app/ModuleLanguage.h"
#include "platform/Localization.h"
#include "support/TempDir.h"
#include "update/UpdateLanguage.h"

namespace {

using Lookup = std::string (*)(const std::string&);

// name is the suffix of the message context and of the expected translation; english is both the
// expected default and the msgid written to the catalogue.
struct Text {
  const char* name;
  Lookup lookup;
  const char* english;
};

// Every text of the catalogue but the eight addresses, which depend on the build.
const Text kTexts[] = {
    {"langOpenKeldmoorHomepage", ModuleLanguage::langOpenKeldmoorHomepage,
     "Open @Holtwerk homepage"},
    {"langAppInfoTextString", ModuleLanguage::langAppInfoTextString,
     "With this program e-mail addresses are encoded for HTML pages so that they can no longer be "
     "read with spam scripts."},
    {"langEmailAdresse", ModuleLanguage::langEmailAdresse, "E-mail address"},
    {"langLinkText", ModuleLanguage::langLinkText, "Link text"},
    {"langKonvertierteAdresseMit", ModuleLanguage::langKonvertierteAdresseMit,
     "Converted address with \"mailto:\""},
    {"langKonvertierteAdresseOhne", ModuleLanguage::langKonvertierteAdresseOhne,
     "Converted address without \"mailto:\""},
    {"langBeenden", ModuleLanguage::langBeenden, "Quit"},
    {"langKeineEmailAdresse", ModuleLanguage::langKeineEmailAdresse, "No e-mail address entered"},
    {"langFalscheEmailAdresse", ModuleLanguage::langFalscheEmailAdresse,
     "The e-mail address is not correct"},
    {"langKeinLinkText", ModuleLanguage::langKeinLinkText, "No link text entered"},
    {"langClipboard1", ModuleLanguage::langClipboard1, "The text has been copied to the clipboard"},
    {"langClipboard2", ModuleLanguage::langClipboard2, "The text is in the clipboard"},
    {"langAbout", ModuleLanguage::langAbout, "About"},
    {"langText", ModuleLanguage::langText, "HTML Text"},
    {"langProductPage", ModuleLanguage::langProductPage, "Product information"},
    {"langMnuEdit", ModuleLanguage::langMnuEdit, "&Edit"},
    {"langMnuUndo", ModuleLanguage::langMnuUndo, "&Undo"},
    {"langMnuCut", ModuleLanguage::langMnuCut, "&Cut"},
    {"langMnuCopy", ModuleLanguage::langMnuCopy, "&Copy"},
    {"langMnuPaste", ModuleLanguage::langMnuPaste, "&Paste"},
    {"langMnuDelete", ModuleLanguage::langMnuDelete, "&Delete"},
    {"langMnuSelectAll", ModuleLanguage::langMnuSelectAll, "&Select all"},
    {"langWindow", ModuleLanguage::langWindow, "Window"},
    {"langTitel", ModuleLanguage::langTitel, "Quorvane"},
    {"langPreview", ModuleLanguage::langPreview, "HTML Preview"},
    {"langCopy2Clipboard", ModuleLanguage::langCopy2Clipboard, "Copy text to the clipboard"},
    {"langMailSubject", ModuleLanguage::langMailSubject, "Subject"},
    {"langMailBody", ModuleLanguage::langMailBody, "Body"},
    {"langLinkTextHelpTag", ModuleLanguage::langLinkTextHelpTag, "Link text title tag"},
    {"langSpenden", ModuleLanguage::langSpenden, "Donate"},
    {"langMnuReportProblem", ModuleLanguage::langMnuReportProblem, "Report Problem"},
    {"langMnuRequestFeature", ModuleLanguage::langMnuRequestFeature, "Feature Request"},
    {"langAppTitle", ModuleLanguage::langAppTitle, "Quorvane"},
    {"langRateOnAppStore", ModuleLanguage::langRateOnAppStore, "Rate on AppStore"},
    {"langShareThis", ModuleLanguage::langShareThis, "Share a link to this app on..."},
    {"langHelp", ModuleLanguage::langHelp, "Help"},
    {"langSharing", ModuleLanguage::langSharing, "Sharing…"},
    {"langShareOnTwitter", ModuleLanguage::langShareOnTwitter, "Share «Quorvane» on Twitter"},
    {"langShareOnFacebook", ModuleLanguage::langShareOnFacebook, "Share «Quorvane» on Facebook"},
    {"langFollowOnTwitter", ModuleLanguage::langFollowOnTwitter, "Follow @Holtwerk on Twitter"},
    {"langLikeOnFacebook", ModuleLanguage::langLikeOnFacebook, "Like @Holtwerk on Facebook"},
    {"langVersion", ModuleLanguage::langVersion, "Release"},
    {"langPlatform", ModuleLanguage::langPlatform, "Platform"},
    {"langMnuMoreApps", ModuleLanguage::langMnuMoreApps, "More apps from AppStore"},
    {"langPrivacyPolicy", ModuleLanguage::langPrivacyPolicy, "Privacy Policy"},
    {"langAppInfoHT", ModuleLanguage::langAppInfoHT, "Click for more information"},
    {"langClickToClose", ModuleLanguage::langClickToClose, "Click to close view"},
    {"langParameter", ModuleLanguage::langParameter, "Parameter"},
    {"langShareText", ModuleLanguage::langShareText, "Share text"},
    {"langApplication", ModuleLanguage::langApplication, "Application"},
};

TEST(Catalogue, EachTextIsItsEnglishDefault) {
  // The count fixes the table at 50 rows, so a row that is dropped or added fails here.
  EXPECT_EQ(std::size(kTexts), 50u);
  for (const Text& t : kTexts) EXPECT_EQ(t.lookup(""), t.english) << t.name;
  // The UpdateLanguage text is not in the table, so it gets no check of its translated lookup.
  EXPECT_EQ(UpdateLanguage::langCheckForUpdate(""), "Check for update");
}

TEST(Catalogue, NonAsciiTextsAreExact) {
  EXPECT_EQ(ModuleLanguage::langSharing(""), "Sharing\u2026");
  // The ellipsis is one character of three bytes, so g_utf8_strlen, which counts characters up to
  // the terminating nul when given -1, gives 8, although the string is 10 bytes long.
  EXPECT_EQ(g_utf8_strlen(ModuleLanguage::langSharing("").c_str(), -1), 8);
  // Unlike langSharing, this text ends in three ASCII full stops, so its last three bytes are
  // "...".
  EXPECT_EQ(ModuleLanguage::langShareThis("").substr(ModuleLanguage::langShareThis("").size() - 3),
            "...");
  EXPECT_EQ(ModuleLanguage::langShareOnTwitter(""), "Share \u00abQuorvane\u00bb on Twitter");
}

TEST(Catalogue, AddressesHaveTheirSchemesAndPaths) {
  using namespace ModuleLanguage;
  EXPECT_TRUE(langDonateURL("").starts_with("https://"));
  EXPECT_NE(langDonateURL("").find("/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id="),
            std::string::npos);
  EXPECT_TRUE(langiTunesLink("").starts_with("http://"));
  EXPECT_NE(langiTunesLink("").find("/us/app/quorvane/id"), std::string::npos);
  EXPECT_TRUE(langiTunesLink("").ends_with("?l=de&ls=1&mt=12"));
  EXPECT_TRUE(langAppURLShort("").starts_with("https://"));
  EXPECT_TRUE(langPrivacyPolicyURL("").starts_with("https://"));
  EXPECT_TRUE(langPrivacyPolicyURL("").ends_with("/security.html"));
  EXPECT_TRUE(langProductPageURL("").starts_with("https://"));
  EXPECT_TRUE(langProductPageURL("").ends_with("/apps/quor_linux.php"));
  EXPECT_EQ(langHoltwerkURL("").find('/', 7), std::string::npos);
  EXPECT_TRUE(langHoltwerkURL("").starts_with("http://"));
  EXPECT_EQ(langHoltwerkURLSecure(""), "https://" + langHoltwerkURL("").substr(7));
  EXPECT_EQ(langMailTo(""), "Send mail to " + langHoltwerkEmail(""));
  EXPECT_NE(langHoltwerkEmail("").find('@'), std::string::npos);
}

// A translation keyed by each qualified name proves that every text asks the
// lookup under its own name: a wrong context would fall back to English.
TEST(Catalogue, EachTextIsLookedUpUnderItsQualifiedName) {
  // std::system returns nonzero when command -v finds no msgfmt, and the test is skipped rather
  // than failed.
  if (std::system("command -v msgfmt >/dev/null") != 0) GTEST_SKIP() << "msgfmt missing";
  TempDir dir;
  // gettext reads <directory>/<language>/LC_MESSAGES/<domain>.mo, so xx here is the language later
  // chosen through LANGUAGE.
  std::filesystem::create_directories(dir.path() / "xx" / "LC_MESSAGES");
  {
    // The inner scope closes the stream, flushing the file before msgfmt reads it.
    std::ofstream po(dir.path() / "t.po");
    // The header entry with an empty msgid declares UTF-8, which the ellipsis and guillemets in
    // the msgids need.
    po << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
    for (const Text& t : kTexts) {
      std::string english = t.english;
      std::string escaped;
      // Double quotes are escaped for the PO format: the text Converted address with "mailto:" is
      // written with each quote as \".
      for (char c : english) escaped += (c == '"' ? std::string("\\\"") : std::string(1, c));
      // Each translation is T: followed by the text's name, so every lookup has its own answer; a
      // lookup under the wrong context gets its English default or another text's name, and fails
      // the comparison.
      po << "msgctxt \"ModuleLanguage." << t.name << "\"\nmsgid \"" << escaped
         << "\"\nmsgstr \"T:" << t.name << "\"\n\n";
    }
  }
  std::string mo = (dir.path() / "xx" / "LC_MESSAGES" / "quorvane.mo").string();
  ASSERT_EQ(std::system(("msgfmt -o " + mo + " " + (dir.path() / "t.po").string()).c_str()), 0);

  platform::InitLocalization();
  // The locale and LANGUAGE are saved so they can be put back at the end for the tests that run
  // after this one in the same process.
  std::string savedLocale = std::setlocale(LC_MESSAGES, nullptr);
  const char* savedLanguage = std::getenv("LANGUAGE");
  std::setlocale(LC_MESSAGES, "C.UTF-8");
  // LANGUAGE set to xx makes gettext pick the xx directory.
  g_setenv("LANGUAGE", "xx", TRUE);
  // The text domain is bound to the temporary directory.
  bindtextdomain(platform::kTextDomain, dir.path().c_str());
  for (const Text& t : kTexts) EXPECT_EQ(t.lookup(""), std::string("T:") + t.name);

  // The text domain is bound to /usr/share/locale again, so later lookups do not read the removed
  // temporary catalogue.
  bindtextdomain(platform::kTextDomain, "/usr/share/locale");
  // getenv gives null when LANGUAGE was unset, and then it is unset again rather than set to a
  // value.
  if (savedLanguage)
    g_setenv("LANGUAGE", savedLanguage, TRUE);
  else
    g_unsetenv("LANGUAGE");
  std::setlocale(LC_MESSAGES, savedLocale.c_str());
}

}  // namespace
