// Feeds arbitrary bytes to the update feed's reader, as a server's answer
// with status 200, then puts what it read through the version comparison, the
// date reader and the release notes' display. Nothing may crash, and the
// outcome must hang together: a broken rule aborts the run.
#include <glib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "core/Text.h"
#include "update/logic/FeedPage.h"
#include "update/logic/ReleaseNotes.h"
#include "update/logic/UpdateConstants.h"
#include "update/logic/VersionCompare.h"

namespace {

constexpr const char* kRunning = "1.8.0";

void Require(bool rule) {
  if (!rule) std::abort();
}

bool ValidUTF8(const std::string& text) {
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

// Newer is a strict order between any two versions.
void CompareBothWays(const std::string& a, const std::string& b) {
  const bool aNewer = update::compareVersion(a, b);
  const bool bNewer = update::compareVersion(b, a);
  Require(!(aNewer && bNewer));
  if (a == b) Require(!aNewer);
}

void CheckDate(const std::string& text) {
  const auto date = update::ReadReleaseDate(text);
  if (text.empty()) Require(!date);
  if (date) Require(!date->format("%x").empty());
}

std::size_t Count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(what); pos != std::string_view::npos;
       pos = text.find(what, pos + what.size())) {
    ++n;
  }
  return n;
}

std::string WithoutLineBreaks(std::string_view text) {
  std::string rest;
  for (const char c : text) {
    if (c != '\n') rest += c;
  }
  return rest;
}

// The notes as shown: a line break before every bullet and nothing else
// changed, or, past the limit, a leading part of that and the cut mark.
void CheckNotes(const std::string& notes) {
  const std::string shown = update::NotesForDisplay(notes);
  Require(ValidUTF8(shown));
  const auto characters = [](const std::string& text) {
    return static_cast<std::size_t>(g_utf8_strlen(text.data(), static_cast<gssize>(text.size())));
  };
  if (characters(notes) <= update::kNotesShownMax) {
    Require(shown.size() == notes.size() + Count(notes, update::kBullet));
    Require(WithoutLineBreaks(shown) == WithoutLineBreaks(notes));
    return;
  }
  const std::string_view mark = core::kCutMark;
  Require(std::string_view(shown).ends_with(mark));
  const std::string kept =
      WithoutLineBreaks(std::string_view(shown).substr(0, shown.size() - mark.size()));
  Require(WithoutLineBreaks(notes).starts_with(kept));
  Require(characters(shown) <= 2 * update::kNotesShownMax + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  const update::FeedPageResult page = update::ReadFeedPage(200, body, kRunning);
  Require(page.code == update::kNoNewVersion || page.code == update::kNotFound ||
          page.code == update::kNoReleaseEntry || page.code == update::kNewVersion);
  Require(!page.message.empty());
  if (!page.record) {
    Require(page.code == update::kNotFound || page.code == update::kNoReleaseEntry);
    Require(!page.newVersionAvailable);
    return 0;
  }

  const update::UpdateClass& r = *page.record;
  for (const std::string* text :
       {&r.BundleID, &r.pCreator, &r.pVersion, &r.productPageURLde, &r.productPageURLen,
        &r.productDownloadURLwindows, &r.productDownloadURLlinux, &r.productDownloadURLarm,
        &r.pReleaseDateString, &r.pReleaseNotesDE, &r.pReleaseNotesEN}) {
    Require(ValidUTF8(*text));
  }
  Require(!r.pVersion.empty());
  const bool newer = page.code == update::kNewVersion;
  Require(page.newVersionAvailable == newer);
  Require(update::compareVersion(r.pVersion, kRunning) == newer);

  CompareBothWays(r.pVersion, kRunning);
  CompareBothWays(r.pVersion, r.pVersion);
  CompareBothWays(r.pVersion, r.pReleaseDateString);
  CompareBothWays(r.pVersion, r.pCreator);

  Require(r.ReleaseDate.has_value() == update::ReadReleaseDate(r.pReleaseDateString).has_value());
  CheckDate(r.pReleaseDateString);
  CheckDate(r.pVersion);

  CheckNotes(r.pReleaseNotesEN);
  CheckNotes(r.pReleaseNotesDE);
  // Repeated past the display's limit, so the cut lands anywhere in them. That
  // takes some 100,000 characters through the checks, which would slow every
  // input with notes down to a crawl: only one input in 32, chosen by its bytes
  // so that a run repeats, takes it.
  if (!r.pReleaseNotesEN.empty() && std::hash<std::string_view>{}(body) % 32 == 0) {
    std::string longNotes;
    while (longNotes.size() <= update::kNotesShownMax) longNotes += r.pReleaseNotesEN;
    CheckNotes(longNotes);
  }
  return 0;
}
