// Web pages opened in the browser: the donation page, sharing, and the
// maker's pages on two social services.
#include "app/Module1.h"
#include "app/ModuleLanguage.h"
#include "deployment.h"
#include "platform/ShowURL.h"

namespace Module1 {
namespace {

// The marker that Share replaces with the app's short link; each share template below holds it
// twice.
constexpr const char* kPlaceholder = "##URL##";
constexpr const char* kTwitterShare =
    "/intent/tweet?original_referer=##URL##%2F&ref_src=twsrc%5Etfw&text=Brightfold"
    "&tw_p=tweetbutton&url=##URL##";
constexpr const char* kFacebookShare =
    "/sharer/sharer.php%3Fu%3Dhttp%253A%252F%252F##URL##%252F%26ret%3Dlogin&display=popup"
    "?u=##URL##";

// Replaces every occurrence of `what`; the search resumes just past the inserted text, so a
// replacement that itself contains `what` is not expanded again. Example: "a##URL##b##URL##" with
// "x" gives "axbx".
std::string ReplaceAll(std::string text, const std::string& what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
  return text;
}

void Share(const char* host, const char* pathAndQuery) {
  std::string url = std::string("https://") + host + pathAndQuery;
  platform::ShowURL(ReplaceAll(url, kPlaceholder, ModuleLanguage::langAppURLShort("")));
}

}  // namespace

void OpenDonationURL() {
  platform::ShowURL(ModuleLanguage::langDonateURL(""));
}

void ShareOnTwitter() {
  Share(deployment::kTwitterHost, kTwitterShare);
}

void ShareOnFacebook() {
  Share(deployment::kFacebookHost, kFacebookShare);
}

// The page links carry no marker, so they go to ShowURL without ReplaceAll.
void LikeOnFacebook() {
  platform::ShowURL(std::string("https://") + deployment::kFacebookHost +
                    deployment::kFacebookPage);
}

void FollowOnTwitter() {
  platform::ShowURL(std::string("https://") + deployment::kTwitterHost +
                    deployment::kTwitterProfile);
}

}  // namespace Module1
