#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "update/logic/VersionCompare.h"

namespace {

struct Row {
  const char* newVersion;
  const char* currentVersion;
  bool newer;
};

TEST(VersionCompare, EveryRowOfTheTable) {
  const Row rows[] = {
      {"1.2.4", "1.2.3", true},
      {"1.10", "1.9", true},
      {"1.9", "1.10", false},
      {"1.10", "1.9.9", true},  // the lengths never count once a pair decides
      {"2.0", "1.8.0", true},
      {"1.8.0", "1.8.0", false},
      {"1.2", "1.2.1", false},
      {"1.2.1", "1.2", true},
      {"1.2.0", "1.2", true},
      {"1.2", "1.2b", true},  // a text suffix is older than no suffix
      {"1.2b", "1.2", false},
      {"1.2.3", "1.2.3b", true},
      {"1.2b2", "1.2b1", true},
      {"1.2b3", "1.2b", true},
      {"1.2b10", "1.2b", true},
      {"2.0a", "2.0b", false},
      {"1.2.1", "1.2b", true},
      {"1.2b", "1.2.1", false},
      {"1.00", "1.0", false},  // "00" is text
      {"1.8..0", "1.8.0", false},
      {"rc2", "1.8.0", false},
      {"", "1.8.0", false},
      {"", "", false},
      // Edge cases: blanks belong to the text, leading zeros do not count.
      {"1.2 beta", "1.2", false},
      {"1.2", "1.2 beta", true},
      {"010", "9", true},
      {"1.010", "1.10", false},
      {"1.8.1", "1.8.0", true},
      {"", ".", false},
      {"1.8.0", "", true},
      // Digit runs beyond 64 bits compare by value, with no overflow.
      {"1.18446744073709551616", "1.18446744073709551615", true},
      {"1.18446744073709551615", "1.18446744073709551616", false},
      {"1.99999999999999999999999999", "1.100000000000000000000000000", false},
      {"1.100000000000000000000000000", "1.99999999999999999999999999", true},
      {"2.0000000000000000000000000001", "2.1", false},  // equal values, same length
      {"2.00000000000000000000000000010", "2.9", true},
      {"123456789012345678901234567890.1", "123456789012345678901234567890", true},
      {"123456789012345678901234567890", "123456789012345678901234567891", false},
      // Case: letters of either case sort together; only the bytes split a tie.
      {"1.2B", "1.2a", true},
      {"1.2a", "1.2B", false},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(update::compareVersion(r.newVersion, r.currentVersion), r.newer)
        << "new \"" << r.newVersion << "\" against current \"" << r.currentVersion << "\"";
  }
}

TEST(VersionCompare, SegmentsAndKinds) {
  struct Split {
    const char* version;
    std::vector<std::string> parts;
  };
  const Split splits[] = {
      {"1.2b10", {"1", ".", "2", "b", "10"}},
      {"1.8..0", {"1", ".", "8", ".", ".", "0"}},
      {"", {""}},
      {"1.2 beta", {"1", ".", "2", " beta"}},
      {"\u00e9t\u00e912", {"\u00e9t\u00e9", "12"}},  // characters, not bytes
  };
  for (const Split& s : splits) {
    std::vector<std::string> parts{"left over"};
    update::splitVersion(s.version, parts);
    EXPECT_EQ(parts, s.parts) << s.version;
  }
  EXPECT_EQ(update::getCharType("."), update::kCharDot);
  EXPECT_EQ(update::getCharType("0"), update::kCharNumber);
  EXPECT_EQ(update::getCharType("010"), update::kCharNumber);
  EXPECT_EQ(update::getCharType("00"), update::kCharText);
  EXPECT_EQ(update::getCharType(""), update::kCharText);
  EXPECT_EQ(update::getCharType("b"), update::kCharText);
}

}  // namespace
