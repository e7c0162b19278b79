// The release notes as the update window shows them: a line for each bullet,
// and notes of any size cut to what a text field can lay out at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/Utf8.h"
#include "update/logic/ReleaseNotes.h"

namespace {

constexpr const char* kBullet = "\u2022";

struct BulletCase {
  const char* name;
  std::string notes;
  std::string shown;
};

void PrintTo(const BulletCase& c, std::ostream* os) {
  *os << c.name;
}

class BulletLines : public ::testing::TestWithParam<BulletCase> {};

TEST_P(BulletLines, EachBulletStartsALineAndNothingElseChanges) {
  EXPECT_EQ(update::BulletsOnLines(GetParam().notes), GetParam().shown);
  EXPECT_EQ(update::NotesForDisplay(GetParam().notes), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Notes, BulletLines,
    ::testing::Values(BulletCase{"Empty", "", ""},
                      BulletCase{"NoBullet", " plain\r\ntext ", " plain\r\ntext "},
                      BulletCase{"HeadingAndTwoItems", "Fixes:\u2022 one\u2022 two",
                                 "Fixes:\n\u2022 one\n\u2022 two"},
                      BulletCase{"BulletFirst", "\u2022 a", "\n\u2022 a"},
                      BulletCase{"LineEndsStay", "a\n\u2022 b\n", "a\n\n\u2022 b\n"},
                      BulletCase{"BulletsTogether", "\u2022\u2022", "\n\u2022\n\u2022"},
                      BulletCase{"OtherCharactersOfTheSameBlock", "\u2023\u2026\u2024",
                                 "\u2023\u2026\u2024"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReleaseNotes, LongNotesAreCutAtACharacterWithAMark) {
  // Two-byte characters, so a cut in the middle of one would show.
  std::string notes;
  for (std::size_t i = 0; i < update::kNotesShownMax + 10; ++i) notes += "\u00e4";
  const std::string shown = update::NotesForDisplay(notes);
  EXPECT_EQ(shown, notes.substr(0, 2 * update::kNotesShownMax) + "\u2026");

  // Exactly at the limit nothing is cut.
  const std::string atLimit(update::kNotesShownMax, 'x');
  EXPECT_EQ(update::NotesForDisplay(atLimit), atLimit);
}

// Notes whose character at the limit is one the reader sees together with
// the one before: the cut steps back to before the pair, never splits it.
struct CutCase {
  const char* name;
  std::string before;    // ends with the first part of what must stay whole
  std::string straddle;  // the rest of it, starting at the limit
  std::string kept;      // what of `before` stays
};

void PrintTo(const CutCase& c, std::ostream* os) {
  *os << c.name;
}

class NotesCut : public ::testing::TestWithParam<CutCase> {};

TEST_P(NotesCut, NeverSplitsWhatTheReaderSeesAsOneCharacter) {
  const CutCase& c = GetParam();
  // Fill up to the limit so that `straddle` begins exactly at it.
  const std::size_t fill = update::kNotesShownMax - core::CountCodePoints(c.before);
  const std::string head = std::string(fill, 'x') + c.before;
  const std::string shown = update::NotesForDisplay(head + c.straddle + " and more");
  EXPECT_EQ(shown, std::string(fill, 'x') + c.kept + "\u2026");
}

INSTANTIATE_TEST_SUITE_P(
    Notes, NotesCut,
    ::testing::Values(CutCase{"AccentAfterItsLetter", "e", "\u0301", ""},
                      CutCase{"TwoAccents", " e\u0301", "\u0323", " "},
                      CutCase{"FlagsSecondIndicator", " \U0001F1E9", "\U0001F1EA", " "},
                      CutCase{"SecondFlagOfTwo", "\U0001F1E9\U0001F1EA\U0001F1EB", "\U0001F1F7",
                              "\U0001F1E9\U0001F1EA"},
                      CutCase{"AfterAZeroWidthJoiner", " \U0001F469\u200D", "\U0001F467", " "},
                      CutCase{"VariationSelector", " \u2764", "\uFE0F", " "},
                      CutCase{"SkinTone", " \U0001F44D", "\U0001F3FD", " "},
                      CutCase{"CarriageReturnLineFeed", "a\r", "\n", "a"},
                      CutCase{"HangulJamo", " \u1100\u1161", "\u11A8", " "},
                      CutCase{"AfterAPrependCharacter", " \u0600", "\u0661", " "},
                      CutCase{"HalfWidthVoicedMark", " \uFF76", "\uFF9E", " "},
                      // A cut where nothing joins stays where the count ended.
                      CutCase{"PlainLetters", "ab", "c", "ab"},
                      CutCase{"FlagThenLetter", "\U0001F1E9\U0001F1EA", "x",
                              "\U0001F1E9\U0001F1EA"},
                      CutCase{"Ideographs", "\u4E2D", "\u6587", "\u4E2D"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReleaseNotes, FourMebibytesOfBulletsTakeNoLongerThanAsManyPlainBytes) {
  // What the checker takes at most: 4 MiB.
  std::string bullets, plain;
  while (bullets.size() < 4 * 1024 * 1024) bullets += std::string(kBullet) + " item ";
  plain.assign(bullets.size(), 'x');
  const auto time = [](const std::string& notes) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 3; ++i) {
      EXPECT_FALSE(update::BulletsOnLines(notes).empty());
      EXPECT_FALSE(update::NotesForDisplay(notes).empty());
    }
    return std::chrono::steady_clock::now() - start;
  };
  const auto baseline = time(plain);
  // One pass over the text: a few times the plain text's cost, not the
  // minutes that a search and a copy of the rest at each bullet take.
  EXPECT_LT(time(bullets), 20 * baseline + std::chrono::milliseconds(200));
}

}  // namespace
