// How the text area wraps what it holds: words whole wherever a line may break
// often enough, Chinese and Japanese text included. A paragraph with a run
// that has nowhere to break, which word wrapping would take seconds to lay
// out, is broken between characters; only a paragraph too long to lay out so
// at every keystroke is left unwrapped. Every other paragraph wraps as words.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <string>

#include "support/KeyPress.h"
#include "support/Letter.h"
#include "support/MainLoop.h"
#include "support/ParagraphWrap.h"
#include "widgets/Widgets.h"

namespace {

std::string Repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

enum class Wrap { kWords, kCharacters, kNone };

Gtk::WrapMode ModeOf(Wrap wrap) {
  switch (wrap) {
    case Wrap::kWords:
      return Gtk::WRAP_WORD_CHAR;
    case Wrap::kCharacters:
      return Gtk::WRAP_CHAR;
    default:
      return Gtk::WRAP_NONE;
  }
}

struct WrapCase {
  const char* name;
  std::string text;
  Wrap wrap;             // of the paragraph that holds the run; all others wrap as words
  int runParagraph = 0;  // counted from 0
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
  Gtk::TextView& view = area.View();
  // Drawn with the text, so laid out and allocated with it too.
  bool drawn = false;
  auto draws = view.signal_draw().connect([&](const Cairo::RefPtr<Cairo::Context>&) {
    drawn = true;
    return false;
  });
  area.SetText(c.text);
  auto sideways = area.get_hadjustment();
  ASSERT_TRUE(RunMainLoopUntil(
      [&] { return drawn && sideways->get_page_size() > 0 && !Gtk::Main::events_pending(); }));
  draws.disconnect();

  for (int line = 0; line < view.get_buffer()->get_line_count(); ++line) {
    const Wrap wrap = line == c.runParagraph ? c.wrap : Wrap::kWords;
    EXPECT_EQ(ParagraphWrapMode(view, line), ModeOf(wrap)) << "paragraph " << line;
    // A wrapped paragraph takes many lines on screen, an unwrapped one a single line.
    if (wrap == Wrap::kNone) {
      EXPECT_EQ(DisplayLines(view, line), 1) << "paragraph " << line;
    } else {
      EXPECT_GT(DisplayLines(view, line), 5) << "paragraph " << line;
    }
  }

  Gtk::PolicyType horizontal, vertical;
  area.get_policy(horizontal, vertical);
  if (c.wrap != Wrap::kNone) {
    // No sideways scroll bar, and no width asked for the wrapped text.
    EXPECT_EQ(horizontal, Gtk::POLICY_EXTERNAL);
    EXPECT_FALSE(area.get_hscrollbar()->get_child_visible());
    EXPECT_LE(sideways->get_upper(), sideways->get_page_size());
  } else {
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
        WrapCase{"ARunInTheLongestParagraphBrokenSo",
                 "a few words " + std::string(widgets::kLongestParagraphCharWrapped - 12, 'x'),
                 Wrap::kCharacters},
        WrapCase{"ARunInALongerParagraph",
                 "a few words " + std::string(widgets::kLongestParagraphCharWrapped - 11, 'x'),
                 Wrap::kNone},
        // A letter longer than that, its paragraphs shorter: only the one with
        // the link is broken between characters.
        WrapCase{"ALetterWithALongLink", LetterWithALink(), Wrap::kCharacters, 4},
        // Only the paragraph too long for that is left unwrapped.
        WrapCase{"ALetterWithALongerParagraph", LetterWithALink(30000, 20000), Wrap::kNone, 4}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextAreaEdits, EachParagraphWrapsAsItsTextSaysAfterEveryEdit) {
  Gtk::Window window;
  widgets::TextArea area;
  area.set_size_request(278, 323);
  window.add(area);
  window.show_all();
  const std::string letter = LetterWithALink(), link = LongLink(1500);
  area.SetText(letter);
  ASSERT_TRUE(RunMainLoopUntil([] { return !Gtk::Main::events_pending(); }));
  Gtk::TextView& view = area.View();
  auto buffer = view.get_buffer();
  view.grab_focus();
  auto sideways = [&] {
    Gtk::PolicyType horizontal, vertical;
    area.get_policy(horizontal, vertical);
    return horizontal == Gtk::POLICY_AUTOMATIC;
  };
  const int linkAt = static_cast<int>(letter.find(link));
  ASSERT_EQ(ParagraphWrapMode(view, 4), Gtk::WRAP_CHAR);

  // Return just before the link gives it a paragraph of its own.
  buffer->place_cursor(buffer->get_iter_at_offset(linkAt));
  PressKey(view, GDK_KEY_Return);
  EXPECT_EQ(ParagraphWrapMode(view, 4), Gtk::WRAP_WORD_CHAR);
  EXPECT_EQ(ParagraphWrapMode(view, 5), Gtk::WRAP_CHAR);
  EXPECT_EQ(ParagraphWrapMode(view, 6), Gtk::WRAP_WORD_CHAR);
  // Backspace joins the two again.
  PressKey(view, GDK_KEY_BackSpace);
  EXPECT_EQ(area.Text(), letter);
  EXPECT_EQ(ParagraphWrapMode(view, 4), Gtk::WRAP_CHAR);
  EXPECT_EQ(ParagraphWrapMode(view, 5), Gtk::WRAP_WORD_CHAR);

  // A long run pasted into the paragraph makes it too long to break between
  // characters; the field scrolls sideways for it alone, until it goes again.
  const std::string paste(widgets::kLongestParagraphCharWrapped, 'p');
  buffer->insert(buffer->get_iter_at_offset(linkAt + 100), paste);
  EXPECT_EQ(ParagraphWrapMode(view, 4), Gtk::WRAP_NONE);
  EXPECT_EQ(ParagraphWrapMode(view, 3), Gtk::WRAP_WORD_CHAR);
  EXPECT_EQ(ParagraphWrapMode(view, 5), Gtk::WRAP_WORD_CHAR);
  EXPECT_TRUE(sideways());
  buffer->erase(buffer->get_iter_at_offset(linkAt + 100),
                buffer->get_iter_at_offset(linkAt + 100 + static_cast<int>(paste.size())));
  EXPECT_EQ(ParagraphWrapMode(view, 4), Gtk::WRAP_CHAR);
  EXPECT_FALSE(sideways());

  // A space typed into the middle of the link leaves two runs short enough for words.
  buffer->place_cursor(buffer->get_iter_at_offset(linkAt + 750));
  PressKey(view, GDK_KEY_space);
  EXPECT_EQ(ParagraphWrapMode(view, 4), Gtk::WRAP_WORD_CHAR);
  PressKey(view, GDK_KEY_BackSpace);
  EXPECT_EQ(ParagraphWrapMode(view, 4), Gtk::WRAP_CHAR);
  EXPECT_EQ(area.Text(), letter);
}

}  // namespace
