// Feeds arbitrary bytes to the settings store as a settings file's contents.
// Whatever it reads must write, and the written text must read back to the
// same values and write again unchanged; a value set must read back as set.
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Exceptions.h"
#include "services/AppConstants.h"
#include "services/VeskEasyPrefs.h"

namespace {

const std::vector<std::string> kNames = {"EmailAddress", "LinkText",  "LinkTextHelp", "Subject",
                                         "BodyString",   "SubjectOn", "BodyOn",       ""};

std::vector<std::string> Values() {
  std::vector<std::string> values;
  for (const std::string& name : kNames) values.push_back(VeskEasyPrefs::GetPrefString(name, "-"));
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  VeskEasyPrefs::LoadTextForTesting(text);
  const std::vector<std::string> read = Values();
  // A value holds no line end: the program never sets one.
  std::string value = text.substr(0, text.find_first_of("\r\n"));
  VeskEasyPrefs::SetPrefString("Subject", value);
  std::string written;
  try {
    written = VeskEasyPrefs::FileTextForTesting();
  } catch (const platform::IOException& refused) {
    // Only the refusal of a file larger than a settings file may be, and only
    // for one that could be: a line gains at most an "=" and its line end, and
    // the value set goes in once more.
    if (refused.ErrorNumber() != EFBIG) throw;
    if (2 * text.size() + value.size() + 64 <= services::kMaxSettingsFileBytes) std::abort();
    return 0;
  }
  VeskEasyPrefs::LoadTextForTesting(written);
  std::vector<std::string> expected = read;
  expected[3] = value;
  if (Values() != expected) std::abort();
  if (VeskEasyPrefs::FileTextForTesting() != written) std::abort();
  return 0;
}
