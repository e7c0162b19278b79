// The feed checker against a real server on 127.0.0.1 in this process.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/MsgBox.h"
#include "support/FeedServer.h"
#include "support/TestCertificate.h"
#include "update/check/VersionCheckSocket.h"
#include "update/logic/FeedPage.h"

namespace {

using namespace std::chrono_literals;
using update::VersionCheckSocket;

// Records every Finished and every message box while it lives.
class CheckerTest : public ::testing::Test {
 protected:
  // Message boxes raised by a check go to `boxes` for the whole test; the destructor removes the
  // handler so later tests see boxes again.
  CheckerTest() {
    desktop::SetMsgBoxHandlerForTesting([this](const std::string& m) { boxes.push_back(m); });
    // Every outcome also proves that it names this fixture's checker and that the request was
    // closed before handlers ran, which lets a handler start another check.
    socket.Finished.connect([this](VersionCheckSocket& s, int code) {
      EXPECT_EQ(&s, &socket);
      EXPECT_FALSE(s.IsRequesting()) << "closed before Finished";
      codes.push_back(code);
    });
  }
  ~CheckerTest() override { desktop::SetMsgBoxHandlerForTesting(nullptr); }

  // Checks `url` against 1.8.0 and waits for the outcome.
  int Check(const std::string& url, const std::string& current = "1.8.0") {
    // Counting from the current size lets one fixture run several checks: the wait ends on the
    // first new code, not on any code at all.
    const std::size_t before = codes.size();
    socket.CheckVersion(url, current);
    EXPECT_TRUE(RunMainLoopUntil([&] { return codes.size() > before; }));
    // -1 only when no check has ever finished; after a timed-out wait this is the previous check's
    // code.
    return codes.empty() ? -1 : codes.back();
  }

  FeedServer server;
  VersionCheckSocket socket;
  std::vector<int> codes;
  std::vector<std::string> boxes;
};

TEST_F(CheckerTest, MissingArgumentsEndAtOnceWithCodeOne) {
  // Stale values show that an early end overwrites the message and clears the English notes.
  socket.pErrorMessage = "old";
  socket.pReleaseNotesEN = "old";
  socket.CheckVersion("", "1.8.0");
  ASSERT_EQ(codes, std::vector<int>{1});  // before CheckVersion returned
  EXPECT_EQ(socket.ErrorMessage(), "URL was not given");
  EXPECT_EQ(socket.ReleaseNotesEN(), "");

  socket.CheckVersion("", "");
  EXPECT_EQ(socket.ErrorMessage(), "URL was not given");  // the URL is tested first
  socket.CheckVersion(server.URL(), "");
  EXPECT_EQ(socket.ErrorMessage(), "Current version was not given");
  EXPECT_EQ(codes, (std::vector<int>{1, 1, 1}));
  // Argument errors end before any connection, so the server counts no request.
  EXPECT_EQ(server.requests, 0);

  socket.CheckVersion("", "1.8.0B");
  // The version is lowercased and kept even though the missing URL ends the check.
  EXPECT_EQ(socket.pCurrentVersion, "1.8.0b");
  RunMainLoopFor(100ms);
  // Waiting shows that an early end emits Finished only once, with nothing queued for later.
  EXPECT_EQ(codes.size(), 4u);
  EXPECT_EQ(socket.UClass, nullptr);
}

// One feed answer and what a check of it against 1.8.0 must leave: the code, ErrorMessage(), the
// record's version, and whether an XML-error box appeared.
struct PageCase {
  const char* name;
  int status;
  std::string body;
  int code;
  const char* message;
  const char* version;  // of the record after the check; nullptr: no record
  bool xmlError;
};

// gtest prints this for a failing case, so it shows the name instead of the whole body.
void PrintTo(const PageCase& c, std::ostream* os) {
  *os << c.name;
}

// Each case runs on a fresh fixture, so `codes` and `boxes` start empty.
class CheckerPages : public CheckerTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(CheckerPages, CodeMessageAndRecord) {
  const PageCase& c = GetParam();
  ASSERT_TRUE(server.ok());
  server.AnswerFeed(FeedResponse::Page(c.status, c.body));
  EXPECT_EQ(Check(server.URL()), c.code);
  EXPECT_EQ(codes.size(), 1u);
  EXPECT_EQ(socket.ErrorMessage(), c.message);
  if (c.version) {
    ASSERT_NE(socket.UClass, nullptr);
    EXPECT_EQ(socket.UClass->pVersion, c.version);
    // NewVersionAvailable follows code 5 exactly: a record of an older or equal release leaves it
    // false.
    EXPECT_EQ(socket.NewVersionAvailable, c.code == 5);
  } else {
    EXPECT_EQ(socket.UClass, nullptr);
  }
  // An XML error raises exactly one box, starting with "XML error: ", and every other case raises
  // none.
  EXPECT_EQ(boxes.size(), c.xmlError ? 1u : 0u);
  if (c.xmlError && !boxes.empty()) {
    EXPECT_EQ(boxes[0].rfind("XML error: ", 0), 0u) << boxes[0];
  }
}

// The record here is 1.8.1, newer than the 1.8.0 that checks compare against by default.
const std::string kNewer = FeedWithRelease("1.8.1");
const std::string kXml = "<?xml version=\"1.0\"?>";

// Read across the cases: of the statuses here only 404 fails (500 with a feed still yields its
// record), text before the XML declaration is skipped, a productData element needs pVersion, one
// inside a comment does not count, and a malformed document still yields an element read before
// the break.
INSTANTIATE_TEST_SUITE_P(
    Feeds, CheckerPages,
    ::testing::Values(
        PageCase{"Newer", 200, kNewer, 5, "New version found", "1.8.1", false},
        PageCase{"Same", 200, FeedWithRelease("1.8.0"), 0, "No new version", "1.8.0", false},
        PageCase{"Older", 200, FeedWithRelease("1.7.9"), 0, "No new version", "1.7.9", false},
        PageCase{"Status404WithFeed", 404, kNewer, 3, "404 error returned from server", nullptr,
                 false},
        PageCase{"Status500WithFeed", 500, kNewer, 5, "New version found", "1.8.1", false},
        PageCase{"NoXml", 200, "<html>Not here</html>", 3, "File was not valid XML", nullptr,
                 false},
        PageCase{"EmptyBody", 200, "", 3, "File was not valid XML", nullptr, false},
        PageCase{"TextBeforeXml", 200, "junk\n" + kNewer, 5, "New version found", "1.8.1", false},
        PageCase{"NoReleaseTag", 200, kXml + "<updates/>", 4, "productVersion tag was not found",
                 nullptr, false},
        PageCase{"TagOnlyInComment", 200,
                 kXml + "<updates><!-- <productData pVersion=\"9\"/> --></updates>", 4,
                 "productVersion tag was not found", nullptr, false},
        PageCase{"ElementWithoutVersion", 200, kXml + "<u><productData pCreator=\"H\"/></u>", 4,
                 "productVersion tag was not found", nullptr, false},
        PageCase{"MalformedWithElement", 200, kXml + "<u><productData pVersion=\"2.0\"/></wrong>",
                 5, "New version found", "2.0", true},
        PageCase{"MalformedWithoutElement", 200, kXml + "<u><productData<</u>", 4,
                 "productVersion tag was not found", nullptr, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the last productData element counts, taken whole: the first's notes, URL and valid date are
// not carried over, and 1.7 against 1.8.0 gives code 0.
TEST_F(CheckerTest, TheLastElementMakesUpTheRecord) {
  server.AnswerFeed(FeedResponse::Page(
      200, kXml +
               "<u><productData pVersion=\"1.9\" pReleaseNotesEN=\"first\" "
               "productDownloadURLlinux=\"https://a.example/1\" pReleaseDateString=\"2024-05-01\"/>"
               "<productData pVersion=\"1.7\" pReleaseNotesDE=\"zweite\" "
               "pReleaseDateString=\"not a date\"/></u>"));
  EXPECT_EQ(Check(server.URL()), 0);
  ASSERT_NE(socket.UClass, nullptr);
  EXPECT_EQ(socket.UClass->pVersion, "1.7");
  EXPECT_EQ(socket.UClass->pReleaseNotesEN, "");
  EXPECT_EQ(socket.UClass->pReleaseNotesDE, "zweite");
  EXPECT_EQ(socket.UClass->productDownloadURLlinux, "");
  EXPECT_EQ(socket.UClass->pReleaseDateString, "not a date");
  // A date string that cannot be read is kept as text while ReleaseDate stays empty.
  EXPECT_FALSE(socket.UClass->ReleaseDate);
  EXPECT_FALSE(socket.NewVersionAvailable);
}

TEST_F(CheckerTest, RecordFieldsDateAndRepairedText) {
  server.AnswerFeed(FeedResponse::Page(
      200, FeedWithRelease("2.0",
                           "pReleaseDateString=\"2024-05-01\" "
                           "pReleaseNotesEN=\"caf\xE9 &lt;b&gt; \xE2\x80\xA2 x\" "
                           "productDownloadURLlinux=\"https://d.example/q\"")));
  EXPECT_EQ(Check(server.URL()), 5);
  ASSERT_NE(socket.UClass, nullptr);
  const update::UpdateClass& r = *socket.UClass;
  // Neither value is in the extra attributes passed here, so both come from FeedWithRelease's own
  // feed.
  EXPECT_EQ(r.BundleID, "org.holtwerk.quorvane");
  EXPECT_EQ(r.pCreator, "Holtwerk");
  EXPECT_EQ(r.productDownloadURLlinux, "https://d.example/q");
  // The invalid byte is replaced; the entities and the bullet pass as text.
  EXPECT_EQ(r.pReleaseNotesEN, "caf\uFFFD <b> \u2022 x");
  ASSERT_TRUE(r.ReleaseDate);
  EXPECT_EQ(r.ReleaseDate->get_year(), 2024);
  EXPECT_EQ(r.ReleaseDate->get_month(), 5);
  EXPECT_EQ(r.ReleaseDate->get_day_of_month(), 1);

  // A failed check keeps the record of the earlier one.
  const auto before = socket.UClass;
  server.AnswerFeed(FeedResponse::Page(404, ""));
  EXPECT_EQ(Check(server.URL()), 3);
  EXPECT_EQ(socket.UClass, before);
  // NewVersionAvailable likewise survives from the 2.0 check.
  EXPECT_TRUE(socket.NewVersionAvailable);
}

TEST_F(CheckerTest, ReleaseDates) {
  // Empty text, non-dates, impossible calendar dates and trailing text are refused; a time after a
  // space, or in the T…Z form, is accepted.
  EXPECT_FALSE(update::ReadReleaseDate(""));
  EXPECT_FALSE(update::ReadReleaseDate("soon"));
  EXPECT_FALSE(update::ReadReleaseDate("2024-02-30"));
  EXPECT_FALSE(update::ReadReleaseDate("2024-05-01x"));
  auto at = update::ReadReleaseDate("2024-05-01 10:30:15");
  ASSERT_TRUE(at);
  EXPECT_EQ(at->get_hour(), 10);
  EXPECT_EQ(at->get_minute(), 30);
  EXPECT_TRUE(update::ReadReleaseDate("2024-05-01T10:30:00Z"));
  // Entities are decoded in one pass: "&amp;lt;" yields "&lt;", not "<".
  EXPECT_EQ(update::translateEntities("a &amp;lt; b &gt; c"), "a &lt; b > c");
}

TEST_F(CheckerTest, ClosedPortIsASocketError) {
  // A port that was free a moment ago and has nobody listening now.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The zeroed port asks bind for any free port on the loopback address; getsockname then reads
  // which one it got.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), len), 0);
  ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len), 0);
  ::close(fd);
  // Once the socket is closed nothing listens there, so connecting fails: code 2 with socket error
  // 100.
  EXPECT_EQ(
      Check("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/updates/quor.plist"), 2);
  EXPECT_EQ(socket.ErrorMessage(), "Socket error 100");
}

TEST_F(CheckerTest, AddressesThatAreNoWebURLs) {
  // A file URL, another scheme, text that is no URL and an http URL without a host all end as code
  // 2 with error 105; `<< url` names the one that failed.
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "not a url", "http://"}) {
    EXPECT_EQ(Check(url), 2) << url;
    EXPECT_EQ(socket.ErrorMessage(), "Socket error 105") << url;
  }
}

TEST_F(CheckerTest, ServerThatNeverAnswersTimesOut) {
  server.AnswerFeed(FeedResponse::Hang());
  // One second keeps the test short; the 900ms bound below leaves room for timer slack.
  socket.SetTimeout(1s);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Check(server.URL()), 2);
  EXPECT_GE(std::chrono::steady_clock::now() - start, 900ms);
  EXPECT_EQ(socket.ErrorMessage(), "Socket error 104");
  // A late outcome after the timeout would show up as a second code.
  RunMainLoopFor(200ms);
  EXPECT_EQ(codes.size(), 1u);
}

TEST_F(CheckerTest, BodiesOverTheLimitAreRefused) {
  // One byte past the limit fails with 108 both when a length is sent and when the body is chunked
  // and its size is only known while reading.
  const std::string huge(desktop::HTTPSocket::kMaxBodyBytes + 1, 'x');
  server.AnswerFeed(FeedResponse::Page(200, huge));
  EXPECT_EQ(Check(server.URL()), 2);
  EXPECT_EQ(socket.ErrorMessage(), "Socket error 108");
  server.AnswerFeed(FeedResponse::Chunked(huge));  // no length given
  EXPECT_EQ(Check(server.URL()), 2);
  EXPECT_EQ(socket.ErrorMessage(), "Socket error 108");
  // Exactly at the limit is fine.
  std::string atLimit = kNewer;
  // Padding with spaces brings the body to exactly kMaxBodyBytes, and the trailing whitespace
  // still reads as the 1.8.1 feed.
  atLimit.append(desktop::HTTPSocket::kMaxBodyBytes - atLimit.size(), ' ');
  server.AnswerFeed(FeedResponse::Chunked(atLimit));
  EXPECT_EQ(Check(server.URL()), 5);
}

TEST_F(CheckerTest, RedirectsAreFollowedWithinHttp) {
  server.AnswerFeed(FeedResponse::Page(200, kNewer));
  server.Answer("/old", FeedResponse::Redirect(301, FeedServer::kFeedPath));
  server.Answer("/loop", FeedResponse::Redirect(302, "/loop"));
  server.Answer("/file", FeedResponse::Redirect(302, "file:///etc/passwd"));
  // The 301 is followed and reaches the 1.8.1 feed.
  EXPECT_EQ(Check(server.URL("/old")), 5);
  // A redirect to itself and a redirect to a file URL both end with error 107.
  EXPECT_EQ(Check(server.URL("/loop")), 2);
  EXPECT_EQ(socket.ErrorMessage(), "Socket error 107");
  EXPECT_EQ(Check(server.URL("/file")), 2);
  EXPECT_EQ(socket.ErrorMessage(), "Socket error 107");
}

TEST_F(CheckerTest, HttpsTrustsOnlyWhatTheSystemTrusts) {
  // Without a TLS backend no HTTPS check can be made, so this fails instead of skipping.
  ASSERT_TRUE(g_tls_backend_supports_tls(g_tls_backend_get_default())) << "glib-networking";
  TestCertificate cert;
  if (!cert.ok()) GTEST_SKIP() << "openssl is needed to make the certificate";
  // A second server, speaking HTTPS with the made certificate, beside the fixture's plain one.
  FeedServer https(cert.Certificate());
  ASSERT_TRUE(https.ok());
  https.AnswerFeed(FeedResponse::Page(200, kNewer));
  // /down sends a client of the HTTPS server on to the plain http one.
  https.Answer("/down", FeedResponse::Redirect(302, server.URL()));
  server.AnswerFeed(FeedResponse::Page(200, kNewer));

  // Self-signed: the check fails, and the server never sees the request.
  EXPECT_EQ(Check(https.URL()), 2);
  EXPECT_EQ(socket.ErrorMessage(), "Socket error 106");
  EXPECT_EQ(https.requests, 0);

  // Trusted, the same server answers; but never a step down to plain http.
  socket.SetTLSDatabaseForTesting(cert.TrustingDatabase());
  EXPECT_EQ(Check(https.URL()), 5);
  EXPECT_EQ(Check(https.URL("/down")), 2);
  EXPECT_EQ(socket.ErrorMessage(), "Socket error 107");
  // The plain server saw no request, so the redirect was refused rather than followed.
  EXPECT_EQ(server.requests, 0);
}

TEST_F(CheckerTest, ANewerCheckAbandonsTheRunningOne) {
  server.Answer("/slow", FeedResponse::Hang());
  server.Answer("/current", FeedResponse::Page(200, FeedWithRelease("1.8.0")));
  server.AnswerFeed(FeedResponse::Page(200, kNewer));
  // The baseline: a quick check under the usual time limit.
  const auto start = std::chrono::steady_clock::now();
  // This baseline check puts the server's request count at one.
  ASSERT_EQ(Check(server.URL("/current")), 0);
  const auto baseline = std::chrono::steady_clock::now() - start;
  // Its code is dropped so that the final comparison holds only the checks below.
  codes.clear();
  // A limit the abandoned requests reach within the test and the quick ones
  // stay well within, however busy the machine.
  const auto limit = 500ms + 20 * std::chrono::duration_cast<std::chrono::milliseconds>(baseline);
  socket.SetTimeout(limit);

  // A hanging request, then a quick one: one outcome, the second's.
  socket.CheckVersion(server.URL("/slow"), "1.8.0");
  // Two requests, the baseline's and /slow's, so the hanging request is in flight before the quick
  // check replaces it.
  RunMainLoopUntil([&] { return server.requests == 2; });
  EXPECT_EQ(Check(server.URL("/current")), 0);
  // Two quick ones started back to back.
  socket.CheckVersion(server.URL(), "1.8.0");
  // The first check, to the 1.8.1 feed, would give 5; only the second's 0 arrives.
  EXPECT_EQ(Check(server.URL("/current")), 0);
  // A check that ends at once abandons the running one too.
  socket.CheckVersion(server.URL(), "1.8.0");
  // The argument error ends at once with code 1 and abandons the check started just before.
  socket.CheckVersion("", "1.8.0");
  RunMainLoopFor(limit + 300ms);  // past the abandoned requests' time limit
  // Three codes: the hang and the two checks to the 1.8.1 feed stayed silent, even past their time
  // limit.
  EXPECT_EQ(codes, (std::vector<int>{0, 0, 1}));
}

TEST_F(CheckerTest, PeerClosingIsNoOutcome) {
  // Error 102 ends in no Finished, while 103 ends the check with code 2.
  socket.Event_Error(102);
  EXPECT_TRUE(codes.empty());
  socket.Event_Error(103);
  EXPECT_EQ(codes, std::vector<int>{2});
  EXPECT_EQ(socket.ErrorMessage(), "Socket error 103");
}

TEST_F(CheckerTest, AFinishedHandlerMayStartTheNextCheck) {
  server.AnswerFeed(FeedResponse::Page(200, kNewer));
  bool again = true;
  // Connected after the fixture's handler, so the first code is already recorded when this one
  // starts the next check.
  socket.Finished.connect([&](VersionCheckSocket& s, int) {
    // std::exchange restarts only once; the second check, against 1.8.1, finds the same release
    // and gives 0.
    if (std::exchange(again, false)) s.CheckVersion(server.URL(), "1.8.1");
  });
  socket.CheckVersion(server.URL(), "1.8.0");
  EXPECT_TRUE(RunMainLoopUntil([&] { return codes.size() == 2; }));
  EXPECT_EQ(codes, (std::vector<int>{5, 0}));
}

// Without the fixture, only this test's counter listens for Finished.
TEST(CheckerLifetime, DestroyedDuringACheckOrItsMessageBoxCallsNothing) {
  FeedServer server;
  server.Answer("/slow", FeedResponse::Hang());
  // Malformed XML with an element, which raises a box during the check, as in
  // MalformedWithElement.
  server.AnswerFeed(FeedResponse::Page(200, kXml + "<u><productData pVersion=\"2.0\"/></broken>"));
  int finished = 0;
  {
    // The checker goes out of scope while /slow hangs with its request received.
    VersionCheckSocket socket;
    socket.Finished.connect([&](VersionCheckSocket&, int) { ++finished; });
    socket.CheckVersion(server.URL("/slow"), "1.8.0");
    RunMainLoopUntil([&] { return server.requests == 1; });
  }
  // Time for anything left over from the destroyed checker to arrive; none of it may reach
  // Finished.
  RunMainLoopFor(100ms);

  // The checker goes while its message box is up.
  auto socket = std::make_unique<VersionCheckSocket>();
  socket->Finished.connect([&](VersionCheckSocket&, int) { ++finished; });
  bool boxShown = false;
  desktop::SetMsgBoxHandlerForTesting([&](const std::string&) {
    boxShown = true;
    // The checker is destroyed from inside its own message box call.
    socket.reset();
  });
  socket->CheckVersion(server.URL(), "1.8.0");
  RunMainLoopUntil([&] { return boxShown; });
  RunMainLoopFor(100ms);
  desktop::SetMsgBoxHandlerForTesting(nullptr);
  EXPECT_TRUE(boxShown);
  // Neither destroyed checker called Finished.
  EXPECT_EQ(finished, 0);
}

}  // namespace
