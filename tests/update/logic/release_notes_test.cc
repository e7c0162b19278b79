// The release notes as the update window shows them: a line for each bullet,
// and notes of any size cut to what a text field can lay out at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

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
