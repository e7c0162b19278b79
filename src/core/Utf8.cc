#include "core/Utf8.h"

#include <glib.h>

namespace core {
namespace {

constexpr char32_t kZeroWidthJoiner = 0x200D;

// Characters that join the one before them.
bool Extends(char32_t c) {
  switch (g_unichar_type(c)) {
    case G_UNICODE_NON_SPACING_MARK:  // variation selectors are among these
    case G_UNICODE_SPACING_MARK:
    case G_UNICODE_ENCLOSING_MARK:
      return true;
    default:
      break;
  }
  return c == 0x200C || c == kZeroWidthJoiner ||
         g_unichar_break_type(c) == G_UNICODE_BREAK_EMOJI_MODIFIER ||
         (c >= 0xE0020 && c <= 0xE007F) ||  // emoji tag characters
         c == 0xFF9E || c == 0xFF9F;        // half-width voiced sound marks
}

// What no cut may follow even a Prepend character: controls and line ends.
bool IsControl(char32_t c) {
  switch (g_unichar_type(c)) {
    case G_UNICODE_CONTROL:
    case G_UNICODE_LINE_SEPARATOR:
    case G_UNICODE_PARAGRAPH_SEPARATOR:
      return true;
    default:
      return false;
  }
}

bool IsRegionalIndicator(char32_t c) {
  return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// Whether a Hangul syllable goes on from `prev` to `next`: an initial takes
// another initial, a vowel or a syllable; a vowel takes a vowel or a final; a
// final takes a final.
bool HangulGoesOn(char32_t prev, char32_t next) {
  const GUnicodeBreakType a = g_unichar_break_type(prev), b = g_unichar_break_type(next);
  switch (a) {
    case G_UNICODE_BREAK_HANGUL_L_JAMO:
      return b == G_UNICODE_BREAK_HANGUL_L_JAMO || b == G_UNICODE_BREAK_HANGUL_V_JAMO ||
             b == G_UNICODE_BREAK_HANGUL_LV_SYLLABLE || b == G_UNICODE_BREAK_HANGUL_LVT_SYLLABLE;
    case G_UNICODE_BREAK_HANGUL_LV_SYLLABLE:
    case G_UNICODE_BREAK_HANGUL_V_JAMO:
      return b == G_UNICODE_BREAK_HANGUL_V_JAMO || b == G_UNICODE_BREAK_HANGUL_T_JAMO;
    case G_UNICODE_BREAK_HANGUL_LVT_SYLLABLE:
    case G_UNICODE_BREAK_HANGUL_T_JAMO:
      return b == G_UNICODE_BREAK_HANGUL_T_JAMO;
    default:
      return false;
  }
}

// Whether a cut may fall between `prev` and `next`; `indicatorsBefore` counts
// the regional indicators that end with `prev`.
bool MayCutBetween(char32_t prev, char32_t next, std::size_t indicatorsBefore) {
  if (prev == '\r' && next == '\n') return false;
  if (Extends(next) || prev == kZeroWidthJoiner) return false;
  if (IsPrepend(prev) && !IsControl(next)) return false;
  if (IsRegionalIndicator(next) && indicatorsBefore % 2 == 1) return false;
  return !HangulGoesOn(prev, next);
}

}  // namespace

bool IsPrepend(char32_t c) {
  // Unicode 15's Grapheme_Cluster_Break=Prepend; GLib has no query for it.
  struct Range {
    char32_t first, last;
  };
  static constexpr Range kPrepend[] = {{0x0600, 0x0605},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
                                       {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x0D4E, 0x0D4E},
                                       {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x111C2, 0x111C3},
                                       {0x1193F, 0x1193F}, {0x11941, 0x11941}, {0x11A3A, 0x11A3A},
                                       {0x11A84, 0x11A89}, {0x11D46, 0x11D46}, {0x11F02, 0x11F02}};
  if (c < kPrepend[0].first) return false;
  for (const Range& r : kPrepend) {
    if (c >= r.first && c <= r.last) return true;
  }
  return false;
}

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(text[pos]);
  if (b0 < 0x80) {  // ASCII, U+0000 included, which GLib's decoder refuses
    ++pos;
    return b0;
  }
  // GLib rejects overlong forms, surrogates, values above U+10FFFF and cut sequences.
  const gunichar code =
      g_utf8_get_char_validated(text.data() + pos, static_cast<gssize>(text.size() - pos));
  if (code == static_cast<gunichar>(-1) || code == static_cast<gunichar>(-2)) {
    ++pos;
    return kReplacementCharacter;
  }
  pos += static_cast<std::size_t>(g_utf8_skip[b0]);
  return code;
}

std::size_t CountCodePoints(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t pos = 0; pos < text.size(); ++count) NextCodePoint(text, pos);
  return count;
}

std::size_t CharacterCutAtOrBefore(std::string_view text, std::size_t pos) {
  if (pos == 0 || pos >= text.size()) return pos;
  // Forwards from the start: only so is the parity of a run of regional
  // indicators known.
  std::size_t at = 0, lastCut = 0, indicators = 0;
  char32_t prev = NextCodePoint(text, at);
  if (IsRegionalIndicator(prev)) indicators = 1;
  for (;;) {
    const std::size_t start = at;
    // `pos` inside a character (the last one, say) is no place to cut.
    if (start > pos) return lastCut;
    const char32_t next = NextCodePoint(text, at);
    const bool mayCut = MayCutBetween(prev, next, indicators);
    if (start == pos) return mayCut ? pos : lastCut;
    if (mayCut) lastCut = start;
    indicators = IsRegionalIndicator(next) ? indicators + 1 : 0;
    prev = next;
  }
}

std::size_t FittingLength(std::string_view text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) return text.size();
  std::size_t end = maxBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  const std::size_t cut = CharacterCutAtOrBefore(text, end);
  return cut > 0 ? cut : end;
}

}  // namespace core
