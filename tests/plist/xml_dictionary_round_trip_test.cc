/*
 * Checks that what the writer makes, the reader reads back unchanged. The round trip runs through
 * ExportXMLString text, a file written by SaveXML, and the pugi tree from ExportXML, in both
 * dialects, indented or not. Golden builds a dictionary of awkward values, and
 * plist_test::SameDictionary compares the result. IntegerBoundaries loads integer text in the
 * writer's exact layout, checks the kind and value read, and exports again to compare the text
 * written back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plist/PlistTestSupport.h"
#include "support/TempDir.h"

using plist::Color;
using plist::Date;
using plist::Dictionary;
using plist::FolderItem;
using plist::MemoryBlock;
using plist::Variant;
using plist::VarType;
using plist_test::SameDictionary;

namespace {

// Every kind each dialect carries, with awkward values: extremes, line ends, markup.
std::shared_ptr<Dictionary> Golden(bool propertyList) {
  // With propertyList set, nil, colour and file values are left out, because the property-list
  // dialect writes them as false (see PropertyListsCarryNilColoursAndFilesAsFalse).
  auto d = std::make_shared<Dictionary>();
  d->SetValue("text", " a & b <c>\r\n\td\re ]]> \xC3\xA9\xF0\x9F\x98\x80 ");
  d->SetValue("empty", "");
  d->SetValue("max", std::numeric_limits<std::int64_t>::max());
  d->SetValue("min", std::numeric_limits<std::int64_t>::min());
  // 2^53+1 is the first integer a double cannot hold exactly, so it shows whether integers pass
  // through a double on the way.
  d->SetValue("2^53+1", INT64_C(9007199254740993));
  d->SetValue("tenth", 0.1);
  d->SetValue("tiny", std::numeric_limits<double>::denorm_min());
  d->SetValue("huge", -std::numeric_limits<double>::max());
  d->SetValue("inf", HUGE_VAL);
  d->SetValue("-inf", -HUGE_VAL);
  d->SetValue("leap", Date(2024, 2, 29, 23, 59, 58));
  d->SetValue("yes", true);
  d->SetValue("no", false);
  std::string bytes;
  // i*7 wraps modulo 256 when cast. Since 7 and 256 share no factor, the first 256 values hit
  // every byte once, and the last 44 repeat.
  for (int i = 0; i < 300; ++i) bytes += static_cast<char>(i * 7);
  d->SetValue("bytes", std::make_shared<MemoryBlock>(bytes));
  d->SetValue("nothing", std::make_shared<MemoryBlock>());
  auto inner = std::make_shared<Dictionary>();
  inner->SetValue("list", plist::MakeArray(
                              {1, "two", plist::MakeArray({3.5}), std::make_shared<Dictionary>()}));
  d->SetValue("inner", inner);
  if (!propertyList) {
    d->SetValue("nil", Variant());
    d->SetValue("colour", Color(0x80FF0000));
    d->SetValue("file", std::make_shared<FolderItem>("/home/someone/My File.txt"));
  }
  // Values above INT64_MAX are only representable as unsigned, so these check the unsigned kind
  // survives both ways.
  d->SetValue("2^63", UINT64_C(9223372036854775808));
  d->SetValue("2^64-1", UINT64_MAX);
  return d;
}

// An "integer" text read, and what comes of it: its kind and value and the text
// written back, or refused (`written` null), in which case the document is refused.
struct IntegerCase {
  const char* name;
  const char* text;
  Variant value;
  const char* written;
};

// GoogleTest calls this to print a parameter in failure messages, showing only the case name.
void PrintTo(const IntegerCase& c, std::ostream* os) {
  *os << c.name;
}

// A settings document holding `text` under the key "n", as the writer lays it out.
std::string IntegerDocument(const std::string& text) {
  // Matches the writer's indented property-list layout byte for byte, DOCTYPE included, so the
  // text written back can be compared whole.
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + std::string(plist::kPlistDoctype) +
         "\n<plist version=\"1.0\">\n<dict>\n\t<key>n</key>\n\t<integer>" + text +
         "</integer>\n</dict>\n</plist>\n";
}

}  // namespace

// Each of the four dialect-and-indent combinations is checked through text, through a saved file,
// and through the pugi tree.
TEST(XMLDictionaryRoundTrip, BothDialectsIndentedOrNot) {
  for (bool propertyList : {true, false}) {
    for (bool indent : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "propertyList " << propertyList << " indent " << indent);
      auto golden = Golden(propertyList);
      Dictionary back;
      ASSERT_TRUE(plist::LoadXML(back, plist::ExportXMLString(*golden, propertyList, indent)));
      EXPECT_TRUE(SameDictionary(*golden, back));

      TempDir dir;
      FolderItem file(dir.path() / "Preferences.plist");
      ASSERT_TRUE(plist::SaveXML(*golden, file, propertyList, indent));
      Dictionary fromFile;
      ASSERT_TRUE(plist::LoadXML(fromFile, file));
      EXPECT_TRUE(SameDictionary(*golden, fromFile));

      Dictionary fromTree;
      ASSERT_TRUE(plist::LoadXML(fromTree, plist::ExportXML(*golden, propertyList, indent)));
      EXPECT_TRUE(SameDictionary(*golden, fromTree));
    }
  }
}

TEST(XMLDictionaryRoundTrip, PropertyListsCarryNilColoursAndFilesAsFalse) {
  // Nil, a colour and a file all come back false from a property list. The integer key 7 comes
  // back as the text "7".
  Dictionary d;
  d.SetValue(7, Variant());
  d.SetValue("colour", Color::RGB(1, 2, 3));
  d.SetValue("file", std::make_shared<FolderItem>("/tmp/x"));
  Dictionary back;
  ASSERT_TRUE(plist::LoadXML(back, plist::ExportXMLString(d, true, true)));
  ASSERT_EQ(back.Count(), 3u);
  EXPECT_EQ(back.Key(0), Variant("7"));  // keys come back as text
  for (std::size_t i = 0; i < back.Count(); ++i) EXPECT_EQ(back.ValueAt(i), Variant(false));
}

class IntegerBoundaries : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerBoundaries, ReadThenWrittenBack) {
  const IntegerCase& c = GetParam();
  Dictionary d;
  d.SetValue("kept", true);
  // The seeded "kept" entry shows whether a refused document left the target untouched.
  const bool accepted = plist::LoadXML(d, IntegerDocument(c.text));
  ASSERT_EQ(accepted, c.written != nullptr);
  if (!accepted) {
    EXPECT_EQ(d.Count(), 1u);  // a refused document changes nothing
    return;
  }
  // "kept" is removed before export so the written document holds only "n" and can equal
  // IntegerDocument.
  d.Remove("kept");
  const Variant& read = d.Lookup("n");
  // The kind is compared on its own, so a value read as the wrong integer kind fails, not only a
  // wrong value.
  EXPECT_EQ(read.Type(), c.value.Type());
  EXPECT_EQ(read, c.value);
  EXPECT_EQ(plist::ExportXMLString(d, true, true), IntegerDocument(c.written));
}

namespace {
// Unsigned Variants used as expected values by the cases above INT64_MAX.
const Variant kUnsignedMax = UINT64_MAX;
const Variant kTwoTo63 = UINT64_C(9223372036854775808);
}  // namespace

// Leading plus signs, leading zeros, surrounding white space, exponents and fractions are all
// accepted; the fraction is dropped. The written form is always plain digits, so
// "+9223372036854775807" writes back as "9223372036854775807". Hex text is not taken as a number:
// it reads and writes back as 0. The last argument names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerBoundaries,
    ::testing::Values(
        IntegerCase{"SignedMax", "9223372036854775807", INT64_MAX, "9223372036854775807"},
        IntegerCase{"TwoTo63", "9223372036854775808", kTwoTo63, "9223372036854775808"},
        IntegerCase{"UnsignedMax", "18446744073709551615", kUnsignedMax, "18446744073709551615"},
        IntegerCase{"TwoTo64", "18446744073709551616", {}, nullptr},
        IntegerCase{"SignedMin", "-9223372036854775808", INT64_MIN, "-9223372036854775808"},
        IntegerCase{"BelowSignedMin", "-9223372036854775809", {}, nullptr},
        // The other forms the reader takes, on both sides of 2^63.
        IntegerCase{"PlusSignedMax", "+9223372036854775807", INT64_MAX, "9223372036854775807"},
        IntegerCase{"PlusUnsignedMax", "+18446744073709551615", kUnsignedMax,
                    "18446744073709551615"},
        IntegerCase{"ZerosSignedMax", "009223372036854775807", INT64_MAX, "9223372036854775807"},
        IntegerCase{"ZerosTwoTo63", "009223372036854775808", kTwoTo63, "9223372036854775808"},
        IntegerCase{"BlanksUnsignedMax", "\n\t 18446744073709551615 \n", kUnsignedMax,
                    "18446744073709551615"},
        IntegerCase{"ExponentSigned", "9e18", INT64_C(9000000000000000000), "9000000000000000000"},
        IntegerCase{"ExponentUnsigned", "1e19", UINT64_C(10000000000000000000),
                    "10000000000000000000"},
        IntegerCase{"FractionTwoTo63", "9223372036854775808.5", kTwoTo63, "9223372036854775808"},
        IntegerCase{"ExponentBeyond", "2e19", {}, nullptr},
        IntegerCase{"HexIsNoNumber", "0xFFFFFFFFFFFFFFFF", 0, "0"}),
    [](const ::testing::TestParamInfo<IntegerCase>& info) { return info.param.name; });
