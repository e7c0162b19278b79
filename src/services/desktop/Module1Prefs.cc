// The seven inputs in the settings file. Their values may hold line ends (the
// body is multi-line), which a name=value line cannot carry, so they are
// stored escaped: "\\" for a backslash, "\n" for LF and "\r" for CR.
#include <glib.h>
#include <glibmm/ustring.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <map>
#include <new>

#include "core/Text.h"
#include "platform/DebugLog.h"
#include "platform/Exceptions.h"
#include "services/AppConstants.h"
#include "services/Module1.h"
#include "services/Module1Language.h"
#include "services/VeskEasyPrefs.h"
#include "services/desktop/Module1Desktop.h"

namespace Module1 {
namespace {

// Whether the file has been read this run: until then the inputs are empty
// and saving them would wipe what the user stored.
bool gPrefsLoaded = false;
// Why the last read failed, for the user when a save cannot follow it.
std::string gReadProblem;

std::string NotSaved(const std::string& reason) {
  return langSettingsNotSaved() + ": " + reason;
}

// The reason of the exception being handled, in words for the user. Ours say
// what failed and where; anything else gets the settings file's path and
// `doing`, when given, before it.
std::string FailureReason(const char* doing) {
  std::string reason;
  try {
    throw;
  } catch (const platform::RuntimeException& e) {
    return e.what();
  } catch (const std::bad_alloc&) {
    reason = std::strerror(ENOMEM);
  } catch (const std::exception& e) {
    reason = e.what();
  } catch (...) {
    reason = "unknown error";
  }
  const std::string path = VeskEasyPrefs::prefFile.string();
  if (!path.empty()) reason = path + ": " + reason;
  return doing ? std::string(doing) + ": " + reason : reason;
}

std::string Escape(const std::string& value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Unescape(std::string value) {
  // A file edited on another system may end its lines with CR LF.
  if (!value.empty() && value.back() == '\r') value.pop_back();
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      char next = value[i + 1];
      if (next == 'n' || next == 'r' || next == '\\') {
        out += next == 'n' ? '\n' : next == 'r' ? '\r' : '\\';
        ++i;
        continue;
      }
    }
    out += value[i];
  }
  // The fields take UTF-8 only; a damaged file must not break them.
  return core::MakeValidUTF8(out);
}

// Inputs that the file held in bytes the fields cannot show (not UTF-8: a
// file written in another encoding), as stored and as shown. While the user
// leaves such an input alone, a save writes back the stored bytes, so that a
// start and a quit change nothing of it.
std::map<std::string, std::pair<std::string, std::string>> gUnshowable;

std::string ReadText(const char* key, const std::string& current) {
  const std::string stored = VeskEasyPrefs::GetPrefString(key, Escape(current));
  std::string shown = Unescape(stored);
  if (g_utf8_validate(stored.data(), static_cast<gssize>(stored.size()), nullptr)) {
    gUnshowable.erase(key);
  } else {
    gUnshowable[key] = {stored, shown};
  }
  return shown;
}

// What a save stores for the input `key` holding `value`.
std::string StoredText(const char* key, const std::string& value) {
  const auto unshowable = gUnshowable.find(key);
  if (unshowable != gUnshowable.end() && unshowable->second.second == value) {
    return unshowable->second.first;
  }
  return Escape(value);
}

bool ReadBoolean(const char* key, bool current) {
  return ReadText(key, current ? "true" : "false") == "true";
}

}  // namespace

void ResetInputsForTesting() {
  EmailAddress.clear();
  LinkText.clear();
  LinkTextHelp.clear();
  Subject.clear();
  BodyString.clear();
  SubjectOn = false;
  BodyOn = false;
  gPrefsLoaded = false;
  gReadProblem.clear();
  gUnshowable.clear();
}

void PrefsRead() {
  try {
    VeskEasyPrefs::InitPrefFile("");
    EmailAddress = ReadText(app::kKeyEmailAddress, EmailAddress);
    LinkText = ReadText(app::kKeyLinkText, LinkText);
    LinkTextHelp = ReadText(app::kKeyLinkTextHelp, LinkTextHelp);
    Subject = ReadText(app::kKeySubject, Subject);
    BodyString = ReadText(app::kKeyBodyString, BodyString);
    SubjectOn = ReadBoolean(app::kKeySubjectOn, SubjectOn);
    BodyOn = ReadBoolean(app::kKeyBodyOn, BodyOn);
    gPrefsLoaded = true;
    gReadProblem.clear();
  } catch (...) {
    // Whatever went wrong, the inputs stay as they were and saves are refused
    // with the reason, never passed on to the start-up that called.
    gReadProblem = FailureReason("Can't read settings");
    platform::DebugLog("Settings not read: " + gReadProblem);
  }
}

void PrefsWrite() {
  if (!gPrefsLoaded) {
    // Saving now would wipe what the user stored; say why instead of losing
    // the inputs silently.
    ReportProblem(
        NotSaved(gReadProblem.empty() ? "the settings file was never read" : gReadProblem));
    return;
  }
  try {
    VeskEasyPrefs::InitPrefFile("");
    VeskEasyPrefs::SetPrefString(app::kKeyEmailAddress,
                                 StoredText(app::kKeyEmailAddress, EmailAddress));
    VeskEasyPrefs::SetPrefString(app::kKeyLinkText, StoredText(app::kKeyLinkText, LinkText));
    VeskEasyPrefs::SetPrefString(app::kKeyLinkTextHelp,
                                 StoredText(app::kKeyLinkTextHelp, LinkTextHelp));
    VeskEasyPrefs::SetPrefString(app::kKeySubject, StoredText(app::kKeySubject, Subject));
    VeskEasyPrefs::SetPrefString(app::kKeyBodyString, StoredText(app::kKeyBodyString, BodyString));
    VeskEasyPrefs::SetPrefBoolean(app::kKeySubjectOn, SubjectOn);
    VeskEasyPrefs::SetPrefBoolean(app::kKeyBodyOn, BodyOn);
    VeskEasyPrefs::WritePrefFile();
  } catch (...) {
    // The old file stays as it was; the user loses only this save, and hears of it.
    ReportProblem(NotSaved(FailureReason(nullptr)));
  }
}

}  // namespace Module1
