/*
 * Builds the URL in one pass: the scheme, then the address, then the subject and body only when
 * their switches are on. Each value goes through core::AppendPercentEscaped with its own rule set.
 */
#include "mainwindow/logic/PreviewURL.h"

#include "core/PercentEscape.h"
#include "mainwindow/logic/MainWindowConstants.h"

namespace mainwindow {
namespace {

constexpr core::EscapeRules kAddressRules{kBlankAndAddressDelimiters, false, false};
constexpr core::EscapeRules kSubjectRules{kBlankAndQueryDelimiters, false, false};
constexpr core::EscapeRules kBodyRules{kBlankAndQueryDelimiters, false, true};

}  // namespace

std::string PreviewMailtoURL(const MailLinkInputs& inputs) {
  std::string url;
  // Counts each fixed piece and each raw input once, so escapes can still make the string grow
  // past this.
  url.reserve(kMailtoScheme.size() + kPreviewSubject.size() + kPreviewBody.size() +
              inputs.address.size() + inputs.subject.size() + inputs.body.size());
  url += kMailtoScheme;
  core::AppendPercentEscaped(url, inputs.address, kAddressRules);
  if (inputs.subjectOn) {
    url += kPreviewSubject;
    core::AppendPercentEscaped(url, inputs.subject, kSubjectRules);
  }
  if (inputs.bodyOn) {
    url += inputs.subjectOn ? kPreviewBody : kPreviewBodyOnly;
    core::AppendPercentEscaped(url, inputs.body, kBodyRules);
  }
  return url;
}

}  // namespace mainwindow
