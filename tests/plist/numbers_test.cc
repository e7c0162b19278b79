#include "plist/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>

using plist::FormatReal;
using plist::ReadInteger;
using plist::ReadNumber;
using plist::ReadReal;

TEST(Numbers, IntegersReadExactlyOrTruncated) {
  const std::pair<const char*, std::int64_t> cases[] = {
      {"0", 0},
      {"-42", -42},
      {"+42", 42},
      {" \n\t42\n", 42},
      {"9007199254740993", 9007199254740993},  // 2^53 + 1: lost through a double
      {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
      {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
      {"12.9", 12},
      {"-12.9", -12},
      {"-0.5", 0},
      {"1e3", 1000},
      {"2.5E1", 25},
      {"7 apples", 7},
      {"12e", 12},
      {"abc", 0},
      {"", 0},
      {"-", 0},
  };
  for (const auto& [text, value] : cases) {
    EXPECT_EQ(ReadInteger(text), value) << text;
  }
}

TEST(Numbers, IntegersOutOfRangeAreRefused) {
  for (const char* text : {"9223372036854775808", "-9223372036854775809", "1e19", "-9.3e18",
                           "99999999999999999999999"}) {
    EXPECT_EQ(ReadInteger(text), std::nullopt) << text;
  }
}

TEST(Numbers, RealsReadBackExactlyAsWritten) {
  const double values[] = {0.1,
                           -0.0,
                           1e21,
                           123456789.125,
                           std::numeric_limits<double>::denorm_min(),
                           std::numeric_limits<double>::max(),
                           -std::numeric_limits<double>::min(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  for (double v : values) {
    std::optional<double> back = ReadReal(FormatReal(v));
    ASSERT_TRUE(back.has_value()) << FormatReal(v);
    EXPECT_EQ(*back, v) << FormatReal(v);
    EXPECT_EQ(std::signbit(*back), std::signbit(v)) << FormatReal(v);
  }
  EXPECT_EQ(FormatReal(std::nan("")), "nan");
  EXPECT_EQ(FormatReal(-std::nan("")), "nan");
  EXPECT_EQ(FormatReal(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_TRUE(std::isnan(*ReadReal("nan")));
}

TEST(Numbers, RealTextsOfOtherWriters) {
  const std::pair<const char*, double> cases[] = {
      {"+infinity", HUGE_VAL},
      {"-infinity", -HUGE_VAL},
      {"INF", HUGE_VAL},
      {"1.5e3", 1500},
      {"+.5", 0.5},
      {"3.", 3},
      {"none", 0},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadReal(text), value) << text;
  EXPECT_EQ(ReadReal("1e999"), std::nullopt);
}

TEST(Numbers, TooSmallForADoubleReadsAsZero) {
  const std::pair<const char*, double> cases[] = {
      {"1e-400", 0.0},    {"-1e-400", -0.0},        {"0.000001e-320", 0.0},
      {"123e-400", 0.0},  {"1e-99999999999999", 0}, {"0.0000000e-99999", 0.0},
      {"5e-324", 5e-324},
  };
  for (const auto& [text, value] : cases) {
    ASSERT_EQ(ReadReal(text), value) << text;
    EXPECT_EQ(std::signbit(*ReadReal(text)), std::signbit(value)) << text;
    EXPECT_EQ(ReadNumber(text), value) << text;
  }
  EXPECT_EQ(ReadInteger("-1e-400"), 0);
  for (const char* text : {"1e400", "-1e400", "0.001e312", "1e99999999999999"})
    EXPECT_EQ(ReadReal(text), std::nullopt) << text;
}

TEST(Numbers, TextIgnoresTheLocale) {
  struct CommaPunct : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  std::locale old = std::locale::global(std::locale(std::locale::classic(), new CommaPunct));
  EXPECT_EQ(FormatReal(1234567.5), "1234567.5");
  EXPECT_EQ(ReadReal("1234567.5"), 1234567.5);
  EXPECT_EQ(plist::FormatInteger(-1234567), "-1234567");
  std::locale::global(old);
}
