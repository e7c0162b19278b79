#include "update/logic/ReleaseNotes.h"

#include "core/Text.h"
#include "core/Utf8.h"
#include "update/logic/UpdateConstants.h"

namespace update {

std::string BulletsOnLines(std::string_view notes) {
  return core::ReplaceAll(notes, kBullet, std::string("\n") + kBullet);
}

std::string NotesForDisplay(std::string_view notes) {
  // Cut before the bullets get their lines, so the work stays in proportion
  // to what is shown.
  std::size_t end = 0, characters = 0;
  while (end < notes.size() && characters < kNotesShownMax) {
    core::NextCodePoint(notes, end);
    ++characters;
  }
  if (end == notes.size()) return BulletsOnLines(notes);
  // Never between a letter and its accent, nor through a flag. Notes that are
  // one character from the start (a letter under thousands of marks) are cut
  // where the count ended, as nothing better is there.
  end = core::FittingLength(notes, end);
  return BulletsOnLines(notes.substr(0, end)) + std::string(core::kCutMark);
}

}  // namespace update
