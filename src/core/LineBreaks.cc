#include "core/LineBreaks.h"

#include <glib.h>

#include <algorithm>
#include <array>

#include "core/Utf8.h"

namespace core {
namespace {

// The Unicode line-breaking rules (UAX #14) that Pango applies, cut down to
// what decides whether a run is long: a break is counted only where the rules
// surely allow one, and where in doubt none is, so a run may look longer than
// it is but never shorter (one too short would send word wrapping on its slow
// search). Each class says what it allows next to it:
enum : unsigned {
  kAfter = 1,       // a line may break after it
  kBefore = 2,      // a line may break before it
  kNoneBefore = 4,  // never breaks from what precedes it
  kNoneAfter = 8,   // never breaks from what follows it
  kLineEnd = 16,    // a line always breaks after it
};

unsigned Breaks(GUnicodeBreakType type) {
  switch (type) {
    // Spaces (U+0020 only; the tab, en, em and ideographic spaces are
    // "break after"), the zero-width space, hyphens and dashes. A run of them
    // breaks only after its last one.
    case G_UNICODE_BREAK_SPACE:
    case G_UNICODE_BREAK_ZERO_WIDTH_SPACE:
    case G_UNICODE_BREAK_AFTER:
    case G_UNICODE_BREAK_HYPHEN:
      return kAfter | kNoneBefore;
    // Chinese and Japanese characters and Korean syllables break on either side.
    case G_UNICODE_BREAK_IDEOGRAPHIC:
    case G_UNICODE_BREAK_HANGUL_LV_SYLLABLE:
    case G_UNICODE_BREAK_HANGUL_LVT_SYLLABLE:
      return kAfter | kBefore;
    case G_UNICODE_BREAK_MANDATORY:
    case G_UNICODE_BREAK_CARRIAGE_RETURN:
    case G_UNICODE_BREAK_LINE_FEED:
    case G_UNICODE_BREAK_NEXT_LINE:
      return kLineEnd | kNoneBefore;
    // Closing punctuation, marks and the like stay with what precedes them.
    case G_UNICODE_BREAK_CLOSE_PUNCTUATION:
    case G_UNICODE_BREAK_CLOSE_PARENTHESIS:
    case G_UNICODE_BREAK_EXCLAMATION:
    case G_UNICODE_BREAK_INFIX_SEPARATOR:
    case G_UNICODE_BREAK_SYMBOL:
    case G_UNICODE_BREAK_NON_STARTER:
    case G_UNICODE_BREAK_CONDITIONAL_JAPANESE_STARTER:
    case G_UNICODE_BREAK_INSEPARABLE:
    case G_UNICODE_BREAK_POSTFIX:
    case G_UNICODE_BREAK_COMBINING_MARK:
    case G_UNICODE_BREAK_EMOJI_MODIFIER:
    case G_UNICODE_BREAK_HANGUL_V_JAMO:
    case G_UNICODE_BREAK_HANGUL_T_JAMO:
      return kNoneBefore;
    // Opening punctuation and prefixes stay with what follows them.
    case G_UNICODE_BREAK_OPEN_PUNCTUATION:
    case G_UNICODE_BREAK_PREFIX:
    case G_UNICODE_BREAK_BEFORE:
    case G_UNICODE_BREAK_HANGUL_L_JAMO:
      return kNoneAfter;
    // The no-break spaces, the word joiners and quotation marks hold both neighbours.
    case G_UNICODE_BREAK_NON_BREAKING_GLUE:
    case G_UNICODE_BREAK_WORD_JOINER:
    case G_UNICODE_BREAK_ZERO_WIDTH_JOINER:
    case G_UNICODE_BREAK_QUOTATION:
      return kNoneBefore | kNoneAfter;
    default:
      return 0;
  }
}

// The class of a character; ASCII from a table, as most text is ASCII and the
// text area asks at every keystroke.
GUnicodeBreakType BreakType(char32_t c) {
  static const std::array<GUnicodeBreakType, 128> ascii = [] {
    std::array<GUnicodeBreakType, 128> table{};
    for (gunichar a = 0; a < table.size(); ++a) table[a] = g_unichar_break_type(a);
    return table;
  }();
  if (c < ascii.size()) return ascii[c];
  const GUnicodeBreakType type = g_unichar_break_type(c);
  // Thai, Lao, Myanmar and Khmer vowel signs and tone marks attach to what
  // precedes them, as every combining mark does.
  if (type == G_UNICODE_BREAK_COMPLEX_CONTEXT) {
    const GUnicodeType category = g_unichar_type(c);
    if (category == G_UNICODE_NON_SPACING_MARK || category == G_UNICODE_SPACING_MARK) {
      return G_UNICODE_BREAK_COMBINING_MARK;
    }
  }
  return type;
}

// What the characters so far allow of a break before the next one.
struct Before {
  unsigned breaks = kNoneAfter;  // nothing breaks before the first character
  GUnicodeBreakType type = G_UNICODE_BREAK_UNKNOWN;
  GUnicodeBreakType twoBack = G_UNICODE_BREAK_UNKNOWN;
  GUnicodeBreakType beforeSpaces = G_UNICODE_BREAK_UNKNOWN;  // the last class other than a space
  bool joined = false;                                       // the last character is a joiner
};

bool MayBreakBefore(const Before& b, GUnicodeBreakType type, unsigned breaks) {
  if (b.joined) return false;
  if (b.breaks & kLineEnd) {
    return !(b.type == G_UNICODE_BREAK_CARRIAGE_RETURN && type == G_UNICODE_BREAK_LINE_FEED);
  }
  if ((breaks & kNoneBefore) || (b.breaks & kNoneAfter)) return false;
  if (!(b.breaks & kAfter)) return breaks & kBefore;
  // "-1" is a negative number, and a Hebrew letter keeps the hyphen after it.
  if (b.type == G_UNICODE_BREAK_HYPHEN && type == G_UNICODE_BREAK_NUMERIC) return false;
  if (b.twoBack == G_UNICODE_BREAK_HEBREW_LETTER &&
      (b.type == G_UNICODE_BREAK_HYPHEN || b.type == G_UNICODE_BREAK_AFTER)) {
    return false;
  }
  if (b.type != G_UNICODE_BREAK_SPACE) return true;
  // Spaces after an opening bracket hold it to what follows them; after a
  // quotation mark, to an opening bracket; after an em dash, to another.
  switch (b.beforeSpaces) {
    case G_UNICODE_BREAK_OPEN_PUNCTUATION:
      return false;
    case G_UNICODE_BREAK_QUOTATION:
      return type != G_UNICODE_BREAK_OPEN_PUNCTUATION;
    case G_UNICODE_BREAK_BEFORE_AND_AFTER:
      return type != G_UNICODE_BREAK_BEFORE_AND_AFTER;
    default:
      return true;
  }
}

void Advance(Before& b, GUnicodeBreakType type, unsigned breaks) {
  // A combining mark or joiner takes the class of the character it follows,
  // but after a space or a line end it is a letter; nothing breaks after a
  // joiner, nor after the marks on it.
  const bool mark = type == G_UNICODE_BREAK_COMBINING_MARK;
  b.joined = type == G_UNICODE_BREAK_ZERO_WIDTH_JOINER || (mark && b.joined);
  if (mark || type == G_UNICODE_BREAK_ZERO_WIDTH_JOINER) {
    if (!(b.breaks & kLineEnd) && b.type != G_UNICODE_BREAK_SPACE &&
        b.type != G_UNICODE_BREAK_ZERO_WIDTH_SPACE) {
      return;
    }
    type = G_UNICODE_BREAK_ALPHABETIC;
    breaks = 0;
  }
  b.breaks = breaks;
  b.twoBack = b.type;
  b.type = type;
  if (type != G_UNICODE_BREAK_SPACE) b.beforeSpaces = type;
}

// Calls `found(run)` for each run in `text` that holds a character taking room.
template <typename Found>
void ForEachRun(std::string_view text, Found found) {
  UnbreakableRun run;
  Before before;
  for (std::size_t pos = 0, at = 0; pos < text.size(); ++at) {
    const char32_t c = NextCodePoint(text, pos);
    const GUnicodeBreakType type = BreakType(c);
    // A Prepend character holds to the next one, as a line never breaks
    // inside a character.
    const unsigned breaks = Breaks(type) | (IsPrepend(c) ? unsigned{kNoneAfter} : 0u);
    if (MayBreakBefore(before, type, breaks)) {
      if (run.length > 0) found(run);
      run = {at, 0};
    }
    // A line end takes no room on the line it ends.
    if (!(breaks & kLineEnd)) ++run.length;
    Advance(before, type, breaks);
  }
  if (run.length > 0) found(run);
}

}  // namespace

std::size_t LongestUnbreakableRun(std::string_view text) {
  std::size_t longest = 0;
  ForEachRun(text, [&](const UnbreakableRun& run) { longest = std::max(longest, run.length); });
  return longest;
}

std::vector<UnbreakableRun> UnbreakableRunsLongerThan(std::string_view text, std::size_t limit) {
  std::vector<UnbreakableRun> runs;
  ForEachRun(text, [&](const UnbreakableRun& run) {
    if (run.length > limit) runs.push_back(run);
  });
  return runs;
}

}  // namespace core
