/*
 * Checks PreviewMailtoURL, which builds a plain mailto URL from the same MailLinkInputs the
 * encoder takes. It is tested first against exact expected strings, then by splitting each result
 * with maildecode::ParseMailto to see that address, subject and body come back as typed.
 */
#include <gtest/gtest.h>

#include <string>

#include "mainwindow/logic/PreviewURL.h"
#include "mainwindow/logic/mailto_decode.h"

using mainwindow::MailLinkInputs;
using mainwindow::PreviewMailtoURL;

namespace {

// Arguments follow MailLinkInputs' aggregate order, each switch ahead of its text.
MailLinkInputs Inputs(std::string address, bool subjectOn, std::string subject, bool bodyOn,
                      std::string body) {
  // Link text and title play no part in the URL; filled so that nothing depends on them.
  return {std::move(address), "<b>Link</b>", "Title",        subjectOn,
          std::move(subject), bodyOn,        std::move(body)};
}

}  // namespace

// Parameter names are capitalised and a switched-off field is left out entirely. Only space, "%",
// "&", "#" and line endings are escaped, so a tab or "<" in the subject stays raw, and "a\r\nb"
// gives a%0Db.
TEST(PreviewURL, BuiltFromTheSwitchesAsTyped) {
  const struct {
    MailLinkInputs in;
    const char* url;
  } cases[] = {
      {Inputs("info@example.com", true, "Hi there", true, "Line 1\nLine 2"),
       "mailto:info@example.com?Subject=Hi%20there&Body=Line%201%0DLine%202"},
      {Inputs(" a b@c.de", false, "Hi", false, "x"), "mailto:%20a%20b@c.de"},
      {Inputs("a@b.cd", true, "", false, "x"), "mailto:a@b.cd?Subject="},
      {Inputs("a@b.cd", true, "", true, ""), "mailto:a@b.cd?Subject=&Body="},
      {Inputs("a@b.cd", false, "Hi", true, "x"), "mailto:a@b.cd?Body=x"},
      {Inputs("a@b.cd", false, "", true, "a\r\nb c\rd\ne\n\r"),
       "mailto:a@b.cd?Body=a%0Db%20c%0Dd%0De%0D%0D"},
      // Not validated: an address the encoder rejects still gives a URL.
      {Inputs("", false, "", true, "x"), "mailto:?Body=x"},
      {Inputs("nobody", false, "", false, ""), "mailto:nobody"},
      // "%", "&" and "#" would end or split a value; everything else goes in as typed.
      {Inputs("a@b.cd", true, "Q&A #1: 100%", true, "a&b=c#d 5%"),
       "mailto:a@b.cd?Subject=Q%26A%20%231:%20100%25&Body=a%26b=c%23d%205%25"},
      {Inputs("a@b.cd", true, "Grüße?+\t<", false, ""), "mailto:a@b.cd?Subject=Grüße?+\t<"},
  };
  for (const auto& c : cases) EXPECT_EQ(PreviewMailtoURL(c.in), c.url);
}

TEST(PreviewURL, MailProgramReadsWhatWasTyped) {
  const MailLinkInputs cases[] = {
      Inputs("a@b.cd", true, "Q&A #1: 100% sure? x=y", true, "50% & more\r\n#2 ?a=b&c=d\nend"),
      Inputs("jörg@example.com", true, "%26 is &", false, ""),
      Inputs("a@b.cd", false, "unused", true, "%0D stays text"),
      Inputs("a#b?c%d%25@cd.ef", true, "s", true, "b"),
  };
  for (const auto& in : cases) {
    const std::string url = PreviewMailtoURL(in);
    const auto mail = maildecode::ParseMailto(url);
    ASSERT_TRUE(mail) << url;
    EXPECT_EQ(mail->address, in.address);
    // Unlike the encoder's snippets, an off subject is absent even when the body is on, so it
    // parses as nullopt.
    EXPECT_EQ(mail->subject, in.subjectOn ? std::optional(in.subject) : std::nullopt) << url;
    EXPECT_EQ(mail->body,
              in.bodyOn ? std::optional(maildecode::LineEndingsAsCR(in.body)) : std::nullopt)
        << url;
  }
}
