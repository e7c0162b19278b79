// Reading one page of the update feed into a release record and a result
// code. Plain C++ on GLib and pugixml, no GUI and no network: the checker
// hands over what the server answered.
#pragma once

#include <glibmm/datetime.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "update/logic/UpdateClass.h"

namespace update {

// What one page said.
struct FeedPageResult {
  // A result code (see UpdateConstants.h) and its message.
  int code = 0;
  std::string message;
  // The record read from the page; set only for the codes that compared a
  // version (no new version, new version), so a failed page keeps the
  // record of an earlier check.
  std::shared_ptr<UpdateClass> record;
  // Whether a newer release was found; set when the versions were compared.
  std::optional<bool> newVersionAvailable;
  // The parser's message when the text is not well-formed XML; whatever the
  // parser read up to that point is still used.
  std::optional<std::string> xmlError;
};

// The result of the server's answer `status` and `body`: not found for status
// 404 or a body without XML, no release entry when the page names no release
// with a version, else whether the release is newer. `currentVersion` is the
// running version as the checker keeps it (lower-cased). Every text copied
// into the record is valid UTF-8.
FeedPageResult ReadFeedPage(int status, std::string_view body, const std::string& currentVersion);

// A release date as the feed writes it ("2024-05-01", "2024-05-01 10:30:00"
// or ISO 8601), in the local time zone unless it names one; nullopt when
// the text is empty or no date.
std::optional<Glib::DateTime> ReadReleaseDate(const std::string& text);

// "&lt;", "&gt;" and "&amp;" decoded, in that order, each over the whole text.
std::string translateEntities(std::string text);

}  // namespace update
