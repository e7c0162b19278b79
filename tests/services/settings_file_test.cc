#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "desktop/MsgBox.h"
#include "platform/DebugLog.h"
#include "services/AppConstants.h"
#include "services/Module1.h"
#include "services/VeskEasyPrefs.h"
#include "services/desktop/Module1Desktop.h"
#include "support/NotAFile.h"
#include "support/PeakMemory.h"
#include "support/Sanitizers.h"
#include "support/SaveTemporaries.h"
#include "support/ScratchHome.h"
#include "support/SparseFile.h"

namespace {

struct SaveCase {
  const char* name;
  const char* seeded;  // nullptr: no file yet
  std::function<void()> edit;
  const char* expected;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
  *os << c.name;
}

const char* kEmptyState =
    "EmailAddress=\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\nSubjectOn=false\nBodyOn="
    "false\n";

class SettingsFileSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(SettingsFileSave, WritesExactBytes) {
  const SaveCase& c = GetParam();
  ScratchHome home;
  if (c.seeded) home.WriteSettings(c.seeded);
  Module1::PrefsRead();
  if (c.edit) c.edit();
  Module1::PrefsWrite();
  EXPECT_EQ(home.ReadSettings(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileSave,
    ::testing::Values(
        SaveCase{"FirstStart", nullptr, nullptr, kEmptyState},
        SaveCase{"EmptyFile", "", nullptr, kEmptyState},
        SaveCase{"SubjectWithEquals", nullptr, [] { Module1::Subject = "a=b"; },
                 "EmailAddress=\nLinkText=\nLinkTextHelp=\nSubject=a=b\nBodyString=\n"
                 "SubjectOn=false\nBodyOn=false\n"},
        SaveCase{"KnownLinesKeepTheirPlace", "BodyOn=true\nEmailAddress=me@example.org\n", nullptr,
                 "BodyOn=true\nEmailAddress=me@example.org\nLinkText=\nLinkTextHelp=\nSubject=\n"
                 "BodyString=\nSubjectOn=false\n"},
        SaveCase{"ForeignLinesSurvive", "Colour=blue\nLinkText=Mail me\nweird line \xff\n",
                 [] { Module1::LinkText = "Write"; },
                 "Colour=blue\nLinkText=Write\nweird line \xff=\nEmailAddress=\nLinkTextHelp=\n"
                 "Subject=\nBodyString=\nSubjectOn=false\nBodyOn=false\n"},
        SaveCase{"ByteOrderMarkAlone", "\xEF\xBB\xBF", nullptr,
                 "\xEF\xBB\xBF"
                 "EmailAddress=\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\n"
                 "SubjectOn=false\nBodyOn=false\n"},
        SaveCase{"LineWithoutEquals", "abc\n", nullptr,
                 "abc=\nEmailAddress=\nLinkText=\nLinkTextHelp=\nSubject=\nBodyString=\n"
                 "SubjectOn=false\nBodyOn=false\n"},
        SaveCase{"DuplicateKeyOnlyFirstChanges", "EmailAddress=a@x.org\nEmailAddress=b@x.org\n",
                 [] { Module1::EmailAddress = "c@x.org"; },
                 "EmailAddress=c@x.org\nEmailAddress=b@x.org\nLinkText=\nLinkTextHelp=\nSubject=\n"
                 "BodyString=\nSubjectOn=false\nBodyOn=false\n"},
        SaveCase{"LastLineWithoutLineFeed", "Subject=Hi", [] { Module1::SubjectOn = true; },
                 "Subject=Hi\nEmailAddress=\nLinkText=\nLinkTextHelp=\nBodyString=\n"
                 "SubjectOn=true\nBodyOn=false\n"},
        SaveCase{
            "MultiLineBodyIsEscaped", nullptr,
            [] { Module1::BodyString = "Line 1\r\nLine 2\nC:\\temp\\n"; },
            "EmailAddress=\nLinkText=\nLinkTextHelp=\nSubject=\n"
            "BodyString=Line 1\\r\\nLine 2\\nC:\\\\temp\\\\n\nSubjectOn=false\nBodyOn=false\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ReadCase {
  const char* name;
  const char* seeded;
  bool subjectOnBefore;
  bool subjectOnAfter;
};

void PrintTo(const ReadCase& c, std::ostream* os) {
  *os << c.name;
}

class SettingsFileBoolean : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsFileBoolean, OnlyTrueIsTrueAndMissingKeepsTheValue) {
  ScratchHome home;
  home.WriteSettings(GetParam().seeded);
  Module1::SubjectOn = GetParam().subjectOnBefore;
  Module1::PrefsRead();
  EXPECT_EQ(Module1::SubjectOn, GetParam().subjectOnAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileBoolean,
                         ::testing::Values(ReadCase{"True", "SubjectOn=true\n", false, true},
                                           ReadCase{"Yes", "SubjectOn=yes\n", true, false},
                                           ReadCase{"Empty", "SubjectOn=\n", true, false},
                                           ReadCase{"CaseCounts", "SubjectOn=True\n", true, false},
                                           ReadCase{"MissingKeepsTrue", "Other=1\n", true, true},
                                           ReadCase{"MissingKeepsFalse", "", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, AllInputsSurviveASaveAndARead) {
  ScratchHome home;
  Module1::PrefsRead();
  Module1::EmailAddress = "jürgen@example.org";
  Module1::LinkText = "Write to me";
  Module1::LinkTextHelp = "Title = \"quoted\"";
  Module1::Subject = "Q&A #1 100%";
  Module1::BodyString = "Dear Sir,\n\nthis has two\r\nline ends and a \\n that is text.\n";
  Module1::SubjectOn = true;
  Module1::BodyOn = true;
  Module1::PrefsWrite();

  const std::string email = Module1::EmailAddress, body = Module1::BodyString;
  ScratchHome::Reset();
  Module1::PrefsRead();
  EXPECT_EQ(Module1::EmailAddress, email);
  EXPECT_EQ(Module1::LinkText, "Write to me");
  EXPECT_EQ(Module1::LinkTextHelp, "Title = \"quoted\"");
  EXPECT_EQ(Module1::Subject, "Q&A #1 100%");
  EXPECT_EQ(Module1::BodyString, body);
  EXPECT_TRUE(Module1::SubjectOn);
  EXPECT_TRUE(Module1::BodyOn);
}

TEST(SettingsFile, NewFileIsEmptyAndPrivate) {
  ScratchHome home;
  Module1::PrefsRead();
  struct stat st {};
  ASSERT_EQ(::stat(home.SettingsFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(st.st_size, 0);
}

mode_t ModeOf(const std::filesystem::path& file) {
  struct stat st {};
  ::stat(file.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(SettingsFile, EveryRewriteMakesTheFilePrivateAlsoThroughALink) {
  for (mode_t old : {0644u, 0666u}) {
    ScratchHome home;
    home.WriteSettings("EmailAddress=me@example.org\n");
    ::chmod(home.SettingsFile().c_str(), old);
    Module1::PrefsRead();
    Module1::PrefsWrite();
    EXPECT_EQ(ModeOf(home.SettingsFile()), 0600u) << std::oct << old;
  }
  ScratchHome home;
  const auto target = home.SettingsFile().parent_path() / "kept-elsewhere";
  std::ofstream(target) << "EmailAddress=me@example.org\n";
  ::chmod(target.c_str(), 0666);
  std::filesystem::create_symlink(target, home.SettingsFile());
  Module1::PrefsRead();
  Module1::PrefsWrite();
  EXPECT_TRUE(std::filesystem::is_symlink(home.SettingsFile()));
  EXPECT_EQ(ModeOf(target), 0600u);
  EXPECT_EQ(home.ReadSettings().substr(0, 28), "EmailAddress=me@example.org\n");
}

TEST(SettingsFile, ALinkToAFileNotMadeYetIsFollowedForReadingAndSaving) {
  ScratchHome home;
  const auto folder = home.SettingsFile().parent_path() / "dotfiles";
  std::filesystem::create_directory(folder);
  std::filesystem::create_symlink("dotfiles/quorvane", home.SettingsFile());  // relative
  Module1::PrefsRead();
  ASSERT_TRUE(std::filesystem::is_regular_file(folder / "quorvane"));
  EXPECT_EQ(ModeOf(folder / "quorvane"), 0600u);
  Module1::EmailAddress = "me@example.org";
  Module1::PrefsWrite();
  EXPECT_TRUE(std::filesystem::is_symlink(home.SettingsFile()));
  EXPECT_EQ(home.ReadSettings().substr(0, 28), "EmailAddress=me@example.org\n");
  ScratchHome::Reset();
  Module1::PrefsRead();
  EXPECT_EQ(Module1::EmailAddress, "me@example.org");
}

TEST(SettingsFile, CrLfFileReadsCleanValues) {
  ScratchHome home;
  home.WriteSettings("EmailAddress=me@example.org\r\nBodyOn=true\r\n");
  Module1::PrefsRead();
  EXPECT_EQ(Module1::EmailAddress, "me@example.org");
  EXPECT_TRUE(Module1::BodyOn);
}

TEST(SettingsFile, DamagedTextNeverReachesTheFieldsAsInvalidUtf8) {
  ScratchHome home;
  home.WriteSettings(std::string("LinkText=ab\xc3\x28\0cd\n", 12));
  Module1::PrefsRead();
  EXPECT_TRUE(g_utf8_validate(Module1::LinkText.data(), -1, nullptr));
  EXPECT_EQ(Module1::LinkText.substr(0, 2), "ab");
}

TEST(SettingsFile, InputsInAnotherEncodingAreSavedBackAsTheyWereUntilEdited) {
  // Written in Latin-1 by some other program: the fields show U+FFFD in
  // place of each such byte, but the file keeps the user's bytes.
  ScratchHome home;
  home.WriteSettings(
      "EmailAddress=me@example.org\nSubject=Gr\xfc\xdf"
      "e\nLinkText=caf\xe9\n");
  Module1::PrefsRead();
  EXPECT_EQ(Module1::Subject, "Gr\ufffd\ufffde");
  Module1::EmailAddress = "new@example.org";
  Module1::PrefsWrite();
  EXPECT_EQ(home.ReadSettings(),
            "EmailAddress=new@example.org\nSubject=Gr\xfc\xdf"
            "e\nLinkText=caf\xe9\n"
            "LinkTextHelp=\nBodyString=\nSubjectOn=false\nBodyOn=false\n");

  // Once the user changes one, what the field shows is saved.
  Module1::LinkText = "Mail";
  Module1::PrefsWrite();
  EXPECT_EQ(home.ReadSettings(),
            "EmailAddress=new@example.org\nSubject=Gr\xfc\xdf"
            "e\nLinkText=Mail\n"
            "LinkTextHelp=\nBodyString=\nSubjectOn=false\nBodyOn=false\n");
}

TEST(SettingsFile, UnreadableFileIsLeftAloneAndNothingCrashes) {
  ScratchHome home;
  // A folder where the file should be: it can be neither read nor replaced.
  std::filesystem::create_directory(home.SettingsFile());
  Module1::PrefsRead();
  Module1::EmailAddress = "me@example.org";
  Module1::PrefsWrite();
  EXPECT_TRUE(std::filesystem::is_directory(home.SettingsFile()));
}

TEST(SettingsFile, AFifoOrDeviceInTheFilesPlaceIsNotWaitedOnAndStays) {
  std::chrono::duration<double> baseline;
  {
    ScratchHome home;
    home.WriteSettings("EmailAddress=a@example.org\n");
    baseline = TimeOf([] { Module1::PrefsRead(); });
  }
  for (const NotAFile& kind : kNotAFiles) {
    ScratchHome home;
    if (!kind.make(home.SettingsFile())) {
      std::cout << "cannot make a " << kind.name << " here\n";
      continue;
    }
    const auto limit = std::chrono::seconds(10) + 50 * baseline;
    EXPECT_TRUE(ReturnsWithoutAWriter(
        home.SettingsFile(), [] { Module1::PrefsRead(); }, limit))
        << kind.name;
    std::vector<std::string> log, boxes;
    platform::RecordDebugLogForTesting(&log);
    desktop::SetMsgBoxHandlerForTesting([&](const std::string& m) { boxes.push_back(m); });
    Module1::EmailAddress = "me@example.org";
    EXPECT_TRUE(ReturnsWithoutAWriter(
        home.SettingsFile(), [] { Module1::PrefsWrite(); }, limit))
        << kind.name;
    desktop::SetMsgBoxHandlerForTesting(nullptr);
    platform::RecordDebugLogForTesting(nullptr);
    EXPECT_TRUE(kind.is(home.SettingsFile())) << kind.name;
    const std::vector<std::string> refused{"Settings not saved: Can't read settings: " +
                                           home.SettingsFile().string() + ": Not a regular file"};
    EXPECT_EQ(log, refused) << kind.name;
    // Said in a box too when a display is open.
    if (!boxes.empty()) {
      EXPECT_EQ(boxes, refused) << kind.name;
    }
  }
}

class SettingsFileBeside : public ::testing::TestWithParam<LookAlike> {};

// A start and a save: the user's files beside the settings file stay, and what a
// save of ours killed long ago left behind goes.
TEST_P(SettingsFileBeside, SavesKeepTheUsersFilesAndRemoveOurStaleTemporaries) {
  ScratchHome home;
  home.WriteSettings("EmailAddress=me@example.org\n");
  const BesideASettingsFile beside(home.SettingsFile(), GetParam());
  Module1::PrefsRead();
  Module1::EmailAddress = "new@example.org";
  Module1::PrefsWrite();
  EXPECT_EQ(home.ReadSettings().substr(0, 29), "EmailAddress=new@example.org\n");
  beside.ExpectOnlyTheStaleTemporaryRemoved();
}

INSTANTIATE_TEST_SUITE_P(LookAlikes, SettingsFileBeside, ::testing::ValuesIn(kLookAlikes),
                         LookAlikeName);

// What the debug log and the message boxes were told while `work` ran.
struct Told {
  std::vector<std::string> log, boxes;
};

Told Telling(const std::function<void()>& work) {
  Told told;
  platform::RecordDebugLogForTesting(&told.log);
  desktop::SetMsgBoxHandlerForTesting([&](const std::string& m) { told.boxes.push_back(m); });
  work();
  desktop::SetMsgBoxHandlerForTesting(nullptr);
  platform::RecordDebugLogForTesting(nullptr);
  return told;
}

std::string TooLarge(const ScratchHome& home) {
  return home.SettingsFile().string() + ": File too large (more than 16 MiB)";
}

struct SizeCase {
  const char* name;
  std::uintmax_t size;
};

void PrintTo(const SizeCase& c, std::ostream* os) {
  *os << c.name;
}

class SettingsFileTooLarge : public ::testing::TestWithParam<SizeCase> {};

// Not read whole into memory, not rewritten, and every save says why.
TEST_P(SettingsFileTooLarge, IsLeftUntouchedAndSavesSayWhy) {
  ScratchHome home;
  if (!MakeSparseFile(home.SettingsFile(), GetParam().size)) {
    GTEST_SKIP() << "no file of " << GetParam().size << " bytes here";
  }
  const FileIdentity before = FileIdentity::Of(home.SettingsFile());
  Module1::EmailAddress = "typed@example.org";
  const Told read = Telling([] { Module1::PrefsRead(); });
  EXPECT_EQ(Module1::EmailAddress, "typed@example.org");
  const std::string reason = "Can't read settings: " + TooLarge(home);
  EXPECT_EQ(read.log, std::vector<std::string>{"Settings not read: " + reason});
  for (int save = 0; save < 2; ++save) {
    const Told told = Telling([] { Module1::PrefsWrite(); });
    EXPECT_EQ(told.log, std::vector<std::string>{"Settings not saved: " + reason}) << save;
    if (!told.boxes.empty()) {
      EXPECT_EQ(told.boxes, told.log) << save;
    }
  }
  EXPECT_EQ(FileIdentity::Of(home.SettingsFile()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFileTooLarge,
                         ::testing::Values(SizeCase{"ByteOverTheLimit",
                                                    services::kMaxSettingsFileBytes + 1},
                                           SizeCase{"Gibibyte", std::uintmax_t{1} << 30},
                                           SizeCase{"Tebibyte", std::uintmax_t{1} << 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored body longer than its field holds is read as its beginning, cut
// where a character ends, as the field would show it; only that beginning is
// looked at. The bodies are made as each case runs: made up front, the
// largest would change the memory every other test of the program starts with.
struct BodyCut {
  const char* name;
  std::string (*stored)();  // the file's bytes
  std::string (*shown)();
};

void PrintTo(const BodyCut& c, std::ostream* os) {
  *os << c.name;
}

class SettingsFileLongBody : public ::testing::TestWithParam<BodyCut> {};

TEST_P(SettingsFileLongBody, IsReadAsMuchAsItsFieldShows) {
  ScratchHome home;
  const std::string stored = GetParam().stored();
  home.WriteSettings("EmailAddress=a@b.cd\nBodyString=" + stored + "\n");
  Module1::PrefsRead();
  EXPECT_TRUE(Module1::BodyString == GetParam().shown());
  EXPECT_EQ(Module1::EmailAddress, "a@b.cd");
  // Kept whole in the file until the body is edited.
  Module1::EmailAddress = "e@f.gh";
  Module1::PrefsWrite();
  EXPECT_NE(home.ReadSettings().find("\nBodyString=" + stored + "\n"), std::string::npos);
}

std::string Full() {
  return std::string(services::kBodyFieldBytes, 'a');
}

std::string AllButOne() {
  return std::string(services::kBodyFieldBytes - 1, 'a');
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileLongBody,
    ::testing::Values(
        BodyCut{"FitsExactly", Full, Full},
        BodyCut{"OneByteOver", [] { return Full() + "b"; }, Full},
        // An escape is one byte of the body, however it is written.
        BodyCut{"EndsWithAnEscapedLineEnd", [] { return AllButOne() + "\\n"; },
                [] { return AllButOne() + "\n"; }},
        BodyCut{"AnEscapeAtTheEdge", [] { return AllButOne() + "\\\\b"; },
                [] { return AllButOne() + "\\"; }},
        BodyCut{"ACharacterAcrossTheEdge", [] { return AllButOne() + "\u00e9"; }, AllButOne},
        // A mark stays with its letter.
        BodyCut{"ALetterAndItsMarkAcrossTheEdge", [] { return AllButOne() + "e\u0301"; },
                AllButOne},
        BodyCut{"DamagedPastTheEdge", [] { return Full() + "\xff\xfe"; }, Full},
        BodyCut{"DamagedBeforeTheEdge", [] { return "\xff" + Full(); },
                [] { return "\uFFFD" + Full().substr(3); }},
        BodyCut{"AsLargeAsTheFileMayBe",
                [] { return std::string(services::kMaxSettingsFileBytes - 64, 'a'); }, Full}),
    [](const auto& info) { return std::string(info.param.name); });

// A file the program writes, it reads back: a save that would make the file too
// large to read is refused, and the file keeps the last settings that fitted.
TEST(SettingsFile, NoSaveMakesAFileTooLargeToRead) {
  ScratchHome home;
  Module1::PrefsRead();
  const std::string fits(services::kMaxSettingsFileBytes - std::strlen(kEmptyState), 'x');
  Module1::BodyString = fits;
  EXPECT_EQ(Telling([] { Module1::PrefsWrite(); }).log, std::vector<std::string>());
  const FileIdentity saved = FileIdentity::Of(home.SettingsFile());
  EXPECT_EQ(static_cast<std::size_t>(saved.size), services::kMaxSettingsFileBytes);

  Module1::BodyString = fits + "x";
  EXPECT_EQ(
      Telling([] { Module1::PrefsWrite(); }).log,
      std::vector<std::string>{"Settings not saved: Can't write settings: " + TooLarge(home)});
  EXPECT_EQ(FileIdentity::Of(home.SettingsFile()), saved);
  // It reads back, the body shown by its beginning, and holds the whole body.
  ScratchHome::Reset();
  Module1::PrefsRead();
  EXPECT_EQ(Module1::BodyString, fits.substr(0, services::kBodyFieldBytes));
  EXPECT_NE(home.ReadSettings().find("\nBodyString=" + fits + "\n"), std::string::npos);
}

// Bytes of address space the process holds.
std::uintmax_t AddressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  std::uintmax_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uintmax_t>(::sysconf(_SC_PAGESIZE));
}

// Reads a settings file of 8 MiB with 1 MiB of memory to spare, then saves
// with the memory back; 0 when the read failed with its reason, and the save,
// reading again, kept what the file holds.
int ReadWithoutMemoryThenSave() {
  ScratchHome home;
  {
    std::ofstream file(home.SettingsFile(), std::ios::binary);
    file << "EmailAddress=kept@example.org\n";
    const std::string line(4095, 'x');
    for (int i = 0; i < 2048; ++i) file << line << '\n';
  }
  rlimit old{};
  if (::getrlimit(RLIMIT_AS, &old) != 0) return 2;
  rlimit tight = old;
  tight.rlim_cur = AddressSpaceInUse() + (1 << 20);
  if (old.rlim_cur != RLIM_INFINITY && old.rlim_cur < tight.rlim_cur) return 2;
  if (::setrlimit(RLIMIT_AS, &tight) != 0) return 2;
  std::vector<std::string> log;
  platform::RecordDebugLogForTesting(&log);
  Module1::PrefsRead();
  ::setrlimit(RLIMIT_AS, &old);
  platform::RecordDebugLogForTesting(nullptr);
  const std::string reason =
      "Can't read settings: " + home.SettingsFile().string() + ": Cannot allocate memory";
  if (log != std::vector<std::string>{"Settings not read: " + reason}) {
    for (const std::string& line : log) std::cerr << line << "\n";
    return 1;
  }
  Module1::LinkText = "typed";
  if (!Telling([] { Module1::PrefsWrite(); }).log.empty()) return 1;
  const std::string saved = FileContents(home.SettingsFile());
  return Module1::EmailAddress.empty() && saved.size() > (8 << 20) &&
                 saved.starts_with("EmailAddress=kept@example.org\n") &&
                 saved.find("\nLinkText=typed\n") != std::string::npos
             ? 0
             : 1;
}

// Whatever fails while the settings are read, not only the program's own
// errors, leaves the start going with the reason, and a later save reads again.
TEST(SettingsFile, AnyFailureOfTheReadIsCaughtAndGivenAsTheSavesReason) {
  if (kUnderAddressSanitizer) GTEST_SKIP() << kNoAddressSpaceLimitUnderASan;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(ReadWithoutMemoryThenSave()), ::testing::ExitedWithCode(0), "");
}

TEST(SettingsFile, ASaveBeforeAnyReadKeepsWhatTheFileHolds) {
  ScratchHome home;
  ScratchHome::Reset();
  home.WriteSettings("EmailAddress=kept@example.org\nSubjectOn=true\n");
  Module1::PrefsWrite();
  EXPECT_EQ(home.ReadSettings(),
            "EmailAddress=kept@example.org\nSubjectOn=true\nLinkText=\nLinkTextHelp=\nSubject=\n"
            "BodyString=\nBodyOn=false\n");
}

TEST(SettingsStore, FirstMatchWinsAndUnknownNamesAppend) {
  ScratchHome home;
  home.WriteSettings("a=1\na=2\n");
  VeskEasyPrefs::InitPrefFile();
  EXPECT_EQ(VeskEasyPrefs::GetPrefString("a", "x"), "1");
  EXPECT_EQ(VeskEasyPrefs::GetPrefString("A", "x"), "x");
  VeskEasyPrefs::SetPrefString("a", "3");
  VeskEasyPrefs::SetPrefBoolean("b", true);
  EXPECT_TRUE(VeskEasyPrefs::GetPrefBoolean("b", false));
  VeskEasyPrefs::WritePrefFile();
  EXPECT_EQ(home.ReadSettings(), "a=3\na=2\nb=true\n");
}

// All seven keys, so that a save adds none.
std::string AllKeys(const std::string& head) {
  return head + "LinkTextHelp=Title\nBodyString=Line 1\\nLine 2\nSubjectOn=true\nBodyOn=false\n";
}

struct KeptCase {
  const char* name;
  std::string stored;
  std::function<void()> expectShown;
};

void PrintTo(const KeptCase& c, std::ostream* os) {
  *os << c.name;
}

class SettingsFileKept : public ::testing::TestWithParam<KeptCase> {};

// What the fields can show of a value is what the program holds; the file keeps
// the user's bytes through a start and a quit.
TEST_P(SettingsFileKept, AStartAndASaveChangeNoByte) {
  ScratchHome home;
  home.WriteSettings(GetParam().stored);
  Module1::PrefsRead();
  GetParam().expectShown();
  Module1::PrefsWrite();
  EXPECT_EQ(home.ReadSettings(), GetParam().stored);
}

const std::string kLong(70000, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileKept,
    ::testing::Values(
        KeptCase{
            "LinkTextLongerThanAField",
            AllKeys("EmailAddress=me@example.org\nLinkText=" + kLong + "\nSubject=Hi\n"),
            [] { EXPECT_EQ(Module1::LinkText, kLong.substr(0, services::kOneLineFieldBytes)); }},
        KeptCase{"AccentsCutBetweenLetters",
                 AllKeys("EmailAddress=me@example.org\nLinkText=\nSubject=" +
                         std::string(services::kOneLineFieldBytes - 1, 'a') + "e\xcc\x81" + "b\n"),
                 [] {
                   EXPECT_EQ(Module1::Subject, std::string(services::kOneLineFieldBytes - 1, 'a'));
                 }},
        KeptCase{"Latin1SubjectLongerThanAField",
                 AllKeys("EmailAddress=me@example.org\nLinkText=Mail\nSubject=" +
                         std::string(30000, '\xe9') + "\n"),
                 [] {
                   std::string shown;
                   for (int i = 0; i < 21844; ++i) shown += "\ufffd";
                   EXPECT_EQ(Module1::Subject, shown);
                 }},
        KeptCase{"BackslashesAreNoEscapes",
                 AllKeys("EmailAddress=a\\b@example.org\nLinkText=Folder C:\\new\\reports\n"
                         "Subject=Path C:\\temp\\\\x\n"),
                 [] {
                   EXPECT_EQ(Module1::EmailAddress, "a\\b@example.org");
                   EXPECT_EQ(Module1::LinkText, "Folder C:\\new\\reports");
                   EXPECT_EQ(Module1::Subject, "Path C:\\temp\\\\x");
                   EXPECT_EQ(Module1::BodyString, "Line 1\nLine 2");
                 }},
        KeptCase{"ByteOrderMark",
                 AllKeys("\xEF\xBB\xBF"
                         "EmailAddress=me@example.org\nLinkText=Mail\nSubject=Hi\n"),
                 [] { EXPECT_EQ(Module1::EmailAddress, "me@example.org"); }},
        KeptCase{"SwitchesNotSpelledTrue",
                 "EmailAddress=me@example.org\nLinkText=Mail\nLinkTextHelp=\nSubject=\n"
                 "BodyString=\nSubjectOn=yes\nBodyOn=TRUE\n",
                 [] { EXPECT_FALSE(Module1::SubjectOn || Module1::BodyOn); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A save decides by the values that nothing changed, not by the text it would
// write: the file is left alone, not even replaced, though its foreign lines
// are not in the form a save writes them.
struct UntouchedCase {
  const char* name;
  const char* otherProgram;  // what another program saved after the read, or nullptr
  std::function<void()> edit;
};

void PrintTo(const UntouchedCase& c, std::ostream* os) {
  *os << c.name;
}

class SettingsFileUntouched : public ::testing::TestWithParam<UntouchedCase> {};

TEST_P(SettingsFileUntouched, BySavesThatChangeNoValue) {
  ScratchHome home;
  home.WriteSettings(
      "EmailAddress=me@example.org\nLinkText=Mail\nLinkTextHelp=\nSubject=Hi\nBodyString=\n"
      "a foreign line\nSubjectOn=false\nBodyOn=false");
  Module1::PrefsRead();
  if (GetParam().otherProgram) home.WriteSettings(GetParam().otherProgram);
  const std::string before = home.ReadSettings();
  const FileIdentity file = FileIdentity::Of(home.SettingsFile());
  if (GetParam().edit) GetParam().edit();
  EXPECT_EQ(Telling([] { Module1::PrefsWrite(); }).log, std::vector<std::string>());
  EXPECT_EQ(home.ReadSettings(), before);
  EXPECT_EQ(FileIdentity::Of(home.SettingsFile()), file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileUntouched,
    ::testing::Values(UntouchedCase{"NoEdit", nullptr, nullptr},
                      UntouchedCase{"AnEditUndone", nullptr,
                                    [] {
                                      Module1::LinkText = "Write";
                                      Module1::LinkText = "Mail";
                                    }},
                      // The user ticks the box another run has ticked and saved meanwhile.
                      UntouchedCase{
                          "AnEditToWhatAnotherRunSaved",
                          "EmailAddress=me@example.org\nLinkText=Mail\nLinkTextHelp=\nSubject=Hi\n"
                          "BodyString=\na foreign line\nSubjectOn=true\nBodyOn=false",
                          [] { Module1::SubjectOn = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

// Of a value shown cut the program keeps the whole stored bytes, not only what
// its field shows: when another program takes the key away, a save puts all of
// it back, as it does for any value the user did not change.
struct CutValue {
  const char* name;
  const char* key;
  std::string (*stored)();
};

void PrintTo(const CutValue& c, std::ostream* os) {
  *os << c.name;
}

class SettingsFileCutValue : public ::testing::TestWithParam<CutValue> {};

TEST_P(SettingsFileCutValue, IsPutBackWholeWhereAnotherProgramRemovedItsKey) {
  ScratchHome home;
  const std::string line = std::string(GetParam().key) + "=" + GetParam().stored() + "\n";
  home.WriteSettings("EmailAddress=a@b.cd\n" + line + "SubjectOn=true\n");
  Module1::PrefsRead();
  home.WriteSettings("EmailAddress=a@b.cd\nSubjectOn=true\n");
  Module1::EmailAddress = "e@f.gh";
  Module1::PrefsWrite();
  const std::string saved = home.ReadSettings();
  EXPECT_TRUE(saved.starts_with("EmailAddress=e@f.gh\nSubjectOn=true\n"));
  EXPECT_NE(saved.find("\n" + line), std::string::npos) << saved.size() << " bytes saved";
  // And again when it goes once more.
  home.WriteSettings("EmailAddress=e@f.gh\n");
  Module1::SubjectOn = false;
  Module1::PrefsWrite();
  EXPECT_NE(home.ReadSettings().find("\n" + line), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsFileCutValue,
    ::testing::Values(CutValue{"Body", "BodyString",
                               [] {
                                 std::string body;
                                 while (body.size() < 3 * services::kBodyFieldBytes) {
                                   body += "Dear reader,\\nthese are C:\\\\words. ";
                                 }
                                 return body;
                               }},
                      CutValue{"LinkText", "LinkText",
                               [] { return std::string(services::kOneLineFieldBytes + 1, 'x'); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, WhatTheUserChangesIsWrittenAsItIs) {
  ScratchHome home;
  home.WriteSettings(
      AllKeys("\xEF\xBB\xBF"
              "EmailAddress=me@example.org\nLinkText=" +
              kLong + "\nSubject=Hi\n"));
  Module1::PrefsRead();
  Module1::LinkText = "Folder C:\\new";
  Module1::Subject = "Pasted\r\nlines";
  Module1::PrefsWrite();
  EXPECT_EQ(home.ReadSettings(), AllKeys("\xEF\xBB\xBF"
                                         "EmailAddress=me@example.org\n"
                                         "LinkText=Folder C:\\new\nSubject=Pasted  lines\n"));
  ScratchHome::Reset();
  Module1::PrefsRead();
  EXPECT_EQ(Module1::LinkText, "Folder C:\\new");
}

// Two runs on one settings file, each saving what its user changed: a child
// process stands for the second one.
TEST(SettingsFile, TwoRunsOnOneFileKeepEachOthersEdits) {
  ScratchHome home;
  home.WriteSettings(AllKeys("EmailAddress=old@example.org\nLinkText=Old\nSubject=Hi\n"));
  Module1::PrefsRead();
  // The second run started with the same file, changes the link text and quits.
  const pid_t other = ::fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    Module1::LinkText = "Theirs";
    Module1::PrefsWrite();
    ::_exit(0);
  }
  int status = -1;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  ASSERT_NE(home.ReadSettings().find("\nLinkText=Theirs\n"), std::string::npos);
  // This run changes the address, saves twice, and quits.
  Module1::EmailAddress = "mine@example.org";
  Module1::PrefsWrite();
  Module1::SubjectOn = false;
  Module1::PrefsWrite();
  EXPECT_EQ(home.ReadSettings(),
            "EmailAddress=mine@example.org\nLinkText=Theirs\nSubject=Hi\n"
            "LinkTextHelp=Title\nBodyString=Line 1\\nLine 2\n"
            "SubjectOn=false\nBodyOn=false\n");
}

// 0 when a start and a save with a settings file of `line` repeated almost up
// to the size limit took less than four times the file's size more memory.
int ReadAndSaveOfManyLinesWithin4TimesTheSize(const std::string& line) {
  ScratchHome home;
  std::string text;
  // Room left for the keys a save adds.
  while (text.size() + line.size() <= services::kMaxSettingsFileBytes - 1024) text += line;
  home.WriteSettings(text);
  const std::uintmax_t size = text.size();
  text = {};
  Told told;
  const std::uintmax_t used = PeakMemoryAbove([&] {
    Module1::PrefsRead();
    Module1::EmailAddress = "new@example.org";
    told = Telling([] { Module1::PrefsWrite(); });
  });
  std::cerr << line.size() << "-byte lines: " << used / 1024 << " KiB more, " << told.log.size()
            << " problem(s)\n";
  return used < 4 * size ? 0 : 1;
}

TEST(SettingsFile, AFileOfManyShortLinesTakesLittleMoreMemoryThanItsSize) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Empty lines: the save would double the file and is refused.
  EXPECT_EXIT(std::exit(ReadAndSaveOfManyLinesWithin4TimesTheSize("\n")),
              ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(std::exit(ReadAndSaveOfManyLinesWithin4TimesTheSize("k=\n")),
              ::testing::ExitedWithCode(0), "");
}

// A link that leads only to links is said to be one, at the start and at each
// save, and once the user has mended it the save reads the file again.
TEST(SettingsFile, ALinkLoopIsNamedAndTheSaveAfterTheMendKeepsTheFile) {
  ScratchHome home;
  std::filesystem::create_symlink(".Quorvane", home.SettingsFile());
  Module1::EmailAddress = "typed@example.org";
  const std::string reason = "Can't read settings: " + home.SettingsFile().string() +
                             ": Too many levels of symbolic links";
  EXPECT_EQ(Telling([] { Module1::PrefsRead(); }).log,
            std::vector<std::string>{"Settings not read: " + reason});
  EXPECT_EQ(Telling([] { Module1::PrefsWrite(); }).log,
            std::vector<std::string>{"Settings not saved: " + reason});
  EXPECT_TRUE(std::filesystem::is_symlink(home.SettingsFile()));

  std::filesystem::remove(home.SettingsFile());
  home.WriteSettings("LinkText=Stored\nEmailAddress=stored@example.org\n");
  Module1::EmailAddress = "mended@example.org";
  EXPECT_EQ(Telling([] { Module1::PrefsWrite(); }).log, std::vector<std::string>());
  EXPECT_TRUE(home.ReadSettings().starts_with("LinkText=Stored\nEmailAddress=mended@example.org\n"))
      << home.ReadSettings();
}

// The main window's status line as the shell sees it, recording the
// problems it is told of.
class RecordingStatusLine : public Module1::StatusLineSink {
 public:
  void ShowInfoLine(const std::string&) override {}
  void ShowProblem(const std::string& message) override { problems.push_back(message); }
  bool IsClosing() const override { return false; }
  Gtk::Window& Owner() override { std::abort(); }
  std::vector<std::string> problems;
};

// With the display gone there is no status line or box to show a failed save
// in: it goes to stderr (and the debug log), where the save with the display
// would have told the open window's status line.
TEST(SettingsFileWithoutDisplay, AFailedSaveIsToldOnStderrOnly) {
  ScratchHome home;
  // Not a file: it cannot be read, and is never saved over.
  std::filesystem::create_directory(home.SettingsFile());
  Module1::PrefsRead();
  Module1::EmailAddress = "typed@example.org";
  RecordingStatusLine line;
  Module1::SetStatusLineSink(&line);
  line.problems.clear();  // the read's, held for the line

  ::testing::internal::CaptureStderr();
  const Told told = Telling([] { Module1::PrefsWriteWithoutDisplay(); });
  const std::string stderrText = ::testing::internal::GetCapturedStderr();
  ASSERT_EQ(told.log.size(), 1u);
  EXPECT_TRUE(told.log[0].starts_with("Settings not saved: ")) << told.log[0];
  EXPECT_EQ(stderrText, std::string(services::kProductName) + ": " + told.log[0] + "\n");
  EXPECT_EQ(told.boxes, std::vector<std::string>());
  EXPECT_EQ(line.problems, std::vector<std::string>());

  // The same failure with the display: the status line says it.
  Telling([] { Module1::PrefsWrite(); });
  Module1::ForgetStatusLineSink(&line);
  EXPECT_EQ(line.problems, told.log);
  EXPECT_TRUE(std::filesystem::is_directory(home.SettingsFile()));
}

TEST(SettingsStore, KeepsTheLinesItDoesNotChangeAndAddsTheMissingEquals) {
  const std::string text =
      "\xEF\xBB\xBF"
      "a=1\nb\n\n=x\na=2\nlast=no line feed";
  VeskEasyPrefs::LoadTextForTesting(text);
  EXPECT_EQ(VeskEasyPrefs::GetPrefString("a", "-"), "1");
  EXPECT_EQ(VeskEasyPrefs::GetPrefString("b", "-"), "");
  EXPECT_EQ(VeskEasyPrefs::GetPrefString("", "-"), "");
  EXPECT_EQ(VeskEasyPrefs::GetPrefString("last", "-"), "no line feed");
  EXPECT_EQ(VeskEasyPrefs::GetPrefString("\xEF\xBB\xBF"
                                         "a",
                                         "-"),
            "-");
  VeskEasyPrefs::SetPrefString("b", "2");
  VeskEasyPrefs::SetPrefString("c", "3");
  VeskEasyPrefs::SetPrefString("c", "4");
  EXPECT_EQ(VeskEasyPrefs::FileTextForTesting(),
            "\xEF\xBB\xBF"
            "a=1\nb=2\n=\n=x\na=2\nlast=no line feed\nc=4\n");
}

}  // namespace
