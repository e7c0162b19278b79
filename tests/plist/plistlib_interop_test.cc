// Quorvane's documents against a real peer: Python's plistlib reads what we write,
// and we read what it writes.
#include <glib.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "plist/PlistTestSupport.h"
#include "support/PlistlibPeer.h"
#include "support/TempDir.h"

using plist::Date;
using plist::Dictionary;
using plist::FolderItem;
using plist::MemoryBlock;
using plist::Variant;

namespace {

// The golden dictionary of plistlib_peer.py, in the same order.
std::shared_ptr<Dictionary> PeerGolden() {
  // Values are set in the peer's order. SameDictionary compares by position, so reordering them
  // here fails WeReadWhatPlistlibWrites.
  auto d = std::make_shared<Dictionary>();
  // The string mixes markup characters, the CDATA end marker, CR, LF and tab, so escaping and line
  // ends are both exercised.
  d->SetValue("String", " a & b <c> ]]> \r\n\td\re caf\xC3\xA9 \xF0\x9F\x98\x80 ");
  d->SetValue("Empty", "");
  d->SetValue("Integer", -42);
  d->SetValue("Max", std::numeric_limits<std::int64_t>::max());
  d->SetValue("Min", std::numeric_limits<std::int64_t>::min());
  d->SetValue("Beyond53", INT64_C(9007199254740993));
  // These two values take the separate unsigned kind, so the peer must read integers beyond the
  // signed range.
  d->SetValue("TwoTo63", UINT64_C(9223372036854775808));
  d->SetValue("UnsignedMax", UINT64_MAX);
  d->SetValue("Real", 0.1);
  d->SetValue("Whole", 2.0);
  d->SetValue("Tiny", 5e-324);
  d->SetValue("Inf", HUGE_VAL);
  d->SetValue("MinusInf", -HUGE_VAL);
  d->SetValue("NaN", std::nan(""));
  d->SetValue("Yes", true);
  d->SetValue("No", false);
  // Written as local clock time with "Z"; plistlib reads that same clock time.
  d->SetValue("Date", Date(2024, 2, 29, 23, 59, 58));
  std::string bytes;
  // Data holds each byte value from 0 to 255 once.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  d->SetValue("Data", std::make_shared<MemoryBlock>(bytes));
  d->SetValue("EmptyData", std::make_shared<MemoryBlock>());
  auto nested = std::make_shared<Dictionary>();
  nested->SetValue("List", plist::MakeArray({1, "two", plist::MakeArray({3.5}),
                                             std::make_shared<Dictionary>()}));
  auto deep = std::make_shared<Dictionary>();
  auto x = std::make_shared<Dictionary>();
  x->SetValue("y", "z");
  deep->SetValue("x", x);
  nested->SetValue("Deep", deep);
  d->SetValue("Nested", nested);
  return d;
}

}  // namespace

TEST(PlistlibInterop, PlistlibReadsWhatWeWrite) {
  auto golden = PeerGolden();
  // These two entries are added only on the writing side; the reading test compares against
  // PeerGolden without them.
  golden->SetValue("Nil", Variant());
  golden->SetValue(7, "seven");
  TempDir dir;
  // Both the indented and the flat layout are written, and the peer checks each.
  for (bool indent : {true, false}) {
    FolderItem file(dir.path() / (indent ? "indented.plist" : "flat.plist"));
    ASSERT_TRUE(plist::SaveXML(*golden, file, /*propertyList=*/true, indent));
    EXPECT_TRUE(RunPlistlibPeer("check", file.NativePath()));
  }
}

TEST(PlistlibInterop, WeReadWhatPlistlibWrites) {
  TempDir dir;
  FolderItem file(dir.path() / "plistlib.plist");
  ASSERT_TRUE(RunPlistlibPeer("write", file.NativePath()));
  Dictionary read;
  ASSERT_TRUE(plist::LoadXML(read, file));
  auto expected = PeerGolden();
  // plistlib writes every CR as a line feed.
  expected->SetValue("String", " a & b <c> ]]> \n\td\ne caf\xC3\xA9 \xF0\x9F\x98\x80 ");
  // Compared by position and content, so order, kinds, byte blocks and nesting must all match.
  EXPECT_TRUE(plist_test::SameDictionary(*expected, read));
}
