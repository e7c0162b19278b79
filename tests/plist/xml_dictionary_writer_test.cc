/*
 * Exercises the writer: ExportXMLString's exact text in the property-list and xmldict dialects,
 * indented or flat. Also what each value kind and key becomes, and how cycles and shared
 * containers are written. It checks the size and nesting limits, the characters that raise
 * ExportError, the pugi tree from ExportXML, and how SaveXML replaces or keeps a file. Most checks
 * compare plist_test::Body of the output, which begins at the root element, with text built from
 * an indented single value through OneValue.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "plist/Errors.h"
#include "plist/PlistTestSupport.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

using plist::Color;
using plist::Date;
using plist::Dictionary;
using plist::ExportXMLString;
using plist::FolderItem;
using plist::MemoryBlock;
using plist::Variant;
using plist_test::Body;

namespace {

// Names for the propertyList and indent arguments, so calls read as the dialect and layout chosen.
constexpr bool kPlist = true;
constexpr bool kXmlDict = false;
constexpr bool kIndent = true;
constexpr bool kFlat = false;

// Bytes 0, 1, 2 and so on, wrapping through the char cast. Block(5) is 00 to 04, which the writer
// encodes as "AAECAwQ=".
std::shared_ptr<MemoryBlock> Block(std::size_t size) {
  std::string bytes;
  for (std::size_t i = 0; i < size; ++i) bytes += static_cast<char>(i);
  return std::make_shared<MemoryBlock>(bytes);
}

// The body of an indented document holding `value` under the key "v".
std::string OneValue(const Variant& value, bool propertyList) {
  Dictionary d;
  d.SetValue("v", value);
  return Body(ExportXMLString(d, propertyList, kIndent));
}

// An Object kind the writer has no element for; it is written as <null/>, or <false/> in a
// property list.
struct Other : plist::Object {};

}  // namespace

// A property-list root wraps one dict, while an xmldict root holds the pairs itself. Base64 data
// sits on its own line at the element's indentation, between its tags.
TEST(XMLDictionaryWriter, WritesTheDocumentLineByLine) {
  Dictionary d;
  d.SetValue("Name", "abc");
  d.SetValue("Data", Block(5));
  EXPECT_EQ(ExportXMLString(d, kPlist, kIndent),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
            "<plist version=\"1.0\">\n"
            "<dict>\n"
            "\t<key>Name</key>\n"
            "\t<string>abc</string>\n"
            "\t<key>Data</key>\n"
            "\t<data>\n"
            "\tAAECAwQ=\n"
            "\t</data>\n"
            "</dict>\n"
            "</plist>\n");
  EXPECT_EQ(ExportXMLString(d, kXmlDict, kIndent),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<!DOCTYPE xmldict PUBLIC \"-//Marrowick//DTD XMLDICT 1.1//EN\" "
            "\"http://www.marrowick.example/DTDs/XMLDictionary-1.1.dtd\">\n"
            "<xmldict version=\"1.1\">\n"
            "\t<key>Name</key>\n"
            "\t<string>abc</string>\n"
            "\t<key>Data</key>\n"
            "\t<data>\n"
            "\tAAECAwQ=\n"
            "\t</data>\n"
            "</xmldict>\n");
}

// An empty dict at the top of a property list is always written open and closed on two lines, even
// flat. Nested empty containers are "<dict>\n\t</dict>" when indented and "<dict/>" when flat.
// Flat output still ends with a newline before the root's end tag.
TEST(XMLDictionaryWriter, LayoutOfEmptyNestedAndUnindentedDocuments) {
  Dictionary empty;
  Dictionary nested;
  auto inner = std::make_shared<Dictionary>();
  inner->SetValue("c", true);
  nested.SetValue("a", 1);
  nested.SetValue("b", inner);
  nested.SetValue("e", std::make_shared<Dictionary>());
  nested.SetValue("l", plist::MakeArray({"x", plist::MakeArray()}));
  struct Case {
    const Dictionary* dict;
    bool propertyList, indent;
    const char* body;
  } cases[] = {
      {&empty, kPlist, kIndent, "<plist version=\"1.0\">\n<dict>\n</dict>\n</plist>\n"},
      {&empty, kPlist, kFlat, "<plist version=\"1.0\">\n<dict>\n</dict>\n</plist>\n"},
      {&empty, kXmlDict, kIndent, "<xmldict version=\"1.1\">\n</xmldict>\n"},
      {&nested, kXmlDict, kIndent,
       "<xmldict version=\"1.1\">\n"
       "\t<key>a</key>\n\t<integer>1</integer>\n"
       "\t<key>b</key>\n\t<dict>\n\t\t<key>c</key>\n\t\t<true/>\n\t</dict>\n"
       "\t<key>e</key>\n\t<dict>\n\t</dict>\n"
       "\t<key>l</key>\n\t<array>\n\t\t<string>x</string>\n\t\t<array>\n\t\t</array>\n\t</array>\n"
       "</xmldict>\n"},
      {&nested, kXmlDict, kFlat,
       "<xmldict version=\"1.1\"><key>a</key><integer>1</integer><key>b</key><dict><key>c</key>"
       "<true/></dict><key>e</key><dict/><key>l</key><array><string>x</string><array/></array>\n"
       "</xmldict>\n"},
      {&nested, kPlist, kFlat,
       "<plist version=\"1.0\">\n<dict><key>a</key><integer>1</integer><key>b</key><dict>"
       "<key>c</key><true/></dict><key>e</key><dict/><key>l</key><array><string>x</string>"
       "<array/></array>\n</dict>\n</plist>\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Body(ExportXMLString(*c.dict, c.propertyList, c.indent)), c.body);
  }
}

// Each case gives a value's element in xmldict and, where it differs, in a property list. A null
// plist entry means the same element as xmldict. Dates drop the T and Z in xmldict. Strings escape
// &, < and >, and write \r as &#13; while keeping \n and \t. Colours write hex without leading
// zeros. A null dictionary pointer is written like an unknown object.
TEST(XMLDictionaryWriter, ValuesInBothDialects) {
  auto file = std::make_shared<FolderItem>("/tmp/x");
  struct Case {
    Variant value;
    const char* xmldict;
    const char* plist;
  } cases[] = {
      {Variant(), "<null/>", "<false/>"},
      {Variant(-42), "<integer>-42</integer>", nullptr},
      {Variant(INT64_MIN), "<integer>-9223372036854775808</integer>", nullptr},
      {Variant(UINT64_MAX), "<integer>18446744073709551615</integer>", nullptr},
      {Variant(0.1), "<real>0.1</real>", nullptr},
      {Variant(1e21), "<real>1e+21</real>", nullptr},
      {Variant(std::nan("")), "<real>nan</real>", nullptr},
      {Variant(-HUGE_VAL), "<real>-inf</real>", nullptr},
      {Variant(Date(2024, 2, 29, 23, 59, 58)), "<date>2024-02-29 23:59:58</date>",
       "<date>2024-02-29T23:59:58Z</date>"},
      {Variant("a & b < c > d\r\n\t"), "<string>a &amp; b &lt; c &gt; d&#13;\n\t</string>",
       nullptr},
      {Variant(""), "<string></string>", nullptr},
      {Variant(true), "<true/>", nullptr},
      {Variant(false), "<false/>", nullptr},
      {Variant(Color::RGB(0, 0, 255)), "<color>#FF</color>", "<false/>"},
      {Variant(Color()), "<color>#0</color>", "<false/>"},
      {Variant(Color(0x80102030)), "<color>#80102030</color>", "<false/>"},
      {Variant(file), "<file>\n\tL3RtcC94\n\t</file>", "<false/>"},
      {Variant(std::make_shared<MemoryBlock>()), "<data>\n\t</data>", nullptr},
      {Variant(std::make_shared<Other>()), "<null/>", "<false/>"},
      {Variant(std::shared_ptr<Dictionary>()), "<null/>", "<false/>"},
  };
  for (const auto& c : cases) {
    std::string expected = std::string("\t<key>v</key>\n\t") + c.xmldict + "\n";
    EXPECT_EQ(OneValue(c.value, kXmlDict),
              "<xmldict version=\"1.1\">\n" + expected + "</xmldict>\n");
    // Falls back on the xmldict element when the property-list one is the same.
    expected = std::string("\t<key>v</key>\n\t") + (c.plist ? c.plist : c.xmldict) + "\n";
    EXPECT_EQ(OneValue(c.value, kPlist),
              "<plist version=\"1.0\">\n<dict>\n" + expected + "</dict>\n</plist>\n");
  }
}

// Keys are written as text, so 7 becomes "7" and true becomes "True". A nil key writes no <key>,
// leaving its value keyless. A dictionary used as a key throws ExportError.
TEST(XMLDictionaryWriter, KeysAreTextAndANilKeyWritesNone) {
  Dictionary d;
  d.SetValue(7, "seven");
  d.SetValue(true, 1);
  d.SetValue(Variant(), "keyless");
  EXPECT_EQ(Body(ExportXMLString(d, kXmlDict, kFlat)),
            "<xmldict version=\"1.1\"><key>7</key><string>seven</string><key>True</key>"
            "<integer>1</integer><string>keyless</string>\n</xmldict>\n");

  Dictionary objectKey;
  objectKey.SetValue(std::make_shared<Dictionary>(), 1);
  EXPECT_THROW(ExportXMLString(objectKey, kPlist, kIndent), plist::ExportError);
}

// 34 zero bytes are 11 full groups plus one byte padded to "AA==", 48 characters in all. Indented
// at this depth they break after the 45th; flat, they stay on one line.
TEST(XMLDictionaryWriter, BlockOf34BytesAtLevelTwo) {
  Dictionary d;
  auto inner = std::make_shared<Dictionary>();
  inner->SetValue("b", std::make_shared<MemoryBlock>(std::string(34, '\0')));
  d.SetValue("d", inner);
  EXPECT_EQ(Body(ExportXMLString(d, kXmlDict, kIndent)),
            "<xmldict version=\"1.1\">\n\t<key>d</key>\n\t<dict>\n\t\t<key>b</key>\n"
            "\t\t<data>\n\t\t" +
                std::string(45, 'A') +
                "\n\t\tA==\n\t\t</data>\n"
                "\t</dict>\n</xmldict>\n");
  EXPECT_EQ(Body(ExportXMLString(d, kXmlDict, kFlat)),
            "<xmldict version=\"1.1\"><key>d</key><dict><key>b</key><data>" + std::string(45, 'A') +
                "A==</data></dict>\n</xmldict>\n");
}

// The self reference is cut and written as an empty dict. The array under two keys and the
// dictionary met three times are each written in full every time.
TEST(XMLDictionaryWriter, CyclesAreCutSharedContainersWrittenInFull) {
  auto d = std::make_shared<Dictionary>();
  Variant list = plist::MakeArray({1});
  auto shared = std::make_shared<Dictionary>();
  shared->SetValue("x", "y");
  d->SetValue("self", d);
  d->SetValue("first", list);
  d->SetValue("second", list);
  d->SetValue("a", shared);
  d->SetValue("b", plist::MakeArray({Variant(shared), Variant(shared)}));
  EXPECT_EQ(Body(ExportXMLString(*d, kXmlDict, kFlat)),
            "<xmldict version=\"1.1\"><key>self</key><dict/><key>first</key><array><integer>1"
            "</integer></array><key>second</key><array><integer>1</integer></array>"
            "<key>a</key><dict><key>x</key><string>y</string></dict><key>b</key><array>"
            "<dict><key>x</key><string>y</string></dict><dict><key>x</key><string>y</string>"
            "</dict></array>\n</xmldict>\n");
  // A cycle through an array is cut where the array meets itself.
  Variant loop = plist::MakeArray({2});
  // The array now holds itself. Where it meets itself it is written as an empty array, after the
  // 2.
  loop.ArrayValue()->push_back(loop);
  Dictionary holder;
  holder.SetValue("loop", loop);
  EXPECT_EQ(Body(ExportXMLString(holder, kXmlDict, kFlat)),
            "<xmldict version=\"1.1\"><key>loop</key><array><integer>2</integer><array/></array>"
            "\n</xmldict>\n");
  loop.ArrayValue()->clear();  // breaks the cycles so that both are freed
  d->SetValue("self", Variant());
}

TEST(XMLDictionaryWriter, SharedContainersComeBackInFullAfterSaveAndLoad) {
  auto shared = std::make_shared<Dictionary>();
  shared->SetValue("colour", "blue");
  Dictionary d;
  d.SetValue("one", shared);
  d.SetValue("two", shared);
  TempDir dir;
  FolderItem file(dir.path() / "shared.plist");
  ASSERT_TRUE(plist::SaveXML(d, file, kPlist, kIndent));
  Dictionary read;
  ASSERT_TRUE(plist::LoadXML(read, file));
  for (const char* key : {"one", "two"}) {
    auto inner = read.Lookup(key).ObjectAs<Dictionary>();
    ASSERT_TRUE(inner) << key;
    EXPECT_EQ(inner->Lookup("colour"), Variant("blue")) << key;
  }
}

// Sharing one container under two keys at every level doubles the text each
// level down: the writer stops at its size limit instead of exhausting memory.
TEST(XMLDictionaryWriter, ADocumentPastTheSizeLimitRaises) {
  // 40 levels, each holding the one below under two keys, would repeat the 1024-byte leaf 2^40
  // times, about 2^50 bytes. ExportError is thrown at the size limit.
  auto top = std::make_shared<Dictionary>();
  top->SetValue("leaf", std::string(1024, 'x'));
  for (int i = 0; i < 40; ++i) {
    auto next = std::make_shared<Dictionary>();
    next->SetValue("a", top);
    next->SetValue("b", top);
    top = next;
  }
  EXPECT_THROW(ExportXMLString(*top, kPlist, kFlat), plist::ExportError);
}

// The limit holds for the whole text, end tags included, so that the reader, which
// refuses a larger file, reads back whatever the writer made.
TEST(XMLDictionaryWriter, TheWholeDocumentStaysWithinTheSizeLimit) {
  auto withString = [](std::size_t length) {
    Dictionary d;
    d.SetValue("v", std::string(length, 'x'));
    return d;
  };
  const std::string empty = ExportXMLString(withString(0), kPlist, kIndent);
  // The text after "</string>" (9 characters) is the closing lines, 18 bytes, which the next line
  // asserts.
  const std::size_t endTags = empty.size() - (empty.find("</string>") + 9);
  ASSERT_EQ(empty.substr(empty.size() - endTags), "\n</dict>\n</plist>\n");
  // The string fills the limit exactly, or ends there with its end tag.
  const std::size_t filling = plist::kMaxDocumentBytes - empty.size();
  EXPECT_EQ(ExportXMLString(withString(filling), kPlist, kIndent).size(), plist::kMaxDocumentBytes);
  EXPECT_THROW(ExportXMLString(withString(filling + 1), kPlist, kIndent), plist::ExportError);
  EXPECT_THROW(ExportXMLString(withString(filling + endTags), kPlist, kIndent), plist::ExportError);
}

TEST(XMLDictionaryWriter, NestingDeeperThanTheLimitRaises) {
  // Builds `levels` dictionaries, each holding the next under "d". The chain at the limit exports,
  // and one more level raises ExportError.
  auto chain = [](int levels) {
    auto top = std::make_shared<Dictionary>();
    Dictionary* at = top.get();
    for (int i = 1; i < levels; ++i) {
      auto next = std::make_shared<Dictionary>();
      at->SetValue("d", next);
      at = next.get();
    }
    return top;
  };
  EXPECT_NO_THROW(ExportXMLString(*chain(plist::kMaxNestingDepth), kPlist, kIndent));
  EXPECT_THROW(ExportXMLString(*chain(plist::kMaxNestingDepth + 1), kPlist, kIndent),
               plist::ExportError);
}

TEST(XMLDictionaryWriter, StringsXmlCannotCarryRaise) {
  // Refused here are control characters other than tab, line feed and carriage return, a
  // truncated, overlong or stray byte, an encoded surrogate, the two noncharacters U+FFFE and
  // U+FFFF, and a code point past U+10FFFF. Each is tried as a value in xmldict and as a key in a
  // property list.
  const char* refused[] = {"\x01",         "a\x1F",        "\x0B",
                           "\xC3",         "\xC0\xAF",     "\xED\xA0\x80",
                           "\xEF\xBF\xBE", "\xEF\xBF\xBF", "\xF4\x90\x80\x80",
                           "\xFF"};
  for (const char* text : refused) {
    Dictionary value;
    value.SetValue("k", text);
    EXPECT_THROW(ExportXMLString(value, kXmlDict, kIndent), plist::ExportError) << text;
    Dictionary key;
    key.SetValue(text, 1);
    EXPECT_THROW(ExportXMLString(key, kPlist, kFlat), plist::ExportError) << text;
  }
  Dictionary fine;
  // DEL, a C1 control, U+FFFD and a four-byte character are all allowed.
  fine.SetValue("k", "\x7F \xC2\x80 \xC3\xA9 \xEF\xBF\xBD \xF0\x9F\x98\x80");
  EXPECT_NO_THROW(ExportXMLString(fine, kPlist, kIndent));
}

TEST(XMLDictionaryWriter, ARefusedCharacterIsNamedByItsCodePoint) {
  const std::pair<const char*, const char*> cases[] = {
      {"a\x1F", "U+001F:"}, {"\x01", "U+0001:"}, {"\xEF\xBF\xBE", "U+FFFE:"}};
  // The message names the refused code point as "U+XXXX:". For "a\x1F" that is the control
  // character, not the 'a' before it.
  for (const auto& [text, named] : cases) {
    Dictionary value;
    value.SetValue("k", text);
    try {
      ExportXMLString(value, kPlist, kIndent);
      ADD_FAILURE() << named << " not refused";
    } catch (const plist::ExportError& e) {
      EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
    }
  }
}

TEST(XMLDictionaryWriter, ExportXMLGivesTheTree) {
  Dictionary d;
  d.SetValue("s", " two  blanks ");
  for (bool propertyList : {kPlist, kXmlDict}) {
    for (bool indent : {kIndent, kFlat}) {
      pugi::xml_document doc = plist::ExportXML(d, propertyList, indent);
      // The document level: declaration, line end, root, line end; no DOCTYPE.
      pugi::xml_node node = doc.first_child();
      ASSERT_EQ(node.type(), pugi::node_declaration);
      EXPECT_STREQ(node.attribute("version").value(), "1.0");
      node = node.next_sibling();
      ASSERT_EQ(node.type(), pugi::node_pcdata);
      EXPECT_STREQ(node.value(), "\n");
      node = node.next_sibling();
      ASSERT_EQ(node.type(), pugi::node_element);
      EXPECT_STREQ(node.name(), propertyList ? "plist" : "xmldict");
      EXPECT_STREQ(node.attribute("version").value(), propertyList ? "1.0" : "1.1");
      // The layout's text nodes are there.
      EXPECT_STREQ(node.first_child().value(), propertyList ? "\n" : indent ? "\n\t" : "");
      node = node.next_sibling();
      ASSERT_EQ(node.type(), pugi::node_pcdata);
      EXPECT_STREQ(node.value(), "\n");
      EXPECT_FALSE(node.next_sibling());

      // Written out, the tree is the text less its DOCTYPE line.
      std::ostringstream written;
      // format_raw writes the nodes as they are, adding no indentation or line ends of its own.
      doc.save(written, "", pugi::format_raw);
      std::string text = ExportXMLString(d, propertyList, indent);
      std::size_t first = text.find('\n');
      // Erases from after the first newline through the second, which removes the DOCTYPE line and
      // its line end.
      text.erase(first + 1, text.find('\n', first + 1) - first);
      EXPECT_EQ(written.str(), text);
    }
  }
  pugi::xml_document doc = plist::ExportXML(d, kPlist, kIndent);
  // Leading, trailing and doubled blanks in a string stay in the tree's text.
  EXPECT_STREQ(doc.document_element().child("dict").child("string").child_value(), " two  blanks ");
}

TEST(SaveXML, ReplacesTheWholeFile) {
  TempDir dir;
  FolderItem file(dir.path() / "Preferences.plist");
  // The 10000-byte old file is longer than the new document, so an exact match shows no old bytes
  // remain after it.
  std::ofstream(file.NativePath()) << std::string(10000, 'x');
  Dictionary d;
  d.SetValue("k", "v");
  ASSERT_TRUE(plist::SaveXML(d, file, kPlist, kIndent));
  EXPECT_EQ(FileContents(file.NativePath()), ExportXMLString(d, kPlist, kIndent));
}

TEST(SaveXML, FailureLeavesTheOldFile) {
  TempDir dir;
  Dictionary d;
  d.SetValue("k", "v");
  // Saving into a directory that does not exist returns false, and SaveXML does not create the
  // directory.
  EXPECT_FALSE(plist::SaveXML(d, FolderItem(dir.path() / "missing" / "p.plist"), kPlist, kIndent));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));

  FolderItem file(dir.path() / "p.plist");
  std::ofstream(file.NativePath()) << "old";
  d.SetValue("bad", "\x01");
  // ExportError is thrown before the file changes: the old contents stay, and the directory holds
  // only that one entry, with no other file left behind.
  EXPECT_THROW(plist::SaveXML(d, file, kPlist, kIndent), plist::ExportError);
  EXPECT_EQ(FileContents(file.NativePath()), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}
