#include "update/logic/ReleaseNotes.h"

#include "core/Utf8.h"
#include "update/logic/UpdateConstants.h"

namespace update {

std::string BulletsOnLines(std::string_view notes) {
  const std::string_view bullet = kBullet;
  std::string lines;
  lines.reserve(notes.size() + notes.size() / bullet.size());
  std::size_t copied = 0;
  for (std::size_t pos = notes.find(bullet); pos != std::string_view::npos;
       pos = notes.find(bullet, pos + bullet.size())) {
    lines.append(notes.substr(copied, pos - copied));
    lines += '\n';
    copied = pos;
  }
  lines.append(notes.substr(copied));
  return lines;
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
  return BulletsOnLines(notes.substr(0, end)) + kNotesCutMark;
}

}  // namespace update
