/*
 * Checks the text encoders and cutters behind mail links and snippet display. Percent encoding
 * keeps only letters, digits and -._~, and a mail link body escapes control characters by their
 * UTF-8 bytes. Decoding gives one replacement character per bad byte, and DisplayOf cuts long
 * snippets at a character boundary and adds an ellipsis.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PercentEscape.h"
#include "core/Utf8.h"
#include "mainwindow/logic/AddressEncoder.h"
#include "mainwindow/logic/SnippetDisplay.h"

namespace {

TEST(PercentEncode, EverythingButUnreservedCharacters) {
  const struct {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"https://short.example/x?a=b&c#d", "https%3A%2F%2Fshort.example%2Fx%3Fa%3Db%26c%23d"},
      {"a b%\u00e4", "a%20b%25%C3%A4"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::PercentEncode(c.text), c.encoded) << c.text;
  // Each kind of line end, a lone \n, \r\n or a lone \r, comes out as the same pair %0D%0A.
  EXPECT_EQ(core::MailtoEncode("a\nb\r\nc\rd"), "a%0D%0Ab%0D%0Ac%0D%0Ad");
}

TEST(PercentEscape, ControlsInTheBodyAreEscapedByTheirUtf8Bytes) {
  mainwindow::MailLinkInputs in;
  in.address = "a@bcde";
  in.linkText = "Mail";
  in.bodyOn = true;
  // C0 (tab), DEL and C1 (U+0085) escaped; U+00A0 and U+0100 left as they are.
  in.body = "a\tb\x7f\u0085\u00a0\u0100";
  const auto result = mainwindow::ConvertAddress(in);
  ASSERT_TRUE(result);
  // The address is written as decimal character references, 'a' as &#97 and '@' as &#64, while the
  // body after ?subject=&body= is percent-escaped.
  EXPECT_EQ(result.withoutMailto,
            "<a href=&#97&#64&#98&#99&#100&#101?subject=&body=a%09b%7F%C2%85"
            "\u00a0\u0100 title=>Mail</a>");
}

TEST(Utf8, OneCodePointPerCharacterAndOneReplacementPerBadByte) {
  const struct {
    std::string text;
    std::u32string codes;
  } cases[] = {
      {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
      {"\u00e4\u20ac\U0001F600", U"\u00e4\u20ac\U0001F600"},
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong "/"
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xE2\x82", U"\uFFFD\uFFFD"},                      // cut short
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const auto& c : cases) {
    std::u32string codes;
    // Each call returns one code point and moves pos past the bytes it used, so the loop ends only
    // if every call moves pos on by at least one byte.
    for (std::size_t pos = 0; pos < c.text.size();) codes += core::NextCodePoint(c.text, pos);
    EXPECT_EQ(codes, c.codes);
    EXPECT_EQ(core::CountCodePoints(c.text), c.codes.size());
  }
}

TEST(SnippetDisplay, LongSnippetsShowTheirBeginningMarkedAsCut) {
  EXPECT_EQ(mainwindow::DisplayOf("abcdef", 6).shown, "abcdef");
  EXPECT_FALSE(mainwindow::DisplayOf("abcdef", 6).cut);
  const auto cut = mainwindow::DisplayOf("abcdefg", 6);
  EXPECT_TRUE(cut.cut);
  EXPECT_EQ(cut.shown, "abcdef\u2026");
  // Never inside a character: "ä" takes bytes 5 and 6.
  EXPECT_EQ(mainwindow::DisplayOf("abcd\u00e4fg", 5).shown, "abcd\u2026");
  // Nor between a letter and its accent: the combining mark starts at byte 5.
  EXPECT_EQ(mainwindow::DisplayOf("abcde\u0301fg", 5).shown, "abcd\u2026");
  const std::string big(100000, 'x');
  // With the default limit, the shown text is kShownSnippetBytes of 'x' followed by the three
  // UTF-8 bytes of the ellipsis U+2026.
  EXPECT_EQ(mainwindow::DisplayOf(big).shown.size(), mainwindow::kShownSnippetBytes + 3);
}

}  // namespace
