/*
 * Checks the plain value types. Dictionary must keep insertion order through replacement and
 * removal and treat keys of different kinds as distinct. Variant must report its kind, refuse the
 * wrong accessor and give integers from 2^63 up a kind of their own. Scalars must print as
 * expected, Color must split into parts, and Date must read and write its SQL text and refuse
 * dates that do not exist.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "plist/Color.h"
#include "plist/Date.h"
#include "plist/Dictionary.h"
#include "plist/Errors.h"
#include "plist/MemoryBlock.h"
#include "plist/PlistTestSupport.h"

using plist::Color;
using plist::Date;
using plist::Dictionary;
using plist::Variant;
using plist::VarType;

TEST(Dictionary, KeepsInsertionOrderAndReplacesInPlace) {
  Dictionary d;
  d.SetValue("b", 1);
  d.SetValue("a", 2);
  d.SetValue("c", 3);
  // Setting an existing key replaces the value in place, so "a" stays at position 1 and the count
  // stays 3.
  d.SetValue("a", "two");
  ASSERT_EQ(d.Count(), 3u);
  EXPECT_EQ(d.Key(0), Variant("b"));
  EXPECT_EQ(d.Key(1), Variant("a"));
  EXPECT_EQ(d.ValueAt(1), Variant("two"));
  EXPECT_EQ(d.Key(2), Variant("c"));
  // For a missing key, Lookup returns the given default.
  EXPECT_EQ(d.Lookup("missing", 7), Variant(7));
}

TEST(Dictionary, RemoveKeepsTheOrderOfTheOthers) {
  Dictionary d;
  for (const char* key : {"a", "b", "c", "d"}) d.SetValue(key, key);
  d.Remove("b");
  // Removing a missing key changes nothing.
  d.Remove("missing");
  ASSERT_EQ(d.Count(), 3u);
  EXPECT_EQ(d.Key(0), Variant("a"));
  EXPECT_EQ(d.Key(1), Variant("c"));
  EXPECT_EQ(d.Key(2), Variant("d"));
  EXPECT_FALSE(d.HasKey("b"));
  // The keys after the removed one are still found, and replaced in place.
  d.SetValue("d", "D");
  EXPECT_EQ(d.ValueAt(2), Variant("D"));
  EXPECT_EQ(d.Lookup("c"), Variant("c"));
  d.SetValue("b", "again");
  EXPECT_EQ(d.Key(3), Variant("b"));
}

TEST(Dictionary, KeysDifferByKindAndCase) {
  Dictionary d;
  // Keys match by kind and value, so integer 5, string "5" and double 5.0 are three keys. String
  // keys are case-sensitive.
  d.SetValue(5, "integer");
  d.SetValue("5", "string");
  d.SetValue(5.0, "double");
  d.SetValue(0.0, "zero");
  d.SetValue("Key", "upper");
  d.SetValue("key", "lower");
  d.SetValue(std::nan(""), "nan");
  EXPECT_EQ(d.Count(), 7u);
  EXPECT_EQ(d.Lookup(5), Variant("integer"));
  EXPECT_EQ(d.Lookup("5"), Variant("string"));
  EXPECT_EQ(d.Lookup(5.0), Variant("double"));
  // -0.0 finds the key 0.0, and one NaN finds a key set with another NaN, which plain double ==
  // would not do.
  EXPECT_EQ(d.Lookup(-0.0), Variant("zero"));
  EXPECT_EQ(d.Lookup(std::nan("")), Variant("nan"));
  EXPECT_EQ(d.Lookup("key"), Variant("lower"));
}

TEST(Variant, ReportsKindsAndRefusesOtherKinds) {
  auto block = std::make_shared<plist::MemoryBlock>("x");
  struct Case {
    Variant value;
    VarType type;
  } cases[] = {
      {Variant(), VarType::kNil},
      {Variant(std::int64_t{1} << 62), VarType::kInteger},
      {Variant(0.5), VarType::kDouble},
      {Variant(Date(2024, 1, 2)), VarType::kDate},
      {Variant("text"), VarType::kString},
      {Variant(block), VarType::kObject},
      {Variant(true), VarType::kBoolean},
      {Variant(Color::RGB(1, 2, 3)), VarType::kColor},
      {Variant(UINT64_MAX), VarType::kUInt64},
  };
  // Each value must report the kind beside it; 1 << 62 stays an ordinary integer.
  for (const auto& c : cases) EXPECT_EQ(c.value.Type(), c.type);
  EXPECT_TRUE(plist::MakeArray({1, 2}).IsArray());
  EXPECT_EQ(Variant(block).ObjectAs<plist::MemoryBlock>(), block);
  EXPECT_EQ(Variant(block).ObjectAs<Dictionary>(), nullptr);
  // The wrong accessor raises TypeMismatchError instead of converting, and ToString of an object
  // raises too.
  EXPECT_THROW(Variant("1").IntegerValue(), plist::TypeMismatchError);
  EXPECT_THROW(Variant(block).ToString(), plist::TypeMismatchError);
}

// Integers from 2^63 up have a kind of their own; below, an unsigned number is an
// integer like any other, so that equal numbers are equal variants.
TEST(Variant, UnsignedIntegersFromTwoToThe63) {
  const std::uint64_t kTwoTo63 = UINT64_C(1) << 63;
  // Below 2^63 an unsigned value is stored as an ordinary integer, so it equals the signed variant
  // of the same number.
  EXPECT_EQ(Variant(std::uint64_t{5}).Type(), VarType::kInteger);
  EXPECT_EQ(Variant(std::uint64_t{5}), Variant(5));
  EXPECT_EQ(Variant(kTwoTo63 - 1), Variant(INT64_MAX));
  EXPECT_EQ(Variant(kTwoTo63).Type(), VarType::kUInt64);
  EXPECT_EQ(Variant(kTwoTo63).UInt64Value(), kTwoTo63);
  EXPECT_EQ(Variant(UINT64_MAX).ToString(), "18446744073709551615");
  EXPECT_EQ(Variant(UINT64_MAX), Variant(UINT64_MAX));
  // No signed number holds them: asking for one raises, as for any other kind.
  EXPECT_THROW(Variant(UINT64_MAX).IntegerValue(), plist::TypeMismatchError);
  EXPECT_THROW(Variant(5).UInt64Value(), plist::TypeMismatchError);
  // The same 64 bits as INT64_MIN, and nearly the same double: other values still.
  EXPECT_FALSE(Variant(kTwoTo63) == Variant(INT64_MIN));
  EXPECT_FALSE(Variant(kTwoTo63) == Variant(9223372036854775808.0));

  // So INT64_MIN, 2^63, the double 2^63, UINT64_MAX and -1 are five separate keys. -1 shares its
  // bits with UINT64_MAX and still finds its own entry.
  Dictionary d;
  d.SetValue(INT64_MIN, "signed");
  d.SetValue(kTwoTo63, "unsigned");
  d.SetValue(9223372036854775808.0, "double");
  d.SetValue(UINT64_MAX, "max");
  d.SetValue(-1, "minus one");
  EXPECT_EQ(d.Count(), 5u);
  EXPECT_EQ(d.Lookup(kTwoTo63), Variant("unsigned"));
  EXPECT_EQ(d.Lookup(INT64_MIN), Variant("signed"));
  EXPECT_EQ(d.Lookup(UINT64_MAX), Variant("max"));
  EXPECT_EQ(d.Lookup(-1), Variant("minus one"));
  EXPECT_EQ(Variant(kTwoTo63).Hash(), Variant(kTwoTo63).Hash());
}

TEST(Variant, TextOfScalars) {
  EXPECT_EQ(Variant(-7).ToString(), "-7");
  EXPECT_EQ(Variant(2.5).ToString(), "2.5");
  // Booleans print capitalised, dates in SQL form, colors as "&h" and eight hex digits, and nil as
  // an empty string.
  EXPECT_EQ(Variant(true).ToString(), "True");
  EXPECT_EQ(Variant(Date(2001, 2, 3, 4, 5, 6)).ToString(), "2001-02-03 04:05:06");
  EXPECT_EQ(Variant(Color::RGB(0x12, 0x34, 0x56)).ToString(), "&h00123456");
  EXPECT_EQ(Variant().ToString(), "");
}

TEST(Color, PartsAndValue) {
  Color c = Color::RGB(0x12, 0x34, 0x56, 0x78);
  // Value puts transparency in the top byte, above red, green and blue: 0x78, then 0x12, 0x34,
  // 0x56.
  EXPECT_EQ(c.Value(), 0x78123456u);
  EXPECT_EQ(c.Red(), 0x12);
  EXPECT_EQ(c.Green(), 0x34);
  EXPECT_EQ(c.Blue(), 0x56);
  EXPECT_EQ(c.Transparency(), 0x78);
}

TEST(Date, ReadsAndWritesTheSQLForm) {
  Date d = Date::FromSQLDateTime("2024-02-29 23:59:58");
  EXPECT_EQ(d, Date(2024, 2, 29, 23, 59, 58));
  EXPECT_EQ(d.SQLDateTime(), "2024-02-29 23:59:58");
  // A date without a time reads as midnight.
  EXPECT_EQ(Date::FromSQLDateTime("0001-01-01"), Date(1, 1, 1));
  EXPECT_EQ(Date(9999, 12, 31, 0, 0, 7).SQLDateTime(), "9999-12-31 00:00:07");
}

TEST(Date, RefusesTextsThatAreNoDate) {
  // Refused: Feb 29 in a non-leap year, month 13, hour 24, minute 60, a "T" separator, a one-digit
  // month, year zero, a trailing space, and free text.
  for (const char* text : {"", "2023-02-29 00:00:00", "2024-13-01 00:00:00", "2024-01-01 24:00:00",
                           "2024-01-01 00:60:00", "2024-01-01T00:00:00", "2024-1-01 00:00:00",
                           "0000-01-01", "2024-01-01 00:00:00 ", "yesterday"}) {
    EXPECT_THROW(Date::FromSQLDateTime(text), plist::FormatError) << text;
  }
  // The constructor checks the day against its month and throws std::invalid_argument, not
  // FormatError.
  EXPECT_THROW(Date(2024, 4, 31), std::invalid_argument);
}
