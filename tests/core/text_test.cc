// The shared text helpers: replacing every occurrence of a text in one pass,
// and repairing text that is not UTF-8.
#include "core/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table below. Its name becomes part of the test's name, so each name must be
// unique and made only of letters, digits and underscores.
struct ReplaceCase {
  const char* name;
  std::string text;
  std::string from;
  std::string to;
  std::string result;
};

// Lets gtest print a failing case by its name instead of dumping its strings.
void PrintTo(const ReplaceCase& c, std::ostream* os) {
  *os << c.name;
}

class ReplaceAll : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAll, ReplacesEachOccurrenceLeftToRight) {
  const ReplaceCase& c = GetParam();
  EXPECT_EQ(core::ReplaceAll(c.text, c.from, c.to), c.result);
}

// The last argument names each instance after its case, giving names such as
// Texts/ReplaceAll.ReplacesEachOccurrenceLeftToRight/Empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReplaceAll,
    ::testing::Values(ReplaceCase{"Empty", "", "a", "b", ""},
                      ReplaceCase{"NotFound", "abc", "x", "y", "abc"},
                      ReplaceCase{"EmptyFromChangesNothing", "abc", "", "x", "abc"},
                      ReplaceCase{"EmptyFromInEmptyText", "", "", "x", ""},
                      ReplaceCase{"Whole", "abc", "abc", "X", "X"},
                      ReplaceCase{"AtBothEnds", "#a#", "#", "--", "--a--"},
                      ReplaceCase{"EveryOccurrence", "##URL##/##URL##", "##URL##", "q.example",
                                  "q.example/q.example"},
                      ReplaceCase{"ToEmpty", "a&amp;b&amp;", "&amp;", "", "ab"},
                      // Overlapping candidates: the leftmost wins, and the search goes on after it.
                      ReplaceCase{"OverlappingPattern", "aaa", "aa", "b", "ba"},
                      ReplaceCase{"OverlappingPatternTwice", "aaaa", "aa", "b", "bb"},
                      // What was put in is never searched again.
                      ReplaceCase{"ReplacementHoldsThePattern", "a-a", "a", "aa", "aa-aa"},
                      ReplaceCase{"ReplacementMakesANewMatch", "&amp;lt;", "&amp;", "&", "&lt;"},
                      ReplaceCase{"LineBreakBeforeEachBullet", "\u2022 a\u2022 b", "\u2022",
                                  "\n\u2022", "\n\u2022 a\n\u2022 b"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MakeValidUTF8, KeepsValidTextAndReplacesBrokenBytes) {
  EXPECT_EQ(core::MakeValidUTF8(""), "");
  EXPECT_EQ(core::MakeValidUTF8("caf\u00e9 \u2022"), "caf\u00e9 \u2022");
  // The literal is split so that the b after \xff is not read as one more hex digit of the escape.
  EXPECT_EQ(core::MakeValidUTF8("a\xff"
                                "b"),
            "a\uFFFD"
            "b");
  // A lead byte with its continuation bytes missing becomes a single replacement character, not
  // one for each missing byte.
  EXPECT_EQ(core::MakeValidUTF8("\xc3"), "\uFFFD");  // a sequence cut short
}

TEST(IsDigit, OnlyTheTenAsciiDigits) {
  // Walks all 256 char values, the negative ones included where char is signed, so that bytes
  // above 0x7F are checked too.
  for (int c = -128; c < 128; ++c) {
    EXPECT_EQ(core::IsDigit(static_cast<char>(c)), c >= '0' && c <= '9') << c;
  }
}

}  // namespace
