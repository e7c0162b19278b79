// The runs counted without a place to break a line are never shorter than the
// ones Pango finds: a run found too short would send a text field's word
// wrapping on its slow search.
#include <gtest/gtest.h>
#include <pango/pango.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/LineBreaks.h"

namespace {

bool LineEnd(gunichar c) {
  switch (g_unichar_break_type(c)) {
    case G_UNICODE_BREAK_MANDATORY:
    case G_UNICODE_BREAK_CARRIAGE_RETURN:
    case G_UNICODE_BREAK_LINE_FEED:
    case G_UNICODE_BREAK_NEXT_LINE:
      return true;
    default:
      return false;
  }
}

// The longest run between Pango's line breaks, line ends not counted.
std::size_t PangoLongestRun(const std::string& text) {
  const int length = static_cast<int>(g_utf8_strlen(text.c_str(), -1));
  std::vector<PangoLogAttr> attrs(static_cast<std::size_t>(length) + 1);
  pango_get_log_attrs(text.c_str(), static_cast<int>(text.size()), -1,
                      pango_language_from_string("en"), attrs.data(), length + 1);
  std::size_t run = 0, longest = 0;
  const char* at = text.c_str();
  for (int i = 0; i < length; ++i, at = g_utf8_next_char(at)) {
    if (attrs[static_cast<std::size_t>(i)].is_line_break) run = 0;
    if (!LineEnd(g_utf8_get_char(at))) longest = std::max(longest, ++run);
  }
  return longest;
}

TEST(LongestUnbreakableRun, IsNeverShorterThanPangosAndEqualOnEverydayText) {
  // Characters of every class that plays a part, mixed at random.
  const std::vector<std::string> pieces = {
      "a", "Z", "1", " ", "\t", "-", "\u200b", "\u00a0", "\u202f", "\u4e2d", "\u3002", "\u3001",
      "(", ")", "\u300c", "\u300d", "\u3000", "\u2003", "\u00ad", "\u2013", "\u2014", "/", ",", ".",
      "!", "?", "\"", "'", "\u0301", "\n", "\r", "\u2028", "\u0085", "\uac00", "\u1100", "\u1161",
      "\u11a8", "\u3041", "\u30fc", "\U0001F642", "\U0001F468", "\U0001F3FD", "\u200d", "\u2060",
      "$", "%", "\u0e01", "\u05d0", "\u2026", "\u30a2", "\u3063", "#", "+", "|", "\ufeff", "\u0640",
      // Thai, Myanmar and Khmer marks on what precedes them; Prepend characters.
      "\u0e31", "\u0e48", "\u1000", "\u103a", "\u1780", "\u17b6", "\u0600", "\u0661", "\u0d4e",
      "\u0d15", "\U000111c2"};
  // Where a break was counted that Pango never makes.
  std::string thaiMarks, prepends;
  for (int i = 0; i < 400; ++i) {
    thaiMarks += "abc-\u0e31.";
    prepends += "\u0600\u4e2d";
  }
  EXPECT_GE(core::LongestUnbreakableRun(thaiMarks), PangoLongestRun(thaiMarks));
  EXPECT_GE(core::LongestUnbreakableRun(prepends), PangoLongestRun(prepends));
  std::mt19937 random(2024);
  for (int i = 0; i < 50000; ++i) {
    std::string text;
    for (auto n = 1 + random() % 30; n > 0; --n) text += pieces[random() % pieces.size()];
    ASSERT_GE(core::LongestUnbreakableRun(text), PangoLongestRun(text)) << text;
  }
  for (const std::string text :
       {"Dear reader, this line of the body is one of many.\nAnd so is this one.",
        "\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3067\u3059\u3002\u4e2d\u6587\u3002",
        "\ud55c\uad6d\uc5b4 \ubb38\uc7a5", "see\u200bthe\u200bzero\u200bwidth\tspaces",
        "well-known\u3000text\u2003here", "\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd"}) {
    EXPECT_EQ(core::LongestUnbreakableRun(text), PangoLongestRun(text)) << text;
  }
}

}  // namespace
