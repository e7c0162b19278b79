// The prepared problem-report and feature-request mails. Subject and body are
// percent-encoded (RFC 6068) so that blanks, line ends, "&" and "#" in them
// reach the mail program intact.
#include <glibmm/miscutils.h>

#include "core/PercentEscape.h"
#include "deployment.h"
#include "platform/ShowURL.h"
#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"

namespace Module1 {
namespace {

constexpr const char* kEOL = "\n";

std::string ApplicationName() {
  return Glib::get_application_name();
}

std::string Intro() {
  // Greeting, then the application name, BuildString and PlatformString on lines of their own,
  // ending in a blank line.
  return std::string("Hello @Holtwerk,") + kEOL + kEOL + "I use your application:" + kEOL + kEOL +
         ApplicationName() + kEOL + BuildString + kEOL + PlatformString + kEOL + kEOL;
}

// Subject and body are encoded separately, so an "&" or "=" inside either cannot end its field or
// start another one in the mailto link.
void SendMail(const std::string& subject, const std::string& body) {
  platform::ShowURL(std::string("mailto:") + deployment::kSupportEmail + "?subject=" +
                    core::MailtoEncode(subject) + "&body=" + core::MailtoEncode(body));
}

}  // namespace

void SendSupportRequest() {
  // Refreshes ReportString before the body is built, so the mail carries the hardware as it is
  // now; this waits for the profile command.
  GetHWDetails();
  std::string subject = "Error Report: " + ApplicationName() + " " + BuildString;
  std::string body = Intro() + "I have this problem with " + ApplicationName() + kEOL + kEOL +
                     "<Describe your problem here>" + kEOL + kEOL + kEOL + ReportString;
  SendMail(subject, body);
}

void SendFeatureRequest() {
  std::string subject = "Feature Request: " + ApplicationName() + " " + BuildString;
  // Unlike the support request, no hardware text is gathered or added.
  std::string body =
      Intro() + "I would like to have this new feature in " + ApplicationName() + kEOL + kEOL;
  SendMail(subject, body);
}

}  // namespace Module1
