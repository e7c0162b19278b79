// A self-signed certificate for 127.0.0.1, made with openssl for one test:
// the system trusts it not, the test may choose to.
#pragma once

#include <gio/gio.h>

#include <string>

#include "support/TempDir.h"

class TestCertificate {
 public:
  TestCertificate() {
    const std::string cert = (m_dir.path() / "cert.pem").string();
    const std::string key = (m_dir.path() / "key.pem").string();
    const char* argv[] = {"openssl",  "req",           "-x509",   "-newkey",
                          "rsa:2048", "-nodes",        "-keyout", key.c_str(),
                          "-out",     cert.c_str(),    "-days",   "2",
                          "-subj",    "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
                          nullptr};
    gint status = 1;
    // A TRUE result only means openssl ran, so the wait status is also checked, and the files are
    // not loaded after a nonzero exit or a signal.
    if (!g_spawn_sync(nullptr, const_cast<gchar**>(argv), nullptr,
                      static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDOUT_TO_DEV_NULL |
                                               G_SPAWN_STDERR_TO_DEV_NULL),
                      nullptr, nullptr, nullptr, nullptr, &status, nullptr) ||
        !g_spawn_check_wait_status(status, nullptr)) {
      return;
    }
    m_certificate = g_tls_certificate_new_from_files(cert.c_str(), key.c_str(), nullptr);
    m_trusting = g_tls_file_database_new(cert.c_str(), nullptr);
  }
  ~TestCertificate() {
    if (m_certificate) g_object_unref(m_certificate);
    if (m_trusting) g_object_unref(m_trusting);
  }
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  bool ok() const { return m_certificate && m_trusting; }
  GTlsCertificate* Certificate() const { return m_certificate; }
  // A trust store that holds only this certificate.
  GTlsDatabase* TrustingDatabase() const { return m_trusting; }

 private:
  TempDir m_dir;
  GTlsCertificate* m_certificate = nullptr;
  GTlsDatabase* m_trusting = nullptr;
};
