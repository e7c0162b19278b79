#include "mainwindow/logic/AddressEncoder.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string_view>

#include "core/PercentEscape.h"
#include "core/Utf8.h"
#include "mainwindow/logic/MainWindowConstants.h"

namespace mainwindow {
namespace {

// A reference takes at most five bytes per byte of UTF-8 ("&#127" for one byte, "&#1114111" for
// four); reserving for it keeps long inputs from reallocating over and over.
constexpr std::size_t kReferenceGrowth = 5;
constexpr std::size_t kEscapeGrowth = 3;  // "%XX" for one byte

// A decoded "&", "#" or "%" would end or split the subject value in the browser's URL.
constexpr core::EscapeRules kSubjectRules{kQueryDelimiters, false, false};
constexpr core::EscapeRules kBodyRules{kSnippetBodyEscapes, true, true};
constexpr core::EscapeRules kAddressRules{kAddressDelimiters, false, false};

void AppendReferences(std::string& out, std::string_view text) {
  char digits[8];
  for (std::size_t pos = 0; pos < text.size();) {
    const char32_t code = core::NextCodePoint(text, pos);
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<std::uint32_t>(code)).ptr;
    out += "&#";
    out.append(digits, end);
  }
}

ConvertStatus Validate(const MailLinkInputs& inputs) {
  const std::string& address = inputs.address;
  if (address.empty()) return ConvertStatus::kEmptyAddress;
  // "@" is ASCII, so it never occurs inside a multi-byte character.
  if (std::count(address.begin(), address.end(), '@') != 1) return ConvertStatus::kInvalidAddress;
  const std::string_view domain = std::string_view(address).substr(address.find('@') + 1);
  if (core::CountCodePoints(domain) < kMinDomainLength) return ConvertStatus::kInvalidAddress;
  if (domain.front() == '.') return ConvertStatus::kInvalidAddress;
  if (inputs.linkText.empty()) return ConvertStatus::kEmptyLinkText;
  return ConvertStatus::kOk;
}

// The snippet without "mailto:": address, query part and anchor tail after "<a href=".
std::string BuildSnippetWithoutMailto(const MailLinkInputs& inputs) {
  std::string subject;
  if (inputs.subjectOn) core::AppendPercentEscaped(subject, inputs.subject, kSubjectRules);
  std::string address;
  core::AppendPercentEscaped(address, inputs.address, kAddressRules);

  std::string out;
  out.reserve(kReferenceGrowth * (address.size() + subject.size() + inputs.title.size()) +
              kEscapeGrowth * (inputs.bodyOn ? inputs.body.size() : 0) + inputs.linkText.size() +
              64);
  out += kAnchorStart;
  AppendReferences(out, address);
  if (inputs.subjectOn) {
    out += kSnippetSubject;
    AppendReferences(out, subject);
    if (inputs.bodyOn) out += kSnippetBody;
  } else if (inputs.bodyOn) {
    out += kSnippetEmptySubjectBody;
  }
  if (inputs.bodyOn) core::AppendPercentEscaped(out, inputs.body, kBodyRules);
  out += kTitleAttribute;
  AppendReferences(out, inputs.title);
  out += kTagEnd;
  out += inputs.linkText;
  out += kAnchorEnd;
  return out;
}

}  // namespace

ConvertResult ConvertAddress(const MailLinkInputs& inputs) {
  ConvertResult result;
  result.status = Validate(inputs);
  if (!result) return result;

  // Both snippets are built once each; the second only splices the encoded scheme in.
  result.withoutMailto = BuildSnippetWithoutMailto(inputs);
  const std::string_view target =
      std::string_view(result.withoutMailto).substr(kAnchorStart.size());
  result.withMailto.reserve(kAnchorStart.size() + kEncodedMailto.size() + target.size());
  result.withMailto.append(kAnchorStart).append(kEncodedMailto).append(target);
  return result;
}

}  // namespace mainwindow
