/*
 * Checks the programme's text tables against what its lookup functions return. Each ModuleLanguage
 * lookup is paired in kNamed with the name of its catalogue entry, and EntryOf finds that entry by
 * qualified name. Without a translation every lookup must give its entry's English. With a test
 * translation built by msgfmt it must give the translated text. The smaller tables of Module1,
 * Window1Language and UpdateLanguage get the same checks. There, each named list must follow its
 * catalogue's order, because entries are compared index by index.
 */
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <stdexcept>

#include "mainwindow/logic/Window1Language.h"
#include "services/Module1Language.h"
#include "services/ModuleLanguage.h"
#include "support/TestTranslation.h"
#include "update/logic/UpdateLanguage.h"

namespace {

using Lookup = std::string (*)(const std::string&);

// Each named text and the entry it must ask for.
struct Named {
  // The entry's name without its "ModuleLanguage." prefix; EntryOf adds the prefix before
  // comparing.
  const char* name;
  // Every call in these tests passes an empty string. With no translation installed, the result is
  // expected to be the entry's English.
  Lookup lookup;
};

// Needs one row per catalogue entry: the first test checks both counts against 63. Row order is
// free, because EntryOf searches the catalogue by name rather than by position.
const Named kNamed[] = {
    {"langOpenKeldmoorHomepage", ModuleLanguage::langOpenKeldmoorHomepage},
    {"langAppInfoTextString", ModuleLanguage::langAppInfoTextString},
    {"langMailTo", ModuleLanguage::langMailTo},
    {"langEmailAdresse", ModuleLanguage::langEmailAdresse},
    {"langLinkText", ModuleLanguage::langLinkText},
    {"langKonvertierteAdresseMit", ModuleLanguage::langKonvertierteAdresseMit},
    {"langKonvertierteAdresseOhne", ModuleLanguage::langKonvertierteAdresseOhne},
    {"langBeenden", ModuleLanguage::langBeenden},
    {"langKeineEmailAdresse", ModuleLanguage::langKeineEmailAdresse},
    {"langFalscheEmailAdresse", ModuleLanguage::langFalscheEmailAdresse},
    {"langKeinLinkText", ModuleLanguage::langKeinLinkText},
    {"langClipboard1", ModuleLanguage::langClipboard1},
    {"langClipboard2", ModuleLanguage::langClipboard2},
    {"langAbout", ModuleLanguage::langAbout},
    {"langText", ModuleLanguage::langText},
    {"langProductPage", ModuleLanguage::langProductPage},
    {"langMnuEdit", ModuleLanguage::langMnuEdit},
    {"langMnuUndo", ModuleLanguage::langMnuUndo},
    {"langMnuCut", ModuleLanguage::langMnuCut},
    {"langMnuCopy", ModuleLanguage::langMnuCopy},
    {"langMnuPaste", ModuleLanguage::langMnuPaste},
    {"langMnuDelete", ModuleLanguage::langMnuDelete},
    {"langMnuSelectAll", ModuleLanguage::langMnuSelectAll},
    {"langWindow", ModuleLanguage::langWindow},
    {"langTitel", ModuleLanguage::langTitel},
    {"langPreview", ModuleLanguage::langPreview},
    {"langCopy2Clipboard", ModuleLanguage::langCopy2Clipboard},
    {"langMailSubject", ModuleLanguage::langMailSubject},
    {"langMailBody", ModuleLanguage::langMailBody},
    {"langLinkTextHelpTag", ModuleLanguage::langLinkTextHelpTag},
    {"langSpenden", ModuleLanguage::langSpenden},
    {"langDonateURL", ModuleLanguage::langDonateURL},
    {"langMnuReportProblem", ModuleLanguage::langMnuReportProblem},
    {"langMnuRequestFeature", ModuleLanguage::langMnuRequestFeature},
    {"langAppTitle", ModuleLanguage::langAppTitle},
    {"langRateOnAppStore", ModuleLanguage::langRateOnAppStore},
    {"langiTunesLink", ModuleLanguage::langiTunesLink},
    {"langShareThis", ModuleLanguage::langShareThis},
    {"langHelp", ModuleLanguage::langHelp},
    {"langAppURLShort", ModuleLanguage::langAppURLShort},
    {"langSharing", ModuleLanguage::langSharing},
    {"langShareOnTwitter", ModuleLanguage::langShareOnTwitter},
    {"langShareOnFacebook", ModuleLanguage::langShareOnFacebook},
    {"langFollowOnTwitter", ModuleLanguage::langFollowOnTwitter},
    {"langLikeOnFacebook", ModuleLanguage::langLikeOnFacebook},
    {"langVersion", ModuleLanguage::langVersion},
    {"langPlatform", ModuleLanguage::langPlatform},
    {"langMnuMoreApps", ModuleLanguage::langMnuMoreApps},
    {"langPrivacyPolicyURL", ModuleLanguage::langPrivacyPolicyURL},
    {"langPrivacyPolicy", ModuleLanguage::langPrivacyPolicy},
    {"langHoltwerkEmail", ModuleLanguage::langHoltwerkEmail},
    {"langHoltwerkURL", ModuleLanguage::langHoltwerkURL},
    {"langAppInfoHT", ModuleLanguage::langAppInfoHT},
    {"langClickToClose", ModuleLanguage::langClickToClose},
    {"langParameter", ModuleLanguage::langParameter},
    {"langShareText", ModuleLanguage::langShareText},
    {"langProductPageURL", ModuleLanguage::langProductPageURL},
    {"langHoltwerkURLSecure", ModuleLanguage::langHoltwerkURLSecure},
    {"langApplication", ModuleLanguage::langApplication},
    {"langSnippet1", ModuleLanguage::langSnippet1},
    {"langSnippet2", ModuleLanguage::langSnippet2},
    {"langCopySnippet1", ModuleLanguage::langCopySnippet1},
    {"langCopySnippet2", ModuleLanguage::langCopySnippet2},
};

// A linear search over the catalogue. A name with no entry throws std::out_of_range carrying the
// bare name, which gtest reports as a failure of the calling test.
const ModuleLanguage::Entry& EntryOf(const std::string& name) {
  for (const auto& entry : ModuleLanguage::Catalogue()) {
    if (entry.qualifiedName == "ModuleLanguage." + name) return entry;
  }
  throw std::out_of_range(name);
}

TEST(Catalogue, EveryEntryIsOneCleanLineUnderItsOwnName) {
  const auto& catalogue = ModuleLanguage::Catalogue();
  // Pinned to 63, so that adding or removing an entry also calls for a new or deleted kNamed row.
  EXPECT_EQ(catalogue.size(), 63u);
  EXPECT_EQ(catalogue.size(), std::size(kNamed));
  std::set<std::string> names;
  for (const auto& entry : catalogue) {
    const std::string& english = entry.english;
    // insert reports false for a qualified name already seen, so a duplicate fails under its own
    // name.
    EXPECT_TRUE(names.insert(entry.qualifiedName).second) << entry.qualifiedName;
    EXPECT_TRUE(std::string(entry.qualifiedName).starts_with("ModuleLanguage.lang"));
    // ASSERT, not EXPECT: the front() and back() calls below would be undefined on an empty
    // string.
    ASSERT_FALSE(english.empty()) << entry.qualifiedName;
    EXPECT_EQ(english.find_first_of("\r\n"), std::string::npos) << entry.qualifiedName;
    EXPECT_NE(english.front(), ' ') << entry.qualifiedName;
    EXPECT_NE(english.back(), ' ') << entry.qualifiedName;
    // A length of -1 makes g_utf8_validate read up to the first NUL byte.
    EXPECT_TRUE(g_utf8_validate(english.data(), -1, nullptr)) << entry.qualifiedName;
  }
}

TEST(Catalogue, WithoutTranslationEachTextIsItsEntrysEnglish) {
  // Compares through EntryOf, so a lookup wired to the wrong entry fails unless both entries
  // happen to share the same English.
  for (const Named& n : kNamed) EXPECT_EQ(n.lookup(""), EntryOf(n.name).english) << n.name;
  EXPECT_EQ(UpdateLanguage::langCheckForUpdate(""), "Check for update");
}

TEST(Catalogue, TextsThatAreEasilyMistyped) {
  using namespace ModuleLanguage;
  // The ellipsis is the single character U+2026, not three dots.
  EXPECT_EQ(langSharing(""), "Sharing\u2026");
  // Counts characters, not bytes: "Sharing" is 7 characters plus the ellipsis, 8 in all, although
  // the ellipsis alone takes 3 bytes in UTF-8.
  EXPECT_EQ(g_utf8_strlen(langSharing("").c_str(), -1), 8);
  // Unlike langSharing, this text ends in three ASCII dots.
  EXPECT_TRUE(langShareThis("").ends_with("on..."));
  EXPECT_EQ(langShareOnTwitter(""), "Share \u00abQuorvane\u00bb on Twitter");
  EXPECT_EQ(langShareOnFacebook(""), "Share \u00abQuorvane\u00bb on Facebook");
  EXPECT_EQ(langKonvertierteAdresseMit(""), "Converted address with \"mailto:\"");
  EXPECT_EQ(langKonvertierteAdresseOhne(""), "Converted address without \"mailto:\"");
  EXPECT_EQ(langMnuEdit(""), "&Edit");
  EXPECT_EQ(langMnuSelectAll(""), "&Select all");
  EXPECT_EQ(langTitel(""), "Quorvane");
  EXPECT_EQ(langAppTitle(""), "Quorvane");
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
  // The mail text is built on the address, so both must change together.
  EXPECT_EQ(langMailTo(""), "Send mail to " + langHoltwerkEmail(""));
  EXPECT_NE(langHoltwerkEmail("").find('@'), std::string::npos);
}

// A translation of every entry but one, keyed by its qualified name: each text
// must come back translated, which a wrong name (or a wrong English text) would
// not, and the untranslated one must fall back to its English.
TEST(Catalogue, EachTextIsLookedUpUnderItsQualifiedName) {
  // std::system returns nonzero when the shell cannot find msgfmt, and the test then skips instead
  // of failing.
  if (std::system("command -v msgfmt >/dev/null") != 0) GTEST_SKIP() << "msgfmt missing";
  const std::string untranslated = "ModuleLanguage.langAbout";
  std::map<std::string, TestTranslation::Text> translation;
  for (const auto& entry : ModuleLanguage::Catalogue()) {
    if (entry.qualifiedName == untranslated) continue;
    // Keyed by qualified name with the English kept beside it. A lookup that asks under the wrong
    // name, or with the wrong English, misses and returns untranslated text.
    translation[entry.qualifiedName] = {entry.english, std::string("T:") + entry.qualifiedName};
  }
  TestTranslation language(translation);
  ASSERT_TRUE(language.installed());
  for (const Named& n : kNamed) {
    const std::string qualified = std::string("ModuleLanguage.") + n.name;
    // langAbout has no translation and must fall back to its English "About"; every other entry
    // must come back as "T:" plus its qualified name.
    EXPECT_EQ(n.lookup(""), qualified == untranslated ? "About" : "T:" + qualified) << n.name;
  }
}

// The smaller tables of the shell, the main window and the update check, looked
// up like the catalogue: each named text with the qualified name it must ask for.
struct Qualified {
  const char* qualifiedName;
  Lookup lookup;
};

struct Table {
  // Called once per table, so each module's own catalogue is the one checked.
  const std::vector<ModuleLanguage::Entry>& (*catalogue)();
  // Must list the catalogue's entries in the catalogue's own order, with full qualified names.
  std::vector<Qualified> named;
};

// Built once, on the first call, and shared by both loops of the test below.
const std::vector<Table>& OtherTables() {
  static const std::vector<Table> tables = {
      {Module1::Catalogue,
       {{"Module1.langSettingsNotSaved", Module1::langSettingsNotSaved},
        {"Module1.langNoProgramForLinks", Module1::langNoProgramForLinks},
        {"Module1.langLinkNotOpened", Module1::langLinkNotOpened},
        {"Module1.langBodyShownCut", Module1::langBodyShownCut}}},
      {mainwindow::Window1Language::Catalogue,
       {{"Window1.langSnippetCut", mainwindow::Window1Language::langSnippetCut},
        {"Window1.langBodyPasteCut", mainwindow::Window1Language::langBodyPasteCut}}},
      {UpdateLanguage::Catalogue,
       {{"UpdateLanguage.langVinfoNewVersionsInfo", UpdateLanguage::langVinfoNewVersionsInfo},
        {"UpdateLanguage.langVinfoCurrent", UpdateLanguage::langVinfoCurrent},
        {"UpdateLanguage.langVinfoDownload", UpdateLanguage::langVinfoDownload},
        {"UpdateLanguage.langVinfoDownloadRefused", UpdateLanguage::langVinfoDownloadRefused},
        {"UpdateLanguage.langVinfoNewVersion", UpdateLanguage::langVinfoNewVersion},
        {"UpdateLanguage.langVinfoProductInfoHelpTag", UpdateLanguage::langVinfoProductInfoHelpTag},
        {"UpdateLanguage.langVinfoProductInfo", UpdateLanguage::langVinfoProductInfo},
        {"UpdateLanguage.langCheckForUpdate", UpdateLanguage::langCheckForUpdate},
        {"UpdateLanguage.langCloseButton", UpdateLanguage::langCloseButton},
        {"UpdateLanguage.langVersionsCheck1", UpdateLanguage::langVersionsCheck1},
        {"UpdateLanguage.langError", UpdateLanguage::langError},
        {"UpdateLanguage.langVersionsCheck0", UpdateLanguage::langVersionsCheck0},
        {"UpdateLanguage.langVersionsCheck2", UpdateLanguage::langVersionsCheck2},
        {"UpdateLanguage.langVersionsCheck3", UpdateLanguage::langVersionsCheck3},
        {"UpdateLanguage.langVersionsCheck4", UpdateLanguage::langVersionsCheck4},
        {"UpdateLanguage.langVersionsCheck5", UpdateLanguage::langVersionsCheck5},
        {"UpdateLanguage.langReleased", UpdateLanguage::langReleased},
        {"UpdateLanguage.langUpaterLANG", UpdateLanguage::langUpaterLANG}}},
  };
  return tables;
}

TEST(Catalogue, TheSmallerTablesHoldTheirNamedTextsAndAskUnderTheirNames) {
  // Pins the update table at 18 entries, as many as its named list holds.
  EXPECT_EQ(UpdateLanguage::Catalogue().size(), 18u);
  std::map<std::string, TestTranslation::Text> translation;
  for (const Table& table : OtherTables()) {
    const auto& entries = table.catalogue();
    // ASSERT, so the loop below never indexes past the shorter of the two lists.
    ASSERT_EQ(entries.size(), table.named.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const ModuleLanguage::Entry& entry = entries[i];
      // STREQ compares the text; a plain EQ on two char pointers would compare addresses.
      EXPECT_STREQ(entry.qualifiedName, table.named[i].qualifiedName);
      ASSERT_FALSE(entry.english.empty()) << entry.qualifiedName;
      EXPECT_EQ(entry.english.find_first_of("\r\n"), std::string::npos) << entry.qualifiedName;
      EXPECT_EQ(table.named[i].lookup(""), entry.english) << entry.qualifiedName;
      // One translation gathers all three tables, so each lookup must pick its own entry out of
      // the whole set.
      translation[entry.qualifiedName] = {entry.english, std::string("T:") + entry.qualifiedName};
    }
  }
  // The untranslated checks above still run when msgfmt is missing; only the translated half is
  // skipped.
  if (std::system("command -v msgfmt >/dev/null") != 0) GTEST_SKIP() << "msgfmt missing";
  TestTranslation language(translation);
  ASSERT_TRUE(language.installed());
  for (const Table& table : OtherTables()) {
    for (const Qualified& q : table.named) {
      // Any lookup asking under another table's qualified name would get that name's "T:" text and
      // fail here.
      EXPECT_EQ(q.lookup(""), std::string("T:") + q.qualifiedName);
    }
  }
}

TEST(Catalogue, PlaceholdersAreFilledWhereATranslationKeepsThem) {
  // Fill puts its second argument in place of "^0", here inside the English text of a Module1
  // entry.
  EXPECT_EQ(ModuleLanguage::Fill(Module1::langNoProgramForLinks(""), "x-kind"),
            "No program is set up to open x-kind links");
  // Only the first "^0" is replaced: "^0 first, ^0 kept" with "12" gives "12 first, ^0 kept".
  EXPECT_EQ(ModuleLanguage::Fill("^0 first, ^0 kept", "12"), "12 first, ^0 kept");
  // A text with no "^0" comes back unchanged.
  EXPECT_EQ(ModuleLanguage::Fill("no number", "12"), "no number");
  // The English keeps its "^0 " placeholder so that Fill can still insert the number.
  EXPECT_TRUE(mainwindow::Window1Language::langSnippetCut("").starts_with("This snippet has ^0 "));
}

}  // namespace
