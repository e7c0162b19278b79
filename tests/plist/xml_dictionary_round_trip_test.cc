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
using plist_test::SameDictionary;

namespace {

// Every kind each dialect carries, with awkward values: extremes, line ends, markup.
std::shared_ptr<Dictionary> Golden(bool propertyList) {
  auto d = std::make_shared<Dictionary>();
  d->SetValue("text", " a & b <c>\r\n\td\re ]]> \xC3\xA9\xF0\x9F\x98\x80 ");
  d->SetValue("empty", "");
  d->SetValue("max", std::numeric_limits<std::int64_t>::max());
  d->SetValue("min", std::numeric_limits<std::int64_t>::min());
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
  return d;
}

}  // namespace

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
