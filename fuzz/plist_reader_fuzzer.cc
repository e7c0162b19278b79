// Feeds arbitrary bytes to the XML dictionary reader. Whatever it accepts must also
// write (an ExportError escapes and fails the run) and read back to the same document.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "plist/Errors.h"
#include "plist/XMLDictionary.h"

namespace {

// The dictionary-format dialect carries every kind the reader makes.
std::string Write(const plist::Dictionary& dict) {
  return plist::ExportXMLString(dict, /*propertyList=*/false, /*indent=*/true);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  plist::Dictionary read;
  try {
    if (!plist::LoadXML(read, text)) return 0;
  } catch (const plist::FormatError&) {
    return 0;  // a bad date, base 64 or colour: reported, as it should be
  }

  // The reader refuses what XML cannot carry, so whatever it accepted can be written.
  std::string written = Write(read);
  plist::Dictionary again;
  if (!plist::LoadXML(again, written) || Write(again) != written) std::abort();
  return 0;
}
