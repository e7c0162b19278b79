// The few libsoup functions the HTTP client calls, looked up when the first
// request is made. Linking libsoup would load it, with Kerberos, sqlite and
// the rest it pulls in, at every start, before the first window can show.
#pragma once

#include <libsoup/soup.h>

namespace desktop {

// Each function under its name without the library's prefix.
struct SoupLibrary {
  decltype(&soup_session_new) session_new;
  decltype(&soup_session_send_async) session_send_async;
  decltype(&soup_session_send_finish) session_send_finish;
  decltype(&soup_message_new_from_uri) message_new_from_uri;
  decltype(&soup_message_add_flags) message_add_flags;
  decltype(&soup_message_get_status) message_get_status;
  decltype(&soup_message_get_uri) message_get_uri;
  decltype(&soup_message_get_response_headers) message_get_response_headers;
  decltype(&soup_message_headers_get_one) message_headers_get_one;
  decltype(&soup_message_headers_get_encoding) message_headers_get_encoding;
  decltype(&soup_message_headers_get_content_length) message_headers_get_content_length;
};

// The functions, loaded on the first call; nullptr for the whole run when
// libsoup or one of them cannot be found.
const SoupLibrary* Soup();

}  // namespace desktop
