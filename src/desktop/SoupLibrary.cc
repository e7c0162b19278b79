/*
 * Looks up each libsoup function by its symbol name into a SoupLibrary and hands the table out
 * through Soup(), which passes LoadAll to platform::LoadedOnce so the lookup is done on the first
 * call.
 */
#include "desktop/SoupLibrary.h"

#include <glib.h>

#include "core/OnceOnly.h"
#include "platform/Library.h"
#include "sonames.h"

namespace desktop {
namespace {

void LoadAll(SoupLibrary& soup) {
  // Generic, so one lambda fits every field's pointer type; each symbol is looked up in the
  // library named by sonames::kSoup.
  const auto Load = [](auto& fn, const char* symbol) {
    platform::LoadFunction(fn, symbol, sonames::kSoup);
  };
  Load(soup.session_new, "soup_session_new");
  Load(soup.session_send_async, "soup_session_send_async");
  Load(soup.session_send_finish, "soup_session_send_finish");
  Load(soup.message_new_from_uri, "soup_message_new_from_uri");
  Load(soup.message_add_flags, "soup_message_add_flags");
  Load(soup.message_get_status, "soup_message_get_status");
  Load(soup.message_get_uri, "soup_message_get_uri");
  Load(soup.message_get_response_headers, "soup_message_get_response_headers");
  Load(soup.message_headers_get_one, "soup_message_headers_get_one");
  Load(soup.message_headers_get_encoding, "soup_message_headers_get_encoding");
  Load(soup.message_headers_get_content_length, "soup_message_headers_get_content_length");
}

}  // namespace

const SoupLibrary* Soup() {
  return platform::LoadedOnce<SoupLibrary, LoadAll>();
}

}  // namespace desktop
