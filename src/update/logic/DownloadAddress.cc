/*
 * Screens a feed address byte by byte, then parses it with GLib and lets core::IsWebAddress judge
 * the parsed URI.
 */
#include "update/logic/DownloadAddress.h"

#include <glib.h>

#include <algorithm>

#include "core/WebAddress.h"

namespace update {

bool IsDownloadAddress(const std::string& url) {
  const bool blankOrControl = std::any_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Space and every byte below it, plus DEL; bytes of multi-byte UTF-8 are above 0x7F and pass.
    return byte <= 0x20 || byte == 0x7F;
  });
  if (url.empty() || blankOrControl) return false;
  GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) return false;
  const bool ok = core::IsWebAddress(uri);
  g_uri_unref(uri);
  return ok;
}

}  // namespace update
