// Turns the user's inputs into the two HTML anchor snippets. The scheme, the address, the subject
// and the title are spelled as decimal character references ("&#" and the code point, no ";"),
// so a script scanning the page source finds no address while a browser still sees a mail link.
// "%", "#" and "?" in the address are percent-encoded before that, so that the decoded link keeps
// the whole address ("#" or "?" would end it).
#pragma once

#include <string>

#include "mainwindow/logic/MailLinkInputs.h"

namespace mainwindow {

// Checks run in this order; the first one that fails decides.
enum class ConvertStatus {
  kOk,
  kEmptyAddress,
  kInvalidAddress,  // not exactly one "@", domain shorter than 4 characters or starting with "."
  kEmptyLinkText,
};

// The outcome of one conversion.
struct ConvertResult {
  ConvertStatus status = ConvertStatus::kOk;
  std::string withMailto;     // link target starts with the encoded "mailto:"; for EmailConverted
  std::string withoutMailto;  // the same without it; for EmailConvertedWithout
  // True when both snippets are complete; on a failure both are empty.
  explicit operator bool() const { return status == ConvertStatus::kOk; }
};

// Pure and stateless; time and memory grow linearly with the inputs.
ConvertResult ConvertAddress(const MailLinkInputs& inputs);

}  // namespace mainwindow
