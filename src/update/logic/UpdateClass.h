// One entry of the update feed: the release data that a `productData`
// element carries. Shared between the checker and the window that shows it,
// so a record stays valid after the checker has moved on to the next one.
#pragma once

#include <glibmm/datetime.h>

#include <optional>
#include <string>

namespace update {

// The attributes of the page's last release element, made valid UTF-8; a
// missing attribute leaves its field empty.
struct UpdateClass {
  std::string BundleID;
  std::string pCreator;
  std::string DownloadURLarm;  // nothing fills it
  std::string productPageURLde;
  std::string pReleaseNotesDE;
  std::string pReleaseNotesEN;
  std::string pVersion;
  std::optional<Glib::DateTime> ReleaseDate;  // unset when no date could be read
  std::string pReleaseDateString;
  std::string productPageURLen;
  std::string productDownloadURLlinux;
  std::string productDownloadURLwindows;
  std::string productDownloadURLarm;
};

}  // namespace update
