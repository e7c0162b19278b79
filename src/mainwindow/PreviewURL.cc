/*
 * Builds the mailto URL the preview link opens: the escaped address, then the subject and the body
 * only while their check boxes are on.
 */
#include "mainwindow/PreviewURL.h"

#include "mainwindow/MainWindowConstants.h"
#include "mainwindow/PercentEscape.h"

namespace mainwindow {
namespace {

constexpr EscapeRules kAddressRules{kBlankAndAddressDelimiters, false, false};
constexpr EscapeRules kSubjectRules{kBlankAndQueryDelimiters, false, false};
// Only the body folds its line endings into a single "%0D" each.
constexpr EscapeRules kBodyRules{kBlankAndQueryDelimiters, false, true};

}  // namespace

std::string PreviewMailtoURL(const MailLinkInputs& inputs) {
  std::string url;
  url.reserve(kMailtoScheme.size() + kPreviewSubject.size() + kPreviewBody.size() +
              inputs.address.size() + inputs.subject.size() + inputs.body.size());
  url += kMailtoScheme;
  AppendPercentEscaped(url, inputs.address, kAddressRules);
  if (inputs.subjectOn) {
    url += kPreviewSubject;
    AppendPercentEscaped(url, inputs.subject, kSubjectRules);
  }
  if (inputs.bodyOn) {
    // With the subject off, the body opens the query itself, as in "mailto:<address>?Body=...".
    url += inputs.subjectOn ? kPreviewBody : kPreviewBodyOnly;
    AppendPercentEscaped(url, inputs.body, kBodyRules);
  }
  return url;
}

}  // namespace mainwindow
