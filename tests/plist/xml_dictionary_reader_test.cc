/*
 * Exercises LoadXML, which fills a Dictionary from XML text, a parsed pugi document or a file.
 * Most cases are built with Plist, which wraps key/value elements in a declaration and a plist
 * root, and with ReadOne, which loads one value under "v" through plist_test::Load. A refusal is
 * checked in two ways: LoadXML returns false, and a target seeded with "kept" still holds only
 * that entry. Malformed dates, blocks, file paths and colours instead throw plist::FormatError.
 * Depth and size limits come from plist::kMaxNestingDepth and plist::kMaxDocumentBytes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "plist/Errors.h"
#include "plist/PlistTestSupport.h"
#include "support/SparseFile.h"
#include "support/TempDir.h"

using plist::Color;
using plist::Date;
using plist::Dictionary;
using plist::FolderItem;
using plist::LoadXML;
using plist::MemoryBlock;
using plist::Variant;
using plist_test::Load;

namespace {

// Puts the given key and value elements inside a UTF-8 declaration and a version 1.0 plist root
// with one dict, so each case spells out only its pairs.
std::string Plist(const std::string& pairs) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + pairs +
         "</dict></plist>";
}

// The value that the element `xml` gives under the key "v".
Variant ReadOne(const std::string& xml) {
  auto dict = Load(Plist("<key>v</key>" + xml));
  // The "missing" default keeps a dropped value apart from a nil one. The <null/> case expects
  // Variant(), so a nil default would let a lost value pass.
  return dict->Lookup("v", "missing");
}

// Writes `times` copies of `open`, then as many of `close`. For example, ("<a>", "</a>", 2) gives
// "<a><a></a></a>". A count of zero or less gives an empty string.
std::string Nested(const std::string& open, const std::string& close, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += open;
  for (int i = 0; i < times; ++i) text += close;
  return text;
}

}  // namespace

TEST(XMLDictionaryReader, AcceptsRootsAndVersions) {
  // Each root is paired with whether LoadXML takes it. A plist root needs a dict as its first
  // element child: comments and processing instructions before it, and elements after it, are
  // passed over. A plist version above 1.0 is refused however it is written, including 1e999.
  // xmldict and any other root name hold the pairs directly and take version 1.1 or none. Empty
  // text, text that is not XML, and a document with no root are refused.
  const std::pair<const char*, bool> cases[] = {
      {"<plist version=\"1.0\"><dict/></plist>", true},
      {"<plist><dict/></plist>", true},
      {"<plist version=\"0.9\"><!-- c --> <?pi x?>\n<dict/><array/></plist>", true},
      {"<plist version=\"1.01\"><dict/></plist>", false},
      {"<plist version=\"1.1\"><dict/></plist>", false},
      {"<plist version=\"1e999\"><dict/></plist>", false},
      {"<plist version=\"1.0\"><array/><dict/></plist>", false},
      {"<plist version=\"1.0\"> <!-- nothing --> </plist>", false},
      {"<plist/>", false},
      {"<xmldict version=\"1.1\"/>", true},
      {"<xmldict/>", true},
      {"<xmldict version=\"1.2\"/>", false},
      {"<anything version=\"1.1\"><key>k</key><true/></anything>", true},
      {"", false},
      {"not xml", false},
      {"<plist><dict></plist>", false},
      {"<!-- only a comment -->", false},
  };
  // A fresh target per case, seeded with one entry, so a refusal that had already stored anything
  // would show up as a count above one.
  for (const auto& [text, accepted] : cases) {
    Dictionary target;
    target.SetValue("kept", 1);
    EXPECT_EQ(LoadXML(target, text), accepted) << text;
    if (!accepted) {
      EXPECT_EQ(target.Count(), 1u) << text;  // a refused document changes nothing
    }
  }
  // The catch-all root returns more than true: its pairs are read straight from the root, as this
  // lookup shows.
  EXPECT_EQ(Load("<anything><key>k</key><true/></anything>")->Lookup("k"), Variant(true));
}

// Integer text loses any fraction toward zero, so 12.9 gives 12 and -12.9 gives -12. Text that is
// not a number gives 0. 2^53+1 stays exact, and values above INT64_MAX come back unsigned. Strings
// keep their white space and decode entity and character references. CDATA sections and comments
// inside a string are kept as literal text. A colour's short hex form fills from the low end: #FF
// is blue and #0 is black.
TEST(XMLDictionaryReader, ValuesByElement) {
  struct Case {
    const char* xml;
    Variant value;
  } cases[] = {
      {"<null/>", Variant()},
      {"<integer>12.9</integer>", 12},
      {"<integer>-12.9</integer>", -12},
      {"<integer>9007199254740993</integer>", INT64_C(9007199254740993)},
      {"<integer>-9223372036854775808</integer>", INT64_MIN},
      {"<integer>9223372036854775808</integer>", UINT64_C(9223372036854775808)},
      {"<integer>18446744073709551615</integer>", UINT64_MAX},
      {"<integer>abc</integer>", 0},
      {"<real>0.1</real>", 0.1},
      {"<real>-infinity</real>", -HUGE_VAL},
      {"<real>+infinity</real>", HUGE_VAL},
      {"<real>inf</real>", HUGE_VAL},
      {"<date>2024-02-29T23:59:58Z</date>", Date(2024, 2, 29, 23, 59, 58)},
      {"<date>2024-02-29 23:59:58</date>", Date(2024, 2, 29, 23, 59, 58)},
      {"<string> two\n lines </string>", " two\n lines "},
      {"<string>a &amp; b &lt; c&#13;&#x1F600;</string>", "a & b < c\r\xF0\x9F\x98\x80"},
      {"<string>x<![CDATA[<y>]]><!--c--></string>", "x<![CDATA[<y>]]><!--c-->"},
      {"<string/>", ""},
      {"<true/>", true},
      {"<false/>", false},
      {"<color>#FF</color>", Color::RGB(0, 0, 255)},
      {"<color>#0</color>", Color()},
      {"<color>#80102030</color>", Color(0x80102030)},
  };
  // Each case is compared by Variant equality and printed with its XML on failure.
  for (const auto& c : cases) EXPECT_EQ(ReadOne(c.xml), c.value) << c.xml;
  // NaN never equals itself, so it is checked with isnan rather than through the table.
  EXPECT_TRUE(std::isnan(ReadOne("<real>nan</real>").DoubleValue()));
}

// Base64 in <data> may be split over lines and indented; the white space is skipped while
// decoding.
TEST(XMLDictionaryReader, DataAndFilesDecodeAcrossLines) {
  auto block =
      ReadOne("<data>\n\t\tAAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIj\n\t\tJCU=\n\t\t</data>")
          .ObjectAs<MemoryBlock>();
  ASSERT_TRUE(block);
  std::string expected;
  // The expected bytes are 0 through 37. 38 bytes are 12 full groups of three plus 2, which gives
  // 13 groups of four characters with one '=' pad, 52 characters in all.
  for (int i = 0; i < 38; ++i) expected += static_cast<char>(i);
  EXPECT_EQ(block->Bytes(), expected);
  // An empty element still yields a block, of size zero, so the pointer is dereferenced directly.
  EXPECT_EQ(ReadOne("<data></data>").ObjectAs<MemoryBlock>()->Size(), 0u);

  auto file = ReadOne("<file>\n\tL3RtcC94\n\t</file>").ObjectAs<FolderItem>();
  ASSERT_TRUE(file);
  EXPECT_EQ(file->NativePath(), "/tmp/x");
}

// Numbers past the range of their kind make LoadXML return false rather than throw. This covers
// integers above UINT64_MAX or below INT64_MIN, in plain or exponent form, and reals that overflow
// a double.
TEST(XMLDictionaryReader, NumbersBeyondTheirRangeFailTheLoad) {
  for (const char* xml :
       {"<integer>18446744073709551616</integer>", "<integer>-9223372036854775809</integer>",
        "<integer>2e19</integer>", "<real>1e999</real>"}) {
    Dictionary target;
    EXPECT_FALSE(LoadXML(target, Plist("<key>v</key>" + std::string(xml)))) << xml;
  }
}

TEST(XMLDictionaryReader, RefusesWhatIsNotWellFormedXml) {
  const std::string decl = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  const std::string root = "<plist version=\"1.0\"><dict/></plist>";
  const std::string refused[] = {
      // An internal subset, and entities other than XML's five.
      decl + "<!DOCTYPE plist [<!ENTITY e \"x\">]>\n" + root,
      decl + "<!DOCTYPE plist PUBLIC \"p\" \"s\" [ ]>\n" + root,
      Plist("<key>k</key><string>&e;</string>"),
      Plist("<key>k</key><string>&nbsp;</string>"),
      Plist("<key>k</key><string>a & b</string>"),
      Plist("<key>&unknown;</key><true/>"),
      "<plist version=\"&one;\"><dict/></plist>",
      // Bytes that are not UTF-8.
      Plist("<key>k</key><string>caf\xE9</string>"),
      Plist("<key>k</key><string>\xC0\xAF</string>"),
      Plist("<key>k</key><string>\xED\xA0\x80</string>"),
      Plist("<key>k\xFF</key><true/>"),
      "<plist><dict/></plist><!-- \xFE -->",
      // Characters XML forbids, raw or as references.
      Plist("<key>k</key><string>\x01</string>"),
      Plist("<key>k</key><string>\x1F</string>"),
      Plist("<key>k</key><string>\xEF\xBF\xBE</string>"),
      Plist("<key>k</key><string>\xEF\xBF\xBF</string>"),
      Plist("<key>k</key><string>a") + std::string(1, '\0') + "b</string>",
      Plist("<key>k</key><string>&#0;</string>"),
      Plist("<key>k</key><string>&#x0;</string>"),
      Plist("<key>k</key><string>&#8;</string>"),
      Plist("<key>k</key><string>&#x1b;</string>"),
      Plist("<key>k</key><string>&#xD800;</string>"),
      Plist("<key>k</key><string>&#57343;</string>"),
      Plist("<key>k</key><string>&#xFFFE;</string>"),
      Plist("<key>k</key><string>&#xFFFF;</string>"),
      Plist("<key>k</key><string>&#x110000;</string>"),
      Plist("<key>k</key><string>&#;</string>"),
      Plist("<key>k</key><string>&#x;</string>"),
      Plist("<key>k</key><string>&#12a;</string>"),
      // One root only, with nothing but white space, comments and instructions around it.
      decl + root + root,
      decl + root + "\ntext",
      decl + "text\n" + root,
      decl + root + "<![CDATA[x]]>",
      // A duplicate attribute, "]]>" in text, a declaration that is not first.
      "<plist version=\"1.0\" version=\"1.0\"><dict/></plist>",
      "<xmldict a=\"1\" b=\"2\" a=\"3\"/>",
      Plist("<key>k</key><string>a ]]> b</string>"),
      decl + decl + root,
      "\n" + decl + root,
      root + "\n" + decl,
      decl + root + "<!DOCTYPE plist>",
      decl + "<!DOCTYPE plist>\n<!DOCTYPE plist>\n" + root,
      // "--" inside a comment or at its end, a raw "<" in an attribute value.
      Plist("<key>k</key><!-- a -- b --><string>s</string>"),
      decl + "<!-- a --->" + root,
      decl + root + "<!-- a -- b -->",
      "<plist version=\"<\"><dict/></plist>",
  };
  // Every refused text gets a fresh, seeded target, so a partial store by any earlier stage of
  // reading would leave more than one entry.
  for (const std::string& text : refused) {
    Dictionary target;
    target.SetValue("kept", 1);
    EXPECT_FALSE(LoadXML(target, text)) << text;
    EXPECT_EQ(target.Count(), 1u) << text;
  }
}

TEST(XMLDictionaryReader, AcceptsWellFormedXmlOfEveryAllowedForm) {
  // Accepted here are the five predefined entities, character references up to U+10FFFF, and a
  // leading byte order mark. A DOCTYPE whose system id holds brackets is not an internal subset.
  // Comments, instructions and white space may follow the root. ISO-8859-1 text is converted to
  // UTF-8, so \xE9 becomes \xC3\xA9. A real below the smallest double reads as a signed zero.
  const std::pair<std::string, Variant> accepted[] = {
      {Plist("<key>k</key><string>&amp;&lt;&gt;&quot;&apos;&#9;&#xA;&#13;&#x10FFFF;</string>"),
       "&<>\"'\t\n\r\xF4\x8F\xBF\xBF"},
      {Plist("<key>k</key><string>\t\x7F\xC2\x80\xEF\xBF\xBD</string>"),
       "\t\x7F\xC2\x80\xEF\xBF\xBD"},
      {Plist("<key>k</key><string>a ]]&gt; b <![CDATA[]]]]><![CDATA[>]]></string>"),
       "a ]]> b <![CDATA[]]]]><![CDATA[>]]>"},
      {"\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE plist SYSTEM \"a[b].dtd\">\n"
       "<!-- c --><?pi x?>\n<plist version=\"1.0\"><dict><key>k</key><string>x</string>"
       "</dict></plist>\n<!-- after -->\n \t\r\n",
       "x"},
      {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><dict><key>k</key>"
       "<string>caf\xE9</string></dict></plist>",
       "caf\xC3\xA9"},
      // A real too small for a double reads as zero, as other readers read it.
      {Plist("<key>k</key><real>1e-400</real>"), 0.0},
      {Plist("<key>k</key><real>-0.000001e-400</real>"), -0.0},
      {Plist("<key>k</key><integer>1e-400</integer>"), 0},
  };
  for (const auto& [text, value] : accepted) {
    Dictionary target;
    ASSERT_TRUE(LoadXML(target, text)) << text;
    EXPECT_EQ(target.Lookup("k"), value) << text;
  }
  // -0.0 compares equal to 0.0, so the sign kept by an underflowing negative real is checked with
  // signbit.
  EXPECT_TRUE(
      std::signbit(Load(Plist("<key>k</key><real>-1e-400</real>"))->Lookup("k").DoubleValue()));

  // UTF-16, with and without a lone surrogate.
  auto utf16 = [](const std::string& ascii, bool loneSurrogate) {
    std::string bytes = "\xFF\xFE";
    for (char c : ascii) {
      if (c == '@' && loneSurrogate) {
        bytes += std::string("\x00\xD8", 2);
      } else {
        bytes += c;
        bytes += '\0';
      }
    }
    return bytes;
  };
  std::string doc =
      "<?xml version=\"1.0\" encoding=\"UTF-16\"?><plist><dict><key>k</key>"
      "<string>@</string></dict></plist>";
  Dictionary target;
  EXPECT_TRUE(LoadXML(target, utf16(doc, false)));
  EXPECT_EQ(target.Lookup("k"), Variant("@"));
  // The same target is reused. Only the return value is checked here; the entry from the first
  // load is not re-examined.
  EXPECT_FALSE(LoadXML(target, utf16(doc, true)));
}

TEST(XMLDictionaryReader, BadDatesBlocksAndColoursRaise) {
  // These inputs throw FormatError instead of returning false: a February 30, a word, or a T-form
  // date without its Z (the space form with no Z is accepted). Also a block with a non-base64
  // character or a single character, a file with bad base64, a colour that is not hex, one with
  // more than eight digits, and an empty colour.
  for (const char* xml :
       {"<date>2024-02-30T00:00:00Z</date>", "<date>yesterday</date>",
        "<date>2024-02-29T23:59:58</date>", "<data>AB$C</data>", "<data>A</data>",
        "<file>%%</file>", "<color>#XYZ</color>", "<color>#123456789</color>", "<color></color>"}) {
    Dictionary target;
    EXPECT_THROW(LoadXML(target, Plist("<key>v</key>" + std::string(xml))), plist::FormatError)
        << xml;
  }
}

// A key waits for the next element. Another key replaces it, and any other unknown element drops
// it, so the <true/> that follows becomes keyless. A value with no key, or a key at the end, is
// dropped. Keys may be empty and keep their white space.
TEST(XMLDictionaryReader, PairsKeysAndArrays) {
  struct Case {
    const char* pairs;
    const char* keys;  // the keys read, in order, joined by ","
  } cases[] = {
      {"<key>a</key><key>b</key><string>x</string><key>c</key><true/>", "c"},
      {"<key>a</key><true/><key>dangling</key>", "a"},
      {"<string>keyless</string><key>a</key><true/>", "a"},
      {"<key>a</key><unknown>1</unknown><true/><key>b</key><true/>", "b"},
      {"<key></key><true/>", ""},
      {"<key>7</key><true/><key> spaced </key><true/>", "7, spaced "},
  };
  for (const auto& c : cases) {
    auto dict = Load(Plist(c.pairs));
    std::string keys;
    for (std::size_t i = 0; i < dict->Count(); ++i) {
      // Keys are joined with commas, so a single empty key gives the empty string.
      keys += (i ? "," : "") + dict->Key(i).StringValue();
    }
    EXPECT_EQ(keys, c.keys) << c.pairs;
  }

  // Inside an array, <key> elements are skipped without taking a slot, and a nested empty array
  // stays an element.
  auto dict =
      Load(Plist("<key>l</key><array><key>ignored</key><true/><integer>2</integer>"
                 "<array/></array>"));
  auto list = dict->Lookup("l").ArrayValue();
  ASSERT_EQ(list->size(), 3u);
  EXPECT_EQ((*list)[0], Variant(true));
  EXPECT_EQ((*list)[1], Variant(2));
  EXPECT_TRUE((*list)[2].IsArray());
}

TEST(XMLDictionaryReader, DictionariesUnderOneKeyMergeOtherValuesReplace) {
  // The two dicts under "d" merge into one with a, b and c, which is a count of 3. The later b
  // replaces the earlier one. Repeated scalar keys keep the last value.
  auto dict =
      Load(Plist("<key>d</key><dict><key>a</key><integer>1</integer><key>b</key><true/>"
                 "</dict><key>d</key><dict><key>b</key><false/><key>c</key><true/></dict>"
                 "<key>s</key><string>first</string><key>s</key><string>second</string>"));
  auto d = dict->Lookup("d").ObjectAs<Dictionary>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->Count(), 3u);
  EXPECT_EQ(d->Lookup("b"), Variant(false));
  EXPECT_EQ(dict->Lookup("s"), Variant("second"));

  // Loading into a target fills the dictionary object it already holds.
  Dictionary target;
  auto held = std::make_shared<Dictionary>();
  held->SetValue("old", 1);
  target.SetValue("d", held);
  target.SetValue("l", plist::MakeArray({1}));
  target.SetValue("other", 2);
  ASSERT_TRUE(LoadXML(target, Plist("<key>d</key><dict><key>new</key><integer>2</integer></dict>"
                                    "<key>l</key><array/>")));
  EXPECT_EQ(target.Lookup("d").ObjectAs<Dictionary>(), held);
  EXPECT_EQ(held->Count(), 2u);
  EXPECT_EQ(target.Lookup("l").ArrayValue()->size(), 0u);
  EXPECT_EQ(target.Lookup("other"), Variant(2));
}

TEST(XMLDictionaryReader, NestingDeeperThanTheLimitFails) {
  // With the top dictionary as level one, kMaxNestingDepth - 1 arrays is the deepest accepted and
  // one more is refused. The same target is reused across the three loads.
  int inner = plist::kMaxNestingDepth - 1;  // the top dictionary is the first level
  Dictionary target;
  EXPECT_TRUE(LoadXML(target, Plist("<key>k</key>" + Nested("<array>", "</array>", inner))));
  EXPECT_FALSE(LoadXML(target, Plist("<key>k</key>" + Nested("<array>", "</array>", inner + 1))));
  // 200000 nested dicts are far past the limit, and the reader still returns false.
  EXPECT_FALSE(
      LoadXML(target, Plist("<key>k</key>" + Nested("<dict><key>k</key>", "</dict>", 200000))));
}

TEST(XMLDictionaryReader, ParsedDocumentsAndFiles) {
  pugi::xml_document empty;
  Dictionary target;
  // A default-constructed pugi document has no root element, and loading it throws NilObjectError
  // rather than returning false.
  EXPECT_THROW(LoadXML(target, empty), plist::NilObjectError);

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<xmldict><key>k</key><integer>3</integer></xmldict>"));
  ASSERT_TRUE(LoadXML(target, doc));
  EXPECT_EQ(target.Lookup("k"), Variant(3));

  TempDir dir;
  // A missing file and a directory both return false.
  EXPECT_FALSE(LoadXML(target, FolderItem(dir.path() / "missing.plist")));
  EXPECT_FALSE(LoadXML(target, FolderItem(dir.path())));
  std::ofstream(dir.path() / "p.plist") << Plist("<key>f</key><string>from file</string>");
  ASSERT_TRUE(LoadXML(target, FolderItem(dir.path() / "p.plist")));
  EXPECT_EQ(target.Lookup("f"), Variant("from file"));
}

// No file larger than the largest document the writer makes is read: such a file
// is none of ours, and reading it whole could fill the memory.
TEST(XMLDictionaryReader, AFileLargerThanAnyDocumentTheWriterMakesIsNotRead) {
  // A document the writer makes at exactly kMaxDocumentBytes must still load. The string leaves
  // 1024 bytes for markup, and blank lines after the root make up the rest.
  TempDir dir;
  const auto file = dir.path() / "p.plist";
  Dictionary d;
  d.SetValue("v", std::string(plist::kMaxDocumentBytes - 1024, 'x'));
  std::string text = plist::ExportXMLString(d, true, true);
  // The pad is kMaxDocumentBytes - text.size(); newlines after the root element are allowed
  // trailing white space.
  text.append(plist::kMaxDocumentBytes - text.size(), '\n');  // blanks after the root
  std::ofstream(file, std::ios::binary) << text;
  Dictionary target;
  EXPECT_TRUE(LoadXML(target, FolderItem(file)));
  EXPECT_EQ(target.Lookup("v").StringValue().size(), plist::kMaxDocumentBytes - 1024);

  // Appending one newline makes the file one byte over the limit, and it is refused without
  // storing anything.
  std::ofstream(file, std::ios::binary | std::ios::app) << '\n';
  Dictionary refused;
  EXPECT_FALSE(LoadXML(refused, FolderItem(file)));
  EXPECT_EQ(refused.Count(), 0u);
  // MakeSparseFile reports whether a 2^40-byte sparse file could be made. The check runs only
  // where it could, and such a file must be refused by its size.
  if (MakeSparseFile(file, std::uintmax_t{1} << 40)) {
    EXPECT_FALSE(LoadXML(refused, FolderItem(file)));
  }
}
