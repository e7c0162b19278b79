/*
 * Runs one version check at a time. CheckVersion clears the previous results and either fails at
 * once for a missing address or version, or fetches the feed. The page handler reads it with
 * ReadFeedPage and keeps the record. Every outcome, success included, leaves through returnError,
 * which closes the connection and emits Finished with a code and message.
 */
#include "update/check/VersionCheckSocket.h"

#include <glib.h>

#include "desktop/MsgBox.h"
#include "update/logic/FeedPage.h"
#include "update/logic/UpdateConstants.h"
#include "update/logic/VersionCompare.h"

namespace update {

VersionCheckSocket::VersionCheckSocket() = default;

VersionCheckSocket::~VersionCheckSocket() {
  // Expiring this token tells a page handler that is waiting in a message box that the checker is
  // gone.
  m_alive.reset();
}

bool VersionCheckSocket::compareVersion(const std::string& newVersion,
                                        const std::string& currentVersion) {
  return update::compareVersion(newVersion, currentVersion);
}

void VersionCheckSocket::CheckVersion(const std::string& url, const std::string& currentVersion) {
  // A check still running is abandoned whatever this one turns out to be.
  Close();
  // The count lets a handler that resumes after a message box notice that a newer check began
  // meanwhile.
  ++m_checks;
  // The running version is kept in lowercase, and ReadFeedPage receives it in that form.
  gchar* lower = g_utf8_strdown(currentVersion.c_str(), static_cast<gssize>(currentVersion.size()));
  pCurrentVersion = lower;
  g_free(lower);
  pNewVersion.clear();
  pReleaseNotes.clear();
  pReleaseNotesEN.clear();
  pErrorMessage.clear();
  if (url.empty()) {
    returnError(kMissingArgument, kMsgNoURL);
  } else if (currentVersion.empty()) {
    returnError(kMissingArgument, kMsgNoCurrentVersion);
  } else {
    Get(url);
  }
}

void VersionCheckSocket::returnError(int code, const std::string& message) {
  pErrorMessage = message;
  Close();
  Finished.emit(*this, code);
}

void VersionCheckSocket::Event_Error(int code) {
  // A peer closing the connection is not reported as a failure.
  if (code == kPeerClosedError) return;
  returnError(kSocketError, kMsgSocketError + std::to_string(code));
}

void VersionCheckSocket::Event_PageReceived(const std::string& /*url*/, int status,
                                            const std::string& body) {
  FeedPageResult page = ReadFeedPage(status, body, pCurrentVersion);
  if (page.xmlError) {
    const std::weak_ptr<bool> alive = m_alive;
    const unsigned check = m_checks;
    desktop::MsgBox(kMsgXMLError + *page.xmlError);
    // The box runs the main loop: the checker may be gone, or have started
    // another check, by the time it is dismissed.
    if (alive.expired() || m_checks != check) return;
  }
  // When the page yields no record, the previous one stays.
  if (page.record) UClass = std::move(page.record);
  if (page.newVersionAvailable) NewVersionAvailable = *page.newVersionAvailable;
  // The page's code and message go out the same way errors do, closing the connection first.
  returnError(page.code, page.message);
}

}  // namespace update
