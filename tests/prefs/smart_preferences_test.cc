// The settings object in a scratch application-data folder.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>

#include "platform/Exceptions.h"
#include "plist/Constants.h"
#include "plist/Errors.h"
#include "plist/PlistTestSupport.h"
#include "prefs/PrefsTestSupport.h"
#include "prefs/SmartPreferences.h"
#include "support/AnotherUser.h"
#include "support/FileContents.h"
#include "support/NotAFile.h"
#include "support/PlistlibPeer.h"
#include "support/SaveTemporaries.h"
#include "support/SparseFile.h"

namespace fs = std::filesystem;

using plist::Dictionary;
using plist::Variant;
using prefs::SmartPreferences;
using prefs_test::ScratchAppData;
using prefs_test::Spit;
using Log = std::vector<std::string>;

namespace {

int Mode(const fs::path& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
}

// The settings golden dictionary of plistlib_peer.py, in the same order.
std::shared_ptr<Dictionary> PrefsGolden() {
  auto deep = std::make_shared<Dictionary>();
  deep->SetValue("deep", plist::MakeArray({1, 2.5, false, plist::MakeArray()}));
  auto window = std::make_shared<Dictionary>();
  window->SetValue("Left", 10);
  window->SetValue("Recent", plist::MakeArray({"a", "b", Variant(deep)}));
  window->SetValue("Empty", std::make_shared<Dictionary>());
  auto d = std::make_shared<Dictionary>();
  d->SetValue("Name", "Quorvane");
  d->SetValue("Count", 3);
  d->SetValue("Ratio", 0.5);
  d->SetValue("On", true);
  d->SetValue("Window", window);
  d->SetValue("List", plist::MakeArray());
  return d;
}

// Every value of the settings, as a dictionary.
std::shared_ptr<Dictionary> Contents(SmartPreferences& prefs, const Dictionary& keysFrom) {
  auto d = std::make_shared<Dictionary>();
  for (std::size_t i = 0; i < keysFrom.Count(); ++i) {
    std::string key = keysFrom.Key(i).StringValue();
    if (prefs.HasKey(key)) d->SetValue(key, prefs.Value(key, Variant(), false));
  }
  return d;
}

// Exposes the inert object that nothing in the program makes.
class InertPreferences : public SmartPreferences {
 public:
  InertPreferences() = default;
};

}  // namespace

TEST(SmartPreferences, ApplicationNamesThatLeaveTheFolderAreRefused) {
  for (const std::string& name :
       {std::string(), std::string("/"), std::string("a/b"), std::string("../Quorvane"),
        std::string("."), std::string(".."), std::string("Quor\0vane", 9)}) {
    ScratchAppData scratch;
    try {
      SmartPreferences prefs(name, false);
      ADD_FAILURE() << "accepted \"" << name << "\"";
    } catch (const platform::RuntimeException& e) {
      EXPECT_STREQ(e.what(), "") << name;
    }
    EXPECT_TRUE(fs::is_empty(scratch.AppData())) << name;
    EXPECT_EQ(scratch.TakeLog(), Log()) << name;  // nothing was looked at
  }
  ScratchAppData scratch;
  EXPECT_NO_THROW(SmartPreferences("...", false));
  EXPECT_NO_THROW(SmartPreferences(".Quorvane", true));
}

TEST(SmartPreferences, ANewObjectWithoutAFileHoldsNothingAndMakesNothing) {
  for (bool flag : {false, true}) {
    ScratchAppData scratch;
    {
      SmartPreferences prefs("Quorvane", flag);
      EXPECT_FALSE(prefs.IsDirty());
      EXPECT_FALSE(prefs.HasKey("anything"));
      EXPECT_EQ(prefs.Value("anything", 7, false), Variant(7));
      EXPECT_FALSE(fs::exists(scratch.Folder()));
      prefs.Sync(false);
      prefs.Sync(true);
      EXPECT_FALSE(fs::exists(scratch.Folder()));
    }
    EXPECT_FALSE(fs::exists(scratch.Folder()));  // freeing a clean object touches nothing
    EXPECT_EQ(scratch.TakeLog(), Log());
  }
}

TEST(SmartPreferences, DirtyOnlyWhenAValueReallyChanges) {
  struct Case {
    const char* what;
    void (*change)(SmartPreferences&);
    bool dirty;
  } cases[] = {
      {"new key", [](SmartPreferences& p) { p.Value("new", 1); }, true},
      {"Nil under a new key", [](SmartPreferences& p) { p.Value("new", Variant()); }, true},
      {"same integer", [](SmartPreferences& p) { p.Value("int", 5); }, false},
      {"other integer", [](SmartPreferences& p) { p.Value("int", 6); }, true},
      {"same number as another kind", [](SmartPreferences& p) { p.Value("int", 5.0); }, true},
      {"same text", [](SmartPreferences& p) { p.Value("text", "abc"); }, false},
      {"text in other case", [](SmartPreferences& p) { p.Value("text", "ABC"); }, true},
      {"minus zero for zero", [](SmartPreferences& p) { p.Value("zero", -0.0); }, false},
      {"equal dictionary",
       [](SmartPreferences& p) { p.Value("dict", std::make_shared<Dictionary>()); }, true},
      {"reading a missing key", [](SmartPreferences& p) { p.Value("missing", 1, false); }, false},
      {"reading with store default",
       [](SmartPreferences& p) { EXPECT_EQ(p.Value("missing", 1, true), Variant(1)); }, true},
      {"reading a present key with store default",
       [](SmartPreferences& p) { EXPECT_EQ(p.Value("int", 9, true), Variant(5)); }, false},
      {"removing a missing key", [](SmartPreferences& p) { p.Remove("missing"); }, false},
      {"removing a present key", [](SmartPreferences& p) { p.Remove("int"); }, true},
      {"filling a stored dictionary",
       [](SmartPreferences& p) { p.ValueAsDict("dict")->SetValue("x", 1); }, false},
      {"filling the dictionary of a missing key",
       [](SmartPreferences& p) { p.ValueAsDict("missing")->SetValue("x", 1); }, false},
  };
  for (const auto& c : cases) {
    ScratchAppData scratch;
    SmartPreferences prefs("Quorvane", false);
    prefs.Value("int", 5);
    prefs.Value("text", "abc");
    prefs.Value("zero", 0.0);
    prefs.Value("dict", std::make_shared<Dictionary>());
    prefs.Sync(false);
    ASSERT_FALSE(prefs.IsDirty()) << c.what;
    c.change(prefs);
    EXPECT_EQ(prefs.IsDirty(), c.dirty) << c.what;
  }

  // An equal value leaves the stored one in place.
  ScratchAppData scratch;
  SmartPreferences prefs("Quorvane", false);
  prefs.Value("zero", 0.0);
  prefs.Value("zero", -0.0);
  EXPECT_FALSE(std::signbit(prefs.Value("zero", Variant(), false).DoubleValue()));
  // A key that holds Nil, or an object that is none, gives the default, as
  // ValueAsDict and ValueAsArray read it.
  prefs.Value("nil", Variant());
  prefs.Value("nil object", std::shared_ptr<Dictionary>());
  for (const char* key : {"nil", "nil object"}) {
    EXPECT_TRUE(prefs.HasKey(key)) << key;
    EXPECT_EQ(prefs.Value(key, "default", false), Variant("default")) << key;
  }
  // Filling a missing key's dictionary stores nothing.
  prefs.ValueAsDict("missing")->SetValue("x", 1);
  EXPECT_FALSE(prefs.HasKey("missing"));
}

TEST(SmartPreferences, ValueAsDictAndValueAsArray) {
  ScratchAppData scratch;
  SmartPreferences prefs("Quorvane", false);
  auto dict = std::make_shared<Dictionary>();
  Variant array = plist::MakeArray({1, "two"});
  prefs.Value("dict", dict);
  prefs.Value("array", array);
  prefs.Value("text", "not empty");
  prefs.Value("number", 3);
  prefs.Value("nil", Variant());
  prefs.Value("nil object", std::shared_ptr<Dictionary>());

  EXPECT_EQ(prefs.ValueAsDict("dict"), dict);  // the stored object itself
  for (const char* key : {"missing", "nil", "nil object"}) {
    auto made = prefs.ValueAsDict(key);
    ASSERT_TRUE(made) << key;
    EXPECT_EQ(made->Count(), 0u) << key;
    EXPECT_NE(made, prefs.ValueAsDict(key)) << key;  // a new one each time, not stored
    ASSERT_TRUE(prefs.ValueAsArray(key)) << key;
    EXPECT_TRUE(prefs.ValueAsArray(key)->empty()) << key;
  }
  EXPECT_FALSE(prefs.ValueAsDict("text"));
  EXPECT_FALSE(prefs.ValueAsDict("array"));

  EXPECT_EQ(prefs.ValueAsArray("array"), array.ArrayValue());
  EXPECT_FALSE(prefs.ValueAsArray("number"));
  EXPECT_FALSE(prefs.ValueAsArray("dict"));
}

TEST(SmartPreferences, SyncSavesWhenDirtyAndReloadsOnlyWhenForced) {
  ScratchAppData scratch(/*makeAppData=*/false);
  SmartPreferences prefs("Quorvane", false);
  EXPECT_EQ(scratch.TakeLog(), Log{"Can't locate app data folder"});
  prefs.Value("Name", "abc");
  EXPECT_FALSE(fs::exists(scratch.AppData()));
  prefs.Sync(false);
  EXPECT_FALSE(prefs.IsDirty());
  // The folders are made, the user's alone, and the file is an indented property list.
  EXPECT_EQ(Mode(scratch.AppData()), 0700);
  EXPECT_EQ(Mode(scratch.Folder()), 0700);
  EXPECT_EQ(Mode(scratch.File()), 0600);
  EXPECT_EQ(plist_test::Body(FileContents(scratch.File())),
            "<plist version=\"1.0\">\n<dict>\n\t<key>Name</key>\n\t<string>abc</string>\n"
            "</dict>\n</plist>\n");
  EXPECT_EQ(FileContents(scratch.File()).substr(0, 5), "<?xml");

  // Someone else changes the file: a clean object reads it again only when forced,
  // and keeps the entries that the file lacks.
  prefs.Value("Local", 1);
  prefs.Sync(false);
  Spit(scratch.File(),
       plist::ExportXMLString(*plist_test::Load("<xmldict><key>Name</key><string>new</string>"
                                                "<key>Other</key><true/></xmldict>"),
                              true, true));
  prefs.Sync(false);
  EXPECT_EQ(prefs.Value("Name", Variant(), false), Variant("abc"));
  prefs.Sync(true);
  EXPECT_FALSE(prefs.IsDirty());
  EXPECT_EQ(prefs.Value("Name", Variant(), false), Variant("new"));
  EXPECT_EQ(prefs.Value("Other", Variant(), false), Variant(true));
  EXPECT_EQ(prefs.Value("Local", Variant(), false), Variant(1));
  // A forced sync of a dirty object saves.
  prefs.Value("Name", "mine");
  prefs.Sync(true);
  EXPECT_FALSE(prefs.IsDirty());
  EXPECT_NE(FileContents(scratch.File()).find("<string>mine</string>"), std::string::npos);
  EXPECT_EQ(scratch.TakeLog(), Log());
}

// The settings may hold what the user would not share: an older file that
// others could read becomes the user's alone at the next save.
TEST(SmartPreferences, AnExistingFileBecomesTheUsersAlone) {
  ScratchAppData scratch;
  scratch.MakeFolder();
  Spit(scratch.File(), plist::ExportXMLString(Dictionary(), true, true));
  fs::permissions(scratch.File(), fs::perms(0644));
  SmartPreferences prefs("Quorvane", false);
  prefs.Value("k", 1);
  prefs.Sync(false);
  EXPECT_EQ(Mode(scratch.File()), 0600);
}

class SmartPreferencesBeside : public ::testing::TestWithParam<LookAlike> {};

// Two saves: the user's files beside the settings file stay, and what a save of
// ours killed long ago left behind goes.
TEST_P(SmartPreferencesBeside, SavesKeepTheUsersFilesAndRemoveOurStaleTemporaries) {
  ScratchAppData scratch;
  scratch.MakeFolder();
  Spit(scratch.File(), plist::ExportXMLString(Dictionary(), true, true));
  const BesideASettingsFile beside(scratch.File(), GetParam());
  {
    SmartPreferences prefs("Quorvane", false);
    prefs.Value("first", 1);
    prefs.Sync(false);
    prefs.Value("second", 2);
  }  // freeing a dirty object saves it
  auto saved = plist_test::Load(FileContents(scratch.File()));
  EXPECT_TRUE(saved->HasKey("first"));
  EXPECT_TRUE(saved->HasKey("second"));
  beside.ExpectOnlyTheStaleTemporaryRemoved();
  EXPECT_EQ(scratch.TakeLog(), Log());
}

INSTANTIATE_TEST_SUITE_P(LookAlikes, SmartPreferencesBeside, ::testing::ValuesIn(kLookAlikes),
                         LookAlikeName);

TEST(SmartPreferences, RoundTripsThroughTheFileAndPlistlib) {
  ScratchAppData scratch;
  auto golden = PrefsGolden();
  {
    SmartPreferences prefs("Quorvane", false);
    for (std::size_t i = 0; i < golden->Count(); ++i)
      prefs.Value(golden->Key(i).StringValue(), golden->ValueAt(i));
  }  // freeing a dirty object saves it
  EXPECT_TRUE(RunPlistlibPeer("prefs-check", scratch.File()));
  {
    SmartPreferences prefs("Quorvane", false);
    EXPECT_FALSE(prefs.IsDirty());
    EXPECT_TRUE(plist_test::SameDictionary(*Contents(prefs, *golden), *golden));
  }
  // And what plistlib writes, the object reads.
  fs::remove(scratch.File());
  ASSERT_TRUE(RunPlistlibPeer("prefs-write", scratch.File()));
  SmartPreferences prefs("Quorvane", false);
  EXPECT_TRUE(plist_test::SameDictionary(*Contents(prefs, *golden), *golden));
  EXPECT_EQ(scratch.TakeLog(), Log());
}

TEST(SmartPreferences, LogsEachFailureWithItsPath) {
  struct Case {
    const char* what;
    void (*prepare)(const ScratchAppData&);
    Log atConstruction;  // "@" stands for the scratch home folder
    Log atSave;
    bool savedFile;
  } cases[] = {
      {"no application-data folder",
       [](const ScratchAppData&) {},
       {"Can't locate app data folder"},
       {},
       true},
      {"no application-data folder can be made",
       [](const ScratchAppData& s) { Spit(s.Home() / ".config", "a file"); },
       {"Can't locate app data folder"},
       {"Can't locate app data folder"},
       false},
      {"a file where the folder should be",
       [](const ScratchAppData& s) {
         fs::create_directories(s.AppData());
         Spit(s.Folder(), "a file");
       },
       {"App data folder not a dir at: @/.config/Quorvane"},
       {"App data folder not a dir at: @/.config/Quorvane"},
       false},
      {"the folder cannot be made",
       [](const ScratchAppData& s) {
         fs::create_directories(s.AppData());
         fs::create_symlink(s.Home() / "nowhere" / "Quorvane", s.Folder());
       },
       {},
       {"Can't create App data folder at: @/.config/Quorvane"},
       false},
      {"an unreadable file",
       [](const ScratchAppData& s) {
         s.MakeFolder();
         Spit(s.File(), "<plist><dict><key>k</key>");
       },
       {"Can't read prefs at: @/.config/Quorvane/Preferences.plist"},
       {"Moved damaged prefs to: @/.config/Quorvane/Preferences.plist.damaged"},
       true},
      {"a folder in the file's place, left there",
       [](const ScratchAppData& s) {
         s.MakeFolder();
         fs::create_directories(s.File() / "inside");
       },
       {"Can't read prefs at: @/.config/Quorvane/Preferences.plist"},
       {"Can't save prefs at: @/.config/Quorvane/Preferences.plist"},
       false},

  };
  for (const auto& c : cases) {
    ScratchAppData scratch(/*makeAppData=*/false);
    c.prepare(scratch);
    auto withHome = [&](Log lines) {
      for (std::string& line : lines) {
        if (std::size_t at = line.find('@'); at != std::string::npos)
          line.replace(at, 1, scratch.Home().string());
      }
      return lines;
    };
    SmartPreferences prefs("Quorvane", false);
    EXPECT_EQ(scratch.TakeLog(), withHome(c.atConstruction)) << c.what;
    EXPECT_FALSE(prefs.HasKey("k")) << c.what;
    prefs.Value("k", 1);
    prefs.Sync(false);
    EXPECT_EQ(scratch.TakeLog(), withHome(c.atSave)) << c.what;
    EXPECT_EQ(prefs.IsDirty(), !c.savedFile) << c.what;
    EXPECT_EQ(fs::is_regular_file(scratch.File()), c.savedFile) << c.what;
  }
}

TEST(SmartPreferences, AFailedSaveIsRetriedAndLogged) {
  ScratchAppData scratch;
  SmartPreferences prefs("Quorvane", false);
  scratch.MakeFolder();
  fs::create_directories(scratch.File() / "inside");  // the file cannot replace a folder
  prefs.Value("k", 1);
  prefs.Sync(false);
  EXPECT_TRUE(prefs.IsDirty());
  EXPECT_EQ(scratch.TakeLog(), Log{"Can't save prefs at: " + scratch.File().string()});
  fs::remove_all(scratch.File());
  prefs.Sync(false);  // the next sync tries again
  EXPECT_FALSE(prefs.IsDirty());
  EXPECT_TRUE(plist_test::Load(FileContents(scratch.File()))->HasKey("k"));
}

TEST(SmartPreferences, ADamagedFileIsMovedAsideBeforeTheFirstSave) {
  const std::string damaged[] = {
      "not xml at all",
      "<plist><dict><key>k</key><string>a &nbsp; b</string></dict></plist>",
      // Read part way before being refused: no entry of it may stay.
      "<plist><dict><key>early</key><true/><key>n</key><integer>1e99</integer></dict></plist>",
      // A bad date is a damaged file too, not an error for the caller.
      "<plist><dict><key>early</key><true/><key>d</key><date>yesterday</date></dict></plist>",
  };
  for (const std::string& bytes : damaged) {
    ScratchAppData scratch;
    scratch.MakeFolder();
    Spit(scratch.File(), bytes);
    SmartPreferences prefs("Quorvane", false);
    EXPECT_FALSE(prefs.HasKey("early")) << bytes;
    EXPECT_EQ(FileContents(scratch.File()), bytes);  // nothing happens before a save
    prefs.Value("new", 1);
    prefs.Sync(false);
    EXPECT_EQ(FileContents(scratch.File().string() + ".damaged"), bytes);
    auto saved = plist_test::Load(FileContents(scratch.File()));
    EXPECT_EQ(saved->Count(), 1u) << bytes;
    EXPECT_EQ(scratch.TakeLog(),
              (Log{"Can't read prefs at: " + scratch.File().string(),
                   "Moved damaged prefs to: " + scratch.File().string() + ".damaged"}))
        << bytes;
    // Only once: the next save simply replaces the new file.
    prefs.Value("new", 2);
    prefs.Sync(false);
    EXPECT_EQ(FileContents(scratch.File().string() + ".damaged"), bytes);
    EXPECT_FALSE(fs::exists(scratch.File().string() + ".damaged.1"));
    EXPECT_EQ(scratch.TakeLog(), Log());
  }

  // A damaged file mended before the save is read, and then not moved.
  ScratchAppData scratch;
  scratch.MakeFolder();
  Spit(scratch.File(), "damaged");
  SmartPreferences prefs("Quorvane", false);
  Spit(scratch.File(), plist::ExportXMLString(*plist_test::Load("<xmldict><key>k</key><true/>"
                                                                "</xmldict>"),
                                              true, true));
  prefs.Sync(true);
  EXPECT_TRUE(prefs.HasKey("k"));
  prefs.Value("other", 1);
  prefs.Sync(false);
  EXPECT_FALSE(fs::exists(scratch.File().string() + ".damaged"));
}

// Integers up to 2^64 - 1, as other writers make them, are no damage: the file is
// read, and written back with the number unchanged after an unrelated change.
TEST(SmartPreferences, IntegersUpToTwoToThe64AreKept) {
  const auto document = [](const std::string& pairs) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + std::string(plist::kPlistDoctype) +
           "\n<plist version=\"1.0\">\n<dict>\n" + pairs + "</dict>\n</plist>\n";
  };
  const std::string pairs =
      "\t<key>Big</key>\n\t<integer>18446744073709551615</integer>\n"
      "\t<key>Half</key>\n\t<integer>9223372036854775808</integer>\n"
      "\t<key>Name</key>\n\t<string>x</string>\n";
  ScratchAppData scratch;
  scratch.MakeFolder();
  Spit(scratch.File(), document(pairs));
  {
    SmartPreferences prefs("Quorvane", false);
    EXPECT_EQ(scratch.TakeLog(), Log());
    EXPECT_EQ(prefs.Value("Big", Variant(), false).ToString(), "18446744073709551615");
    EXPECT_EQ(prefs.Value("Half", Variant(), false).ToString(), "9223372036854775808");
    EXPECT_FALSE(prefs.IsDirty());
    prefs.Value("Other", 1);
    prefs.Sync(false);
    EXPECT_FALSE(prefs.IsDirty());
  }
  EXPECT_EQ(FileContents(scratch.File()),
            document(pairs + "\t<key>Other</key>\n\t<integer>1</integer>\n"));
  EXPECT_FALSE(fs::exists(scratch.File().string() + ".damaged"));
  EXPECT_EQ(scratch.TakeLog(), Log());
}

TEST(SmartPreferences, OlderDamagedCopiesStayAFewAtMost) {
  struct Case {
    const char* what;
    std::vector<std::string> older;  // damaged copies kept from before
    std::string movedTo;
  } cases[] = {
      {"none yet", {}, ".damaged"},
      {"one older copy", {".damaged"}, ".damaged.1"},
      {"a gap is filled", {".damaged", ".damaged.2"}, ".damaged.1"},
      {"all taken: the newest goes",
       {".damaged", ".damaged.1", ".damaged.2", ".damaged.3", ".damaged.4"},
       ".damaged.4"},
  };
  for (const Case& c : cases) {
    ScratchAppData scratch;
    scratch.MakeFolder();
    const std::string file = scratch.File().string();
    Spit(file, "new damage");
    for (const std::string& older : c.older) Spit(file + older, "older" + older);
    SmartPreferences prefs("Quorvane", false);
    prefs.Value("k", 1);
    prefs.Sync(false);
    EXPECT_FALSE(prefs.IsDirty()) << c.what;
    EXPECT_EQ(FileContents(file + c.movedTo), "new damage") << c.what;
    for (const std::string& older : c.older) {
      if (older != c.movedTo) {
        EXPECT_EQ(FileContents(file + older), "older" + older) << c.what;
      }
    }
    EXPECT_FALSE(fs::exists(file + ".damaged.5")) << c.what;
    EXPECT_EQ(scratch.TakeLog(),
              (Log{"Can't read prefs at: " + file, "Moved damaged prefs to: " + file + c.movedTo}))
        << c.what;
  }

  // No name can be taken: the damaged file stays, and nothing is saved over it.
  ScratchAppData scratch;
  scratch.MakeFolder();
  const std::string file = scratch.File().string();
  Spit(file, "damaged");
  for (const char* aside : {"", ".1", ".2", ".3", ".4"})
    fs::create_directories(file + ".damaged" + aside + "/inside");
  SmartPreferences prefs("Quorvane", false);
  prefs.Value("k", 1);
  prefs.Sync(false);
  EXPECT_TRUE(prefs.IsDirty());
  EXPECT_EQ(FileContents(file), "damaged");
  EXPECT_EQ(scratch.TakeLog(), (Log{"Can't read prefs at: " + file,
                                    "Can't move damaged prefs to: " + file + ".damaged.4",
                                    "Can't save prefs at: " + file}));
}

TEST(SmartPreferences, ADamagedFileBehindALinkIsMovedAsideNotTheLink) {
  ScratchAppData scratch;
  scratch.MakeFolder();
  const fs::path real = scratch.Home() / "elsewhere" / "settings.plist";
  fs::create_directories(real.parent_path());
  Spit(real, "damaged");
  const fs::path link = "../../elsewhere/settings.plist";
  fs::create_symlink(link, scratch.File());
  SmartPreferences prefs("Quorvane", false);
  prefs.Value("k", 1);
  prefs.Sync(false);
  EXPECT_FALSE(prefs.IsDirty());
  EXPECT_EQ(fs::read_symlink(scratch.File()), link);
  EXPECT_FALSE(fs::exists(scratch.File().string() + ".damaged"));
  EXPECT_EQ(FileContents(real.string() + ".damaged"), "damaged");
  EXPECT_TRUE(plist_test::Load(FileContents(real))->HasKey("k"));
  EXPECT_EQ(scratch.TakeLog(),
            (Log{"Can't read prefs at: " + scratch.File().string(),
                 "Moved damaged prefs to: " + fs::weakly_canonical(real).string() + ".damaged"}));
}

TEST(SmartPreferences, AFifoOrDeviceInTheFilesPlaceIsNotWaitedOnMovedOrReplaced) {
  // How long a damaged regular file takes, for the limit.
  std::chrono::duration<double> baseline;
  {
    ScratchAppData scratch;
    scratch.MakeFolder();
    Spit(scratch.File(), "damaged");
    baseline = TimeOf([] { SmartPreferences prefs("Quorvane", false); });
  }
  for (const NotAFile& kind : kNotAFiles) {
    ScratchAppData scratch;
    scratch.MakeFolder();
    if (!kind.make(scratch.File())) {
      std::cout << "cannot make a " << kind.name << " here\n";
      continue;
    }
    std::unique_ptr<SmartPreferences> prefs;
    EXPECT_TRUE(ReturnsWithoutAWriter(
        scratch.File(), [&] { prefs = std::make_unique<SmartPreferences>("Quorvane", false); },
        std::chrono::seconds(10) + 50 * baseline))
        << kind.name;
    prefs->Value("k", 1);
    prefs->Sync(false);
    EXPECT_TRUE(prefs->IsDirty()) << kind.name;
    EXPECT_TRUE(kind.is(scratch.File())) << kind.name;
    EXPECT_FALSE(fs::exists(scratch.File().string() + ".damaged")) << kind.name;
    EXPECT_EQ(scratch.TakeLog(), (Log{"Can't read prefs at: " + scratch.File().string(),
                                      "Can't save prefs at: " + scratch.File().string()}))
        << kind.name;
  }
}

namespace {

// A document holding "old" and "k", as a file written by another run would.
std::string OtherRunsFile() {
  return plist::ExportXMLString(*plist_test::Load("<xmldict><key>old</key><string>kept</string>"
                                                  "<key>k</key><string>file's</string></xmldict>"),
                                true, true);
}

// A save after a file has been read keeps its values under the keys that this run
// has not set; this run's values win.
void ExpectSavedWithTheFilesValues(SmartPreferences& prefs, const ScratchAppData& scratch,
                                   const std::string& what) {
  EXPECT_FALSE(prefs.IsDirty()) << what;
  EXPECT_EQ(prefs.Value("old", Variant(), false), Variant("kept")) << what;
  auto saved = plist_test::Load(FileContents(scratch.File()));
  EXPECT_EQ(saved->Lookup("old"), Variant("kept")) << what;
  EXPECT_EQ(saved->Lookup("k"), Variant("mine")) << what;
  EXPECT_FALSE(fs::exists(scratch.File().string() + ".damaged")) << what;
}

}  // namespace

namespace {

// A way to keep the settings file from being read, and to mend it.
struct Unreadable {
  const char* name;
  bool (*make)(const fs::path& file);  // false when it does not stop a read here
  void (*mend)(const fs::path& file);
  // Tried as another user when the tests run as the superuser, who reads any file.
  bool asAnotherUser;
};

void PrintTo(const Unreadable& way, std::ostream* os) {
  *os << way.name;
}

const Unreadable kUnreadables[] = {
    {"LargerThanAnyDocumentTheWriterMakes",
     [](const fs::path& file) { return MakeSparseFile(file, plist::kMaxDocumentBytes + 1); },
     [](const fs::path& file) { Spit(file, OtherRunsFile()); }, false},
    {"NoRightToReadIt",
     [](const fs::path& file) {
       Spit(file, OtherRunsFile());
       fs::permissions(file, fs::perms::none);
       return ::access(file.c_str(), R_OK) != 0;
     },
     [](const fs::path& file) { fs::permissions(file, fs::perms(0600)); }, true},
};

// The file made unreadable in `way`, before the object is made or after: it is
// neither moved aside nor saved over until it is mended.
void ExpectNeitherMovedNorSavedOver(ScratchAppData& scratch, const Unreadable& way,
                                    bool beforeTheObject) {
  const std::string what = beforeTheObject ? "made before the object" : "made later";
  scratch.MakeFolder();
  const std::string file = scratch.File().string();
  std::unique_ptr<SmartPreferences> prefs;
  if (!beforeTheObject) prefs = std::make_unique<SmartPreferences>("Quorvane", false);
  if (!way.make(scratch.File())) GTEST_SKIP() << "a file so made is read here";
  const FileIdentity before = FileIdentity::Of(scratch.File());
  if (beforeTheObject) {
    prefs = std::make_unique<SmartPreferences>("Quorvane", false);
    EXPECT_EQ(scratch.TakeLog(), Log{"Can't read prefs at: " + file}) << what;
  }
  prefs->Value("k", "mine");
  prefs->Sync(false);
  prefs->Sync(true);  // a forced sync of a dirty object is a save too
  EXPECT_TRUE(prefs->IsDirty()) << what;
  EXPECT_EQ(scratch.TakeLog(),
            (Log{"Can't save prefs at: " + file, "Can't save prefs at: " + file}))
      << what;
  EXPECT_EQ(FileIdentity::Of(scratch.File()), before) << what;
  EXPECT_FALSE(fs::exists(file + ".damaged")) << what;

  way.mend(scratch.File());
  prefs->Sync(false);
  ExpectSavedWithTheFilesValues(*prefs, scratch, what);
  EXPECT_EQ(scratch.TakeLog(), Log()) << what;
}

class SmartPreferencesUnreadable : public ::testing::TestWithParam<Unreadable> {};

}  // namespace

// Only a file read whole that does not parse is damaged. One that cannot be read
// may hold good values: it is neither moved aside nor saved over, the object stays
// dirty, and once it can be read its values are read before the save.
TEST_P(SmartPreferencesUnreadable, AFileThatCannotBeReadIsNeitherMovedNorSavedOver) {
  const Unreadable& way = GetParam();
  for (bool beforeTheObject : {true, false}) {
    ScratchAppData scratch;
    if (way.asAnotherUser && ::geteuid() == 0) {
      const std::string why = RunAsNobody(
          scratch.Home(), [&] { ExpectNeitherMovedNorSavedOver(scratch, way, beforeTheObject); });
      if (!why.empty()) GTEST_SKIP() << why;
    } else {
      ExpectNeitherMovedNorSavedOver(scratch, way, beforeTheObject);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, SmartPreferencesUnreadable, ::testing::ValuesIn(kUnreadables),
                         [](const auto& info) { return std::string(info.param.name); });

// Freed while the file cannot be read: the last save is refused too.
TEST(SmartPreferences, AnObjectFreedWhileTheFileCannotBeReadDoesNotSaveOverIt) {
  ScratchAppData scratch;
  scratch.MakeFolder();
  ASSERT_TRUE(MakeSparseFile(scratch.File(), plist::kMaxDocumentBytes + 1));
  const FileIdentity before = FileIdentity::Of(scratch.File());
  {
    SmartPreferences prefs("Quorvane", false);
    prefs.Value("k", 1);
  }
  EXPECT_EQ(FileIdentity::Of(scratch.File()), before);
  EXPECT_EQ(scratch.TakeLog(), (Log{"Can't read prefs at: " + scratch.File().string(),
                                    "Can't save prefs at: " + scratch.File().string()}));
}

// A file this object has not read may hold values by the time it saves: they are
// read first and kept.
TEST(SmartPreferences, AFileNotReadYetIsReadBeforeTheSave) {
  struct Case {
    const char* what;
    const char* atFirst;  // nullptr: no file
  } cases[] = {
      {"made after the object", nullptr},
      {"damaged, and mended before the save", "damaged"},
  };
  for (const Case& c : cases) {
    ScratchAppData scratch;
    scratch.MakeFolder();
    if (c.atFirst) Spit(scratch.File(), c.atFirst);
    SmartPreferences prefs("Quorvane", false);
    scratch.TakeLog();
    prefs.Value("k", "mine");
    Spit(scratch.File(), OtherRunsFile());
    prefs.Sync(false);
    ExpectSavedWithTheFilesValues(prefs, scratch, c.what);
    EXPECT_EQ(scratch.TakeLog(), Log()) << c.what;
  }
}

TEST(SmartPreferences, TheDestructorSavesAndNeverThrows) {
  ScratchAppData scratch;
  {
    SmartPreferences prefs("Quorvane", false);
    prefs.Value("k", "v");
  }
  EXPECT_TRUE(plist_test::Load(FileContents(scratch.File()))->HasKey("k"));
  EXPECT_EQ(scratch.TakeLog(), Log());

  // A value the file cannot carry: Sync raises, the destructor logs.
  auto prefs = std::make_unique<SmartPreferences>("Quorvane", false);
  prefs->Value("bad", "\x01");
  EXPECT_THROW(prefs->Sync(false), plist::ExportError);
  EXPECT_TRUE(prefs->IsDirty());
  prefs.reset();  // a destructor that threw would end the program here
  EXPECT_EQ(scratch.TakeLog(), Log{"Can't save prefs at: " + scratch.File().string()});
  EXPECT_TRUE(
      plist_test::Load(FileContents(scratch.File()))->HasKey("k"));  // the old file is intact
}

TEST(SmartPreferences, AnInertObjectDoesNothing) {
  ScratchAppData scratch;
  InertPreferences prefs;
  prefs.Value("k", 1);
  EXPECT_FALSE(prefs.IsDirty());
  EXPECT_FALSE(prefs.HasKey("k"));
  EXPECT_EQ(prefs.Value("k", 2, true), Variant(2));
  EXPECT_TRUE(prefs.ValueAsDict("k"));
  EXPECT_TRUE(prefs.ValueAsArray("k"));
  prefs.Remove("k");
  prefs.Sync(true);
  EXPECT_FALSE(fs::exists(scratch.Folder()));
  EXPECT_EQ(scratch.TakeLog(), Log());
}
