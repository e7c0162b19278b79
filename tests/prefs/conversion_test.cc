// Settings values into Core Foundation wrappers.
#include <gtest/gtest.h>

#include "platform/Exceptions.h"
#include "prefs/CoreFoundation.h"
#include "prefs/PrefsTestSupport.h"
#include "prefs/SmartPreferences.h"

using CoreFoundation::CFMutableArray;
using CoreFoundation::CFMutableDictionary;
using CoreFoundation::CFNumber;
using CoreFoundation::CFString;
using CoreFoundation::CFType;
using plist::Dictionary;
using plist::Variant;

namespace {

// Reaches the conversion on an object that touches no folder.
class Converter : public prefs::SmartPreferences {
 public:
  using SmartPreferences::arrayFromBoolean;
  using SmartPreferences::arrayFromDate;
  using SmartPreferences::arrayFromDictionary;
  using SmartPreferences::arrayFromDouble;
  using SmartPreferences::arrayFromInteger;
  using SmartPreferences::arrayFromLong;
  using SmartPreferences::arrayFromObject;
  using SmartPreferences::arrayFromSingle;
  using SmartPreferences::arrayFromString;
  using SmartPreferences::toCFType;
};

// True when the object's dynamic type is T or derives from it; a null pointer gives false, so a
// conversion that returns null never passes as any kind.
template <class T>
bool Is(const std::shared_ptr<CFType>& object) {
  return std::dynamic_pointer_cast<T>(object) != nullptr;
}

// Converting `value` fails with the conversion's error, without a message.
::testing::AssertionResult Unsupported(const Variant& value) {
  // Succeeds only when toCFType throws UnsupportedFormatException with an empty message; a
  // returned result or a message fails the check, and any other exception type escapes and fails
  // the test.
  try {
    Converter().toCFType(value);
  } catch (const platform::UnsupportedFormatException& e) {
    if (std::string(e.what()).empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "message \"" << e.what() << "\"";
  }
  return ::testing::AssertionFailure() << "converted";
}

// A plist::Object subclass that no conversion knows, used both as an unconvertible value and as an
// unconvertible key.
struct OtherObject : plist::Object {};

}  // namespace

TEST(Conversion, ScalarsByKind) {
  Converter c;
  EXPECT_TRUE(Is<CFNumber>(c.toCFType(7)));
  EXPECT_TRUE(Is<CFNumber>(c.toCFType(2.5)));
  // UINT64_MAX does not fit a signed 64-bit integer and must still convert to a number wrapper
  // rather than fail.
  EXPECT_TRUE(Is<CFNumber>(c.toCFType(UINT64_MAX)));
  EXPECT_TRUE(Is<CFString>(c.toCFType("text")));
  auto wrapper = CoreFoundation::Factory::CFString("w");
  EXPECT_EQ(c.toCFType(Variant(wrapper)), wrapper);  // a wrapper passes unchanged

  // Nil, a date, a colour, an unknown object and a null dictionary pointer each have no wrapper
  // kind.
  for (const Variant& value :
       {Variant(), Variant(plist::Date(2024, 1, 2)), Variant(plist::Color::RGB(1, 2, 3)),
        Variant(std::make_shared<OtherObject>()), Variant(std::shared_ptr<Dictionary>())}) {
    EXPECT_TRUE(Unsupported(value));
  }
}

TEST(Conversion, DictionariesAndArrays) {
  Converter c;
  EXPECT_TRUE(Is<CFMutableDictionary>(c.toCFType(std::make_shared<Dictionary>())));
  auto inner = std::make_shared<Dictionary>();
  inner->SetValue("n", 1);
  auto outer = std::make_shared<Dictionary>();
  outer->SetValue("inner", inner);
  outer->SetValue("list", plist::MakeArray({"a", 2, plist::MakeArray({inner})}));
  auto converted = c.toCFType(outer);
  ASSERT_TRUE(Is<CFMutableDictionary>(converted));
  // The count is 0 because the dictionary wrapper stores nothing, so this only shows that the
  // nested tree, with an array holding a dictionary, converted without failing.
  EXPECT_EQ(std::static_pointer_cast<CFMutableDictionary>(converted)->Count(), 0);

  EXPECT_TRUE(Is<CFMutableArray>(c.toCFType(plist::MakeArray())));
  EXPECT_TRUE(Is<CFMutableArray>(c.toCFType(plist::MakeArray({"a", "b", "c"}))));
  auto wrapper = CoreFoundation::Factory::CFNumber(1.0);
  // An array may mix plist values with wrappers that already exist.
  EXPECT_TRUE(Is<CFMutableArray>(c.toCFType(plist::MakeArray({Variant(inner), Variant(wrapper)}))));

  // A failure anywhere in the tree fails the whole conversion.
  auto withDate = std::make_shared<Dictionary>();
  withDate->SetValue("when", plist::Date(2024, 1, 2));
  EXPECT_TRUE(Unsupported(withDate));
  EXPECT_TRUE(Unsupported(plist::MakeArray({"a", plist::Date(2024, 1, 2)})));
  EXPECT_TRUE(Unsupported(plist::MakeArray({Variant(std::make_shared<OtherObject>())})));
  // An entry that cannot be read back under its key's text.
  auto numberKey = std::make_shared<Dictionary>();
  // The key is the integer 5, not the text "5".
  numberKey->SetValue(5, "five");
  EXPECT_TRUE(Unsupported(numberKey));
  auto objectKey = std::make_shared<Dictionary>();
  objectKey->SetValue(std::make_shared<OtherObject>(), 1);
  EXPECT_TRUE(Unsupported(objectKey));
  // A tree that holds itself fails instead of running out of stack.
  auto loop = std::make_shared<Dictionary>();
  // The dictionary now holds a shared pointer to itself.
  loop->SetValue("self", loop);
  EXPECT_TRUE(Unsupported(loop));
  // Clearing the entry breaks the ownership cycle; without it the dictionary would keep itself
  // alive and never be freed.
  loop->SetValue("self", Variant());
}

TEST(Conversion, BooleansGiveWhatTheFactoryGives) {
  // A fresh process is needed because the true and false wrappers are once-only values, and
  // another test in this process may already have made them.
  EXPECT_IN_FRESH_PROCESS({
    // The first true object cannot be made here: that fails the conversion once;
    // afterwards the factory's null is the result.
    EXPECT_TRUE(Unsupported(true));
    EXPECT_EQ(Converter().toCFType(true), nullptr);
    auto withFlag = std::make_shared<Dictionary>();
    withFlag->SetValue("flag", false);
    EXPECT_TRUE(Unsupported(withFlag));
    EXPECT_TRUE(Is<CFMutableDictionary>(Converter().toCFType(withFlag)));
  });
}

TEST(Conversion, TypedArraysBecomeArraysOfVariants) {
  Converter c;
  // A null vector pointer gives an empty array, never a null one, for every element type.
  EXPECT_TRUE(Converter::arrayFromBoolean(nullptr)->empty());
  EXPECT_TRUE(Converter::arrayFromString(nullptr)->empty());
  EXPECT_TRUE(Converter::arrayFromSingle(nullptr)->empty());
  EXPECT_TRUE(Converter::arrayFromInteger(nullptr)->empty());
  EXPECT_TRUE(Converter::arrayFromDouble(nullptr)->empty());
  EXPECT_TRUE(Converter::arrayFromDate(nullptr)->empty());
  EXPECT_TRUE(Converter::arrayFromObject(nullptr)->empty());
  EXPECT_TRUE(Converter::arrayFromLong(nullptr)->empty());
  // Unlike the other helpers, this one is called on an object, because each dictionary in it is
  // converted to a wrapper (see the last check).
  EXPECT_TRUE(c.arrayFromDictionary(nullptr)->empty());

  std::vector<bool> booleans = {true, false};
  EXPECT_EQ(*Converter::arrayFromBoolean(&booleans), (plist::VariantArray{true, false}));
  std::vector<std::string> strings = {"a", "b"};
  EXPECT_EQ(*Converter::arrayFromString(&strings), (plist::VariantArray{"a", "b"}));
  std::vector<float> singles = {1.5f};
  // The float 1.5f widens to the double 1.5 exactly, so the comparison is exact.
  EXPECT_EQ(*Converter::arrayFromSingle(&singles), (plist::VariantArray{1.5}));
  std::vector<std::int64_t> integers = {INT64_MIN, 3};
  EXPECT_EQ(*Converter::arrayFromInteger(&integers), (plist::VariantArray{INT64_MIN, 3}));
  // The long variant takes the same 64-bit vector and must keep INT64_MIN unchanged.
  EXPECT_EQ(*Converter::arrayFromLong(&integers), (plist::VariantArray{INT64_MIN, 3}));
  std::vector<double> doubles = {0.25};
  EXPECT_EQ(*Converter::arrayFromDouble(&doubles), (plist::VariantArray{0.25}));
  std::vector<plist::Date> dates = {plist::Date(2024, 1, 2)};
  EXPECT_EQ(*Converter::arrayFromDate(&dates), (plist::VariantArray{plist::Date(2024, 1, 2)}));
  auto object = std::make_shared<OtherObject>();
  std::vector<std::shared_ptr<plist::Object>> objects = {object};
  EXPECT_EQ(*Converter::arrayFromObject(&objects), (plist::VariantArray{Variant(object)}));
  std::vector<std::shared_ptr<Dictionary>> dicts = {std::make_shared<Dictionary>()};
  auto converted = c.arrayFromDictionary(&dicts);
  ASSERT_EQ(converted->size(), 1u);
  // The single empty dictionary comes back as a mutable dictionary wrapper held inside the
  // variant.
  EXPECT_TRUE(Is<CFMutableDictionary>((*converted)[0].ObjectAs<CFType>()));
}
