// What counts as a web address: for the HTTP client, the address it is given
// and every redirect target; for the update window, the download link from
// the feed, which must also hold no blank or control character.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>

#include "core/WebAddress.h"
#include "update/logic/DownloadAddress.h"

namespace {

struct AddressCase {
  const char* name;
  const char* url;
  bool webAddress;       // core::IsWebAddress of the parsed address
  bool downloadAddress;  // update::IsDownloadAddress of the text
};

void PrintTo(const AddressCase& c, std::ostream* os) {
  *os << c.name;
}

class WebAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddress, OnlyHttpAndHttpsWithAHost) {
  const AddressCase& c = GetParam();
  GUri* uri = g_uri_parse(c.url, G_URI_FLAGS_NONE, nullptr);
  EXPECT_EQ(core::IsWebAddress(uri), c.webAddress) << c.url;
  if (uri) g_uri_unref(uri);
  EXPECT_EQ(update::IsDownloadAddress(c.url), c.downloadAddress) << c.url;
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, WebAddress,
    ::testing::Values(AddressCase{"Http", "http://127.0.0.1:8080/updates/quor.plist", true, true},
                      AddressCase{"Https", "https://downloads.example/q.deb", true, true},
                      AddressCase{"SchemeInCapitals", "HTTPS://downloads.example/q.deb", true,
                                  true},
                      AddressCase{"HostOnly", "http://example", true, true},
                      AddressCase{"NoHost", "http://", false, false},
                      AddressCase{"File", "file:///etc/passwd", false, false},
                      AddressCase{"Ftp", "ftp://127.0.0.1/x", false, false},
                      AddressCase{"JavaScript", "javascript:alert(1)", false, false},
                      AddressCase{"SchemeWithoutSlashes", "http:example/q.deb", false, false},
                      // Not parsed at all: no scheme.
                      AddressCase{"Relative", "/downloads/q.deb", false, false},
                      AddressCase{"NotAnAddress", "not a url", false, false},
                      AddressCase{"Empty", "", false, false},
                      // Parsed, but a link to hand to the desktop holds no blank or control.
                      AddressCase{"Blank", "https://host/a b", true, false},
                      AddressCase{"LeadingBlank", " https://host/q.deb", false, false},
                      AddressCase{"Tab", "https://host/a\tb", true, false},
                      AddressCase{"Delete", "https://host/a\x7f", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
