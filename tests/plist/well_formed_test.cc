// What the reader takes as well-formed XML in the places pugixml leaves unchecked:
// the XML declaration, the DOCTYPE, the encoding name and the names of elements,
// attributes and processing instructions. Whatever it accepts here an XML 1.0 parser
// accepts too, and it keeps the documents such a parser reads.
#include <gtest/gtest.h>

#include <string>

#include "plist/Constants.h"
#include "plist/XMLDictionary.h"

namespace {

// One case of the parameterised suite. `name` labels the test instance, `text` is a whole document
// and `accepted` is what LoadXML must return.
struct WellFormedCase {
  const char* name;
  std::string text;
  bool accepted;
};

// gtest prints a failing parameter through this, showing the case name instead of dumping the
// document's bytes.
void PrintTo(const WellFormedCase& c, std::ostream* os) {
  *os << c.name;
}

// Every Prolog case shares this valid property list, so only the prolog decides acceptance.
const std::string kRoot =
    "<plist version=\"1.0\"><dict><key>k</key><string>x</string></dict></plist>";

// A property list behind `prolog`.
std::string Prolog(const std::string& prolog) {
  return prolog + kRoot;
}

// A property list behind `declaration` and the DOCTYPE the writer writes.
std::string Declared(const std::string& declaration) {
  // Puts newlines between declaration, DOCTYPE and root, laid out the way the writer lays them
  // out.
  return Prolog(declaration + "\n" + std::string(plist::kPlistDoctype) + "\n");
}

// The ASCII `text` in UTF-16LE, behind a byte-order mark if asked.
std::string Utf16Le(const std::string& text, bool byteOrderMark) {
  // Works only for ASCII. Each byte becomes one UTF-16 code unit by adding a zero high byte after
  // it.
  std::string bytes = byteOrderMark ? "\xFF\xFE" : "";
  for (char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

// One parameterised test serves the four suites below, and each case is named by its `name` field.
class WellFormedXml : public ::testing::TestWithParam<WellFormedCase> {};

TEST_P(WellFormedXml, AcceptedOnlyWhenWellFormed) {
  const WellFormedCase& c = GetParam();
  plist::Dictionary target;
  // The target already holds one entry, so any change by a refused load shows in its count.
  target.SetValue("kept", 1);
  // The result must match exactly: true for each accepted case, false for each refused one.
  EXPECT_EQ(plist::LoadXML(target, c.text), c.accepted);
  if (!c.accepted) {
    // A refused document must leave the target as it was, so nothing may be stored before the
    // whole document is judged.
    EXPECT_EQ(target.Count(), 1u);  // a refused document changes nothing
  }
}

// DOCTYPE cases. The name must follow at least one space and keep to the Name rules. PUBLIC needs
// a public and a system literal, SYSTEM needs one literal, and the keywords count only in
// capitals. A public literal takes a limited character set, so '<' and a tab are refused, and it
// may not contain its own quote. Each literal needs whitespace before it. A system literal may
// hold any character but its own quote, and comments and processing instructions may surround the
// DOCTYPE.
INSTANTIATE_TEST_SUITE_P(
    Doctype, WellFormedXml,
    ::testing::Values(
        WellFormedCase{"WithoutName", Prolog("<!DOCTYPE >"), false},
        WellFormedCase{"WithoutSpaceBeforeName", Prolog("<!DOCTYPEplist>"), false},
        WellFormedCase{"NameStartingWithDigit", Prolog("<!DOCTYPE 1plist>"), false},
        WellFormedCase{"NameOutsideNameCharacters", Prolog("<!DOCTYPE plist\xC2\xA5>"), false},
        WellFormedCase{"PublicIdWithoutSystemLiteral",
                       Prolog("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\">"), false},
        WellFormedCase{"SystemWithoutLiteral", Prolog("<!DOCTYPE plist SYSTEM>"), false},
        WellFormedCase{"UnknownKeyword", Prolog("<!DOCTYPE plist FOO \"x\">"), false},
        WellFormedCase{"KeywordInLowerCase", Prolog("<!DOCTYPE plist system \"x\">"), false},
        WellFormedCase{"LessThanInPublicId", Prolog("<!DOCTYPE plist PUBLIC \"a<b\" \"x\">"),
                       false},
        WellFormedCase{"TabInPublicId", Prolog("<!DOCTYPE plist PUBLIC \"a\tb\" \"x\">"), false},
        WellFormedCase{"QuoteInSingleQuotedPublicId",
                       Prolog("<!DOCTYPE plist PUBLIC 'a\"b' \"x\">"), false},
        WellFormedCase{"LiteralsWithoutSpaceBetween", Prolog("<!DOCTYPE plist PUBLIC \"a\"\"b\">"),
                       false},
        WellFormedCase{"LiteralWithoutSpaceBefore", Prolog("<!DOCTYPE plist SYSTEM\"x\">"), false},
        // Valid forms.
        WellFormedCase{"ApplePropertyList", Declared(std::string(plist::kXmlDeclaration)), true},
        WellFormedCase{"NameOnly", Prolog("<!DOCTYPE plist>"), true},
        WellFormedCase{"NameAndSpace", Prolog("<!DOCTYPE plist >"), true},
        WellFormedCase{"SingleQuotedLiterals", Prolog("<!DOCTYPE plist PUBLIC 'a' 'b' >"), true},
        WellFormedCase{"ApostropheInDoubleQuotedPublicId",
                       Prolog("<!DOCTYPE plist PUBLIC \"a'b\" \"x\">"), true},
        WellFormedCase{"MarkupInSystemLiteral", Prolog("<!DOCTYPE plist SYSTEM 'a\"[b]>.dtd'>"),
                       true},
        WellFormedCase{"AmongCommentsAndInstructions",
                       Prolog("<?xml version=\"1.0\"?>\n<!-- c -->\n<!DOCTYPE x:y-z.1 SYSTEM "
                              "\"x\">\n<!-- d --><?p?>\r\n"),
                       true}),
    [](const ::testing::TestParamInfo<WellFormedCase>& info) { return info.param.name; });

// Declaration cases. The target must be lowercase "xml" and version must come first. Encoding,
// then standalone, may follow in that order, each at most once and separated by whitespace. Quotes
// must match, standalone takes only yes or no, and the version must be a version number, so "1.1"
// passes and "1 0" fails. Spaces may surround "=", and a following instruction such as a
// stylesheet is allowed.
INSTANTIATE_TEST_SUITE_P(
    Declaration, WellFormedXml,
    ::testing::Values(
        WellFormedCase{"WithoutVersion", Prolog("<?xml v=\"1.0\"?>"), false},
        WellFormedCase{"Empty", Prolog("<?xml?>"), false},
        WellFormedCase{"TargetInUpperCase", Prolog("<?XML version=\"1.0\"?>"), false},
        WellFormedCase{"EncodingBeforeVersion",
                       Prolog("<?xml encoding=\"UTF-8\" version=\"1.0\"?>"), false},
        WellFormedCase{"StandaloneBeforeEncoding",
                       Prolog("<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?>"),
                       false},
        WellFormedCase{"UnknownAttribute", Prolog("<?xml version=\"1.0\" foo=\"bar\"?>"), false},
        WellFormedCase{"VersionTwice", Prolog("<?xml version=\"1.0\" version=\"1.0\"?>"), false},
        WellFormedCase{"StandaloneMaybe", Prolog("<?xml version=\"1.0\" standalone=\"maybe\"?>"),
                       false},
        WellFormedCase{"NoSpaceBetweenAttributes",
                       Prolog("<?xml version=\"1.0\" encoding=\"UTF-8\"standalone=\"no\"?>"),
                       false},
        WellFormedCase{"MismatchedQuotes", Prolog("<?xml version=\"1.0'?>"), false},
        WellFormedCase{"VersionOutsideVersionCharacters", Prolog("<?xml version=\"1 0\"?>"), false},
        // Valid forms.
        WellFormedCase{"EncodingAndStandalone",
                       Declared("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>"),
                       true},
        WellFormedCase{"SingleQuotes",
                       Declared("<?xml version='1.0' encoding='utf-8' standalone='yes'?>"), true},
        WellFormedCase{"SpacesAroundEquals",
                       Declared("<?xml\tversion = \"1.0\"\r\n encoding= 'UTF-8'  \n?>"), true},
        WellFormedCase{"LaterVersion", Declared("<?xml version=\"1.1\"?>"), true},
        WellFormedCase{"StylesheetInstruction",
                       Prolog("<?xml version=\"1.0\"?><?xml-stylesheet href=\"a\"?>"), true}),
    [](const ::testing::TestParamInfo<WellFormedCase>& info) { return info.param.name; });

// Encoding cases. The name must start with a letter, be known and be one the reader can read, so
// "windows-1252" is refused. It must also fit the bytes actually given: a UTF-16 name over single
// bytes, or a UTF-16 document naming UTF-8 or the other byte order, is refused. A UTF-8 byte-order
// mark outweighs a Latin-1 name. Names are honoured in any case, and UTF-16LE without a mark is
// read.
INSTANTIATE_TEST_SUITE_P(
    Encoding, WellFormedXml,
    ::testing::Values(
        WellFormedCase{"UnknownName", Prolog("<?xml version=\"1.0\" encoding=\"USF-8\"?>"), false},
        WellFormedCase{"NameOfAnEncodingNotRead",
                       Prolog("<?xml version=\"1.0\" encoding=\"windows-1252\"?>"), false},
        WellFormedCase{"NameStartingWithDigit", Prolog("<?xml version=\"1.0\" encoding=\"8UTF\"?>"),
                       false},
        WellFormedCase{"EmptyName", Prolog("<?xml version=\"1.0\" encoding=\"\"?>"), false},
        WellFormedCase{"Utf16NameOnSingleBytes",
                       Prolog("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"), false},
        WellFormedCase{"Utf8NameOnUtf16",
                       Utf16Le(Prolog("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"), true), false},
        WellFormedCase{"BigEndianNameOnLittleEndian",
                       Utf16Le(Prolog("<?xml version=\"1.0\" encoding=\"UTF-16BE\"?>"), true),
                       false},
        WellFormedCase{"NonAsciiUnderAsciiName",
                       "<?xml version=\"1.0\" encoding=\"US-ASCII\"?><plist><dict><key>k</key>"
                       "<string>caf\xC3\xA9</string></dict></plist>",
                       false},
        // Names the reader honours, in any case.
        WellFormedCase{"Utf8InLowerCase", Declared("<?xml version=\"1.0\" encoding=\"utf-8\"?>"),
                       true},
        WellFormedCase{"Ascii", Declared("<?xml version=\"1.0\" encoding=\"us-ascii\"?>"), true},
        WellFormedCase{"Latin1",
                       "<?xml version=\"1.0\" encoding=\"latin1\"?><plist><dict><key>k</key>"
                       "<string>caf\xE9</string></dict></plist>",
                       true},
        // A UTF-8 byte-order mark outweighs a Latin-1 name, as libxml2 reads it.
        WellFormedCase{"ByteOrderMarkBeforeLatin1Name",
                       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><dict>"
                       "<key>k</key><string>caf\xC3\xA9</string></dict></plist>",
                       true},
        WellFormedCase{"Utf16",
                       Utf16Le(Prolog("<?xml version=\"1.0\" encoding=\"UTF-16\"?>"), true), true},
        WellFormedCase{"Utf16LittleEndianWithoutMark",
                       Utf16Le(Prolog("<?xml version=\"1.0\" encoding=\"UTF-16LE\"?>"), false),
                       true}),
    [](const ::testing::TestParamInfo<WellFormedCase>& info) { return info.param.name; });

// Name cases for elements, attributes and processing instructions. Some characters are refused
// anywhere in a name, others only at the start. Letters beyond ASCII, characters beyond the basic
// plane, colons (a leading one included) and a middle dot, hyphen, point or digit after the first
// character pass. These roots are not plist elements, yet a lone well-formed element is still
// accepted.
INSTANTIATE_TEST_SUITE_P(
    Names, WellFormedXml,
    ::testing::Values(
        WellFormedCase{"YenSignInAttribute", "<a b\xC2\xA5=\"1\"/>", false},
        WellFormedCase{"YenSignInElement", "<a\xC2\xA5/>", false},
        WellFormedCase{"MultiplicationSignInElement", "<a\xC3\x97/>", false},
        WellFormedCase{"ElementStartingWithHyphen", "<-a/>", false},
        WellFormedCase{"ElementStartingWithMiddleDot",
                       "<\xC2\xB7"
                       "a/>",
                       false},
        WellFormedCase{"AttributeStartingWithCombiningMark", "<a \xCC\x80=\"1\"/>", false},
        WellFormedCase{"YenSignInInstruction", Prolog("<?a\xC2\xA5 x?>"), false},
        // Names the Name production allows.
        WellFormedCase{
            "AccentedLetters",
            "<\xC3\xA9l\xC3\xA8ve \xC3\xA5=\"1\"><key>k</key><true/></\xC3\xA9l\xC3\xA8ve>", true},
        WellFormedCase{"ThaiLetter", "<a\xE0\xB8\x81/>", true},
        WellFormedCase{"MiddleDotAndDigitsInside", "<a\xC2\xB7-.9 b_2=\"1\"/>", true},
        WellFormedCase{"Colons", "<:a x:y=\"1\"/>", true},
        WellFormedCase{"CharacterBeyondTheBasicPlane", "<a\xF0\x90\x80\x80/>", true},
        WellFormedCase{"InstructionWithHyphen", Prolog("<?my-pi x?>"), true}),
    [](const ::testing::TestParamInfo<WellFormedCase>& info) { return info.param.name; });

}  // namespace
