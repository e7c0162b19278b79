// A real HTTP (or HTTPS) server on 127.0.0.1 inside the test process, on the
// default main context: it answers each path with a status and a body, a
// redirect, a body larger than the client takes, or never at all.
#pragma once

#include <libsoup/soup.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "support/MainLoop.h"

// Handle reads these fields in order: hang wins over everything else, delayMs only postpones
// sending, and status, location, body and chunked are set at once for every other answer.
struct FeedResponse {
  int status = 200;
  std::string body;
  std::string location;  // sent as Location when not empty
  bool hang = false;     // keep the request open and never answer
  bool chunked = false;  // send the body without a length
  int delayMs = 0;       // answer only after this long

  static FeedResponse Page(int status, std::string body) {
    FeedResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
  }
  static FeedResponse Chunked(std::string body) {
    FeedResponse r = Page(200, std::move(body));
    r.chunked = true;
    return r;
  }
  static FeedResponse Redirect(int status, std::string location) {
    FeedResponse r;
    r.status = status;
    r.location = std::move(location);
    return r;
  }
  static FeedResponse Delayed(int ms, std::string body) {
    FeedResponse r = Page(200, std::move(body));
    r.delayMs = ms;
    return r;
  }
  static FeedResponse Hang() {
    FeedResponse r;
    r.hang = true;
    return r;
  }
};

class FeedServer {
 public:
  // Used as the default path by URL() and AnswerFeed().
  static constexpr const char* kFeedPath = "/updates/quor.plist";

  // With a certificate the server speaks HTTPS only.
  explicit FeedServer(GTlsCertificate* certificate = nullptr) {
    m_server = certificate ? soup_server_new("tls-certificate", certificate, nullptr)
                           : soup_server_new(nullptr, nullptr);
    soup_server_add_handler(m_server, nullptr, &FeedServer::Handle, this, nullptr);
    GError* error = nullptr;
    const auto options = static_cast<SoupServerListenOptions>(
        SOUP_SERVER_LISTEN_IPV4_ONLY | (certificate ? SOUP_SERVER_LISTEN_HTTPS : 0));
    // Port 0 lets the system pick a free port, read back from the first listening URI; when
    // listening fails, m_port stays 0 and ok() is false.
    if (soup_server_listen_local(m_server, 0, options, &error)) {
      GSList* uris = soup_server_get_uris(m_server);
      if (uris) m_port = g_uri_get_port(static_cast<GUri*>(uris->data));
      g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
    } else {
      g_error_free(error);
    }
    // Decides the scheme URL() writes, even when listening failed.
    m_https = certificate != nullptr;
  }
  ~FeedServer() {
    soup_server_disconnect(m_server);
    g_object_unref(m_server);
  }
  FeedServer(const FeedServer&) = delete;
  FeedServer& operator=(const FeedServer&) = delete;

  bool ok() const { return m_port > 0; }

  // Replaces any earlier answer for the same path. Handle looks the path up on each request, so an
  // answer changed between two requests changes what the second one gets.
  void Answer(const std::string& path, FeedResponse response) { m_responses[path] = response; }
  void AnswerFeed(FeedResponse response) { Answer(kFeedPath, std::move(response)); }

  std::string URL(const std::string& path = kFeedPath) const {
    return std::string(m_https ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) +
           path;
  }

  // Requests received so far, all paths together.
  int requests = 0;

 private:
  // Runs on the default main context, so requests are only answered while the test runs that
  // context. Every request counts, including ones answered with 404.
  static void Handle(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*,
                     gpointer data) {
    auto* self = static_cast<FeedServer*>(data);
    ++self->requests;
    auto it = self->m_responses.find(path);
    // An unregistered path gets a bare 404 with no body.
    if (it == self->m_responses.end()) {
      soup_server_message_set_status(msg, 404, nullptr);
      return;
    }
    const FeedResponse& r = it->second;
    // Paused and never unpaused: the client waits until it gives up or the server is disconnected.
    if (r.hang) {
      soup_server_message_pause(msg);
      return;
    }
    // The reference keeps the message alive until the timer fires. Status and body are still set
    // below and go out on unpause; with delayMs 300, the reply leaves about 300 ms later, if the
    // loop runs then.
    if (r.delayMs > 0) {
      soup_server_message_pause(msg);
      g_object_ref(msg);
      g_timeout_add(
          static_cast<guint>(r.delayMs),
          [](gpointer m) {
            soup_server_message_unpause(static_cast<SoupServerMessage*>(m));
            g_object_unref(m);
            return G_SOURCE_REMOVE;
          },
          msg);
    }
    soup_server_message_set_status(msg, r.status, nullptr);
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
    if (!r.location.empty()) soup_message_headers_replace(headers, "Location", r.location.c_str());
    // With chunked encoding the client gets no Content-Length, so it cannot know the size before
    // reading the body.
    if (r.chunked) {
      soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
      SoupMessageBody* body = soup_server_message_get_response_body(msg);
      soup_message_body_append(body, SOUP_MEMORY_COPY, r.body.data(), r.body.size());
      soup_message_body_complete(body);
    } else {
      // Sent with its length and an XML content type.
      soup_server_message_set_response(msg, "application/xml", SOUP_MEMORY_COPY, r.body.data(),
                                       r.body.size());
    }
  }

  SoupServer* m_server = nullptr;
  int m_port = 0;
  bool m_https = false;
  std::map<std::string, FeedResponse> m_responses;
};

// A feed with one release entry.
inline std::string FeedWithRelease(const std::string& version, const std::string& extra = "") {
  // `extra` is pasted in as raw attributes before "/>", so it must be well-formed attribute text;
  // version "2.0" gives pVersion="2.0".
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<updates>\n  <productData "
         "bundleid=\"org.holtwerk.quorvane\" pCreator=\"Holtwerk\" pVersion=\"" +
         version + "\" " + extra + "/>\n</updates>\n";
}
