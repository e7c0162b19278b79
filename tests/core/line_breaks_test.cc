// How long a text's longest run without a place to break a line is, which
// decides whether a text field can wrap it by words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/LineBreaks.h"

namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

struct RunCase {
  const char* name;
  std::string text;
  std::size_t longest;
};

void PrintTo(const RunCase& c, std::ostream* os) {
  *os << c.name;
}

class LongestUnbreakableRun : public ::testing::TestWithParam<RunCase> {};

TEST_P(LongestUnbreakableRun, CountsCharactersBetweenPlacesWhereALineMayBreak) {
  EXPECT_EQ(core::LongestUnbreakableRun(GetParam().text), GetParam().longest);
}

const std::string x9(9, 'x');

INSTANTIATE_TEST_SUITE_P(
    Texts, LongestUnbreakableRun,
    ::testing::Values(
        RunCase{"Empty", "", 0},
        // A word runs to the next one, with the space it ends with.
        RunCase{"Words", "a few words here", 6}, RunCase{"ALatinRun", std::string(1001, 'x'), 1001},
        RunCase{"CharactersNotBytes", Repeat("\u00e9", 900), 900},
        RunCase{"CombiningMarksStayWithTheirLetter", Repeat("e\u0301", 600), 1200},
        RunCase{"InvalidBytesOneEach", std::string(700, '\xff'), 700},
        // Chinese, Japanese and Korean break at every character.
        RunCase{"Ideographs", Repeat("\u4e2d\u6587", 700), 1},
        RunCase{"JapaneseSentences",
                Repeat("\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3067\u3059\u3002", 200), 2},
        RunCase{"KoreanSyllables", Repeat("\uac00", 1500), 1},
        RunCase{"Emoji", Repeat("\U0001F642", 1500), 1},
        RunCase{"IdeographsBetweenLatinRuns", Repeat(std::string(800, 'x') + "\u4e2d", 3), 800},
        // Closing punctuation stays with the character before it.
        RunCase{"FullStopsAfterAnIdeograph", "\u4e2d" + Repeat("\u3002", 1500), 1501},
        // The spaces and breaking punctuation a line breaks after.
        RunCase{"Tabs", Repeat(x9 + "\t", 200), 10},
        RunCase{"ZeroWidthSpaces", Repeat(x9 + "\u200b", 200), 10},
        RunCase{"IdeographicSpaces", Repeat(x9 + "\u3000", 200), 10},
        RunCase{"EmSpaces", Repeat(x9 + "\u2003", 200), 10},
        RunCase{"Hyphens", Repeat(x9 + "-", 200), 10},
        RunCase{"SoftHyphens", Repeat(x9 + "\u00ad", 200), 10},
        RunCase{"EnDashes", Repeat(x9 + "\u2013", 200), 10},
        // A run of them breaks only after its last one.
        RunCase{"ManySpaces", "a" + std::string(2000, ' ') + "b", 2001},
        RunCase{"ManyZeroWidthSpaces", "a" + Repeat("\u200b", 2000) + "b", 2001},
        RunCase{"ManyHyphens", "a" + std::string(2000, '-') + "b", 2001},
        // What holds its neighbours together.
        RunCase{"NoBreakSpaces", Repeat(x9 + "\u00a0", 200), 2000},
        RunCase{"NarrowNoBreakSpaces", Repeat(x9 + "\u202f", 200), 2000},
        RunCase{"WordJoinersAfterSpaces", Repeat(x9 + " \u2060", 200), 2200},
        RunCase{"NegativeNumbers", Repeat("12-", 600), 1800},
        RunCase{"HyphensAfterHebrewLetters", Repeat("\u05d0-", 600), 1200},
        RunCase{"SpacesAfterAnOpeningBracket", "(" + std::string(600, ' ') + std::string(600, 'x'),
                1201},
        RunCase{"ZeroWidthJoiners", Repeat("\U0001F468\u200d", 600), 1200},
        // Line ends always break and take no room.
        RunCase{"LineFeeds", Repeat(std::string(1000, 'x') + "\n", 3), 1000},
        RunCase{"CarriageReturnsAndLineFeeds", Repeat(std::string(1000, 'x') + "\r\n", 3), 1000},
        RunCase{"LineSeparators", Repeat(std::string(1000, 'x') + "\u2028", 3), 1000},
        RunCase{"EmptyLines", std::string(3000, '\n'), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Where the long runs are, in characters: what a text field marks as not to
// be wrapped or spell-checked as words.
struct RunsCase {
  const char* name;
  std::string text;
  std::size_t limit;
  std::vector<core::UnbreakableRun> runs;
};

void PrintTo(const RunsCase& c, std::ostream* os) {
  *os << c.name;
}

class UnbreakableRunsLongerThan : public ::testing::TestWithParam<RunsCase> {};

TEST_P(UnbreakableRunsLongerThan, FindsEachLongRunByItsCharacters) {
  const RunsCase& c = GetParam();
  const auto runs = core::UnbreakableRunsLongerThan(c.text, c.limit);
  ASSERT_EQ(runs.size(), c.runs.size());
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].first, c.runs[i].first) << i;
    EXPECT_EQ(runs[i].length, c.runs[i].length) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnbreakableRunsLongerThan,
    ::testing::Values(
        RunsCase{"Empty", "", 0, {}},
        // Each word with the space it ends with.
        RunsCase{"Words", "a few words here", 3, {{2, 4}, {6, 6}, {12, 4}}},
        RunsCase{"NoneLonger", "a few words here", 6, {}},
        // Offsets count characters, not bytes; a line end closes its run and takes no room.
        RunsCase{"AfterAccentedLetters",
                 Repeat("\u00e9", 5) + " " + std::string(10, 'x') + "\n" + std::string(4, 'y'),
                 4,
                 {{0, 6}, {6, 10}}},
        RunsCase{"AroundLineEnds", "ab\r\ncd\n\nef", 0, {{0, 2}, {4, 2}, {8, 2}}},
        // A link in a sentence, held together by its punctuation.
        RunsCase{"ALinkInASentence",
                 "see https://example.org/" + std::string(1000, 'k') + "?a=b and more",
                 1000,
                 {{4, 1025}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
