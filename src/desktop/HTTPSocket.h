// An HTTP client on the main loop: one GET at a time, its outcome delivered
// as one page or one error. Redirects are followed, but never from https to
// plain http; certificates are always checked; a request has a time limit
// and a body-size limit, so it always ends.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

typedef struct _SoupSession SoupSession;
typedef struct _GTlsDatabase GTlsDatabase;

namespace desktop {

class HTTPSocket {
 public:
  // Error codes of Event_Error.
  static constexpr int kErrorConnect = 100;       // no connection, it broke off, or no libsoup
  static constexpr int kErrorHostNotFound = 103;  // the host name did not resolve
  static constexpr int kErrorTimedOut = 104;      // no complete answer within the time limit
  static constexpr int kErrorBadAddress = 105;    // not an http or https URL with a host
  static constexpr int kErrorCertificate = 106;   // TLS failed: an untrusted certificate or no TLS
  static constexpr int kErrorUnsafeRedirect = 107;  // to plain http, another scheme, or too many
  static constexpr int kErrorTooLarge = 108;        // the body is larger than the limit

  // A request's time limit unless SetTimeout gives another, and the largest
  // body accepted.
  static constexpr std::chrono::milliseconds kDefaultTimeout{30000};
  static constexpr std::size_t kMaxBodyBytes = 4 * 1024 * 1024;

  // Makes no session yet: libsoup is loaded by the first request.
  HTTPSocket();
  virtual ~HTTPSocket();
  HTTPSocket(const HTTPSocket&) = delete;
  HTTPSocket& operator=(const HTTPSocket&) = delete;

  // Starts a GET of `url` and returns at once. A request still running is
  // abandoned first: nothing of it reaches the handlers.
  void Get(const std::string& url);
  // Abandons the running request, if any.
  void Close();
  // True while a request runs.
  bool IsRequesting() const { return m_request != nullptr; }

  // The time a request may take from start to its last byte; for the requests
  // started after.
  void SetTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
  // Tests trust their own certificate authority instead of the system's.
  void SetTLSDatabaseForTesting(GTlsDatabase* database);

  // Called from the main loop, once per request that is not abandoned: the
  // page with its final URL and HTTP status (an error status is a page too),
  // or one of the error codes above.
  virtual void Event_PageReceived(const std::string& url, int status, const std::string& body) = 0;
  virtual void Event_Error(int code) = 0;

 private:
  struct Request;
  friend struct Request;

  // The session, made for the first request; nullptr when libsoup cannot be loaded.
  SoupSession* Session();
  void Send(Request* request, const std::string& url);
  void Fail(Request* request, int code);
  void Deliver(Request* request);
  void Abandon();
  void StopTimer();

  SoupSession* m_session = nullptr;
  Request* m_request = nullptr;
  unsigned m_timer = 0;
  std::chrono::milliseconds m_timeout = kDefaultTimeout;
};

}  // namespace desktop
