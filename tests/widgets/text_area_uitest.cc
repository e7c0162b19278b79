// How the text area wraps what it holds: words whole wherever a line may break
// often enough, Chinese and Japanese text included. A run with nowhere to
// break, which word wrapping would take seconds to lay out, is broken between
// characters; only in a text too long to lay out so at every keystroke are
// the lines left unwrapped.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <string>

#include "support/MainLoop.h"
#include "widgets/Widgets.h"

namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

enum class Wrap { kWords, kCharacters, kNone };

struct WrapCase {
  const char* name;
  std::string text;
  Wrap wrap;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << c.name;
}

class TextAreaWrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TextAreaWrap, WrapsWordsUnlessARunHasNowhereToBreak) {
  const WrapCase& c = GetParam();
  Gtk::Window window;
  widgets::TextArea area;
  area.set_size_request(278, 323);  // the main window's body
  window.add(area);
  window.show_all();
  area.SetText(c.text);
  auto sideways = area.get_hadjustment();
  ASSERT_TRUE(RunMainLoopUntil(
      [&] { return sideways->get_page_size() > 0 && !Gtk::Main::events_pending(); }));

  Gtk::PolicyType horizontal, vertical;
  area.get_policy(horizontal, vertical);
  Gtk::TextView& view = area.View();
  if (c.wrap != Wrap::kNone) {
    EXPECT_EQ(view.get_wrap_mode(), c.wrap == Wrap::kWords ? Gtk::WRAP_WORD_CHAR : Gtk::WRAP_CHAR);
    // No sideways scroll bar, and no width asked for the wrapped text.
    EXPECT_EQ(horizontal, Gtk::POLICY_EXTERNAL);
    EXPECT_FALSE(area.get_hscrollbar()->get_child_visible());
    EXPECT_LE(sideways->get_upper(), sideways->get_page_size());
    // The one paragraph takes many lines on screen.
    Gtk::TextIter at = view.get_buffer()->begin();
    int lines = 1;
    while (view.forward_display_line(at)) ++lines;
    EXPECT_GT(lines, 5);
  } else {
    EXPECT_EQ(view.get_wrap_mode(), Gtk::WRAP_NONE);
    EXPECT_EQ(horizontal, Gtk::POLICY_AUTOMATIC);
    EXPECT_GT(sideways->get_upper(), 10 * sideways->get_page_size());
  }
  EXPECT_EQ(vertical, Gtk::POLICY_ALWAYS);
  EXPECT_EQ(area.Text(), c.text);
}

const std::string x20(20, 'x');

INSTANTIATE_TEST_SUITE_P(
    Bodies, TextAreaWrap,
    ::testing::Values(
        WrapCase{"WordsWithSpaces", Repeat("many words ", 300), Wrap::kWords},
        WrapCase{"ChineseText", Repeat("\u4e2d\u6587", 700), Wrap::kWords},
        WrapCase{"JapaneseSentences",
                 Repeat("\u65e5\u672c\u8a9e\u306e\u6587\u7ae0\u3067\u3059\u3002", 200),
                 Wrap::kWords},
        WrapCase{"ZeroWidthSpaces", Repeat(x20 + "\u200b", 100), Wrap::kWords},
        WrapCase{"IdeographicSpaces", Repeat(x20 + "\u3000", 100), Wrap::kWords},
        WrapCase{"HyphenatedWords", Repeat(x20 + "-", 100), Wrap::kWords},
        // Characters, not bytes: 900 letters of two bytes each are no long run.
        WrapCase{"AccentedLetters", Repeat("\u00e9", 900), Wrap::kWords},
        WrapCase{"AThousandLetters", std::string(1000, 'x'), Wrap::kWords},
        WrapCase{"ALongLatinRun", std::string(1001, 'x'), Wrap::kCharacters},
        // A no-break space holds the words on either side together.
        WrapCase{"NoBreakSpaces", Repeat(x20 + "\u00a0", 100), Wrap::kCharacters},
        WrapCase{"ARunInTheLongestTextBrokenSo",
                 "a few words " + std::string(widgets::kLongestTextCharWrapped - 12, 'x'),
                 Wrap::kCharacters},
        WrapCase{"ARunInALongerText",
                 "a few words " + std::string(widgets::kLongestTextCharWrapped - 11, 'x'),
                 Wrap::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
