/*
 * Runs one HTTP GET at a time through the loaded libsoup and reads the body in chunks. Redirects
 * are followed by hand so each target can be checked. Get drops any earlier request, starts the
 * timer and calls Send. OnSent then either follows a redirect, rejects a body declared too large,
 * or starts reading. OnRead appends chunks until an empty read. Every outcome ends in Fail or
 * Deliver, which clear `m_request` and the timer before raising the event.
 */
#include "desktop/HTTPSocket.h"

#include "core/WebAddress.h"
#include "desktop/SoupLibrary.h"

namespace desktop {
namespace {

constexpr gsize kChunkBytes = 64 * 1024;
constexpr int kMaxRedirects = 10;
constexpr auto kUriFlags = static_cast<GUriFlags>(SOUP_HTTP_URI_FLAGS);

int ErrorCode(const GError* error) {
  // Resolver, TLS and timeout errors get their own codes; every other error counts as a connection
  // failure.
  if (error->domain == G_RESOLVER_ERROR) return HTTPSocket::kErrorHostNotFound;
  if (error->domain == G_TLS_ERROR) return HTTPSocket::kErrorCertificate;
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_TIMED_OUT)) return HTTPSocket::kErrorTimedOut;
  return HTTPSocket::kErrorConnect;
}

bool IsHttps(GUri* uri) {
  return g_ascii_strcasecmp(g_uri_get_scheme(uri), "https") == 0;
}

}  // namespace

// One GET, with its redirects. Exactly one asynchronous step is pending at a
// time, and the callback of that step owns the request: an abandoned request
// (owner cleared) is freed there without a word to anyone.
struct HTTPSocket::Request {
  // Each request has its own cancellable, so cancelling an abandoned request leaves the next one
  // running.
  explicit Request(HTTPSocket* socket) : owner(socket), cancellable(g_cancellable_new()) {}
  ~Request() {
    g_clear_object(&stream);
    g_clear_object(&message);
    g_object_unref(cancellable);
  }

  HTTPSocket* owner;
  GCancellable* cancellable;
  SoupMessage* message = nullptr;
  GInputStream* stream = nullptr;
  std::string url;
  std::string body;
  int status = 0;
  // Counts hops across the repeated Send calls on this one Request.
  int redirects = 0;
  int earlyError = 0;  // found before anything was sent

  static void OnSent(GObject* source, GAsyncResult* result, gpointer data);
  static void OnRead(GObject* source, GAsyncResult* result, gpointer data);
  static gboolean OnEarlyError(gpointer data);
  static gboolean OnTimeout(gpointer data);
  void Follow(const char* location);
  void ReadMore();
};

HTTPSocket::HTTPSocket() = default;

HTTPSocket::~HTTPSocket() {
  Abandon();
  if (m_session) g_object_unref(m_session);
}

SoupSession* HTTPSocket::Session() {
  if (!m_session) {
    // Soup() can return null; the session then stays null, Send reports kErrorConnect, and the
    // next call tries again.
    if (const SoupLibrary* soup = Soup()) m_session = soup->session_new();
  }
  return m_session;
}

void HTTPSocket::SetTLSDatabaseForTesting(GTlsDatabase* database) {
  if (SoupSession* session = Session()) g_object_set(session, "tls-database", database, nullptr);
}

void HTTPSocket::Get(const std::string& url) {
  // Abandon comes first, so an earlier request is detached and its timer removed before the new
  // one starts.
  Abandon();
  m_request = new Request(this);
  // A single timer spans the whole request, redirects and body included.
  m_timer = g_timeout_add(static_cast<guint>(m_timeout.count()), Request::OnTimeout, this);
  Send(m_request, url);
}

void HTTPSocket::Close() {
  Abandon();
}

void HTTPSocket::Abandon() {
  StopTimer();
  if (!m_request) return;
  // The owner is cleared before cancelling and the request is not deleted, because its pending
  // callback still holds it and frees it there.
  m_request->owner = nullptr;
  g_cancellable_cancel(m_request->cancellable);
  m_request = nullptr;
}

void HTTPSocket::StopTimer() {
  if (m_timer) g_source_remove(m_timer);
  m_timer = 0;
}

void HTTPSocket::Send(Request* request, const std::string& url) {
  request->url = url;
  GUri* uri = g_uri_parse(url.c_str(), kUriFlags, nullptr);
  SoupSession* session = core::IsWebAddress(uri) ? Session() : nullptr;
  if (!session) {
    // An address that is not http or https with a host gives kErrorBadAddress; a valid address
    // without a session gives kErrorConnect.
    request->earlyError = !core::IsWebAddress(uri) ? kErrorBadAddress : kErrorConnect;
    if (uri) g_uri_unref(uri);
    // Reported from the main loop, like every other outcome.
    g_idle_add(Request::OnEarlyError, request);
    return;
  }
  const SoupLibrary& soup = *Soup();
  g_clear_object(&request->message);
  request->message = soup.message_new_from_uri("GET", uri);
  g_uri_unref(uri);
  // Redirects are followed here, where their targets can be checked.
  soup.message_add_flags(request->message, SOUP_MESSAGE_NO_REDIRECT);
  soup.session_send_async(session, request->message, G_PRIORITY_DEFAULT, request->cancellable,
                          Request::OnSent, request);
}

void HTTPSocket::Fail(Request* request, int code) {
  m_request = nullptr;
  StopTimer();
  // Cleanup comes before the event, so a handler may call Get again at once.
  delete request;
  Event_Error(code);
}

void HTTPSocket::Deliver(Request* request) {
  const std::string url = request->url;
  const int status = request->status;
  // These are copied out before the request is deleted, because the event is raised after it is
  // gone.
  const std::string body = std::move(request->body);
  m_request = nullptr;
  StopTimer();
  delete request;
  Event_PageReceived(url, status, body);
}

void HTTPSocket::Request::OnSent(GObject* source, GAsyncResult* result, gpointer data) {
  auto* request = static_cast<Request*>(data);
  const SoupLibrary& soup = *Soup();
  GError* error = nullptr;
  GInputStream* stream =
      soup.session_send_finish(reinterpret_cast<SoupSession*>(source), result, &error);
  // An abandoned request frees what the send produced and ends without any event.
  if (!request->owner) {
    if (error) g_error_free(error);
    if (stream) g_object_unref(stream);
    delete request;
    return;
  }
  if (!stream) {
    const int code = ErrorCode(error);
    g_error_free(error);
    request->owner->Fail(request, code);
    return;
  }
  request->stream = stream;
  request->status = static_cast<int>(soup.message_get_status(request->message));
  SoupMessageHeaders* headers = soup.message_get_response_headers(request->message);
  const char* location = soup.message_headers_get_one(headers, "Location");
  // A 3xx code other than these five, or one without a Location header, is read and delivered like
  // any page.
  if (location && (request->status == 301 || request->status == 302 || request->status == 303 ||
                   request->status == 307 || request->status == 308)) {
    request->Follow(location);
    return;
  }
  // Only a declared length is checked here; a chunked body is checked as it is read.
  if (soup.message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH &&
      soup.message_headers_get_content_length(headers) > static_cast<goffset>(kMaxBodyBytes)) {
    request->owner->Fail(request, kErrorTooLarge);
    return;
  }
  request->ReadMore();
}

void HTTPSocket::Request::Follow(const char* location) {
  GUri* base = Soup()->message_get_uri(message);
  GUri* next = g_uri_parse_relative(base, location, kUriFlags, nullptr);
  // Never from https down to plain http, never to another scheme.
  const bool safe = core::IsWebAddress(next) && !(IsHttps(base) && !IsHttps(next)) &&
                    ++redirects <= kMaxRedirects;
  std::string target;
  if (next) {
    gchar* text = g_uri_to_string(next);
    target = text;
    g_free(text);
    g_uri_unref(next);
  }
  if (!safe) {
    owner->Fail(this, kErrorUnsafeRedirect);
    return;
  }
  // The redirect response's body is dropped unread; Send reuses this request, its cancellable and
  // the running timer.
  g_clear_object(&stream);
  owner->Send(this, target);
}

void HTTPSocket::Request::ReadMore() {
  // Each read asks for at most 64 KiB, and OnRead asks again, so only one read is ever pending.
  g_input_stream_read_bytes_async(stream, kChunkBytes, G_PRIORITY_DEFAULT, cancellable, OnRead,
                                  this);
}

void HTTPSocket::Request::OnRead(GObject* source, GAsyncResult* result, gpointer data) {
  auto* request = static_cast<Request*>(data);
  GError* error = nullptr;
  GBytes* bytes = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), result, &error);
  if (!request->owner) {
    if (error) g_error_free(error);
    if (bytes) g_bytes_unref(bytes);
    delete request;
    return;
  }
  if (!bytes) {
    const int code = ErrorCode(error);
    g_error_free(error);
    request->owner->Fail(request, code);
    return;
  }
  gsize size = 0;
  const auto* chunk = static_cast<const char*>(g_bytes_get_data(bytes, &size));
  // A read of zero bytes marks the end of the body.
  if (size == 0) {
    g_bytes_unref(bytes);
    request->owner->Deliver(request);
    return;
  }
  // A body over the limit is dropped as soon as it passes the limit.
  if (request->body.size() + size > kMaxBodyBytes) {
    g_bytes_unref(bytes);
    request->owner->Fail(request, kErrorTooLarge);
    return;
  }
  request->body.append(chunk, size);
  g_bytes_unref(bytes);
  request->ReadMore();
}

gboolean HTTPSocket::Request::OnEarlyError(gpointer data) {
  auto* request = static_cast<Request*>(data);
  if (!request->owner) {
    delete request;
  } else {
    request->owner->Fail(request, request->earlyError);
  }
  return G_SOURCE_REMOVE;
}

gboolean HTTPSocket::Request::OnTimeout(gpointer data) {
  auto* socket = static_cast<HTTPSocket*>(data);
  // G_SOURCE_REMOVE ends this source, so the id is cleared first and Abandon's StopTimer does not
  // remove it a second time.
  socket->m_timer = 0;  // this source ends with this call
  // The pending callback frees the detached request later; only the timeout error reaches the
  // owner.
  socket->Abandon();
  socket->Event_Error(kErrorTimedOut);
  return G_SOURCE_REMOVE;
}

}  // namespace desktop
