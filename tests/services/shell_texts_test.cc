/*
 * Checks the texts the shell services build: the release and platform strings, the hardware
 * report, the two support mails, mailto encoding and the share and follow links. URLRecorder
 * collects the URLs opened while it lives, and ParseMailto splits a recorded mailto URL back into
 * recipient, subject and body so each part is compared after unescaping. Module1's static strings
 * are shared state, so each test sets BuildString, PlatformString or ReportString before reading
 * it; the mail tests also overwrite PlatformString directly.
 */
#include <glib.h>
#include <glibmm/miscutils.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/PercentEscape.h"
#include "deployment.h"
#include "services/Module1.h"
#include "services/ModuleLanguage.h"
#include "services/desktop/Module1Desktop.h"
#include "support/URLRecorder.h"

namespace {

std::string CommandOutput(const char* command) {
  std::string out;
  // pclose is the deleter, so the pipe closes on return; if popen fails the pointer is null, the
  // loop reads nothing and the result is empty.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command, "r"), pclose);
  std::array<char, 256> buf{};
  while (pipe && fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
  return out;
}

struct Mailto {
  std::string recipient, subject, body;
};

std::string Unescape(const std::string& s) {
  char* raw = g_uri_unescape_string(s.c_str(), nullptr);
  // A null result, on a malformed escape, becomes "<invalid>", so the comparison fails readably
  // instead of dereferencing null.
  std::string out = raw ? raw : "<invalid>";
  g_free(raw);
  return out;
}

// Splits a mailto URL the way a mail program does; fails on raw delimiters.
Mailto ParseMailto(const std::string& url) {
  Mailto m;
  EXPECT_TRUE(url.starts_with("mailto:"));
  size_t q = url.find('?');
  // With no '?', q is npos: the recipient takes the rest, and npos + 1 wraps to 0, so the query
  // below is the whole URL.
  m.recipient = url.substr(7, q - 7);
  std::string query = url.substr(q + 1);
  // A mail program cuts the query at '#' and breaks on raw spaces or line breaks, so each of these
  // must arrive escaped.
  EXPECT_EQ(query.find_first_of(" \n\r#"), std::string::npos) << "raw delimiter in " << query;
  size_t amp = query.find('&');
  // Only the '&' between subject and body may appear; an unescaped '&' in either text shows up as
  // a second one.
  EXPECT_EQ(query.find('&', amp + 1), std::string::npos) << "stray & in " << query;
  EXPECT_TRUE(query.starts_with("subject="));
  // 8 is the length of "subject=", and amp + 6 skips the six characters of "&body=".
  m.subject = Unescape(query.substr(8, amp - 8));
  EXPECT_EQ(query.substr(amp + 1, 5), "body=");
  m.body = Unescape(query.substr(amp + 6));
  return m;
}

TEST(BuildString, ShortAndLongForms) {
  // Mode 0 gives the short form; the loop shows that 1, 2 and -1 all give the long form with build
  // date and build tool.
  Module1::MakeBuildString(0);
  EXPECT_EQ(Module1::BuildString, "Release: 1.8.0  64 Bit");
  for (int mode : {1, 2, -1}) {
    Module1::MakeBuildString(mode);
    EXPECT_EQ(Module1::BuildString, std::string("Release: 1.8.0    Builddate: 15.3.2021  22:11  ") +
                                        deployment::kBuildTool)
        << mode;
  }
}

TEST(PlatformString, IsUnameWithoutLineFeed) {
  Module1::MakePlatformString();
  std::string uname = CommandOutput("uname -s -r");
  // Drops trailing line feeds; on empty output find_last_not_of gives npos, and npos + 1 is 0.
  uname.erase(uname.find_last_not_of('\n') + 1);
  EXPECT_EQ(Module1::PlatformString, "Platform: " + uname);
}

TEST(HardwareReport, FramesTheProfileBetweenStarLines) {
  Module1::GetHWDetails();
  const std::string stars(54, '*');
  const std::string& r = Module1::ReportString;
  EXPECT_TRUE(r.starts_with("My Hardware details:\n\nScreen count: ")) << r;
  EXPECT_TRUE(r.ends_with("\n" + stars + "\n")) << r;
  // No hardware profiler on this system: an empty line between the stars.
  EXPECT_NE(r.find(stars + "\n\n" + stars + "\n"), std::string::npos) << r;
  Module1::GetHWDetails();
  EXPECT_EQ(Module1::ReportString, r);
}

// The two prepared mails: the release text of the build-text mode, the platform
// text with characters that a mailto URL must escape, and each mail's own words.
struct MailCase {
  const char* name;
  void (*send)();
  int buildMode;
  // Stored into PlatformString; the problem report's '&', '#' and '%' must come through escaped.
  const char* platform;
  const char* subjectHead;
  const char* request;   // after the intro
  bool hardwareFollows;  // the hardware report ends the problem report
};

// Lets gtest print a case by its name instead of the struct's bytes.
void PrintTo(const MailCase& c, std::ostream* os) {
  *os << c.name;
}

class SupportMails : public ::testing::TestWithParam<MailCase> {};

TEST_P(SupportMails, CarryTheirTextsIntact) {
  const MailCase& c = GetParam();
  Glib::set_application_name("Quorvane");
  Module1::MakeBuildString(c.buildMode);
  Module1::PlatformString = c.platform;
  URLRecorder recorder;
  c.send();
  // Each send must open exactly one URL.
  ASSERT_EQ(recorder.urls.size(), 1u);
  Mailto m = ParseMailto(recorder.urls[0]);
  EXPECT_EQ(m.recipient, deployment::kSupportEmail);
  EXPECT_EQ(m.subject, std::string(c.subjectHead) + "Quorvane " + Module1::BuildString);
  // Lines join with \r\n, as MailtoEncode turns every line break into %0D%0A: greeting,
  // application name, build line, platform line, then the case's request.
  const std::string head = "Hello @Holtwerk,\r\n\r\nI use your application:\r\n\r\nQuorvane\r\n" +
                           Module1::BuildString + "\r\n" + c.platform + "\r\n\r\n" + c.request;
  // The hardware report follows the problem report's request; only its first line is compared,
  // since the rest depends on the machine.
  if (c.hardwareFollows) {
    ASSERT_TRUE(m.body.starts_with(head)) << m.body;
    EXPECT_TRUE(m.body.substr(head.size()).starts_with("My Hardware details:\r\n")) << m.body;
  } else {
    EXPECT_EQ(m.body, head);
  }
}

// The lambda makes each case's name the test's suffix, as in CarryTheirTextsIntact/ProblemReport.
INSTANTIATE_TEST_SUITE_P(
    Mails, SupportMails,
    ::testing::Values(
        MailCase{
            "ProblemReport", Module1::SendSupportRequest, 0, "Platform: Linux 6.1 & #1 100%",
            "Error Report: ",
            "I have this problem with Quorvane\r\n\r\n<Describe your problem here>\r\n\r\n\r\n",
            true},
        MailCase{"FeatureRequestAfterAToggle", Module1::SendFeatureRequest, 1, "Platform: Linux",
                 "Feature Request: ", "I would like to have this new feature in Quorvane\r\n\r\n",
                 false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MailtoEncode, LineBreaksAndReservedCharacters) {
  // Space, &, #, %, ? and = are percent-escaped; \n, \r\n and a lone \r each become %0D%0A; ä
  // becomes its two UTF-8 bytes; ~ stays as it is.
  EXPECT_EQ(core::MailtoEncode("a b&c#d%e?f=g\nh\r\ni\rj\u00e4~"),
            "a%20b%26c%23d%25e%3Ff%3Dg%0D%0Ah%0D%0Ai%0D%0Aj%C3%A4~");
}

TEST(WebLinks, SharePagesCarryTheShortLinkTwice) {
  const std::string shortLink = ModuleLanguage::langAppURLShort("");
  URLRecorder recorder;
  Module1::ShareOnTwitter();
  Module1::ShareOnFacebook();
  Module1::OpenDonationURL();
  Module1::LikeOnFacebook();
  Module1::FollowOnTwitter();
  Module1::ShareOnTwitter();
  ASSERT_EQ(recorder.urls.size(), 6u);
  EXPECT_EQ(recorder.urls[0],
            std::string("https://") + deployment::kTwitterHost +
                "/intent/tweet?original_referer=" + shortLink +
                "%2F&ref_src=twsrc%5Etfw&text=Quorvane&tw_p=tweetbutton&url=" + shortLink);
  EXPECT_EQ(recorder.urls[1], std::string("https://") + deployment::kFacebookHost +
                                  "/sharer/sharer.php?u=" + core::PercentEncode(shortLink));
  EXPECT_EQ(recorder.urls[2], ModuleLanguage::langDonateURL(""));
  EXPECT_EQ(recorder.urls[3],
            std::string("https://") + deployment::kFacebookHost + deployment::kFacebookPage);
  EXPECT_EQ(recorder.urls[4],
            std::string("https://") + deployment::kTwitterHost + deployment::kTwitterProfile);
  // The second Twitter share must give the same URL as the first.
  EXPECT_EQ(recorder.urls[5], recorder.urls[0]);
}

}  // namespace
