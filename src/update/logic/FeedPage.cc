#include "update/logic/FeedPage.h"

#include <glib.h>

#include <cstdio>
#include <pugixml.hpp>

#include "core/Text.h"
#include "update/logic/UpdateConstants.h"
#include "update/logic/VersionCompare.h"

namespace update {
namespace {

// Copies one element's release data; a missing attribute gives empty text.
void CopyRelease(const pugi::xml_node& element, UpdateClass& record) {
  const auto attr = [&](const char* name) {
    return core::MakeValidUTF8(element.attribute(name).value());
  };
  record.BundleID = attr("bundleid");
  record.pCreator = attr("pCreator");
  record.pVersion = attr("pVersion");
  record.productPageURLde = attr("productPageURLde");
  record.productPageURLen = attr("productPageURLen");
  record.productDownloadURLwindows = attr("productDownloadURLwindows");
  record.productDownloadURLlinux = attr("productDownloadURLlinux");
  record.productDownloadURLarm = attr("productDownloadURLarm");
  record.pReleaseDateString = attr("pReleaseDateString");
  record.pReleaseNotesDE = attr("pReleaseNotesDE");
  record.pReleaseNotesEN = attr("pReleaseNotesEN");
}

FeedPageResult End(int code, const char* message) {
  FeedPageResult r;
  r.code = code;
  r.message = message;
  return r;
}

}  // namespace

std::string translateEntities(std::string text) {
  text = core::ReplaceAll(text, "&lt;", "<");
  text = core::ReplaceAll(text, "&gt;", ">");
  return core::ReplaceAll(text, "&amp;", "&");
}

std::optional<Glib::DateTime> ReadReleaseDate(const std::string& text) {
  if (text.empty()) return std::nullopt;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, consumed = 0;
  double seconds = 0;
  const char* s = text.c_str();
  const auto whole = [&] { return consumed == static_cast<int>(text.size()); };
  GDateTime* parsed = nullptr;
  if ((std::sscanf(s, "%4d-%2d-%2d%n", &year, &month, &day, &consumed) == 3 && whole()) ||
      (std::sscanf(s, "%4d-%2d-%2d %2d:%2d%n", &year, &month, &day, &hour, &minute, &consumed) ==
           5 &&
       whole()) ||
      (std::sscanf(s, "%4d-%2d-%2d %2d:%2d:%lf%n", &year, &month, &day, &hour, &minute, &seconds,
                   &consumed) == 6 &&
       whole())) {
    parsed = g_date_time_new_local(year, month, day, hour, minute, seconds);
  } else {
    GTimeZone* local = g_time_zone_new_local();
    parsed = g_date_time_new_from_iso8601(s, local);
    g_time_zone_unref(local);
  }
  if (!parsed) return std::nullopt;
  return Glib::wrap(parsed);
}

FeedPageResult ReadFeedPage(int status, std::string_view body, const std::string& currentVersion) {
  if (status == 404) return End(kNotFound, kMsg404);
  const std::size_t start = body.find(kXmlStart);
  if (start == std::string_view::npos) return End(kNotFound, kMsgNotXML);
  const std::string_view cut = body.substr(start);
  if (cut.find(kReleaseTag) == std::string_view::npos) {
    return End(kNoReleaseEntry, kMsgNoReleaseEntry);
  }

  // The server declares no encoding we rely on: UTF-8 passes unchanged, and
  // bytes that are not UTF-8 are replaced rather than passed on.
  const std::string text = core::MakeValidUTF8(cut);
  FeedPageResult result;
  pugi::xml_document doc;
  // Default parsing: no DTD, no entities beyond the five predefined ones.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed) {
    result.xmlError = std::string(parsed.description()) + " at byte " +
                      std::to_string(static_cast<long long>(parsed.offset));
  }

  auto record = std::make_shared<UpdateClass>();
  bool found = false;
  for (const pugi::xpath_node& node : doc.select_nodes(kReleaseQuery)) {
    CopyRelease(node.node(), *record);  // the last element wins
    found = true;
  }
  // Without a release entry, or one that names no version, the feed says
  // nothing about a new release: that is a broken feed, not "up to date".
  if (!found || record->pVersion.empty()) {
    result.code = kNoReleaseEntry;
    result.message = kMsgNoReleaseEntry;
    return result;
  }
  record->ReleaseDate = ReadReleaseDate(record->pReleaseDateString);

  const bool newer = compareVersion(record->pVersion, currentVersion);
  result.record = std::move(record);
  result.newVersionAvailable = newer;
  result.code = newer ? kNewVersion : kNoNewVersion;
  result.message = newer ? kMsgNewVersion : kMsgNoNewVersion;
  return result;
}

}  // namespace update
