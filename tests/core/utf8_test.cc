// Cutting UTF-8 text where no character is split.
#include "core/Utf8.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <string_view>

namespace {

struct FitCase {
  const char* name;
  std::string text;
  std::size_t maxBytes;
  std::size_t expected;
};

void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

class FittingLength : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittingLength, EndsBetweenCharacters) {
  EXPECT_EQ(core::FittingLength(GetParam().text, GetParam().maxBytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FittingLength,
    ::testing::Values(FitCase{"Fits", "abc", 3, 3}, FitCase{"Plain", "abcd", 3, 3},
                      FitCase{"InsideATwoByteLetter", "ab\u00e9", 3, 2},
                      FitCase{"BeforeAnAccent", "abe\u0301", 4, 2},
                      FitCase{"PrependHoldsTheNext", "ab\u0600\u0661", 5, 2},
                      FitCase{"HalfWidthVoicedMark", "a\uff76\uff9e", 4, 1},
                      // Nowhere between characters: between code points then.
                      FitCase{"OneLetterUnderManyMarks", "e\u0301\u0301\u0301", 4, 3}),
    [](const auto& info) { return std::string(info.param.name); });

// `pos` inside the last character of a text that ends right before memory the
// process may not read: the cut is found without reading past the end.
TEST(CharacterCutAtOrBefore, NeverReadsPastTheEnd) {
  const long page = ::sysconf(_SC_PAGESIZE);
  void* mapped =
      ::mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mapped, MAP_FAILED);
  char* const guard = static_cast<char*>(mapped) + page;
  ASSERT_EQ(::mprotect(guard, page, PROT_NONE), 0);
  const std::string_view text = "ab\u4e2d";  // the last character has three bytes
  char* const start = guard - text.size();
  std::memcpy(start, text.data(), text.size());
  const std::string_view atTheEnd(start, text.size());
  EXPECT_EQ(core::CharacterCutAtOrBefore(atTheEnd, 3), 2u);
  EXPECT_EQ(core::CharacterCutAtOrBefore(atTheEnd, 4), 2u);
  ::munmap(mapped, 2 * page);
}

}  // namespace
