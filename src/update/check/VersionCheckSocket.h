// The update-feed checker: fetches the feed, reads its release entry,
// compares the release with the running one and reports every check that
// completes exactly once through Finished, with a result code from 0 to 5
// (see UpdateConstants.h). A check abandoned by a newer CheckVersion or by
// Close (or by destroying the checker) reports nothing.
#pragma once

#include <sigc++/signal.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/HTTPSocket.h"
#include "update/logic/UpdateClass.h"

namespace update {

class VersionCheckSocket : public desktop::HTTPSocket {
 public:
  VersionCheckSocket();
  ~VersionCheckSocket() override;

  std::string pNewVersion;      // emptied at every check; nothing fills it
  std::string pCurrentVersion;  // the running version given to CheckVersion, lower-cased
  std::string pReleaseNotes;    // emptied at every check; nothing fills it
  std::string pErrorMessage;    // the message of the last result
  std::string pProductPageURL;  // never written
  std::string pDownloadURL;     // never written
  std::string pReleaseNotesEN;  // emptied at every check; nothing fills it
  // Whether the last page that named a release found it newer.
  bool NewVersionAvailable = false;
  // The record of the last page that named a release; null before that.
  std::shared_ptr<UpdateClass> UClass;

  // Raised once per completed check, after the socket has been closed.
  sigc::signal<void(VersionCheckSocket&, int)> Finished;

  // Starts a check. Code 1 is reported before this returns; every other
  // outcome later, from the main loop.
  void CheckVersion(const std::string& url, const std::string& currentVersion);

  // The fields above, read only.
  std::string ErrorMessage() const { return pErrorMessage; }
  std::string ReleaseNotes() const { return pReleaseNotes; }
  std::string NewVersion() const { return pNewVersion; }
  std::string ProductPageURL() const { return pProductPageURL; }
  std::string DownloadURL() const { return pDownloadURL; }
  std::string ReleaseNotesEN() const { return pReleaseNotesEN; }

  // True when `newVersion` is newer than `currentVersion`.
  static bool compareVersion(const std::string& newVersion, const std::string& currentVersion);

  // The socket's events: a page read ends the check with what it says (a page
  // that is not well-formed XML is shown in a message box first); an error
  // ends it as a socket error, except for an idle connection the peer closed.
  void Event_PageReceived(const std::string& url, int status, const std::string& body) override;
  void Event_Error(int code) override;

 private:
  // The one place that ends a check.
  void returnError(int code, const std::string& message);

  // Cleared when the checker goes, so a handler that resumes after a modal
  // message box can tell.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
  // Counts the checks started, so a page handler can tell that a newer one
  // took over while it waited.
  unsigned m_checks = 0;
};

}  // namespace update
