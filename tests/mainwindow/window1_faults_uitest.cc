// What a user met with long inputs, odd addresses, failing saves and links,
// the status line's timing, the copy buttons and the form's details.
#include <atk/atk.h>
#include <gspell/gspell.h>
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <iostream>
#include <vector>

#include "app/App.h"
#include "core/Utf8.h"
#include "desktop/MsgBox.h"
#include "mainwindow/logic/AddressEncoder.h"
#include "services/AppConstants.h"
#include "support/KeyPress.h"
#include "support/Letter.h"
#include "support/MainLoop.h"
#include "support/Misspelt.h"
#include "support/ParagraphWrap.h"
#include "support/PeakMemory.h"
#include "support/Sanitizers.h"
#include "support/SparseFile.h"
#include "support/UnknownWords.h"
#include "support/WindowTestSupport.h"
#include "widgets/Widgets.h"

namespace {

using mainwindow::Window1;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Runs the main loop for `seconds`, as a user's wait would.
void Wait(double seconds) {
  const auto until = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    RunPendingEvents();
    g_usleep(10000);
  }
}

// A key typed at the end of the body, until the window has handled and redrawn it.
double SecondsForKeystroke(Window1& w) {
  auto buffer = w.TextAreaBody.View().get_buffer();
  const auto start = Clock::now();
  buffer->insert(buffer->end(), "y");
  RunPendingEvents();
  return SecondsSince(start);
}

// The median time of `count` keystrokes, each until the window has handled it
// and laid out and drawn the change.
double MedianSecondsFor(int count, const std::function<void()>& keystroke) {
  std::vector<double> seconds;
  for (int i = 0; i < count; ++i) {
    const auto start = Clock::now();
    keystroke();
    RunPendingEvents();
    seconds.push_back(SecondsSince(start));
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

// The unit of the time bounds below: opening the main window with short inputs
// until it has drawn, the median of three, measured in the test itself. A slow
// machine or a sanitizer slows it as much as what the bounds limit.
double SecondsToOpenAPlainWindow(const std::function<void()>& open) {
  std::vector<double> seconds;
  for (int i = 0; i < 3; ++i) {
    const auto start = Clock::now();
    open();
    seconds.push_back(SecondsSince(start));
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[1];
}

TEST_F(MainWindowTest, ALongBodyWithoutBlanksOpensAndTypesWithoutFreezing) {
  // Word wrapping found no break in this and held the window back for half a
  // minute; breaking between any two characters still cost a third of a second
  // per keystroke, as long as four plain windows take to open; a keystroke now
  // takes half as long as one. The targets (a keystroke under 50 ms) are the
  // edit-latency benchmark's.
  const double plain = SecondsToOpenAPlainWindow([this] { Open("LinkText=Mail\n"); });
  // Longer than a stored body is shown: the window opens with it as typed.
  const std::string body(100000, 'x');
  const auto start = Clock::now();
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\nBodyOn=true\n", body);
  EXPECT_LT(SecondsSince(start), 10 * plain);
  EXPECT_EQ(w.TextAreaBody.Text(), body);
  const int width = w.get_width();

  Gtk::TextView& view = w.TextAreaBody.View();
  auto buffer = view.get_buffer();
  view.grab_focus();
  buffer->place_cursor(buffer->end());
  RunPendingEvents();
  EXPECT_LT(MedianSecondsFor(7, [&] { PressKey(view, GDK_KEY_y); }), 2 * plain);
  EXPECT_LT(MedianSecondsFor(3, [&] { PressKey(view, GDK_KEY_BackSpace); }), 2 * plain);
  EXPECT_LT(MedianSecondsFor(5, [&] { buffer->insert(buffer->end(), "z"); }), 2 * plain);

  // All of it is there and editable, in a field that scrolls sideways and
  // follows the cursor; the window keeps its size.
  EXPECT_EQ(w.TextAreaBody.Text(), body + "yyyyzzzzz");
  w.CanvasClip2.signal_mouse_down().emit(1, 1);
  EXPECT_TRUE(Gtk::Clipboard::get()->wait_for_text().raw().ends_with("xyyyyzzzzz title=>Mail</a>"));
  // The view glides to the cursor.
  auto sideways = w.TextAreaBody.get_hadjustment();
  EXPECT_TRUE(RunMainLoopUntil([&] {
    return sideways->get_value() > sideways->get_upper() - 2 * sideways->get_page_size();
  }));
  EXPECT_GT(sideways->get_upper(), 100 * sideways->get_page_size());
  EXPECT_GT(sideways->get_value(), sideways->get_upper() - 2 * sideways->get_page_size());
  EXPECT_EQ(w.get_width(), width);
  GspellTextView* spell = gspell_text_view_get_from_gtk_text_view(view.gobj());
  EXPECT_FALSE(gspell_text_view_get_inline_spell_checking(spell));

  // Without the long run, words wrap within the field again and are spell-checked.
  std::string words;
  while (words.size() < 2000) words += "many words ";
  w.TextAreaBody.SetText(words);
  RunPendingEvents();
  EXPECT_LE(sideways->get_upper(), sideways->get_page_size());
  EXPECT_EQ(sideways->get_value(), 0);
  EXPECT_TRUE(gspell_text_view_get_inline_spell_checking(spell));
  EXPECT_EQ(w.get_width(), width);
}

// Bodies the field wraps, however long their runs of characters: every
// paragraph but the one with the run wraps as words, and the field scrolls
// sideways only for that one when it is left unwrapped. The window keeps its
// width as the user types, and misspelt words in the other paragraphs are
// marked while the run itself is not.
struct WrappedBody {
  const char* name;
  std::string body;
  int runParagraph;       // counted from 0; -1 for none
  Gtk::WrapMode runWrap;  // of that paragraph
  bool spellChecked;
  std::string misspelt;  // a word outside the run, "" for none
  std::string run;       // the run's beginning, "" for none
};

void PrintTo(const WrappedBody& c, std::ostream* os) {
  *os << c.name;
}

class MainWindowBody : public MainWindowTest, public ::testing::WithParamInterface<WrappedBody> {};

TEST_P(MainWindowBody, WrapsEachParagraphAndChecksTheWords) {
  const WrappedBody& c = GetParam();
  std::string stored = c.body;
  for (std::size_t at = 0; (at = stored.find('\n', at)) != std::string::npos; at += 2) {
    stored.replace(at, 1, "\\n");
  }
  Window1& w =
      Open("EmailAddress=ab@cd.ef\nLinkText=Mail\nBodyOn=true\nBodyString=" + stored + "\n");
  ASSERT_EQ(w.TextAreaBody.Text(), c.body);
  const int width = w.get_width();
  Gtk::TextView& view = w.TextAreaBody.View();
  GspellTextView* spell = gspell_text_view_get_from_gtk_text_view(view.gobj());
  auto sideways = w.TextAreaBody.get_hadjustment();
  const bool unwrapped = c.runWrap == Gtk::WRAP_NONE;
  auto settled = [&] {
    return gspell_text_view_get_inline_spell_checking(spell) == c.spellChecked &&
           (c.misspelt.empty() || MarkedMisspelt(view, c.misspelt)) && !Gtk::Main::events_pending();
  };
  auto checkParagraphs = [&] {
    for (int line = 0; line < view.get_buffer()->get_line_count(); ++line) {
      EXPECT_EQ(ParagraphWrapMode(view, line),
                line == c.runParagraph ? c.runWrap : Gtk::WRAP_WORD_CHAR)
          << "paragraph " << line;
    }
    if (!c.run.empty()) {
      EXPECT_FALSE(MarkedMisspelt(view, c.run));
    }
    EXPECT_EQ(sideways->get_upper() > sideways->get_page_size(), unwrapped);
  };
  EXPECT_TRUE(RunMainLoopUntil(settled));
  checkParagraphs();

  // And so it stays as the user types on.
  view.grab_focus();
  view.get_buffer()->place_cursor(view.get_buffer()->end());
  for (int i = 0; i < 3; ++i) PressKey(view, GDK_KEY_y);
  EXPECT_TRUE(RunMainLoopUntil(settled));
  EXPECT_EQ(w.TextAreaBody.Text(), c.body + "yyy");
  checkParagraphs();
  Gtk::PolicyType horizontal, vertical;
  w.TextAreaBody.get_policy(horizontal, vertical);
  EXPECT_EQ(horizontal, unwrapped ? Gtk::POLICY_AUTOMATIC : Gtk::POLICY_EXTERNAL);
  EXPECT_EQ(w.TextAreaBody.get_hscrollbar()->get_child_visible(), unwrapped);
  EXPECT_TRUE(w.TextAreaBody.get_vscrollbar()->get_child_visible());
  EXPECT_EQ(w.get_width(), width);
}

std::string JapaneseBody() {
  // Some 420 characters in a row and over 1,000 bytes, but a line may break
  // at every one of them: no long run.
  std::string body;
  while (body.size() < 1260) body += "\u6f22\u5b57\u304b\u306a\u6df7\u3058\u308a\u6587";
  return body;
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, MainWindowBody,
    ::testing::Values(WrappedBody{"ChineseOrJapaneseWrapsAsWordsAndIsSpellChecked", JapaneseBody(),
                                  -1, Gtk::WRAP_WORD_CHAR, true, "", ""},
                      // A pasted token of 3,000 characters has nowhere to break as words: its
                      // lines break between characters, and the words after it are checked.
                      WrappedBody{"ALongRunBreaksBetweenCharacters",
                                  "See the key: " + std::string(3000, 'k') + " and more wrods.", 0,
                                  Gtk::WRAP_CHAR, true, "wrods", "kkkk"},
                      // A letter of 11,500 characters with a link of 1,500 in its fifth paragraph.
                      WrappedBody{"ALetterWithALongLink", LetterWithALink(), 4, Gtk::WRAP_CHAR,
                                  true, "tset", "https"},
                      // A paragraph too long to break between characters is left unwrapped,
                      // and the one before it is still checked.
                      WrappedBody{"AnUnwrappedParagraphAmongOthers",
                                  "A short tset before the key.\n" + std::string(20000, 'k'), 1,
                                  Gtk::WRAP_NONE, true, "tset", "kkkk"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, BackspaceRemovesTheSameAfterALongRunAsAfterWords) {
  // A body with a long run has its own quick Backspace for plain characters.
  Window1& w = Open();
  Gtk::TextView& view = w.TextAreaBody.View();
  auto buffer = view.get_buffer();
  view.grab_focus();
  auto afterBackspace = [&](const std::string& text) {
    buffer->set_text(text);
    buffer->place_cursor(buffer->end());
    PressKey(view, GDK_KEY_BackSpace);
    RunPendingEvents();
    return w.TextAreaBody.Text();
  };
  // Long enough to be left unwrapped, where the quick Backspace works.
  const std::string words = "some words\n", run(widgets::kLongestParagraphCharWrapped + 1, 'x');
  for (const std::string tail : {"ab", "\nb", "a\nb", "a b", "a\tb", "\u00e9a", "e\u0301",
                                 "\u0915\u093f", "\u06001" /* an Arabic number sign, then 1 */,
                                 "\U0001F642", "\U0001F44D\U0001F3FD", "a\r\n", "\u05D0a"}) {
    const std::string expected = afterBackspace(words + tail).substr(words.size());
    EXPECT_LT(expected.size(), tail.size()) << tail;
    EXPECT_EQ(afterBackspace(run + tail), run + expected) << tail;
  }
  // A selection goes as a whole.
  buffer->set_text(run + "abc");
  buffer->select_range(buffer->get_iter_at_offset(static_cast<int>(run.size()) + 1), buffer->end());
  PressKey(view, GDK_KEY_BackSpace);
  EXPECT_EQ(w.TextAreaBody.Text(), run + "a");
}

TEST_F(MainWindowTest, EnteringAndTypingIntoAHugeBodyStaysResponsive) {
  const double plain = SecondsToOpenAPlainWindow([this] { Open("LinkText=Mail\n"); });
  // Longer than a stored body is shown: the window opens with it as typed.
  std::string body;
  while (body.size() < 75000) body += "Dear reader, this line of the body is one of many.\n";
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\nBodyOn=true\n", body);
  ASSERT_GE(w.TextAreaBody.Text().size(), 70000u);
  double slowest = 0;
  for (int i = 0; i < 5; ++i) slowest = std::max(slowest, SecondsForKeystroke(w));
  EXPECT_LT(slowest, 3 * plain);

  // 70,000 characters without a blank pasted in: word wrapping took 7 to 15 s
  // here, breaking between any two characters still a third of a second per key.
  auto buffer = w.TextAreaBody.View().get_buffer();
  const auto start = Clock::now();
  buffer->insert(buffer->end(), std::string(70000, 'x'));
  RunPendingEvents();
  EXPECT_LT(SecondsSince(start), 10 * plain);
  EXPECT_LT(MedianSecondsFor(5, [&] { SecondsForKeystroke(w); }), 2 * plain);
}

// A body as large as the field holds, of words the dictionary does not know
// (each costs the spell checker about a millisecond): in one paragraph it
// kept the window from answering for ten seconds as it opened, and every key
// typed in it for seconds more. It opens and takes keys as quickly as a body
// of known words of the same shape.
struct WordsShape {
  const char* name;
  std::size_t paragraph;  // bytes; 0 for one paragraph
};

void PrintTo(const WordsShape& c, std::ostream* os) {
  *os << c.name;
}

class MainWindowUnknownWords : public MainWindowTest,
                               public ::testing::WithParamInterface<WordsShape> {
 protected:
  struct Times {
    double open, key;
  };

  // Opening the window with `body` until the spell checker has looked at it,
  // and the median key typed in the middle of the body's last paragraph in
  // view until the window has handled and redrawn it.
  Times TimeBody(const std::string& body) {
    const auto start = Clock::now();
    Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\nBodyOn=true\n", body);
    Gtk::TextView& view = w.TextAreaBody.View();
    auto buffer = view.get_buffer();
    EXPECT_TRUE(RunMainLoopUntil([&] {
      return gspell_text_buffer_get_spell_checker(
                 gspell_text_buffer_get_from_gtk_text_buffer(buffer->gobj())) &&
             !Gtk::Main::events_pending();
    }));
    Times times{SecondsSince(start), 0};
    EXPECT_EQ(w.TextAreaBody.Text(), body);
    view.grab_focus();
    buffer->place_cursor(buffer->get_iter_at_offset(200));
    RunPendingEvents();
    times.key = MedianSecondsFor(5, [&] { PressKey(view, GDK_KEY_y); });
    return times;
  }
};

TEST_P(MainWindowUnknownWords, OpenAndTakeKeysAsQuicklyAsKnownWords) {
  const double plain = SecondsToOpenAPlainWindow([this] { Open("LinkText=Mail\n"); });
  const std::size_t bytes = services::kBodyFieldBytes, paragraph = GetParam().paragraph;
  const Times known = TimeBody(Sentences(kKnownSentence, bytes, paragraph));
  const Times unknown = TimeBody(Sentences(kUnknownSentence, bytes, paragraph));
  // The open within half a second of the known words' (with room for the
  // machine's load: a plain window's opening), the keys within twice theirs.
  EXPECT_LT(unknown.open, known.open + std::max(0.5, 3 * plain))
      << "known words: " << known.open << " s";
  EXPECT_LT(unknown.key, 2 * known.key + plain / 2) << "known words: " << known.key << " s";
}

INSTANTIATE_TEST_SUITE_P(Shapes, MainWindowUnknownWords,
                         ::testing::Values(WordsShape{"OneParagraph", 0},
                                           WordsShape{"ShortParagraphs", 200},
                                           // As long as they are checked: only those in
                                           // view are, and those few quickly.
                                           WordsShape{"ParagraphsOfTheMostWordsChecked",
                                                      widgets::kLongestWordsSpellChecked + 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Text pasted into the body gets the bound a stored body has: a paste of 1 MiB
// of words made every later key take a second. What does not fit is left out
// where a character ends, a message box says so, and the body around the
// paste stays whole.
TEST_F(MainWindowTest, APasteIsCutToWhatTheBodyHoldsAndSaysSo) {
  const std::string before = "Dear Anna,\nthe photographs: ", after = "\nBest wishes, Ben";
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\nBodyOn=true\n", before + after);
  // Letters with accents made of two code points each, which must stay together.
  std::string paste;
  while (paste.size() < services::kBodyFieldBytes + 1000) paste += "Cafe\u0301 r\u00e9sume\u0301 ";
  Gtk::TextView& view = w.TextAreaBody.View();
  auto buffer = view.get_buffer();
  std::vector<std::string> boxes;
  desktop::SetMsgBoxHandlerForTesting([&](const std::string& m) { boxes.push_back(m); });
  Gtk::Clipboard::get()->set_text(paste);
  view.grab_focus();
  buffer->place_cursor(buffer->get_iter_at_offset(static_cast<int>(before.size())));
  PressKey(view, GDK_KEY_v, GDK_CONTROL_MASK);
  EXPECT_TRUE(RunMainLoopUntil([&] { return !boxes.empty(); }));
  desktop::SetMsgBoxHandlerForTesting(nullptr);

  const std::string body = w.TextAreaBody.Text();
  const std::size_t room = services::kBodyFieldBytes - before.size() - after.size();
  const std::string kept = paste.substr(0, core::FittingLength(paste, room));
  EXPECT_LE(body.size(), services::kBodyFieldBytes);
  EXPECT_GT(kept.size(), room - 8);
  EXPECT_TRUE(body == before + kept + after) << body.size() << " bytes";
  EXPECT_TRUE(Module1::BodyString == body);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0],
            "The text put into the body did not fit: the body holds at most 64 KiB, so "
            "only the first " +
                std::to_string(core::CountCodePoints(kept)) +
                " characters of it went in, and the rest was left out.");

  // A key typed goes in as ever, and so does a short paste where there is room.
  PressKey(view, GDK_KEY_y);
  EXPECT_TRUE(w.TextAreaBody.Text() == before + kept + "y" + after);
  buffer->set_text("Short.");
  Gtk::Clipboard::get()->set_text(" And more.");
  buffer->place_cursor(buffer->end());
  PressKey(view, GDK_KEY_v, GDK_CONTROL_MASK);
  EXPECT_TRUE(RunMainLoopUntil([&] { return w.TextAreaBody.Text() == "Short. And more."; }));
}

TEST_F(MainWindowTest, ASnippetOfAnyLengthIsCopiedWholeAndNeverShownCutAsIfComplete) {
  // Longer than a stored body is shown: the window opens with it as typed.
  const std::string body(70000, 'b');
  Window1& w = Open("EmailAddress=a@bcde\nLinkText=Mail\nBodyOn=true\n", body);
  const std::string expected =
      "<a href=&#97&#64&#98&#99&#100&#101?subject=&body=" + body + " title=>Mail</a>";
  // The field shows the beginning, marked as cut, and cannot be taken for the whole.
  const std::string shown = w.EmailConvertedWithout.get_text();
  EXPECT_LT(shown.size(), expected.size());
  EXPECT_TRUE(shown.ends_with("\u2026")) << shown.substr(shown.size() - 10);
  EXPECT_TRUE(expected.starts_with(shown.substr(0, shown.size() - 3)));
  EXPECT_FALSE(w.EmailConvertedWithout.get_editable());
  const std::string tip = w.EmailConvertedWithout.get_tooltip_text();
  EXPECT_NE(tip.find("70065"), std::string::npos) << tip;
  w.CanvasClip2.signal_mouse_down().emit(1, 1);
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text(), expected);
  w.CanvasClip1.signal_mouse_down().emit(1, 1);
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text(),
            "<a href=&#109&#97&#105&#108&#116&#111&#58" + expected.substr(8));

  // Back to a short snippet: shown whole, editable, and a hand edit is what is copied.
  w.CheckBoxBody.set_active(false);
  EXPECT_EQ(w.EmailConvertedWithout.get_text(),
            "<a href=&#97&#64&#98&#99&#100&#101 title=>Mail</a>");
  EXPECT_TRUE(w.EmailConvertedWithout.get_editable());
  w.EmailConvertedWithout.set_text("edited by hand");
  w.CanvasClip2.signal_mouse_down().emit(1, 1);
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text(), "edited by hand");
}

TEST_F(MainWindowTest, AddressesWithHashQuestionMarkOrPercentKeepTheirWholeAddress) {
  Window1& w = Open();
  Type(w.tfLinkText, "Mail");
  Type(w.tfEmail, "a#b?c%d@cd.ef");
  // "#" "?" "%" become %23 %3F %25 before the references.
  EXPECT_EQ(w.EmailConvertedWithout.get_text(),
            "<a href=&#97&#37&#50&#51&#98&#37&#51&#70&#99&#37&#50&#53&#100&#64&#99&#100&#46&#101"
            "&#102 title=>Mail</a>");
  w.LabelPreview_MouseDown(0, 0);
  ASSERT_EQ(m_urls.urls.size(), 1u);
  EXPECT_EQ(m_urls.urls[0], "mailto:a%23b%3Fc%25d@cd.ef");
}

TEST_F(MainWindowTest, EveryStatusMessageStaysTheFullPeriod) {
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\n");
  Module1::ShowInfoLine("first");
  Wait(2.0);
  Module1::ShowInfoLine("second");
  const auto shown = Clock::now();
  // The first message's beat would empty the line one second from now.
  while (w.InfoLine.get_text() == "second" && SecondsSince(shown) < 30) Wait(0.05);
  EXPECT_EQ(w.InfoLine.get_text(), "");
  EXPECT_GT(SecondsSince(shown), 2.5);
}

TEST_F(MainWindowTest, ASettingsFileThatCannotBeReadOrWrittenIsReportedInTheStatusLine) {
  struct Way {
    const char* what;
    bool (*make)(const std::filesystem::path& file);
    const char* reason;
  } ways[] = {
      // A folder where the file should be: it can be neither read nor replaced.
      {"a folder",
       [](const std::filesystem::path& f) { return std::filesystem::create_directory(f); },
       "Is a directory"},
      // Far larger than any the program writes: neither read nor replaced.
      {"a file too large",
       [](const std::filesystem::path& f) {
         return MakeSparseFile(f, services::kMaxSettingsFileBytes + 1);
       },
       "File too large (more than 16 MiB)"},
  };
  for (const Way& way : ways) {
    std::filesystem::remove_all(m_home.SettingsFile());
    ASSERT_TRUE(way.make(m_home.SettingsFile())) << way.what;
    Window1& w = Open();
    // Said as the window opens, with the reason.
    EXPECT_EQ(w.InfoLine.get_text(),
              "Can't read settings: " + m_home.SettingsFile().string() + ": " + way.reason);
    EXPECT_TRUE(w.InfoLine.get_visible()) << way.what;
    Type(w.tfEmail, "ab@cd.ef");
    Type(w.tfLinkText, "Mail");  // hides the status line, as every edit does
    ASSERT_FALSE(w.InfoLine.get_visible()) << way.what;
    w.CheckBoxSubject.set_active(true);  // saves at once
    const std::string line = w.InfoLine.get_text();
    EXPECT_TRUE(line.starts_with("Settings not saved: ")) << line;
    EXPECT_NE(line.find(m_home.SettingsFile().string()), std::string::npos) << line;
    EXPECT_NE(line.find(way.reason), std::string::npos) << line;
    EXPECT_TRUE(w.InfoLine.get_visible()) << way.what;

    // The save at close fails as well; its status line goes with the window,
    // so a message box says it.
    std::vector<std::string> boxes;
    desktop::SetMsgBoxHandlerForTesting([&](const std::string& m) { boxes.push_back(m); });
    CloseMainWindow();
    desktop::SetMsgBoxHandlerForTesting(nullptr);
    ASSERT_EQ(boxes.size(), 1u) << way.what;
    EXPECT_TRUE(boxes[0].starts_with("Settings not saved: ")) << boxes[0];
    EXPECT_NE(boxes[0].find(m_home.SettingsFile().string()), std::string::npos) << boxes[0];
  }
}

// A problem said while the window opens (settings that could not be read) is
// said once the fields are filled, and stays the full period.
TEST_F(MainWindowTest, AProblemSaidWhileTheWindowOpensStaysTheFullPeriod) {
  ASSERT_TRUE(MakeSparseFile(m_home.SettingsFile(), services::kMaxSettingsFileBytes + 1));
  const auto opened = Clock::now();
  Window1& w = Open();
  EXPECT_EQ(w.InfoLine.get_text(), "Can't read settings: " + m_home.SettingsFile().string() +
                                       ": File too large (more than 16 MiB)");
  EXPECT_TRUE(w.InfoLine.get_visible());
  while (!w.InfoLine.get_text().empty() && SecondsSince(opened) < 30) Wait(0.05);
  EXPECT_GT(SecondsSince(opened), 2.5);
}

// A stored body too long for its field is shown by its beginning, and the
// first keystroke there drops the rest from the file at the next save: the
// status line says so from the window's first frame until the body is
// edited, whenever no other message shows, however late that frame comes.
TEST_F(MainWindowTest, ABodyShownCutIsSaidUntilItIsEdited) {
  const std::string shown(services::kBodyFieldBytes, 'a');
  const std::string head = "EmailAddress=ab@cd.ef\nLinkText=Mail\nBodyOn=true\nBodyString=";
  m_home.WriteSettings(head + shown + " and more\n");
  ScratchHome::Reset();
  Module1::PrefsRead();
  const std::string notice =
      "The stored body is too long for its field: the field and the snippets hold its first "
      "65536 characters, and the settings file keeps the whole body until you edit it";
  Window1& w = Window1Instance();
  bool drawn = false;
  sigc::connection draw = w.InfoLine.signal_draw().connect(
      [&](const Cairo::RefPtr<Cairo::Context>&) {
        drawn = true;
        return false;
      },
      false);
  // A loaded machine: the status line's period ends before the first frame.
  w.TimerInfoLine.Fire();
  ASSERT_TRUE(RunMainLoopUntil([&] { return drawn; }));
  draw.disconnect();
  RunPendingEvents();
  EXPECT_EQ(w.InfoLine.get_text(), notice);
  EXPECT_TRUE(w.InfoLine.get_visible());
  // Still said once the period has passed, however long that took.
  int ticks = 0;
  sigc::connection tick = w.TimerInfoLine.signal_action().connect([&] { ++ticks; });
  EXPECT_TRUE(RunMainLoopUntil([&] { return ticks > 0; },
                               std::chrono::milliseconds(20 * mainwindow::kStatusPeriodMs)));
  tick.disconnect();
  EXPECT_EQ(w.InfoLine.get_text(), notice);
  EXPECT_TRUE(w.InfoLine.get_visible());

  // Another message has its period; then the notice is back.
  w.CanvasClip1.signal_mouse_down().emit(1, 1);
  EXPECT_EQ(w.InfoLine.get_text(), "The text is in the clipboard");
  w.TimerInfoLine.Fire();
  EXPECT_EQ(w.InfoLine.get_text(), notice);
  // An edit that hides the status line leaves it saying so.
  Type(w.tfLinkText, "Mail me");
  EXPECT_EQ(w.InfoLine.get_text(), notice);
  EXPECT_TRUE(w.InfoLine.get_visible());
  Type(w.tfEmail, "ab@c.d");
  EXPECT_EQ(w.InfoLine.get_text(), "The e-mail address is not correct");
  w.TimerInfoLine.Fire();
  EXPECT_EQ(w.InfoLine.get_text(), notice);
  Type(w.tfEmail, "ab@cd.ef");
  EXPECT_EQ(w.InfoLine.get_text(), notice);
  EXPECT_TRUE(w.InfoLine.get_visible());

  // A keystroke makes the field's text the body: nothing more to say.
  Gtk::TextView& view = w.TextAreaBody.View();
  view.grab_focus();
  view.get_buffer()->place_cursor(view.get_buffer()->end());
  PressKey(view, GDK_KEY_y);
  w.TimerInfoLine.Fire();
  EXPECT_EQ(w.InfoLine.get_text(), "");
  CloseMainWindow();
  EXPECT_TRUE(m_home.ReadSettings().find("\nBodyString=" + shown + "y\n") != std::string::npos);
}

// Values longer than a one-line field holds are shown cut, and a start and a
// quit leave the file as it was.
TEST_F(MainWindowTest, StoredValuesTheFieldsCannotHoldWholeSurviveAStartAndAQuit) {
  // Neither kind of field holds a NUL byte: it shows as U+FFFD.
  using namespace std::string_literals;
  const std::string settings = "EmailAddress=ab@cd.ef\nLinkText=" + std::string(70000, 'x') +
                               "\nLinkTextHelp=C:\\temp\0tail\n"s +
                               "Subject=" + std::string(30000, '\xe9') +
                               "\nBodyString=Dear\0Sir\nSubjectOn=true\nBodyOn=false\n"s;
  Window1& w = Open(settings);
  EXPECT_EQ(w.tfLinkText.get_text(), std::string(services::kOneLineFieldBytes, 'x'));
  EXPECT_EQ(w.tfLinkTextHelp.get_text(), "C:\\temp\uFFFDtail");
  EXPECT_EQ(w.TextAreaBody.Text(), "Dear\uFFFDSir");
  EXPECT_EQ(w.tfSubject.get_text().bytes(), 21844u * 3);
  EXPECT_EQ(Module1::LinkText, w.tfLinkText.get_text());
  EXPECT_EQ(Module1::Subject, w.tfSubject.get_text());
  Type(w.tfEmail, "new@cd.ef");
  CloseMainWindow();
  std::string expected = settings;
  expected.replace(0, std::strlen("EmailAddress=ab@cd.ef"), "EmailAddress=new@cd.ef");
  EXPECT_TRUE(m_home.ReadSettings() == expected);
}

// A stored body as large as the settings file allows, of one kind. Laid out
// whole, a run took 1.8 GB to open, and ordinary words 18 s.
struct HugeBody {
  const char* name;
  std::string (*make)(std::size_t bytes);
};

void PrintTo(const HugeBody& c, std::ostream* os) {
  *os << c.name;
}

class MainWindowHugeBody : public MainWindowTest, public ::testing::WithParamInterface<HugeBody> {};

TEST_P(MainWindowHugeBody, OpensQuicklyWithItsBeginningAndIsKeptWholeUntilEdited) {
  // Every input's key is there, so a save adds none to a file as large as may be.
  const std::string head =
      "EmailAddress=ab@cd.ef\nLinkText=Mail\nLinkTextHelp=\nSubject=\nSubjectOn=false\n"
      "BodyOn=true\nBodyString=";
  const std::string body = GetParam().make(services::kMaxSettingsFileBytes - head.size() - 1);
  const std::string settings = head + body + "\n";
  ASSERT_EQ(settings.size(), services::kMaxSettingsFileBytes);
  const std::string shown = body.substr(0, services::kBodyFieldBytes);
  // The baseline: the same window with that beginning alone stored.
  const double beginning = SecondsToOpenAPlainWindow([&] { Open(head + shown + "\n"); });
  ASSERT_TRUE(Window1Instance().TextAreaBody.Text() == shown);
  // The memory of the steps below with that beginning alone stored: the field
  // and the snippets are the same, so what more they take is the file's.
  CloseMainWindow();
  double readAndSave = 0, opening = 0;
  const auto startAndQuit = [&](const std::function<void(Window1&)>& check) {
    return PeakMemoryAbove([&] {
      // What the file costs apart from the field: a read, and a save.
      const auto reading = Clock::now();
      Module1::PrefsRead();
      Module1::PrefsWrite();
      readAndSave = SecondsSince(reading);
      const auto start = Clock::now();
      Window1& w = Open();
      opening = SecondsSince(start);
      check(w);
      CloseMainWindow();
    });
  };
  const auto typeAddress = [&](Window1& w) { Type(w.tfEmail, "xy@cd.ef"); };
  const std::uintmax_t beginningMemory = startAndQuit([](Window1&) {});
  const std::uintmax_t beginningMemoryTyping = startAndQuit(typeAddress);

  m_home.WriteSettings(settings);
  const std::uintmax_t memory = startAndQuit([&](Window1& w) {
    EXPECT_LT(opening, 3 * (beginning + readAndSave));
    // The field, and the snippets, hold the body's beginning; the status line says so.
    EXPECT_TRUE(w.TextAreaBody.Text() == shown);
    EXPECT_TRUE(Module1::BodyString == shown);
    EXPECT_EQ(w.InfoLine.get_text(),
              "The stored body is too long for its field: the field and the snippets hold its "
              "first 65536 characters, and the settings file keeps the whole body until you "
              "edit it");
    EXPECT_TRUE(w.InfoLine.get_visible());
    w.CanvasClip2.signal_mouse_down().emit(1, 1);
    const std::string snippet = Gtk::Clipboard::get()->wait_for_text();
    EXPECT_TRUE(snippet == mainwindow::ConvertAddress(w.Inputs()).withoutMailto);
    EXPECT_LT(snippet.size(), 4 * shown.size());
  });
  EXPECT_TRUE(m_home.ReadSettings() == settings);
  // A save of another input leaves the body's line as it was.
  const std::uintmax_t memoryTyping = startAndQuit(typeAddress);
  std::cout << "Peak memory above the start: " << (memory >> 20) << " MiB, typing "
            << (memoryTyping >> 20) << " MiB; with the beginning alone stored "
            << (beginningMemory >> 20) << " MiB, typing " << (beginningMemoryTyping >> 20)
            << " MiB\n";
  if (kUnderAddressSanitizer) {
    std::cout << "Peak memory not checked: " << kNoPeakMemoryUnderASan << '\n';
  } else {
    // The file's text is held once beside the field, also by a save that
    // finds nothing to write; a save that writes holds what it writes too.
    constexpr std::uintmax_t kFile = services::kMaxSettingsFileBytes;
    EXPECT_LT(memory, beginningMemory + kFile * 3 / 2);
    EXPECT_LT(memoryTyping, beginningMemoryTyping + (std::uintmax_t{40} << 20));
  }
  std::string expected = settings;
  expected.replace(0, head.find('\n'), "EmailAddress=xy@cd.ef");
  EXPECT_TRUE(m_home.ReadSettings() == expected);

  // Once edited, the body is what the field shows.
  Gtk::TextView& view = Open().TextAreaBody.View();
  view.grab_focus();
  view.get_buffer()->place_cursor(view.get_buffer()->end());
  PressKey(view, GDK_KEY_y);
  CloseMainWindow();
  expected.replace(head.size(), std::string::npos, shown + "y\n");
  EXPECT_TRUE(m_home.ReadSettings() == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, MainWindowHugeBody,
    ::testing::Values(HugeBody{"OneRun", [](std::size_t bytes) { return std::string(bytes, 'x'); }},
                      HugeBody{"OrdinaryWords",
                               [](std::size_t bytes) {
                                 std::string words;
                                 while (words.size() < bytes) {
                                   words += "Dear reader, these are the ordinary words of a body. ";
                                 }
                                 words.resize(bytes);
                                 return words;
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, ALinkNoProgramOpensIsReportedInTheStatusLine) {
  auto application = app::App::create();
  application->ConnectServices();
  Window1& w = Open();
  platform::SetURLHandlerForTesting(nullptr);  // the real desktop hand-over
  platform::ShowURL("x-quorvane-none:abc");
  platform::SetURLHandlerForTesting([this](const std::string& url) { m_urls.urls.push_back(url); });
  platform::SetURLFailureHandler(nullptr);
  EXPECT_EQ(w.InfoLine.get_text(), "No program is set up to open x-quorvane-none links");
  EXPECT_TRUE(w.InfoLine.get_visible());
}

TEST_F(MainWindowTest, CopyControlsAreButtonsForKeyboardAndScreenReaders) {
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\n");
  for (auto [button, name] : {std::pair{&w.CanvasClip1, "Copy the first snippet"},
                              std::pair{&w.CanvasClip2, "Copy the second snippet"}}) {
    EXPECT_TRUE(button->get_can_focus());
    EXPECT_EQ(button->get_tooltip_text(), "Copy text to the clipboard");
    AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(button->gobj()));
    EXPECT_EQ(atk_object_get_role(accessible), ATK_ROLE_PUSH_BUTTON);
    EXPECT_STREQ(atk_object_get_name(accessible), name);
  }
  // Tab reaches each button right after its field.
  w.EmailConverted.grab_focus();
  w.child_focus(Gtk::DIR_TAB_FORWARD);
  EXPECT_EQ(w.get_focus(), &w.CanvasClip1);

  // Space on the focused button copies, as a click does (a pressed button shows
  // itself pressed for a moment first).
  Gtk::Clipboard::get()->set_text("before");
  w.CanvasClip1.grab_focus();
  EXPECT_TRUE(gtk_bindings_activate(G_OBJECT(w.gobj()), GDK_KEY_space, GdkModifierType(0)));
  EXPECT_TRUE(
      RunMainLoopUntil([&] { return w.InfoLine.get_text() == "The text is in the clipboard"; }));
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text(), w.EmailConverted.get_text());
  EXPECT_EQ(w.InfoLine.get_text(), "The text is in the clipboard");

  // A screen reader presses it through its action.
  Gtk::Clipboard::get()->set_text("before");
  AtkObject* accessible = gtk_widget_get_accessible(GTK_WIDGET(w.CanvasClip2.gobj()));
  ASSERT_TRUE(ATK_IS_ACTION(accessible));
  EXPECT_TRUE(atk_action_do_action(ATK_ACTION(accessible), 0));
  RunPendingEvents();
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text(), w.EmailConvertedWithout.get_text());
}

TEST_F(MainWindowTest, BodyChecksSpellingAndThePreviewUsesTheDefaultFontSize) {
  Window1& w = Open();
  GspellTextView* spell = gspell_text_view_get_from_gtk_text_view(w.TextAreaBody.View().gobj());
  EXPECT_TRUE(gspell_text_view_get_inline_spell_checking(spell));
  EXPECT_NE(gspell_text_buffer_get_spell_checker(gspell_text_buffer_get_from_gtk_text_buffer(
                w.TextAreaBody.View().get_buffer()->gobj())),
            nullptr);

  auto sizeOf = [](Gtk::Widget& widget) {
    return widget.get_style_context()->get_font(Gtk::STATE_FLAG_NORMAL).get_size();
  };
  EXPECT_EQ(sizeOf(w.LabelPreview), sizeOf(w.tfEmail));
  // "System" 11 is 11 pixels, which GTK keeps in points.
  const double resolution = Gdk::Screen::get_default()->get_resolution();
  EXPECT_NEAR(sizeOf(w.StaticText1) / double(PANGO_SCALE), 11 * 72.0 / resolution, 0.01);
}

}  // namespace
