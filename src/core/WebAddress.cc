/*
 * Accepts a parsed GUri only if its scheme is http or https and its host is non-empty.
 */
#include "core/WebAddress.h"

namespace core {

bool IsWebAddress(GUri* uri) {
  if (!uri) return false;
  const char* scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  return (g_ascii_strcasecmp(scheme, "http") == 0 || g_ascii_strcasecmp(scheme, "https") == 0) &&
         host && *host;
}

}  // namespace core
