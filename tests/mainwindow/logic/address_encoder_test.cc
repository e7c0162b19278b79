/*
 * Checks ConvertAddress against fixed expected snippets: each case builds a MailLinkInputs,
 * converts it, and compares both withMailto and withoutMailto, which differ only by the kMailto
 * references ahead of the address. The tests cover the order of validation, the
 * one-reference-per-code-point encoding of address, title and subject, which query parameters the
 * two switches produce, and how the body is percent-escaped. A final round trip runs the results
 * through the maildecode helpers, parsing the anchor as a browser would and splitting the URL as a
 * mail program would. Each case builds its own inputs, so no case depends on another.
 */
#include <gtest/gtest.h>

#include <string>

#include "mainwindow/logic/AddressEncoder.h"
#include "mainwindow/logic/mailto_decode.h"

using mainwindow::ConvertAddress;
using mainwindow::ConvertStatus;
using mainwindow::MailLinkInputs;

namespace {

// The references withMailto carries in front of the encoded address; the expected pairs below show
// withoutMailto is the same string without them.
constexpr const char* kMailto = "&#109&#97&#105&#108&#116&#111&#58";
constexpr const char* kAbcd = "&#97&#64&#98&#46&#99&#100";  // a@b.cd

// Fills only address and link text; the other fields keep MailLinkInputs' defaults, which the
// first example shows give no query at all.
MailLinkInputs Inputs(std::string address, std::string linkText = "Mail") {
  MailLinkInputs in;
  in.address = std::move(address);
  in.linkText = std::move(linkText);
  return in;
}

}  // namespace

TEST(EncoderExamples, MatchByteForByte) {
  // Both switches on: the subject becomes one reference per character, "ä" a single &#228, while
  // the body is percent-escaped, its space to %20 and its newline to %0D.
  MailLinkInputs two = Inputs("a@b.cd", "Write");
  two.title = "Me";
  two.subjectOn = true;
  two.subject = "Hi ä";
  two.bodyOn = true;
  two.body = "See you\nBye";
  // Subject off but body on: the subject text is dropped, yet an empty subject= still comes before
  // body=.
  MailLinkInputs three = Inputs("a@b.cd");
  three.subject = "ignored while off";
  three.bodyOn = true;
  three.body = "a b";

  const struct {
    MailLinkInputs in;
    std::string withMailto, withoutMailto;
  } cases[] = {
      {Inputs("a@b.cd"),
       "<a href=&#109&#97&#105&#108&#116&#111&#58&#97&#64&#98&#46&#99&#100 title=>Mail</a>",
       "<a href=&#97&#64&#98&#46&#99&#100 title=>Mail</a>"},
      {two,
       "<a href=&#109&#97&#105&#108&#116&#111&#58&#97&#64&#98&#46&#99&#100?subject=&#72&#105&#32"
       "&#228&body=See%20you%0DBye title=&#77&#101>Write</a>",
       "<a href=&#97&#64&#98&#46&#99&#100?subject=&#72&#105&#32&#228&body=See%20you%0DBye "
       "title=&#77&#101>Write</a>"},
      {three,
       "<a href=&#109&#97&#105&#108&#116&#111&#58&#97&#64&#98&#46&#99&#100?subject=&body=a%20b "
       "title=>Mail</a>",
       "<a href=&#97&#64&#98&#46&#99&#100?subject=&body=a%20b title=>Mail</a>"},
  };
  for (const auto& c : cases) {
    const auto result = ConvertAddress(c.in);
    ASSERT_TRUE(result) << c.withoutMailto;
    EXPECT_EQ(result.withMailto, c.withMailto);
    EXPECT_EQ(result.withoutMailto, c.withoutMailto);
  }
}

TEST(EncoderValidation, FirstFailingCheckDecides) {
  const struct {
    const char* address;
    const char* linkText;
    ConvertStatus expected;
  } cases[] = {
      {"", "Mail", ConvertStatus::kEmptyAddress},
      {"", "", ConvertStatus::kEmptyAddress},
      {"ab.cd", "Mail", ConvertStatus::kInvalidAddress},
      {"a@b@c.de", "Mail", ConvertStatus::kInvalidAddress},
      {"a@", "Mail", ConvertStatus::kInvalidAddress},
      {"a@b.c", "Mail", ConvertStatus::kInvalidAddress},
      {"a@b.c", "", ConvertStatus::kInvalidAddress},  // link text is checked last
      {"a@.bcd", "Mail", ConvertStatus::kInvalidAddress},
      {"a@.example.com", "Mail", ConvertStatus::kInvalidAddress},
      // Characters, not bytes: three two-byte and three four-byte characters are too short.
      {"a@äöü", "Mail", ConvertStatus::kInvalidAddress},
      {"a@😀😀😀", "Mail", ConvertStatus::kInvalidAddress},
      {"a@äöüß", "Mail", ConvertStatus::kOk},
      {"a@b.cd", "", ConvertStatus::kEmptyLinkText},
      {"a@b.cd", "Mail", ConvertStatus::kOk},
      {"a@bcde", "Mail", ConvertStatus::kOk},
      {"a@b.c.d", "Mail", ConvertStatus::kOk},
      {".a@b.cd", "Mail", ConvertStatus::kOk},
      {"@b.cd", "Mail", ConvertStatus::kOk},
      {" a@b.c ", "Mail", ConvertStatus::kOk},  // blanks are not trimmed and count
  };
  for (const auto& c : cases) {
    const auto result = ConvertAddress(Inputs(c.address, c.linkText));
    EXPECT_EQ(result.status, c.expected) << '"' << c.address << "\" / \"" << c.linkText << '"';
    // A failed conversion returns no partial snippet in either field.
    if (!result) {
      EXPECT_EQ(result.withMailto, "");
      EXPECT_EQ(result.withoutMailto, "");
    }
  }
}

// References carry no ";" and nothing is trimmed. A multi-byte character gives one reference for
// its code point, so "€" gives &#8364.
TEST(EncoderReferences, OneDecimalNumberPerCodePoint) {
  const struct {
    const char* address;
    const char* title;
    const char* encodedAddress;
    const char* encodedTitle;
  } cases[] = {
      {"a@b.cd", "", kAbcd, ""},
      {"a@b.cd", " Ab ", kAbcd, "&#32&#65&#98&#32"},
      {"é@b.cd", "€", "&#233&#64&#98&#46&#99&#100", "&#8364"},
      {" a@b.cd", "😀", "&#32&#97&#64&#98&#46&#99&#100", "&#128512"},
      {"a@b.cd", "\xFF", kAbcd, "&#65533"},  // a stray byte stands for one U+FFFD
  };
  for (const auto& c : cases) {
    MailLinkInputs in = Inputs(c.address);
    in.title = c.title;
    const auto result = ConvertAddress(in);
    ASSERT_TRUE(result) << c.address;
    EXPECT_EQ(result.withoutMailto, std::string("<a href=") + c.encodedAddress +
                                        " title=" + c.encodedTitle + ">Mail</a>");
    EXPECT_EQ(result.withMailto, std::string("<a href=") + kMailto + c.encodedAddress +
                                     " title=" + c.encodedTitle + ">Mail</a>");
  }
}

// subject= appears whenever either switch is on, and body= only with bodyOn. The subject is
// percent-escaped for "%", "&" and "#" before it is written as references, so the "&" in "Q&A"
// becomes three references for "%26"; "?", "=" and "+" are not escaped.
TEST(EncoderQuery, FollowsTheSwitches) {
  const struct {
    bool subjectOn;
    const char* subject;
    bool bodyOn;
    const char* body;
    const char* query;
  } cases[] = {
      {false, "Hi", false, "x", ""},
      {true, "", false, "x", "?subject="},
      {true, "", true, "", "?subject=&body="},
      {false, "Hi", true, "x", "?subject=&body=x"},
      {false, "", true, "", "?subject=&body="},
      {true, "Hi", true, "a b", "?subject=&#72&#105&body=a%20b"},
      // "%", "&" and "#" reach the reference encoding already percent-escaped.
      {true, "Q&A", false, "", "?subject=&#81&#37&#50&#54&#65"},
      {true, "#1", false, "", "?subject=&#37&#50&#51&#49"},
      {true, "5%", false, "", "?subject=&#53&#37&#50&#53"},
      {true, "?=+", false, "", "?subject=&#63&#61&#43"},
  };
  for (const auto& c : cases) {
    MailLinkInputs in = Inputs("a@b.cd");
    in.subjectOn = c.subjectOn;
    in.subject = c.subject;
    in.bodyOn = c.bodyOn;
    in.body = c.body;
    const auto result = ConvertAddress(in);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.withoutMailto, std::string("<a href=") + kAbcd + c.query + " title=>Mail</a>");
    EXPECT_EQ(result.withMailto,
              std::string("<a href=") + kMailto + kAbcd + c.query + " title=>Mail</a>");
  }
}

// The body is not written as references. Every line ending, whether CR, LF or CRLF, becomes one
// %0D, so "\n\r" is two endings and "\r\r\n" is a CR and then a CRLF. Controls, space and the
// characters that would break the URL or the unquoted attribute are escaped; other characters stay
// as raw UTF-8.
TEST(EncoderBody, EscapesWhatWouldBreakTheUrlOrTheTag) {
  const struct {
    std::string body;
    std::string escaped;
  } cases[] = {
      {"a b  c", "a%20b%20%20c"},
      {"x\r\ny", "x%0Dy"},
      {"x\ry", "x%0Dy"},
      {"x\ny", "x%0Dy"},
      {"\r\n\r\n", "%0D%0D"},
      {"\n\r", "%0D%0D"},
      {"\r\r\n", "%0D%0D"},
      {"%&#<>\"'`=", "%25%26%23%3C%3E%22%27%60%3D"},
      {"50% off", "50%25%20off"},
      {"a\tb", "a%09b"},
      {std::string("\0\x01\x1F\x7F", 4), "%00%01%1F%7F"},
      {"\u0085", "%C2%85"},  // NEL, a C1 control, by its UTF-8 bytes
      {"\u00A0ä?+/;:€", "\u00A0ä?+/;:€"},
  };
  for (const auto& c : cases) {
    MailLinkInputs in = Inputs("a@b.cd");
    in.bodyOn = true;
    in.body = c.body;
    const auto result = ConvertAddress(in);
    ASSERT_TRUE(result);
    EXPECT_EQ(result.withoutMailto,
              std::string("<a href=") + kAbcd + "?subject=&body=" + c.escaped + " title=>Mail</a>");
  }
}

// What a browser makes of the snippets: decode the references as an HTML5 parser does, split the
// mailto URL as a mail program does, and every part arrives as typed.
TEST(EncoderRoundTrip, BrowserSeesWhatWasTyped) {
  // Fields follow MailLinkInputs' order: address, link text, title, subjectOn, subject, bodyOn,
  // body.
  const struct {
    MailLinkInputs in;
  } cases[] = {
      {{"a@b.cd", "Write", "Me", true, "Hi ä", true, "See you\nBye"}},
      {{"jörg@bücher.de", "Mail", "", true, "Q&A #1: 100% sure?", false, ""}},
      {{"a@b.cd", "<b>Mail</b>", "Tom & Jerry's \"<b>\" =`x`", false, "unused", true,
        "<p class=\"x\">Hi & 'bye'</p>\r\n\tx=1 #2 50% 😀\r\rend\u0085"}},
      {{" a@example.com ", "Mail", "€ 5", true, "", true, ""}},
      // "#" or "?" would end the address, "%" start an escape.
      {{"a#b?c%d%25@cd.ef", "Mail", "", true, "s", false, ""}},
      {{"#?%@cd.ef", "Mail", "", false, "", true, "b"}},
  };
  for (const auto& c : cases) {
    const auto result = ConvertAddress(c.in);
    ASSERT_TRUE(result) << c.in.address;
    // withoutMailto has no scheme, so its href gets "mailto:" put in front, since ParseMailto
    // rejects a URL without it.
    for (const bool withScheme : {true, false}) {
      const auto anchor =
          maildecode::ParseAnchor(withScheme ? result.withMailto : result.withoutMailto);
      ASSERT_TRUE(anchor) << result.withMailto;
      EXPECT_TRUE(anchor->clean) << result.withMailto;
      EXPECT_EQ(anchor->title, c.in.title);
      EXPECT_EQ(anchor->linkText, c.in.linkText);
      const auto mail =
          maildecode::ParseMailto(withScheme ? anchor->href : "mailto:" + anchor->href);
      ASSERT_TRUE(mail) << anchor->href;
      if (!withScheme) {
        EXPECT_FALSE(anchor->href.starts_with("mailto:"));
      }
      EXPECT_EQ(mail->address, c.in.address);
      if (c.in.subjectOn) {
        EXPECT_EQ(mail->subject, c.in.subject);
      } else {
        // An off subject still comes back as an empty string when the body is on, because subject=
        // is written before body=; with both switches off there is no query.
        EXPECT_EQ(mail->subject, c.in.bodyOn ? std::optional<std::string>("") : std::nullopt);
      }
      if (c.in.bodyOn) {
        // Every line ending becomes one CR, so the expected body goes through the same conversion.
        EXPECT_EQ(mail->body, maildecode::LineEndingsAsCR(c.in.body));
      } else {
        EXPECT_EQ(mail->body, std::nullopt);
      }
    }
  }
}
