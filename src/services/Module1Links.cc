// Web pages opened in the browser: the donation page, sharing, and the
// maker's pages on two social services.
#include "core/PercentEscape.h"
#include "core/Text.h"
#include "deployment.h"
#include "platform/ShowURL.h"
#include "services/Module1.h"
#include "services/ModuleLanguage.h"

namespace Module1 {
namespace {

constexpr const char* kPlaceholder = "##URL##";
constexpr const char* kTitlePlaceholder = "##TITLE##";
// The shared text is the product's title.
constexpr const char* kTwitterShare =
    "/intent/tweet?original_referer=##URL##%2F&ref_src=twsrc%5Etfw&text=##TITLE##"
    "&tw_p=tweetbutton&url=##URL##";
// The sharer takes the page to share as its "u" parameter, percent-encoded whole.
constexpr const char* kFacebookSharer = "/sharer/sharer.php?u=";

std::string WebPage(const char* host, const std::string& pathAndQuery) {
  return std::string("https://") + host + pathAndQuery;
}

}  // namespace

void OpenDonationURL() {
  platform::ShowURL(ModuleLanguage::langDonateURL(""));
}

void ShareOnTwitter() {
  std::string url = WebPage(deployment::kTwitterHost, kTwitterShare);
  url =
      core::ReplaceAll(url, kTitlePlaceholder, core::PercentEncode(ModuleLanguage::langTitel("")));
  platform::ShowURL(core::ReplaceAll(url, kPlaceholder, ModuleLanguage::langAppURLShort("")));
}

void ShareOnFacebook() {
  platform::ShowURL(WebPage(deployment::kFacebookHost, kFacebookSharer) +
                    core::PercentEncode(ModuleLanguage::langAppURLShort("")));
}

void LikeOnFacebook() {
  platform::ShowURL(std::string("https://") + deployment::kFacebookHost +
                    deployment::kFacebookPage);
}

void FollowOnTwitter() {
  platform::ShowURL(std::string("https://") + deployment::kTwitterHost +
                    deployment::kTwitterProfile);
}

}  // namespace Module1
