// The seven inputs in the settings file. The one-line inputs and the two
// switches are stored as they are; the body may hold line ends, which a
// name=value line cannot carry, so it alone is stored escaped: "\\" for a
// backslash, "\n" for LF and "\r" for CR.
//
// A save writes only the inputs that this run changed since it last read or
// wrote them; every other key keeps what the file holds now. So a value the
// fields cannot show whole (too long for its field, or not UTF-8) stays in the
// file byte for byte until the user edits it (and is put back whole should
// another program take its key away), and a second window on the same
// file does not undo what the first one saved. A save holds the file locked
// from its read to its write, and one that would change nothing writes nothing.
#include <glib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <utility>

#include "core/Text.h"
#include "core/Utf8.h"
#include "platform/DebugLog.h"
#include "platform/Exceptions.h"
#include "platform/FileLock.h"
#include "services/AppConstants.h"
#include "services/Module1.h"
#include "services/Module1Language.h"
#include "services/ModuleLanguage.h"
#include "services/VeskEasyPrefs.h"
#include "services/desktop/Module1Desktop.h"

namespace Module1 {
namespace {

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

enum class Kind { kLine, kBody, kSwitch };

// One input and its key. A line or the body lives in `text`, a switch in `on`.
struct Input {
  const char* key;
  Kind kind;
  std::string* text;
  bool* on;
};

// In the order a new file lists them.
constexpr std::array<Input, 7> kInputs{{
    {services::kKeyEmailAddress, Kind::kLine, &EmailAddress, nullptr},
    {services::kKeyLinkText, Kind::kLine, &LinkText, nullptr},
    {services::kKeyLinkTextHelp, Kind::kLine, &LinkTextHelp, nullptr},
    {services::kKeySubject, Kind::kLine, &Subject, nullptr},
    {services::kKeyBodyString, Kind::kBody, &BodyString, nullptr},
    {services::kKeySubjectOn, Kind::kSwitch, nullptr, &SubjectOn},
    {services::kKeyBodyOn, Kind::kSwitch, nullptr, &BodyOn},
}};

// What this run last read from the file or wrote to it for each input: the
// value as the program held it then ("true" or "false" for a switch), the
// file's bytes for it, and whether the value held is only the beginning of
// those. The bytes of a value shown cut are kept whole, as the store's own
// text shares them (a value as large as the file may be is not held twice),
// so that a save puts back all of it where another program took the key away.
struct Synced {
  std::string held;
  VeskEasyPrefs::StoredValue stored;
  bool cut = false;
};
std::array<Synced, kInputs.size()> gSynced;
// Whether the file, when last read or written, held every input as gSynced
// has it: then a save with no input changed since has nothing to write.
bool gFileHoldsSynced = false;
constexpr std::size_t kBody = 4;
static_assert(kInputs[kBody].kind == Kind::kBody);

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

// The start of `value` unescaped, at most `most` bytes of it; `whole` says
// whether that is all of it.
std::string Unescape(std::string_view value, std::size_t most, bool& whole) {
  std::string out;
  out.reserve(std::min(value.size(), most));
  size_t i = 0;
  for (; i < value.size() && out.size() < most; ++i) {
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
  whole = i == value.size();
  return out;
}

std::string Held(const Input& input) {
  if (input.kind == Kind::kSwitch) return *input.on ? "true" : "false";
  return *input.text;
}

// The file's bytes for a value the program holds.
std::string Stored(const Input& input, const std::string& held) {
  switch (input.kind) {
    case Kind::kBody:
      return Escape(held);
    case Kind::kLine: {
      // A line end pasted into a one-line field would end the entry early.
      std::string line = held;
      for (char& c : line) {
        if (c == '\n' || c == '\r') c = ' ';
      }
      return line;
    }
    case Kind::kSwitch:
      break;
  }
  return held;
}

// At most `limit` bytes of `raw`, mended where it is not UTF-8 and cut where
// a character ends; `whole` says whether `raw` is all of the value. `cut` is
// set when some of it is left out.
std::string FittingStart(std::string raw, bool whole, std::size_t limit, bool& cut) {
  std::string shown = core::MakeValidUTF8(raw);
  if (!whole || shown.size() > limit) {
    cut = true;
    shown.resize(core::FittingLength(shown, limit));
  }
  return shown;
}

// Only the beginning of a value its field can show is looked at, so one as
// large as the file may be is never copied whole on its way to the field: a
// few bytes more than are shown, enough to find where the last character
// shown ends, and to mend a damaged one at the edge only past it.
constexpr std::size_t kMargin = 64;

// The value the program holds for the file's bytes: what its field can show,
// in UTF-8 (a damaged file must not break the fields). `cut` is set when that
// leaves some of it out.
std::string Shown(const Input& input, std::string_view stored, bool& cut) {
  // A file edited on another system may end its lines with CR LF.
  if (stored.ends_with('\r')) stored.remove_suffix(1);
  switch (input.kind) {
    case Kind::kSwitch:
      return stored == "true" ? "true" : "false";
    case Kind::kBody: {
      bool whole = false;
      std::string body = Unescape(stored, services::kBodyFieldBytes + kMargin, whole);
      return FittingStart(std::move(body), whole, services::kBodyFieldBytes, cut);
    }
    case Kind::kLine:
      break;
  }
  const std::size_t most = services::kOneLineFieldBytes + kMargin;
  return FittingStart(std::string(stored.substr(0, most)), stored.size() <= most,
                      services::kOneLineFieldBytes, cut);
}

void Hold(const Input& input, const std::string& held) {
  if (input.kind == Kind::kSwitch) {
    *input.on = held == "true";
  } else {
    *input.text = held;
  }
}

// The inputs as they are now count as read: a save writes none of them until
// they change.
void SyncWithInput(size_t i) {
  std::string held = Held(kInputs[i]);
  VeskEasyPrefs::StoredValue stored(Stored(kInputs[i], held));
  gSynced[i] = {std::move(held), std::move(stored), false};
}

void SyncWithInputs() {
  for (size_t i = 0; i < kInputs.size(); ++i) SyncWithInput(i);
  gFileHoldsSynced = false;
}

}  // namespace

void ResetInputsForTesting() {
  for (const Input& input : kInputs) Hold(input, input.kind == Kind::kSwitch ? "false" : "");
  SyncWithInputs();
  HoldProblemForStatusLine("");
}

void PrefsRead() {
  SyncWithInputs();
  try {
    VeskEasyPrefs::InitPrefFile("");
    bool everyKey = true;
    for (size_t i = 0; i < kInputs.size(); ++i) {
      const Input& input = kInputs[i];
      // An input the file lacks keeps its value, and the next save adds it.
      std::optional<VeskEasyPrefs::StoredValue> found = VeskEasyPrefs::GetPrefValue(input.key);
      everyKey = everyKey && found.has_value();
      VeskEasyPrefs::StoredValue stored = std::move(found).value_or(gSynced[i].stored);
      bool cut = false;
      std::string held = Shown(input, stored.View(), cut);
      // A value shown whole is kept as a few bytes of its own, not as a share
      // of the whole file's text.
      if (!cut) stored = VeskEasyPrefs::StoredValue(std::string(stored.View()));
      Hold(input, held);
      gSynced[i] = {std::move(held), std::move(stored), cut};
    }
    gFileHoldsSynced = everyKey;
    if (const std::string notice = BodyShownCutNotice(); !notice.empty()) {
      HoldProblemForStatusLine(notice);
    }
  } catch (...) {
    // Whatever went wrong, the inputs stay as they were and the start goes on;
    // the main window says why when it opens.
    const std::string reason = FailureReason("Can't read settings");
    platform::DebugLog("Settings not read: " + reason);
    HoldProblemForStatusLine(reason);
  }
}

namespace {

// Whether every input holds what it held when last read or written.
bool NothingEdited() {
  for (size_t i = 0; i < kInputs.size(); ++i) {
    const Input& input = kInputs[i];
    const bool same = input.kind == Kind::kSwitch ? Held(input) == gSynced[i].held
                                                  : *input.text == gSynced[i].held;
    if (!same) return false;
  }
  return true;
}

// Saves the inputs changed since they were last read or written; a failure
// goes to `report` and makes it false.
bool Save(void (*report)(const std::string&)) {
  // Nothing to write: no lock is taken and no file read, so a save on every
  // focus change costs next to nothing, whoever holds the file. The mode is
  // still mended, as every save does.
  if (gFileHoldsSynced && NothingEdited()) {
    VeskEasyPrefs::MakePrefFilePrivate();
    return true;
  }
  // Read again first: another program, or a second window of ours, may have
  // saved since, and a file that could not be read before may be fine now.
  std::array<bool, kInputs.size()> written{};
  try {
    // Locked from this read to the rename: a logout ends every window at
    // once, and a window that read before another renamed would otherwise put
    // its older copy over that one's save.
    const platform::FileLock lock = VeskEasyPrefs::CreateLockAndLoadPrefFile();
    for (size_t i = 0; i < kInputs.size(); ++i) {
      const Input& input = kInputs[i];
      const std::string held = Held(input);
      written[i] = held != gSynced[i].held;
      // Unchanged, the file's value stays; a key it lacks gets what we read.
      if (written[i]) {
        VeskEasyPrefs::SetPrefString(input.key, Stored(input, held));
      } else if (const auto now = VeskEasyPrefs::GetPrefValue(input.key); !now) {
        VeskEasyPrefs::SetPrefValue(input.key, gSynced[i].stored);
      } else if (gSynced[i].cut && now->View() == gSynced[i].stored.View()) {
        // The same bytes in the text just read: the text read before goes.
        gSynced[i].stored = *now;
      }
    }
    VeskEasyPrefs::WritePrefFile();
  } catch (...) {
    // A file that cannot be read is never saved over, and a failed write
    // leaves the old file as it was: the user loses only this save, hears of
    // it, and the next save tries the changes again.
    report(NotSaved(FailureReason(nullptr)));
    return false;
  }
  for (size_t i = 0; i < kInputs.size(); ++i) {
    if (written[i]) SyncWithInput(i);
  }
  // Every key is in the file now, with what gSynced holds.
  gFileHoldsSynced = true;
  return true;
}

// With the display gone there is no status line or box to say it in.
void ReportToTerminal(const std::string& message) {
  platform::DebugLog(message);
  g_printerr("%s: %s\n", services::kProductName, message.c_str());
}

}  // namespace

bool PrefsWrite() {
  return Save(&ReportProblem);
}

void PrefsWriteWithoutDisplay() {
  Save(&ReportToTerminal);
}

std::string BodyShownCutNotice() {
  const Synced& body = gSynced[kBody];
  if (!body.cut || BodyString != body.held) return "";
  return ModuleLanguage::Fill(langBodyShownCut(), std::to_string(core::CountCodePoints(body.held)));
}

}  // namespace Module1
