/*
 * Checks the plist number readers and writers. Integers read exactly or truncate a fraction toward
 * zero, and the unsigned range runs up to 2^64. Reals survive a round trip through FormatReal,
 * underflow reads as signed zero, and overflow reads as nullopt. A fixture builds a comma-decimal
 * locale and checks that number texts and whole documents still use a point under it.
 */
#include "plist/Numbers.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <locale>
#include <sstream>

#include "plist/XMLDictionary.h"
#include "support/TempDir.h"

using plist::FormatReal;
using plist::ReadInteger;
using plist::ReadNumber;
using plist::ReadReal;

TEST(Numbers, IntegersReadExactlyOrTruncated) {
  // A text reads as far as it forms a number. Leading whitespace and a sign are taken, a fraction
  // truncates toward zero and an exponent scales the value. Trailing text or a bare "e" is
  // ignored, and no number at all reads as 0.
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
  // Each of these lies outside the int64 range, written out or reached through an exponent (1e19 >
  // 9223372036854775807). Each reads as nullopt, neither wrapped nor clamped.
  for (const char* text : {"9223372036854775808", "-9223372036854775809", "1e19", "-9.3e18",
                           "99999999999999999999999"}) {
    EXPECT_EQ(ReadInteger(text), std::nullopt) << text;
  }
}

// The range from 2^63 up reads in every form the signed range reads in, and ends
// where an unsigned 64-bit integer ends.
TEST(Numbers, UnsignedIntegersReadToTwoToThe64) {
  // Only whole digits reach the top exactly. "18446744073709551615.5" goes through a double, which
  // rounds to 2^64, so it is refused. Negative texts are refused unless they truncate to zero, as
  // "-0" and "-0.5" do.
  const std::pair<const char*, std::optional<std::uint64_t>> cases[] = {
      {"9223372036854775808", UINT64_C(9223372036854775808)},
      {"18446744073709551615", UINT64_MAX},
      {"+18446744073709551615", UINT64_MAX},
      {"00018446744073709551615", UINT64_MAX},
      {" \n\t18446744073709551615\n", UINT64_MAX},
      {"18446744073709551615 apples", UINT64_MAX},
      {"18446744073709551615e", UINT64_MAX},
      {"1e19", UINT64_C(10000000000000000000)},
      {"1.5e19", UINT64_C(15000000000000000000)},
      {"9223372036854775808.9", UINT64_C(9223372036854775808)},
      {"42", 42},
      {"0", 0},
      {"-0", 0},
      {"-0.5", 0},
      {"abc", 0},
      {"0x8000000000000000", 0},  // no hexadecimal: the number ends at the "x"
      {"18446744073709551616", std::nullopt},
      {"18446744073709551615.5", std::nullopt},  // through a double: 2^64
      {"2e19", std::nullopt},
      {"-1", std::nullopt},
      {"-1e19", std::nullopt},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(plist::ReadUnsigned(text), value) << text;
  EXPECT_EQ(plist::FormatUnsigned(UINT64_MAX), "18446744073709551615");
  EXPECT_EQ(plist::FormatUnsigned(0), "0");
}

TEST(Numbers, RealsReadBackExactlyAsWritten) {
  // Covers the sign of zero, the smallest denormal, the largest finite value and both infinities.
  // The signbit check below catches -0.0, which == alone cannot tell from 0.0.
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
  // NaN is written as "nan" whatever its sign, so its sign bit does not survive a round trip.
  EXPECT_EQ(FormatReal(std::nan("")), "nan");
  EXPECT_EQ(FormatReal(-std::nan("")), "nan");
  EXPECT_EQ(FormatReal(-std::numeric_limits<double>::infinity()), "-inf");
  EXPECT_TRUE(std::isnan(*ReadReal("nan")));
}

TEST(Numbers, RealTextsOfOtherWriters) {
  // Infinity may be spelled out or in capitals, a number may start with "+." or end with a point,
  // and "none" holds no number, so it reads as 0.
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
  // A value past the double range is refused, not turned into infinity.
  EXPECT_EQ(ReadReal("1e999"), std::nullopt);
}

TEST(Numbers, TooSmallForADoubleReadsAsZero) {
  // Below the smallest denormal a value reads as zero and keeps its sign, even with an exponent
  // too large for any integer type. 5e-324 itself survives, and ReadNumber agrees in every case.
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
  // ReadInteger also takes an underflowing exponent as zero instead of refusing it.
  EXPECT_EQ(ReadInteger("-1e-400"), 0);
  // Overflow is refused even when it is reached from a small mantissa, as in 0.001e312.
  for (const char* text : {"1e400", "-1e400", "0.001e312", "1e99999999999999"})
    EXPECT_EQ(ReadReal(text), std::nullopt) << text;
}

// A real comma-decimal locale for C and C++ alike, built by localedef into a
// scratch folder that LOCPATH points at; the test skips where none can be built.
class CommaDecimalLocale : public ::testing::Test {
 protected:
  // localedef takes a second or two: one build serves the whole suite.
  static void SetUpTestSuite() {
    // The folder is built once per suite and owned through a raw pointer freed in
    // TearDownTestSuite. localedef's result goes unchecked, because SetUp tests for the built
    // locale instead.
    s_dir = new TempDir;
    const std::string locale = (s_dir->path() / "de_DE.UTF-8").string();
    std::system(("localedef -i de_DE -f UTF-8 '" + locale + "' >/dev/null 2>&1").c_str());
  }
  static void TearDownTestSuite() {
    delete s_dir;
    s_dir = nullptr;
  }

  void SetUp() override {
    // Without the built locale each test is skipped, not failed.
    if (!std::filesystem::exists(s_dir->path() / "de_DE.UTF-8")) {
      GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 (Debian package locales)";
    }
    // Saves the current C locale name before anything changes, so TearDown can put it back.
    // setlocale with nullptr only queries.
    m_savedC = std::setlocale(LC_ALL, nullptr);
    // LOCPATH is set before setlocale so the C library finds the locale in the scratch folder.
    g_setenv("LOCPATH", s_dir->path().c_str(), TRUE);
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 does not load";
    // The previous global C++ locale is kept for TearDown. m_active records that it was replaced,
    // since a skip above leaves it untouched.
    m_savedCpp = std::locale::global(std::locale("de_DE.UTF-8"));
    m_active = true;

    // Make sure it really writes a comma, in C and in C++.
    char c[16];
    // These checks prove the locale really writes a comma; without them the tests below could pass
    // while testing nothing.
    std::snprintf(c, sizeof c, "%.1f", 1.5);
    ASSERT_STREQ(c, "1,5");
    std::ostringstream cpp;
    cpp << 1.5;
    ASSERT_EQ(cpp.str(), "1,5");
  }
  void TearDown() override {
    if (m_active) std::locale::global(m_savedCpp);
    // An empty m_savedC means SetUp skipped before touching the C locale, so there is nothing to
    // restore.
    if (!m_savedC.empty()) std::setlocale(LC_ALL, m_savedC.c_str());
    g_unsetenv("LOCPATH");
  }

 private:
  static inline TempDir* s_dir = nullptr;
  std::string m_savedC;
  std::locale m_savedCpp;
  bool m_active = false;
};

TEST_F(CommaDecimalLocale, NumberTextsStayTheSame) {
  EXPECT_EQ(FormatReal(1234567.5), "1234567.5");
  EXPECT_EQ(FormatReal(-0.25), "-0.25");
  EXPECT_EQ(FormatReal(1e21), "1e+21");
  EXPECT_EQ(plist::FormatInteger(-1234567), "-1234567");
  EXPECT_EQ(ReadReal("1234567.5"), 1234567.5);
  EXPECT_EQ(ReadReal("-0.25"), -0.25);
  EXPECT_EQ(ReadReal("2,5"), 2.0);  // a comma ends the number, as everywhere
  EXPECT_EQ(ReadInteger("12.9"), 12);
  EXPECT_EQ(ReadInteger("1e3"), 1000);
}

TEST_F(CommaDecimalLocale, DocumentsKeepTheirPoint) {
  plist::Dictionary dict;
  dict.SetValue("real", 1234567.5);
  dict.SetValue("integer", std::int64_t{-1234567});
  // The document is written and then read back under the comma locale, so both directions must
  // keep the point.
  const std::string text = plist::ExportXMLString(dict, true, false);
  EXPECT_NE(text.find("<real>1234567.5</real>"), std::string::npos) << text;
  EXPECT_NE(text.find("<integer>-1234567</integer>"), std::string::npos) << text;
  plist::Dictionary back;
  ASSERT_TRUE(plist::LoadXML(back, text));
  EXPECT_EQ(back.Lookup("real").DoubleValue(), 1234567.5);
  EXPECT_EQ(back.Lookup("integer").IntegerValue(), -1234567);
}
