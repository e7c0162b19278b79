// The one test of what counts as a web address: the download link from the
// feed and every address the HTTP client asks for or is redirected to.
#pragma once

#include <glib.h>

namespace core {

// True for a parsed address whose scheme is http or https (in any case) and
// which names a host; false for nullptr, file:, javascript:, other schemes
// and addresses without a host. Callers add their own rules on top.
bool IsWebAddress(GUri* uri);

}  // namespace core
