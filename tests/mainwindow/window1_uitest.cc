/*
 * Tests of the main window, each opening it through the MainWindowTest fixture's Open, with or
 * without seeded settings lines, then driving its widgets and checking what they show. Results are
 * also read from the Module1 globals, from the settings file through m_home, and from the URLs
 * that m_urls records. Input mostly goes through Type, and both snippets are already rebuilt when
 * it returns, so checks follow at once. Saving is checked at three triggers: ticking a check box,
 * losing focus after an edit, and closing the window. Accessibility is checked through the ATK
 * objects GTK attaches to the widgets.
 */
#include <atk/atk.h>
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <chrono>
#include <thread>

#include "menubar/MenuBar1.h"
#include "support/LabelColor.h"
#include "support/SparseFile.h"
#include "support/WindowTestSupport.h"

namespace {

using mainwindow::Window1;

// Reports only the widget's own visible flag; a widget can pass this check while its window is
// hidden.
bool Shown(const Gtk::Widget& w) {
  return w.get_visible();
}

// Reads the design position as the x and y child properties of the Gtk::Fixed holding the widget.
// The assertion returns only from this helper, so a widget outside a Fixed leaves left and top as
// they were and the calling test goes on.
void Position(Gtk::Widget& w, int& left, int& top) {
  auto* fixed = dynamic_cast<Gtk::Fixed*>(w.get_parent());
  ASSERT_NE(fixed, nullptr);
  left = fixed->child_property_x(w);
  top = fixed->child_property_y(w);
}

// A first start with no settings: the status line asks for an address, both outputs are empty with
// their copy buttons hidden, subject and body are disabled, and nothing counts as changed.
TEST_F(MainWindowTest, FirstStartAsDesigned) {
  Window1& w = Open();
  EXPECT_EQ(w.get_title(), "Quorvane");
  EXPECT_FALSE(w.get_resizable());
  EXPECT_EQ(w.InfoLine.get_text(), "No e-mail address entered");
  EXPECT_TRUE(Shown(w.InfoLine));
  EXPECT_EQ(w.EmailConverted.get_text(), "");
  EXPECT_EQ(w.EmailConvertedWithout.get_text(), "");
  EXPECT_FALSE(Shown(w.CanvasClip1));
  EXPECT_FALSE(Shown(w.CanvasClip2));
  EXPECT_FALSE(w.tfSubject.get_sensitive());
  EXPECT_FALSE(w.TextAreaBody.get_sensitive());
  EXPECT_FALSE(w.CheckBoxSubject.get_active());
  EXPECT_FALSE(Shown(w.cvShare) || Shown(w.cvShare1) || Shown(w.cvShare2));
  EXPECT_TRUE(Shown(w.CanvasSpenden));
  EXPECT_FALSE(w.ContentsChanged);
  // left and top are reused, and each call overwrites both, so after each call only the coordinate
  // of interest is checked.
  int left = 0, top = 0;
  Position(w.CanvasSpenden, left, top);
  EXPECT_EQ(left, 589);
  Position(w.CanvasClip1, left, top);
  EXPECT_EQ(top, 280);
  EXPECT_EQ(w.EmailConverted.get_allocated_width(), 310);
  EXPECT_EQ(w.tfEmail.get_allocated_height(), 22);
  EXPECT_EQ(w.TextAreaBody.get_allocated_height(), 323);
}

// Typing all three inputs builds both snippets: the href and the title are written as runs of
// decimal character references with no semicolons, while the link text stays plain. The two
// snippets differ only in their href references.
TEST_F(MainWindowTest, TypingWritesBothSnippetsAndThePreview) {
  Window1& w = Open();
  Type(w.tfLinkText, "Write me");
  Type(w.tfLinkTextHelp, "My title");
  Type(w.tfEmail, "ab@cd.ef");
  EXPECT_EQ(w.EmailConverted.get_text(),
            "<a href=&#109&#97&#105&#108&#116&#111&#58&#97&#98&#64&#99&#100&#46&#101&#102"
            " title=&#77&#121&#32&#116&#105&#116&#108&#101>Write me</a>");
  EXPECT_EQ(w.EmailConvertedWithout.get_text(),
            "<a href=&#97&#98&#64&#99&#100&#46&#101&#102"
            " title=&#77&#121&#32&#116&#105&#116&#108&#101>Write me</a>");
  // Valid input brings up both copy buttons and hides the status line; the preview label mirrors
  // the link text and its box's tooltip mirrors the title.
  EXPECT_TRUE(Shown(w.CanvasClip1));
  EXPECT_TRUE(Shown(w.CanvasClip2));
  EXPECT_FALSE(Shown(w.InfoLine));
  EXPECT_EQ(w.LabelPreview.get_text(), "Write me");
  EXPECT_EQ(w.LabelPreviewBox.get_tooltip_text(), "My title");
  // The typed values are kept in Module1's globals as well as in the widgets.
  EXPECT_EQ(Module1::EmailAddress, "ab@cd.ef");
  EXPECT_TRUE(w.ContentsChanged);

  // Every keystroke reconverts: the subject goes in once its box is ticked.
  w.CheckBoxSubject.set_active(true);
  // With the box ticked, the subject is appended to the first snippet's href only, after
  // "?subject=", ahead of the title.
  Type(w.tfSubject, "Q&A");
  // "&" is escaped as %26 before the references.
  EXPECT_EQ(w.EmailConverted.get_text(),
            "<a href=&#109&#97&#105&#108&#116&#111&#58&#97&#98&#64&#99&#100&#46&#101&#102"
            "?subject=&#81&#37&#50&#54&#65"
            " title=&#77&#121&#32&#116&#105&#116&#108&#101>Write me</a>");
}

// One invalid-input case. outputsKept says whether the snippets built from the valid seed survive,
// which only the empty link text case expects, or are cleared with their copy buttons hidden.
struct BadInput {
  const char* name;
  const char* address;
  const char* linkText;
  const char* message;
  bool outputsKept;
};

// Gives gtest the case name to print in failure messages instead of a dump of the struct's bytes.
void PrintTo(const BadInput& c, std::ostream* os) {
  *os << c.name;
}

class MainWindowBadInput : public MainWindowTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(MainWindowBadInput, ShowsTheMessageAndKeepsOrClearsTheOutputs) {
  const BadInput& c = GetParam();
  // The seed holds a valid address and link text, so there is a non-empty snippet to compare
  // against. The address is typed before the link text, so in the three address cases the link
  // text is valid and the message is about the address.
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\n");
  ASSERT_FALSE(w.EmailConverted.get_text().empty());
  const std::string before = w.EmailConverted.get_text();
  Type(w.tfEmail, c.address);
  Type(w.tfLinkText, c.linkText);
  EXPECT_EQ(w.InfoLine.get_text(), c.message);
  EXPECT_TRUE(Shown(w.InfoLine));
  EXPECT_EQ(w.EmailConverted.get_text(), c.outputsKept ? before : "");
  EXPECT_EQ(Shown(w.CanvasClip1), c.outputsKept);
  EXPECT_EQ(Shown(w.CanvasClip2), c.outputsKept);
}

// The lambda names each instance after its case, e.g.
// Cases/MainWindowBadInput.ShowsTheMessageAndKeepsOrClearsTheOutputs/TwoAts.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainWindowBadInput,
    ::testing::Values(
        BadInput{"EmptyAddress", "", "Mail", "No e-mail address entered", false},
        BadInput{"TwoAts", "a@b@cd.ef", "Mail", "The e-mail address is not correct", false},
        BadInput{"ShortDomain", "ab@c.d", "Mail", "The e-mail address is not correct", false},
        BadInput{"EmptyLinkText", "ab@cd.ef", "", "No link text entered", true}),
    [](const auto& info) { return std::string(info.param.name); });

// The status timer repeats (kMultiple) before and after a tick. Fire runs one tick at once, which
// blanks the text but leaves the label shown, so the line keeps its place in the form.
TEST_F(MainWindowTest, StatusTimerEmptiesTheLineButKeepsItShown) {
  Window1& w = Open();
  EXPECT_EQ(w.TimerInfoLine.GetMode(), platform::Timer::kMultiple);
  w.TimerInfoLine.Fire();
  EXPECT_EQ(w.InfoLine.get_text(), "");
  EXPECT_TRUE(Shown(w.InfoLine));
  EXPECT_EQ(w.TimerInfoLine.GetMode(), platform::Timer::kMultiple);

  // Two messages in a row: one tick empties the second.
  Module1::ShowInfoLine("first");
  Module1::ShowInfoLine("second");
  EXPECT_EQ(w.InfoLine.get_text(), "second");
  // One tick after two messages clears the newest, so messages do not queue up behind one another.
  w.TimerInfoLine.Fire();
  EXPECT_EQ(w.InfoLine.get_text(), "");
}

// With BodyOn seeded, the first copy button's message is on show. Changing only the body must
// leave it shown, while typing in a single-line field hides it.
TEST_F(MainWindowTest, EditingTheBodyNeverHidesTheStatusLine) {
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\nBodyOn=true\n");
  // Emitting the mouse-down signal directly runs the click handler without a real pointer event.
  w.CanvasClip1.signal_mouse_down().emit(1, 1);
  ASSERT_TRUE(Shown(w.InfoLine));
  w.TextAreaBody.SetText("Hello");
  EXPECT_TRUE(Shown(w.InfoLine));
  Type(w.tfLinkTextHelp, "t");
  EXPECT_FALSE(Shown(w.InfoLine));
}

// Each toggle changes the linked field's sensitivity and writes the settings file at once; the
// file is read back and searched for the key=value line.
TEST_F(MainWindowTest, CheckBoxesEnableTheirFieldsAndSaveAtOnce) {
  Window1& w = Open();
  w.CheckBoxSubject.set_active(true);
  EXPECT_TRUE(w.tfSubject.get_sensitive());
  EXPECT_TRUE(Module1::SubjectOn);
  EXPECT_NE(m_home.ReadSettings().find("SubjectOn=true\n"), std::string::npos);
  w.CheckBoxBody.set_active(true);
  EXPECT_TRUE(w.TextAreaBody.get_sensitive());
  EXPECT_NE(m_home.ReadSettings().find("BodyOn=true\n"), std::string::npos);
  // Unticking writes the key as false rather than dropping it.
  w.CheckBoxSubject.set_active(false);
  EXPECT_FALSE(w.tfSubject.get_sensitive());
  EXPECT_NE(m_home.ReadSettings().find("SubjectOn=false\n"), std::string::npos);
}

// The ticked boxes are set as the window opens; that is no edit: a start and
// a quit leave the file as it was, a foreign line without "=" and a last line
// without a line end included, and do not even replace it.
TEST_F(MainWindowTest, AStartAndAQuitWithTickedBoxesLeaveTheFileAsItIs) {
  const std::string settings =
      "EmailAddress=ab@cd.ef\nLinkText=Mail\nLinkTextHelp=\nSubject=Hi\nBodyString=Dear\n"
      "a foreign line\nSubjectOn=true\nBodyOn=true";
  m_home.WriteSettings(settings);
  // Comparing file identities, not just contents, catches a save that writes the same bytes into a
  // new file.
  const FileIdentity before = FileIdentity::Of(m_home.SettingsFile());
  Window1& w = Open();
  EXPECT_TRUE(w.CheckBoxSubject.get_active() && w.tfSubject.get_sensitive());
  EXPECT_TRUE(w.CheckBoxBody.get_active() && w.TextAreaBody.get_sensitive());
  EXPECT_FALSE(w.ContentsChanged);
  EXPECT_EQ(FileIdentity::Of(m_home.SettingsFile()), before);
  CloseMainWindow();
  // Nothing was written on quitting either, so the foreign line is still there and the last line
  // still has no line end.
  EXPECT_EQ(m_home.ReadSettings(), settings);
  EXPECT_EQ(FileIdentity::Of(m_home.SettingsFile()), before);
}

TEST_F(MainWindowTest, InputsTheFieldsCannotShowAsStoredAreSavedBackUnchanged) {
  // Latin-1 bytes from some other program: shown as U+FFFD, kept in the file.
  Window1& w = Open(
      "LinkText=caf\xe9\nSubject=Gr\xfc\xdf"
      "e\nBodyString=a\xff\\nb\n");
  // Each invalid byte becomes its own U+FFFD, so the two bytes of the subject give two replacement
  // characters.
  EXPECT_EQ(w.tfSubject.get_text(), "Gr\ufffd\ufffde");
  w.CheckBoxSubject.set_active(true);  // saves at once
  const std::string saved = m_home.ReadSettings();
  // The literals are split because a hex escape takes every hex digit that follows; written
  // together, \xdf and the e after it would form one longer escape. BodyString keeps its line
  // break as a backslash and an n on the same line.
  for (const char* line : {"LinkText=caf\xe9\n",
                           "Subject=Gr\xfc\xdf"
                           "e\n",
                           "BodyString=a\xff\\nb\n"}) {
    EXPECT_NE(saved.find(line), std::string::npos) << line;
  }
}

// The display's keyboard focus is shared by every test window, so the focus
// change is delivered to the field directly.
void LoseFocus(Gtk::Widget& field) {
  // A zeroed event with only its type and direction set; in = FALSE marks it as a focus loss.
  GdkEventFocus event{};
  event.type = GDK_FOCUS_CHANGE;
  event.in = FALSE;
  gboolean handled = FALSE;
  // handled receives the handlers' combined return value, which is ignored here.
  g_signal_emit_by_name(field.gobj(), "focus-out-event", &event, &handled);
}

// Focus loss before any edit writes nothing, and typing alone writes nothing either. Only the
// first focus loss after an edit saves.
TEST_F(MainWindowTest, FocusLossSavesOnlyAfterAnEdit) {
  Window1& w = Open("EmailAddress=ab@cd.ef\n");
  const std::string before = m_home.ReadSettings();
  LoseFocus(w.tfEmail);
  LoseFocus(w.TextAreaBody.View());
  EXPECT_EQ(m_home.ReadSettings(), before);
  Type(w.tfLinkText, "Mail me");
  EXPECT_EQ(m_home.ReadSettings(), before);
  LoseFocus(w.tfLinkText);
  EXPECT_NE(m_home.ReadSettings().find("LinkText=Mail me\n"), std::string::npos);
  // From then on any field's focus loss saves.
  Module1::Subject = "later";
  // tfLinkTextHelp was never edited, yet its focus loss saves the changed Module1 value.
  LoseFocus(w.tfLinkTextHelp);
  EXPECT_NE(m_home.ReadSettings().find("Subject=later\n"), std::string::npos);
}

// Each copy button copies what its own field holds at that moment, not a freshly built snippet.
TEST_F(MainWindowTest, CopyButtonPutsTheFieldOnTheClipboard) {
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\n");
  // Edited by hand: the button copies what the field holds.
  w.EmailConvertedWithout.set_text("edited by hand");
  w.CanvasClip2.signal_mouse_down().emit(3, 3);
  // wait_for_text runs the main loop until the clipboard answers, so it sees the copy just made.
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text(), "edited by hand");
  w.CanvasClip1.signal_mouse_down().emit(3, 3);
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text(), w.EmailConverted.get_text());
  // A copy shows its confirmation on the status line and makes the line visible again.
  EXPECT_EQ(w.InfoLine.get_text(), "The text is in the clipboard");
  EXPECT_TRUE(Shown(w.InfoLine));
}

// A full round trip: every input is typed, the window is closed, and a second Open reads them back
// from the settings file.
TEST_F(MainWindowTest, ARestartRestoresEveryInput) {
  Window1& w = Open();
  Type(w.tfEmail, "jane@example.org");
  Type(w.tfLinkText, "Jane");
  Type(w.tfLinkTextHelp, "Write to Jane");
  w.CheckBoxSubject.set_active(true);
  Type(w.tfSubject, "Hello & welcome");
  w.CheckBoxBody.set_active(true);
  w.TextAreaBody.SetText("Line one\nLine two\n\nBye");
  const std::string snippet = w.EmailConverted.get_text();
  CloseMainWindow();

  Window1& again = Open();
  EXPECT_EQ(again.tfEmail.get_text(), "jane@example.org");
  EXPECT_EQ(again.tfLinkText.get_text(), "Jane");
  EXPECT_EQ(again.tfLinkTextHelp.get_text(), "Write to Jane");
  EXPECT_EQ(again.tfSubject.get_text(), "Hello & welcome");
  EXPECT_EQ(again.TextAreaBody.Text(), "Line one\nLine two\n\nBye");
  EXPECT_TRUE(again.CheckBoxSubject.get_active());
  EXPECT_TRUE(again.tfSubject.get_sensitive());
  EXPECT_TRUE(again.TextAreaBody.get_sensitive());
  // The body is percent-encoded, not turned into references: each space becomes %20 and each line
  // break %0D, so the empty line shows as two in a row. It joins the subject with a plain
  // "&body=".
  EXPECT_EQ(snippet,
            "<a href=&#109&#97&#105&#108&#116&#111&#58&#106&#97&#110&#101&#64&#101&#120&#97&#"
            "109&#112&#108&#101&#46&#111&#114&#103?subject=&#72&#101&#108&#108&#111&#32&#37&#"
            "50&#54&#32&#119&#101&#108&#99&#111&#109&#101&body=Line%20one%0DLine%20two%0D%0DB"
            "ye title=&#87&#114&#105&#116&#101&#32&#116&#111&#32&#74&#97&#110&#101>Jane</a>");
  // The snippet rebuilt from the restored inputs matches the one captured before closing, and the
  // restore itself does not count as a change.
  EXPECT_EQ(again.EmailConverted.get_text(), snippet);
  EXPECT_FALSE(again.ContentsChanged);
  // The reopened window is the one Window1Instance returns, so code reaching it through the
  // accessor gets the live window.
  EXPECT_EQ(&again, &Window1Instance());
}

// The preview opens a plain mailto URL, percent-encoded and without character references. Its
// query keys are Subject and Body, capitalised unlike the snippet's, and the body's CR LF gives a
// single %0D.
TEST_F(MainWindowTest, PreviewClickOpensThePlainMailtoURL) {
  Window1& w = Open();
  // A zeroed left-button press, emitted below straight on the preview's event box.
  GdkEventButton press{};
  press.type = GDK_BUTTON_PRESS;
  press.button = 1;
  // No link text: nothing opens.
  w.LabelPreview_MouseDown(0, 0);
  EXPECT_TRUE(m_urls.urls.empty());

  Type(w.tfEmail, "a b@cd.ef");
  Type(w.tfLinkText, "Mail");
  w.CheckBoxSubject.set_active(true);
  Type(w.tfSubject, "Hi there");
  w.CheckBoxBody.set_active(true);
  w.TextAreaBody.SetText("Line 1\r\nLine 2");
  gboolean handled = FALSE;
  g_signal_emit_by_name(w.LabelPreviewBox.gobj(), "button-press-event", &press, &handled);
  ASSERT_EQ(m_urls.urls.size(), 1u);
  EXPECT_EQ(m_urls.urls[0], "mailto:a%20b@cd.ef?Subject=Hi%20there&Body=Line%201%0DLine%202");
}

// Light and dark appearances give different preview colours, at rest and under the pointer, and
// the window picks up a switch when UpdateItems runs. The body's text colour follows its check
// box.
TEST_F(MainWindowTest, ColoursFollowTheAppearance) {
  desktop::SetDarkModeForTesting(false);
  Window1& w = Open();
  EXPECT_EQ(LabelColor(w.LabelPreview), "#0432FF");
  w.LabelPreview_MouseEnter();
  EXPECT_EQ(LabelColor(w.LabelPreview), "#FF2600");
  w.LabelPreview_MouseExit();
  EXPECT_EQ(LabelColor(w.LabelPreview), "#0432FF");

  desktop::SetDarkModeForTesting(true);
  // Changing the mode alone does not restyle the preview; UpdateItems applies it.
  w.UpdateItems();
  EXPECT_EQ(LabelColor(w.LabelPreview), "#00FCFF");
  w.LabelPreview_MouseEnter();
  EXPECT_EQ(LabelColor(w.LabelPreview), "#FFD152");
  auto body = w.TextAreaBody.View().get_style_context();
  w.CheckBoxBody.set_active(true);
  EXPECT_EQ(body->get_color(body->get_state()).to_string(), "rgb(255,255,255)");
  w.CheckBoxBody.set_active(false);
  EXPECT_EQ(body->get_color(body->get_state()).to_string(), "rgb(121,121,121)");
  desktop::SetDarkModeForTesting(false);
  w.UpdateItems();
  EXPECT_EQ(LabelColor(w.LabelPreview), "#0432FF");
  // Back in light mode, the disabled body keeps the same grey it had in dark mode.
  EXPECT_EQ(body->get_color(body->get_state()).to_string(), "rgb(121,121,121)");
}

// Opening the window removes six entries from the shared menu bar and attaches the bar to the
// window. The window keeps About and Quit items of its own.
TEST_F(MainWindowTest, OpeningTrimsTheMenuBarAndCommandsWork) {
  Window1& w = Open("EmailAddress=ab@cd.ef\n");
  menubar::MenuBar1& bar = MenuBar1Instance();
  for (const char* gone : {"MnuWindowMenu", "MnuWindowTitel", "MnuAbout", "MnuQuit",
                           "MnuRateOnAppStore", "MnuMoreApps"}) {
    EXPECT_EQ(bar.Item(gone), nullptr) << gone;
  }
  EXPECT_NE(w.nmMnuAbout(), nullptr);
  EXPECT_NE(w.mnMnuQuit(), nullptr);
  EXPECT_EQ(bar.get_toplevel(), &w);

  bar.Item("MnuPrivacyPolicy")->activate();
  bar.Item("MnuProductPage")->activate();
  bar.Item("nmMnuSpenden")->activate();
  // Each activated command opens one URL through the recording opener, in the order activated.
  ASSERT_EQ(m_urls.urls.size(), 3u);
  EXPECT_TRUE(m_urls.urls[0].ends_with("/security.html"));
  EXPECT_TRUE(m_urls.urls[1].ends_with("/apps/quor_linux.php"));
  EXPECT_NE(m_urls.urls[2].find("/cgi-bin/webscr?cmd=_s-xclick"), std::string::npos);

  // The edit menu acts on the focused field.
  w.tfEmail.grab_focus();
  // Select all and then Cut act on the focused entry, emptying it and leaving its old text on the
  // clipboard.
  bar.Item("EditSelectAll")->activate();
  bar.Item("EditCut")->activate();
  EXPECT_EQ(w.tfEmail.get_text(), "");
  EXPECT_EQ(Gtk::Clipboard::get()->wait_for_text(), "ab@cd.ef");
}

// The two snippets and their copy buttons have names of their own; the status
// line is a status bar whose new messages are announced.
TEST_F(MainWindowTest, ScreenReadersTellTheSnippetsApartAndHearTheStatusLine) {
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\n");
  const std::pair<Gtk::Widget*, const char*> named[] = {
      {&w.EmailConverted, "First snippet"},
      {&w.CanvasClip1, "Copy the first snippet"},
      {&w.EmailConvertedWithout, "Second snippet"},
      {&w.CanvasClip2, "Copy the second snippet"}};
  // Each snippet and each copy button has a distinct accessible name, so the two pairs can be told
  // apart.
  for (auto [widget, name] : named) EXPECT_EQ(widget->get_accessible()->get_name(), name);
  // What each holds, as its label on the form says.
  EXPECT_EQ(w.EmailConverted.get_accessible()->get_description(), w.StaticText3.get_text());
  EXPECT_EQ(w.EmailConvertedWithout.get_accessible()->get_description(), w.StaticText4.get_text());

  // The status line's ATK object is taken through the C API so that its signal can be connected
  // with g_signal_connect.
  AtkObject* status = gtk_widget_get_accessible(GTK_WIDGET(w.InfoLine.gobj()));
  EXPECT_EQ(atk_object_get_role(status), ATK_ROLE_STATUSBAR);
  std::vector<std::string> announced;
  // text-changed::insert reports each insertion as a start and a length; the handler reads that
  // range back and records it. The unary plus turns the captureless lambda into a plain function
  // pointer that G_CALLBACK can cast.
  const gulong handler =
      g_signal_connect(status, "text-changed::insert",
                       G_CALLBACK(+[](AtkText* text, gint start, gint length, gpointer heard) {
                         gchar* inserted = atk_text_get_text(text, start, start + length);
                         static_cast<std::vector<std::string>*>(heard)->push_back(inserted);
                         g_free(inserted);
                       }),
                       &announced);
  w.ShowInfoLine("The text is in the clipboard");
  // Disconnecting before the vector leaves scope stops later insertions from writing into it.
  g_signal_handler_disconnect(status, handler);
  EXPECT_EQ(announced, std::vector<std::string>{"The text is in the clipboard"});
}

// Checks the fields' accessible names and the Tab order. With both optional fields enabled, Tab
// from the address goes down the first column, then through the two snippets, then through the
// subject and body controls.
TEST_F(MainWindowTest, FieldsAreNamedForScreenReadersAndTabFollowsTheColumns) {
  Window1& w = Open();
  EXPECT_EQ(w.tfEmail.get_accessible()->get_name(), "E-mail address");
  EXPECT_EQ(w.tfLinkText.get_accessible()->get_name(), "Link text");
  EXPECT_EQ(w.tfLinkTextHelp.get_accessible()->get_name(), "Link text title tag");
  EXPECT_EQ(w.tfSubject.get_accessible()->get_name(), "Subject");

  w.CheckBoxSubject.set_active(true);
  w.CheckBoxBody.set_active(true);
  // Tab moves the focus only in the window that has the keyboard, wherever
  // the pointer is.
  w.present();
  // Waits up to five seconds for the window to become active, processing pending events in
  // between; a window that never does fails the assertion instead of giving a wrong order.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!w.is_active() && std::chrono::steady_clock::now() < until) {
    RunPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_TRUE(w.is_active());
  w.tfEmail.grab_focus();
  std::vector<std::string> order{w.get_focus()->get_name()};
  // Eight forward steps give nine names in all. The last is the body's inner view, whose name is
  // read from the widget rather than written here.
  for (int i = 0; i < 8; ++i) {
    w.child_focus(Gtk::DIR_TAB_FORWARD);
    order.push_back(w.get_focus()->get_name());
  }
  EXPECT_EQ(order,
            (std::vector<std::string>{"tfEmail", "tfLinkText", "tfLinkTextHelp", "EmailConverted",
                                      "EmailConvertedWithout", "CheckBoxSubject", "tfSubject",
                                      "CheckBoxBody", w.TextAreaBody.View().get_name()}));
}

}  // namespace
