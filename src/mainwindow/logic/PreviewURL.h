// The plain mailto URL that a click on the preview label hands to the desktop, so the user can
// try the link: address and subject as typed, no character references.
#pragma once

#include <string>

#include "mainwindow/logic/MailLinkInputs.h"

namespace mainwindow {

// Uses the address, the two switches, the subject and the body; link text and title play no
// part (the caller checks for an empty link text before building the URL). Blanks become "%20";
// "%", "#" and "?" in the address and "%", "&" and "#" in subject and body are percent-escaped so
// that they arrive as typed; body
// line endings become "%0D". Nothing is validated.
std::string PreviewMailtoURL(const MailLinkInputs& inputs);

}  // namespace mainwindow
