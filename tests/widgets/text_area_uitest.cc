// How the text area wraps what it holds: words whole wherever a line may break
// often enough, Chinese and Japanese text included. A paragraph with a run
// that has nowhere to break, which word wrapping would take seconds to lay
// out, is broken between characters; only a paragraph too long to lay out so
// at every keystroke is left unwrapped. Every other paragraph wraps as words.
// Text copied or dragged within the field wraps as its new paragraph says.
// What the user puts in at once is held to the field's bound, and a move
// within the field is never cut; text moved in from elsewhere and cut stays
// whole where it came from.
#include <gspell/gspell.h>
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <string>
#include <vector>

#include "core/Utf8.h"
#include "services/AppConstants.h"
#include "support/KeyPress.h"
#include "support/Letter.h"
#include "support/MainLoop.h"
#include "support/Misspelt.h"
#include "support/MouseDrag.h"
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

// A field as the main window's body, shown and spell-checked, holding a text.
// GTK inserts text copied or dragged within one field with the marks it had
// where it came from, after the field's own handlers have marked it.
class TextAreaTransfer : public ::testing::Test {
 protected:
  // With `beside`, that widget is shown to the field's left.
  void Show(const std::string& text, Gtk::Widget* beside = nullptr) {
    m_area.set_size_request(278, 323);
    m_area.CheckSpelling();
    if (beside) {
      m_fields.pack_start(*beside);
      m_fields.pack_start(m_area);
      m_window.add(m_fields);
    } else {
      m_window.add(m_area);
    }
    m_window.show_all();
    m_area.SetText(text);
    auto buffer = View().get_buffer();
    ASSERT_TRUE(RunMainLoopUntil([&] {
      return gspell_text_buffer_get_spell_checker(
                 gspell_text_buffer_get_from_gtk_text_buffer(buffer->gobj())) &&
             !Gtk::Main::events_pending();
    }));
  }

  Gtk::TextView& View() { return m_area.View(); }

  // The field, once it has handled all it was given, scrolls sideways.
  bool ScrollsSideways() {
    RunMainLoopUntil([] { return !Gtk::Main::events_pending(); });
    Gtk::PolicyType horizontal, vertical;
    m_area.get_policy(horizontal, vertical);
    return horizontal == Gtk::POLICY_AUTOMATIC;
  }

  // A point in the first quarter of the character at `offset` of `view`, in
  // the view's own coordinates: a drop there goes in before the character.
  static Gdk::Point PointAt(Gtk::TextView& view, int offset) {
    Gdk::Rectangle at;
    view.get_iter_location(view.get_buffer()->get_iter_at_offset(offset), at);
    int x = 0, y = 0;
    view.buffer_to_window_coords(Gtk::TEXT_WINDOW_WIDGET, at.get_x() + at.get_width() / 4,
                                 at.get_y() + at.get_height() / 2, x, y);
    return {x, y};
  }

  // The same for the character at `offset` of `entry`, which holds only
  // characters of one byte.
  static Gdk::Point PointAt(Gtk::Entry& entry, int offset) {
    int x = 0, y = 0;
    entry.get_layout_offsets(x, y);
    const Pango::Rectangle at =
        entry.get_layout()->index_to_pos(entry.text_index_to_layout_index(offset));
    return {x + (at.get_x() + at.get_width() / 4) / PANGO_SCALE,
            y + (at.get_y() + at.get_height() / 2) / PANGO_SCALE};
  }

  Gtk::Window m_window;
  Gtk::Box m_fields;
  widgets::TextArea m_area;
};

TEST_F(TextAreaTransfer, ARunCopiedAndPastedAloneBreaksBetweenCharacters) {
  // Too long to break between characters at each keystroke: left unwrapped.
  const std::string run(20000, 'x'), part = run.substr(0, 5000);
  Show(run);
  ASSERT_EQ(ParagraphWrapMode(View(), 0), Gtk::WRAP_NONE);
  ASSERT_TRUE(ScrollsSideways());
  auto buffer = View().get_buffer();
  buffer->select_range(buffer->begin(), buffer->get_iter_at_offset(5000));
  PressKey(View(), GDK_KEY_c, GDK_CONTROL_MASK);
  ASSERT_EQ(Gtk::Clipboard::get()->wait_for_text(), part);
  PressKey(View(), GDK_KEY_a, GDK_CONTROL_MASK);
  PressKey(View(), GDK_KEY_Delete);
  ASSERT_EQ(m_area.Text(), "");
  PressKey(View(), GDK_KEY_v, GDK_CONTROL_MASK);
  ASSERT_TRUE(RunMainLoopUntil([&] { return m_area.Text() == part; }));

  // As typed: short enough now to break between characters, with no sideways
  // scroll bar.
  EXPECT_EQ(ParagraphWrapMode(View(), 0), Gtk::WRAP_CHAR);
  EXPECT_FALSE(ScrollsSideways());
  EXPECT_GT(DisplayLines(View(), 0), 5);
}

// Loading the dictionary took a good part of the start-up, before the first
// frame: the window is drawn first, and the words are checked after it.
TEST(TextAreaSpelling, IsSetUpOnlyOnceTheFieldHasBeenDrawn) {
  Gtk::Window window;
  widgets::TextArea area;
  area.set_size_request(278, 323);
  area.CheckSpelling();
  area.SetText("A short tset of the body.");
  window.add(area);
  auto buffer = area.View().get_buffer();
  const auto checking = [&] {
    return gspell_text_buffer_get_spell_checker(
               gspell_text_buffer_get_from_gtk_text_buffer(buffer->gobj())) != nullptr;
  };
  int draws = 0;
  bool checkingAtFirstDraw = false;
  auto drawn = window.signal_draw().connect(
      [&](const Cairo::RefPtr<Cairo::Context>&) {
        if (draws++ == 0) checkingAtFirstDraw = checking();
        return false;
      },
      true);
  window.show_all();
  ASSERT_TRUE(RunMainLoopUntil([&] { return draws > 0 && checking(); }));
  drawn.disconnect();
  EXPECT_FALSE(checkingAtFirstDraw);
  EXPECT_TRUE(RunMainLoopUntil([&] { return MarkedMisspelt(area.View(), "tset"); }));
}

// A paragraph with more words than the spell checker gets through quickly is
// not checked at all (a word the dictionary does not know costs it about a
// millisecond, and it looks over every paragraph in view whole); shorter
// paragraphs around it are.
TEST(TextAreaSpelling, LeavesAParagraphOfTooManyWordsUnchecked) {
  Gtk::Window window;
  widgets::TextArea area;
  // Large enough to show every paragraph: only those in view are checked.
  area.set_size_request(1000, 900);
  area.CheckSpelling();
  std::string many = "Many wrods. ";
  while (many.size() <= widgets::kLongestWordsSpellChecked) many += "Lorem ipsum dolor sit amet. ";
  const std::string fewer = many.substr(0, widgets::kLongestWordsSpellChecked);
  area.SetText("A short tset.\n" + many + "\n" + fewer + "\nThe last tezt.");
  window.add(area);
  window.show_all();
  Gtk::TextView& view = area.View();
  ASSERT_TRUE(RunMainLoopUntil([&] {
    return MarkedMisspelt(view, "tset") && MarkedMisspelt(view, "tezt") &&
           !Gtk::Main::events_pending();
  }));
  auto buffer = view.get_buffer();
  EXPECT_FALSE(MarkedMisspeltFrom(buffer->get_iter_at_line(1), "wrods"));
  EXPECT_FALSE(MarkedMisspeltFrom(buffer->get_iter_at_line(1), "ipsum"));
  // The paragraph of as many characters as are checked is.
  EXPECT_TRUE(MarkedMisspeltFrom(buffer->get_iter_at_line(2), "wrods"));

  // A key typed leaves it as it was; Return in its middle, between two
  // sentences, makes both parts short enough.
  view.grab_focus();
  const int middle = static_cast<int>(12 + 28 * ((many.size() - 12) / 28 / 2));
  buffer->place_cursor(buffer->get_iter_at_line_offset(1, middle));
  PressKey(view, GDK_KEY_x);
  PressKey(view, GDK_KEY_BackSpace);
  ASSERT_TRUE(RunMainLoopUntil([] { return !Gtk::Main::events_pending(); }));
  EXPECT_FALSE(MarkedMisspeltFrom(buffer->get_iter_at_line(1), "wrods"));
  ASSERT_EQ(buffer->get_iter_at_line_offset(1, middle).get_char(), static_cast<gunichar>('L'));
  PressKey(view, GDK_KEY_Return);
  EXPECT_TRUE(
      RunMainLoopUntil([&] { return MarkedMisspeltFrom(buffer->get_iter_at_line(1), "wrods"); }));
  EXPECT_TRUE(
      RunMainLoopUntil([&] { return MarkedMisspeltFrom(buffer->get_iter_at_line(2), "ipsum"); }));
}

// Fifty characters of a link, a misspelt word among them, taken into a
// paragraph of words.
enum class Way { kPasted, kDragged };

void PrintTo(Way way, std::ostream* os) {
  *os << (way == Way::kPasted ? "Pasted" : "Dragged");
}

class TextAreaLinkPart : public TextAreaTransfer, public ::testing::WithParamInterface<Way> {};

TEST_P(TextAreaLinkPart, WrapsAndIsCheckedAsWordsAmongWords) {
  std::string link = LongLink(1500);
  link.insert(200, "/wrods/");
  const std::string words = "A short note to Anna. ";
  Show(words + "\nSee " + link + " for the files.\nBest wishes.");
  ASSERT_EQ(ParagraphWrapMode(View(), 1), Gtk::WRAP_CHAR);
  auto buffer = View().get_buffer();
  const int partAt = static_cast<int>(words.size() + 5 + 180);
  buffer->select_range(buffer->get_iter_at_offset(partAt), buffer->get_iter_at_offset(partAt + 50));
  const std::string part =
      buffer->get_text(buffer->get_iter_at_offset(partAt), buffer->get_iter_at_offset(partAt + 50));
  ASSERT_NE(part.find("/wrods/"), std::string::npos);
  const int wordsAt = static_cast<int>(words.size());
  const Gtk::TextIter wordsEnd = buffer->get_iter_at_offset(wordsAt);

  if (GetParam() == Way::kPasted) {
    PressKey(View(), GDK_KEY_c, GDK_CONTROL_MASK);
    ASSERT_EQ(Gtk::Clipboard::get()->wait_for_text(), part);
    buffer->place_cursor(wordsEnd);
    PressKey(View(), GDK_KEY_v, GDK_CONTROL_MASK);
  } else {
    // From the middle of the selection to the end of the first paragraph.
    Gdk::Rectangle from, to;
    View().get_iter_location(buffer->get_iter_at_offset(partAt + 25), from);
    View().get_iter_location(wordsEnd, to);
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    View().buffer_to_window_coords(Gtk::TEXT_WINDOW_WIDGET, from.get_x() + 1,
                                   from.get_y() + from.get_height() / 2, fromX, fromY);
    View().buffer_to_window_coords(Gtk::TEXT_WINDOW_WIDGET, to.get_x() + 2,
                                   to.get_y() + to.get_height() / 2, toX, toY);
    MouseHand hand;
    // The view takes the place to drop at from the pointer, now and then.
    ASSERT_TRUE(hand.Drag(View(), fromX, fromY, toX, toY, [&] {
      const auto dropAt = buffer->get_mark("gtk_drag_target");
      return dropAt && dropAt->get_iter().get_offset() == wordsAt;
    }));
  }
  ASSERT_TRUE(RunMainLoopUntil([&] { return m_area.Text().starts_with(words + part + "\n"); }))
      << m_area.Text().substr(0, 100);

  // The words with the part wrap as words and are checked; the link keeps its breaks.
  EXPECT_EQ(ParagraphWrapMode(View(), 0), Gtk::WRAP_WORD_CHAR);
  EXPECT_EQ(ParagraphWrapMode(View(), 1), Gtk::WRAP_CHAR);
  EXPECT_EQ(ParagraphWrapMode(View(), 2), Gtk::WRAP_WORD_CHAR);
  EXPECT_TRUE(RunMainLoopUntil([&] { return MarkedMisspelt(View(), "wrods"); }));
  EXPECT_FALSE(ScrollsSideways());
}

INSTANTIATE_TEST_SUITE_P(Ways, TextAreaLinkPart, ::testing::Values(Way::kPasted, Way::kDragged),
                         [](const auto& info) {
                           return std::string(info.param == Way::kPasted ? "Pasted" : "Dragged");
                         });

// A field held to the body's bound and 10 KiB of its letter put in again,
// where the field has room for only part of that. GTK puts text copied within
// the field in by the stretch between two of its marks (the paragraph with
// the link has its own): what goes in is counted as a whole, and what does not
// fit is left out, all of it. Text moved within the field makes it no longer:
// nothing of it is cut, and nothing is lost. Text moved in from another field
// (a one-line one, as the subject) leaves it when it all goes in; when it is
// cut, the drop is a copy and that field keeps all of it.
enum class Put {
  kPasted,
  kCopiedByDragging,
  kDroppedFromAnotherField,
  kMovedFromAnotherField,
  kMovedFromAnEntry,
  kMovedFromAnEntryWithRoom,
  kMovedByDragging
};

const char* NameOf(Put put) {
  switch (put) {
    case Put::kPasted:
      return "Pasted";
    case Put::kCopiedByDragging:
      return "CopiedByDragging";
    case Put::kDroppedFromAnotherField:
      return "DroppedFromAnotherField";
    case Put::kMovedFromAnotherField:
      return "MovedFromAnotherField";
    case Put::kMovedFromAnEntry:
      return "MovedFromAnEntry";
    case Put::kMovedFromAnEntryWithRoom:
      return "MovedFromAnEntryWithRoom";
    default:
      return "MovedByDragging";
  }
}

void PrintTo(Put put, std::ostream* os) {
  *os << NameOf(put);
}

class TextAreaBound : public TextAreaTransfer, public ::testing::WithParamInterface<Put> {
 protected:
  std::vector<std::size_t> m_notices;  // the characters each notice said went in
};

TEST_P(TextAreaBound, KeepsTheBoundAndSaysOnceHowMuchWentIn) {
  const Put put = GetParam();
  const std::size_t bound = services::kBodyFieldBytes;
  const std::string letter = LetterWithALink(60006);
  // Both places in the field's first lines, which it shows without scrolling:
  // a drag near an edge of a view that can scroll that way scrolls it.
  // Before "short" in the first line: a letter as wide as a pointer's step.
  const int dropAt = 21, partAt = 300, partEnd = partAt + (10 << 10);
  const std::string part = letter.substr(partAt, partEnd - partAt);
  ASSERT_NE(part.find("The photographs are here: "), std::string::npos);
  m_area.HoldAtMost(bound, [this](std::size_t letIn) { m_notices.push_back(letIn); });
  widgets::TextArea other;
  other.set_size_request(278, 323);
  other.SetText(part);
  Gtk::Entry entry;
  entry.set_text(part);
  const bool fromOther = put == Put::kDroppedFromAnotherField || put == Put::kMovedFromAnotherField;
  const bool fromEntry = put == Put::kMovedFromAnEntry || put == Put::kMovedFromAnEntryWithRoom;
  Gtk::Widget* beside = nullptr;
  if (fromOther) beside = &other;
  if (fromEntry) beside = &entry;
  Show(letter, beside);
  // What an entry's drag takes of its text: all of it, or less than the field has room for.
  const std::size_t taken = put == Put::kMovedFromAnEntryWithRoom ? 4 << 10 : part.size();
  if (put == Put::kMovedFromAnEntryWithRoom) {
    ASSERT_LT(letter.size() + taken, bound);
  }
  // What the drop was when the field was given it.
  Gdk::DragAction dropped = Gdk::DragAction(0);
  View().signal_drag_data_received().connect(
      [&](const Glib::RefPtr<Gdk::DragContext>& context, int, int, const Gtk::SelectionData&, guint,
          guint) { dropped = context->get_selected_action(); },
      false);
  // What the drag's source was last told the drop was.
  Gdk::DragAction told = Gdk::DragAction(0);
  const auto tell = [&](const Glib::RefPtr<Gdk::DragContext>& context) {
    told = context->get_selected_action();
  };
  entry.signal_drag_end().connect(tell);
  other.View().signal_drag_end().connect(tell);
  ASSERT_EQ(ParagraphWrapMode(View(), 4), Gtk::WRAP_CHAR);
  ASSERT_EQ(View().get_vadjustment()->get_value(), 0);
  auto buffer = View().get_buffer();
  buffer->select_range(buffer->get_iter_at_offset(partAt), buffer->get_iter_at_offset(partEnd));
  // The view takes the place to drop at from the pointer, now and then.
  const auto overDropPlace = [&] {
    const auto mark = buffer->get_mark("gtk_drag_target");
    return mark && mark->get_iter().get_offset() == dropAt;
  };
  const Gdk::Point to = PointAt(View(), dropAt);
  MouseHand hand;
  switch (put) {
    case Put::kPasted:
      PressKey(View(), GDK_KEY_c, GDK_CONTROL_MASK);
      ASSERT_EQ(Gtk::Clipboard::get()->wait_for_text(), part);
      buffer->place_cursor(buffer->get_iter_at_offset(dropAt));
      PressKey(View(), GDK_KEY_v, GDK_CONTROL_MASK);
      break;
    case Put::kDroppedFromAnotherField:
    case Put::kMovedFromAnotherField: {
      auto source = other.View().get_buffer();
      source->select_range(source->begin(), source->end());
      const Gdk::Point from = PointAt(other.View(), 100);
      // Shift makes the drag a move.
      ASSERT_TRUE(hand.Drag(other.View(), from.get_x(), from.get_y(), View(), to.get_x(),
                            to.get_y(), overDropPlace,
                            put == Put::kMovedFromAnotherField ? GDK_KEY_Shift_L : 0));
      break;
    }
    case Put::kMovedFromAnEntry:
    case Put::kMovedFromAnEntryWithRoom: {
      // The cursor at the start keeps the selection in view; Shift makes the drag a move.
      entry.select_region(static_cast<int>(taken), 0);
      const Gdk::Point from = PointAt(entry, 10);
      ASSERT_TRUE(hand.Drag(entry, from.get_x(), from.get_y(), View(), to.get_x(), to.get_y(),
                            overDropPlace, GDK_KEY_Shift_L));
      break;
    }
    default: {
      // From within the selection; Control makes the drag a copy.
      const Gdk::Point from = PointAt(View(), partAt + 100);
      ASSERT_TRUE(hand.Drag(View(), from.get_x(), from.get_y(), View(), to.get_x(), to.get_y(),
                            overDropPlace, put == Put::kCopiedByDragging ? GDK_KEY_Control_L : 0));
    }
  }

  const std::string before = letter.substr(0, dropAt), after = letter.substr(dropAt);
  if (put == Put::kMovedByDragging) {
    const std::string moved =
        before + part + letter.substr(dropAt, partAt - dropAt) + letter.substr(partEnd);
    EXPECT_TRUE(RunMainLoopUntil([&] { return m_area.Text() == moved; }))
        << m_area.Text().size() << " bytes of " << moved.size();
    RunMainLoopUntil([] { return !Gtk::Main::events_pending(); });
    EXPECT_TRUE(m_notices.empty()) << m_notices.front() << " characters said to have gone in";
    return;
  }
  if (fromEntry || put == Put::kMovedFromAnotherField) {
    EXPECT_EQ(dropped, Gdk::ACTION_MOVE);
    EXPECT_EQ(told, put == Put::kMovedFromAnEntryWithRoom ? Gdk::ACTION_MOVE : Gdk::ACTION_COPY);
  }
  if (put == Put::kMovedFromAnEntryWithRoom) {
    const std::string rest = part.substr(taken);
    EXPECT_TRUE(RunMainLoopUntil([&] {
      return m_area.Text() == before + part.substr(0, taken) + after && entry.get_text() == rest;
    })) << m_area.Text().size()
        << " bytes, " << entry.get_text().bytes() << " left in the entry";
    RunMainLoopUntil([] { return !Gtk::Main::events_pending(); });
    EXPECT_TRUE(m_notices.empty()) << m_notices.front() << " characters said to have gone in";
    return;
  }
  const std::string kept = part.substr(0, core::FittingLength(part, bound - letter.size()));
  ASSERT_TRUE(RunMainLoopUntil([&] { return !m_notices.empty(); }));
  RunMainLoopUntil([] { return !Gtk::Main::events_pending(); });
  EXPECT_EQ(m_notices, std::vector<std::size_t>{core::CountCodePoints(kept)});
  EXPECT_TRUE(m_area.Text() == before + kept + after) << m_area.Text().size() << " bytes";
  EXPECT_EQ(m_area.Text().size(), bound);
  // Where it came from, all of it is kept.
  EXPECT_TRUE((fromEntry ? std::string(entry.get_text()) : other.Text()) == part)
      << (fromEntry ? entry.get_text().bytes() : other.Text().size()) << " bytes left";
}

INSTANTIATE_TEST_SUITE_P(Ways, TextAreaBound,
                         ::testing::Values(Put::kPasted, Put::kCopiedByDragging,
                                           Put::kDroppedFromAnotherField,
                                           Put::kMovedFromAnotherField, Put::kMovedFromAnEntry,
                                           Put::kMovedFromAnEntryWithRoom, Put::kMovedByDragging),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
