// The update window, driven through its real widgets against a feed served
// from 127.0.0.1.
#include <gtest/gtest.h>

#include <cmath>

#include "desktop/HTTPSocket.h"
#include "services/ModuleLanguage.h"
#include "support/KeyPress.h"
#include "update/UpdateWindowTest.h"
#include "update/logic/UpdateClass.h"

namespace {

using update::VersionsCheckWindow;
using namespace std::chrono_literals;

constexpr const char* kRed = "#FF0000";
constexpr const char* kThemeText = "";  // the design's black: the theme's text colour

std::string Release(const std::string& version, const std::string& date = "2024-05-01",
                    const std::string& notes = "Fixes:\u2022 one\u2022 two",
                    const std::string& download = "https://download.example/quorvane.deb") {
  std::string extra = "pReleaseNotesEN=\"" + notes + "\" pReleaseNotesDE=\"Deutsch\" " +
                      "productDownloadURLlinux=\"" + download + "\"";
  if (!date.empty()) extra += " pReleaseDateString=\"" + date + "\"";
  return FeedWithRelease(version, extra);
}

FeedResponse Newer(const std::string& date = "2024-05-01") {
  return FeedResponse::Page(200, Release("1.9.0", date));
}
FeedResponse Current(const std::string& date = "") {
  return FeedResponse::Page(200, Release("1.8.0", date));
}

std::string ShortDate(int year, int month, int day) {
  return Glib::DateTime::create_local(year, month, day, 0, 0, 0).format("%x");
}

Gdk::Rectangle Place(Gtk::Widget& w) {
  return w.get_allocation();
}

TEST_F(UpdateWindowTest, OpensWithTheRunningVersionAndATurningWheel) {
  server.AnswerFeed(FeedResponse::Hang());
  ModuleUpdater::UpdateWindowShown = false;
  VersionsCheckWindow& w = VersionsCheckWindowInstance();
  // The request reaches the server in its own time; the feed never answers it.
  ASSERT_TRUE(RunMainLoopUntil([&] { return server.requests > 0; }));

  EXPECT_EQ(w.get_title(), "Check for update");
  EXPECT_EQ(w.CurVersionsText.get_text(), "1.8.0");
  EXPECT_TRUE(Shown(w.Progress));
  EXPECT_TRUE(w.Progress.property_active());
  EXPECT_EQ(w.LabelAppname.get_text(), "Quorvane");
  EXPECT_EQ(w.StaticText2.get_text(), "Your version:");
  EXPECT_EQ(w.StaticText4.get_text(), "Information about the new release:");
  EXPECT_EQ(w.LabelReleased.get_text(), "Released on:");
  EXPECT_TRUE(Shown(w.LabelReleased));
  EXPECT_EQ(w.CheckButton.get_label(), "Check for update");
  EXPECT_EQ(w.PushButton1.get_label(), "Close");
  EXPECT_EQ(w.DownloadBevelButton.get_label(), "Download new release");
  for (Gtk::Widget* hidden : std::initializer_list<Gtk::Widget*>{
           &w.AktuelleVersionText, &w.NewVersionText, &w.InfoText, &w.ProduktInfoText,
           &w.DownloadBevelButton, &w.LabelReleasedDate}) {
    EXPECT_FALSE(Shown(*hidden)) << hidden->get_name();
  }
  EXPECT_EQ(w.get_default_widget(), &w.CheckButton);
  EXPECT_TRUE(ModuleUpdater::UpdateWindowShown);
  EXPECT_EQ(server.requests, 1);

  // The buttons grew upward at opening, the notes field shrank to match.
  EXPECT_EQ(Place(w.CheckButton), Gdk::Rectangle(430, 21, 174, 35));
  EXPECT_EQ(Place(w.PushButton1), Gdk::Rectangle(20, 385, 109, 35));
  EXPECT_EQ(Place(w.InformationField), Gdk::Rectangle(20, 168, 586, 205));
  EXPECT_EQ(w.Form().Rect(w.DownloadBevelButton), Gdk::Rectangle(431, 385, 174, 35));
  EXPECT_FALSE(w.InformationField.View().get_editable());
}

struct OutcomeCase {
  const char* name;
  std::string body;
  int status;
  const char* info;
  const char* infoColor;
  bool releaseShown;  // the feed's release, its label, the product link
};

void PrintTo(const OutcomeCase& c, std::ostream* os) {
  *os << c.name;
}

class UpdateWindowOutcome : public UpdateWindowTest,
                            public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(UpdateWindowOutcome, ShowsEachResult) {
  const OutcomeCase& c = GetParam();
  VersionsCheckWindow& w = Open(FeedResponse::Page(c.status, c.body));
  EXPECT_FALSE(Shown(w.Progress));
  EXPECT_EQ(w.InfoText.get_text(), c.info);
  EXPECT_TRUE(Shown(w.InfoText));
  EXPECT_EQ(LabelColor(w.InfoText), c.infoColor);
  EXPECT_EQ(Shown(w.NewVersionText), c.releaseShown);
  EXPECT_EQ(Shown(w.AktuelleVersionText), c.releaseShown);
  EXPECT_EQ(Shown(w.ProduktInfoText), c.releaseShown);
  EXPECT_EQ(Shown(w.LabelReleasedDate), c.releaseShown);
  EXPECT_TRUE(Shown(w.LabelReleased));
  EXPECT_TRUE(Shown(w.CheckButton));
  EXPECT_TRUE(w.CheckButton.get_sensitive());
  EXPECT_EQ(w.get_default_widget(), &w.CheckButton);
  EXPECT_FALSE(Shown(w.DownloadBevelButton));
  EXPECT_TRUE(boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, UpdateWindowOutcome,
    ::testing::Values(
        OutcomeCase{"Current", Release("1.8.0"), 200, "You have the current release", kRed, true},
        OutcomeCase{"NotFound", Release("1.9.0"), 404,
                    "Error: CheckUpdate(): incorrect XML format in kp.plist or file not available",
                    "", false},
        OutcomeCase{"NoXml", "<html/>", 200,
                    "Error: CheckUpdate(): incorrect XML format in kp.plist or file not available",
                    "", false},
        OutcomeCase{"NoRelease", "<?xml version=\"1.0\"?><updates/>", 200,
                    "Error: CheckUpdate(): syntax error in quor.plist. File cannot read or "
                    "versions information not available",
                    "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateWindowTest, ANewerReleaseWithDateNotesAndDownload) {
  VersionsCheckWindow& w = Open(Newer());
  EXPECT_EQ(w.InfoText.get_text(), "Your app needs to be updated");
  EXPECT_EQ(LabelColor(w.InfoText), kRed);
  EXPECT_EQ(w.NewVersionText.get_text(), "1.9.0");
  EXPECT_EQ(LabelColor(w.NewVersionText), kRed);
  EXPECT_TRUE(Shown(w.AktuelleVersionText));
  EXPECT_EQ(w.AktuelleVersionText.get_text(), "Current release:");
  EXPECT_TRUE(Shown(w.ProduktInfoText));
  // One bullet per line; the English notes, since the catalogue says "en".
  EXPECT_EQ(w.InformationField.Text(), "Fixes:\n\u2022 one\n\u2022 two");
  // The date in the locale's short form, without a time.
  EXPECT_TRUE(Shown(w.LabelReleasedDate));
  EXPECT_EQ(w.LabelReleasedDate.get_text(), ShortDate(2024, 5, 1));
  EXPECT_EQ(w.LabelReleasedDate.get_text().raw().find(":"), std::string::npos);
  EXPECT_TRUE(Shown(w.DownloadBevelButton));
  EXPECT_EQ(w.get_default_widget(), &w.DownloadBevelButton);

  // Download hands the feed's address to the desktop and hides the button.
  w.DownloadBevelButton.clicked();
  EXPECT_EQ(urls.urls, std::vector<std::string>{"https://download.example/quorvane.deb"});
  EXPECT_FALSE(Shown(w.DownloadBevelButton));
  EXPECT_EQ(w.get_default_widget(), nullptr);
  EXPECT_EQ(w.InformationField.Text(), "Fixes:\n\u2022 one\n\u2022 two");

  // A later newer release brings it back.
  CheckAgain(w, Newer());
  EXPECT_TRUE(Shown(w.DownloadBevelButton));
  EXPECT_EQ(w.get_default_widget(), &w.DownloadBevelButton);
}

TEST_F(UpdateWindowTest, AFailureAfterANewerReleaseChangesOnlyTheInfoLine) {
  VersionsCheckWindow& w = Open(Newer());
  CheckAgain(w, FeedResponse::Page(404, ""));
  EXPECT_EQ(w.InfoText.get_text(),
            "Error: CheckUpdate(): incorrect XML format in kp.plist or file not available");
  EXPECT_EQ(LabelColor(w.InfoText), kRed);  // keeps the colour it had
  EXPECT_TRUE(Shown(w.DownloadBevelButton));
  EXPECT_EQ(w.get_default_widget(), &w.DownloadBevelButton);
  EXPECT_EQ(w.NewVersionText.get_text(), "1.9.0");
  EXPECT_EQ(LabelColor(w.NewVersionText), kRed);
  EXPECT_EQ(w.InformationField.Text(), "Fixes:\n\u2022 one\n\u2022 two");
  EXPECT_TRUE(Shown(w.ProduktInfoText));

  // A socket error likewise; the window stays usable.
  ModuleUpdater::SetFeedURLForTesting("http://127.0.0.1:1/updates/quor.plist");
  ModuleUpdater::InitUpdateValues();
  CheckAgain(w, Newer());
  EXPECT_EQ(w.InfoText.get_text(), "Error: CheckVersion(): incorrect ULR or server not available");
  EXPECT_TRUE(Shown(w.DownloadBevelButton));
}

TEST_F(UpdateWindowTest, CurrentAfterNewerTakesTheDownloadAway) {
  VersionsCheckWindow& w = Open(Newer("2024-05-01"));
  CheckAgain(w, Current(""));  // this record has no date
  EXPECT_EQ(w.InfoText.get_text(), "You have the current release");
  EXPECT_FALSE(Shown(w.DownloadBevelButton));
  EXPECT_EQ(w.InformationField.Text(), "");
  EXPECT_EQ(w.get_default_widget(), &w.CheckButton);
  EXPECT_EQ(w.NewVersionText.get_text(), "1.8.0");
  EXPECT_EQ(LabelColor(w.NewVersionText), kThemeText);
  EXPECT_EQ(w.LabelReleasedDate.get_text(), ShortDate(2024, 5, 1));  // stays from before
}

TEST_F(UpdateWindowTest, AFirstFailureLeavesTheDesignAlone) {
  ModuleUpdater::SetFeedURLForTesting("http://127.0.0.1:1/updates/quor.plist");
  VersionsCheckWindow& w = VersionsCheckWindowInstance();
  WaitForOutcome(w);
  EXPECT_EQ(w.InfoText.get_text(), "Error: CheckVersion(): incorrect ULR or server not available");
  EXPECT_EQ(LabelColor(w.InfoText), "");  // the theme's text colour, as designed
  EXPECT_FALSE(Shown(w.ProduktInfoText));
  EXPECT_FALSE(Shown(w.AktuelleVersionText));
  EXPECT_FALSE(Shown(w.NewVersionText));
  EXPECT_FALSE(Shown(w.LabelReleasedDate));
  EXPECT_EQ(w.LabelReleased.get_text(), "Released on:");

  // No feed address at all: code 1, at once.
  CloseUpdateWindow();
  ModuleUpdater::SetFeedURLForTesting("");
  VersionsCheckWindow& again = VersionsCheckWindowInstance();
  EXPECT_FALSE(Shown(again.Progress));
  EXPECT_EQ(again.InfoText.get_text(), "Error: Not enough paretemers for function CheckVersion()");
}

TEST_F(UpdateWindowTest, FeedTextsArePlainText) {
  VersionsCheckWindow& w = Open(
      FeedResponse::Page(200, Release("&lt;b&gt;9&lt;/b&gt;", "", "<i>x</i> &amp;amp; \xFF done")));
  // "<b>9</b>" is text against the number 1: not newer.
  EXPECT_EQ(w.NewVersionText.get_text(), "<b>9</b>");
  EXPECT_FALSE(w.NewVersionText.get_use_markup());
  CheckAgain(w, FeedResponse::Page(200, Release("2.0", "", "&lt;i&gt;x&lt;/i&gt; \xFF done")));
  EXPECT_EQ(w.InformationField.Text(), "<i>x</i> \uFFFD done");
}

TEST_F(UpdateWindowTest, TwoQuickPressesGiveOneOutcome) {
  VersionsCheckWindow& w = Open(Current());
  int outcomes = 0;
  w.VersionSocket.Finished.connect([&](update::VersionCheckSocket&, int) { ++outcomes; });
  server.AnswerFeed(Newer());
  w.CheckButton.clicked();
  w.CheckButton.clicked();
  WaitForOutcome(w);
  RunMainLoopFor(200ms);
  EXPECT_EQ(outcomes, 1);
  EXPECT_EQ(w.InfoText.get_text(), "Your app needs to be updated");
}

TEST_F(UpdateWindowTest, RefusedDownloadAddressesStayUnopened) {
  for (const char* address : {"javascript:alert(1)", "file:///etc/passwd", "ftp://host/q.deb",
                              "/downloads/q.deb", "", "http://", "https://host/a b"}) {
    CloseUpdateWindow();
    VersionsCheckWindow& w =
        Open(FeedResponse::Page(200, Release("1.9.0", "2024-05-01", "n", address)));
    ASSERT_TRUE(Shown(w.DownloadBevelButton)) << address;
    w.DownloadBevelButton.clicked();
    EXPECT_TRUE(urls.urls.empty()) << address;
    EXPECT_TRUE(Shown(w.DownloadBevelButton)) << address;
    // The info line says why nothing opened.
    EXPECT_EQ(w.InfoText.get_text(), "The download address is not a web address") << address;
    EXPECT_TRUE(Shown(w.InfoText)) << address;
  }
}

TEST_F(UpdateWindowTest, ProductLinkOpensTheProductPage) {
  VersionsCheckWindow& w = Open(Current());
  ASSERT_TRUE(Shown(w.ProduktInfoText));
  EXPECT_EQ(w.ProduktInfoText.get_text(), "Information about the app");
  EXPECT_EQ(w.ProduktInfoTextBox.get_tooltip_text(), "Show release notes");
  GdkEvent* press = gdk_event_new(GDK_BUTTON_PRESS);
  press->button.window = GDK_WINDOW(g_object_ref(w.ProduktInfoTextBox.get_window()->gobj()));
  press->button.button = 1;
  gtk_widget_event(GTK_WIDGET(w.ProduktInfoTextBox.gobj()), press);
  gdk_event_free(press);
  EXPECT_EQ(urls.urls, std::vector<std::string>{ModuleLanguage::langProductPageURL("")});
}

TEST_F(UpdateWindowTest, CloseAndReopenStartsAfresh) {
  VersionsCheckWindow& w = Open(Newer());
  w.PushButton1.clicked();
  while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
  EXPECT_FALSE(update::VersionsCheckWindowIsOpen());

  server.AnswerFeed(FeedResponse::Hang());
  VersionsCheckWindow& again = VersionsCheckWindowInstance();
  EXPECT_TRUE(Shown(again.Progress));
  EXPECT_FALSE(Shown(again.DownloadBevelButton));
  EXPECT_FALSE(Shown(again.NewVersionText));
  EXPECT_EQ(again.InformationField.Text(), "");
  EXPECT_TRUE(RunMainLoopUntil([&] { return server.requests == 2; }));
  // A request for the window while it is open changes nothing and checks nothing.
  EXPECT_EQ(&VersionsCheckWindowInstance(), &again);
  RunMainLoopFor(100ms);
  EXPECT_EQ(server.requests, 2);
}

TEST_F(UpdateWindowTest, ClosingDuringACheckIsSafe) {
  server.AnswerFeed(FeedResponse::Hang());
  VersionsCheckWindowInstance();
  RunMainLoopUntil([&] { return server.requests == 1; });
  CloseUpdateWindow();
  RunMainLoopFor(100ms);

  // Closed while the XML error box of its own check is up.
  server.AnswerFeed(
      FeedResponse::Page(200, "<?xml version=\"1.0\"?><u><productData pVersion=\"2\"/></x>"));
  desktop::SetMsgBoxHandlerForTesting([this](const std::string& m) {
    boxes.push_back(m);
    CloseUpdateWindow();
  });
  VersionsCheckWindowInstance();
  EXPECT_TRUE(RunMainLoopUntil([&] { return !boxes.empty(); }));
  RunMainLoopFor(100ms);
  EXPECT_FALSE(update::VersionsCheckWindowIsOpen());
}

TEST_F(UpdateWindowTest, AnchoredControlsFollowTheWindowSize) {
  VersionsCheckWindow& w = Open(Newer());
  w.resize(826, 529);
  EXPECT_TRUE(RunMainLoopUntil([&] { return w.get_allocated_width() == 826; }, 3s));
  while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
  EXPECT_EQ(Place(w.InformationField), Gdk::Rectangle(20, 168, 786, 305));
  EXPECT_EQ(Place(w.Separator1).get_width(), 826);
  EXPECT_EQ(Place(w.DownloadBevelButton), Gdk::Rectangle(631, 485, 174, 35));
  EXPECT_EQ(Place(w.PushButton1), Gdk::Rectangle(20, 485, 109, 35));
  EXPECT_EQ(Place(w.CheckButton), Gdk::Rectangle(430, 21, 174, 35));

  // Never smaller than 450 x 200.
  int minWidth = 0, naturalWidth = 0, minHeight = 0, naturalHeight = 0;
  w.get_preferred_width(minWidth, naturalWidth);
  w.get_preferred_height(minHeight, naturalHeight);
  EXPECT_EQ(minWidth, 450);
  EXPECT_EQ(minHeight, 200);
}

TEST_F(UpdateWindowTest, TheApplicationsProductLinkLook) {
  ASSERT_FALSE(update::VersionsCheckWindowIsOpen());
  server.AnswerFeed(Current());
  App()->ShowProductInfo();  // opens the window, which checks
  ASSERT_TRUE(update::VersionsCheckWindowIsOpen());
  EXPECT_EQ(urls.urls, std::vector<std::string>{""});  // nothing fills that address
  VersionsCheckWindow& w = VersionsCheckWindowInstance();
  WaitForOutcome(w);

  App()->ShowURLInfoIn();
  bool underlined = false;
  EXPECT_EQ(LabelColor(w.ProduktInfoText, &underlined), kRed);
  EXPECT_TRUE(underlined);
  ASSERT_TRUE(w.get_window()->get_cursor());
  EXPECT_EQ(w.get_window()->get_cursor()->get_cursor_type(), Gdk::CURSOR_IS_PIXMAP);

  App()->ShowURLInfoOut();
  EXPECT_EQ(LabelColor(w.ProduktInfoText, &underlined), kThemeText);
  EXPECT_FALSE(underlined);
  EXPECT_FALSE(w.get_window()->get_cursor());
  EXPECT_EQ(server.requests, 1);
}

// A feed naming release 1.9.0 with these notes in both languages' places:
// `shown` in the English ones the window shows, `unseen` in the German ones.
std::string FeedWithNotes(const std::string& shown, const std::string& unseen = "") {
  return FeedWithRelease("1.9.0", "pReleaseNotesEN=\"" + shown + "\" pReleaseNotesDE=\"" + unseen +
                                      "\" productDownloadURLlinux=\"https://download.example/q\"");
}

// `unit` repeated until a feed with these notes is just under what the
// checker takes.
std::string NotesFillingTheFeed(const std::string& unit) {
  const std::size_t room = desktop::HTTPSocket::kMaxBodyBytes - FeedWithNotes("").size() - 1;
  std::string notes;
  while (notes.size() + unit.size() <= room) notes += unit;
  return notes;
}

// From a press of the check button until the outcome is shown and the
// window has handled and drawn all it queued, so it answers the next click.
std::chrono::duration<double> TimeCheck(VersionsCheckWindow& w, FeedServer& server,
                                        const std::string& feed) {
  server.AnswerFeed(FeedResponse::Page(200, feed));
  const auto start = std::chrono::steady_clock::now();
  w.CheckButton.clicked();
  EXPECT_TRUE(RunMainLoopUntil([&] { return !w.Progress.get_visible(); }, 120s));
  while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
  return std::chrono::steady_clock::now() - start;
}

TEST_F(UpdateWindowTest, NotesOfAFeedAsLargeAsTheCheckerTakesShowAtOnce) {
  VersionsCheckWindow& w = Open(Current());
  // The same amount of feed, its notes in the place the window does not show:
  // fetching and reading, without the display.
  const std::string filler = NotesFillingTheFeed("x").substr(std::string("short").size());
  const auto baseline = TimeCheck(w, server, FeedWithNotes("short", filler));
  ASSERT_EQ(w.InformationField.Text(), "short");

  const struct {
    const char* name;
    std::string unit;
  } cases[] = {{"bullets", "\u2022 item "},
               {"one paragraph of words", "word "},
               {"one run without blanks", "x"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string notes = NotesFillingTheFeed(c.unit);
    const auto took = TimeCheck(w, server, FeedWithNotes(notes));
    EXPECT_EQ(w.InfoText.get_text(), "Your app needs to be updated");
    EXPECT_LT(took, 10 * baseline + 1s) << "baseline " << baseline.count() << " s";
    // What is shown is the notes' beginning, bullets on their lines, and a
    // mark where they were cut.
    const std::string shown = w.InformationField.Text();
    EXPECT_LT(shown.size(), notes.size() / 4);
    EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
    const std::string expectedStart =
        c.unit == "\u2022 item " ? "\n\u2022 item \n\u2022" : notes.substr(0, 20);
    EXPECT_EQ(shown.substr(0, expectedStart.size()), expectedStart);
  }
}

TEST_F(UpdateWindowTest, ALongRunInTheNotesWrapsAndScrollsOnlyDownwards) {
  const std::string run(1500, 'x');
  VersionsCheckWindow& w = Open(FeedResponse::Page(200, FeedWithNotes("Fixes: " + run + " end")));
  ASSERT_EQ(w.InformationField.Text(), "Fixes: " + run + " end");
  EXPECT_FALSE(w.InformationField.get_hscrollbar()->get_child_visible());
  EXPECT_TRUE(w.InformationField.get_vscrollbar()->get_child_visible());
  auto sideways = w.InformationField.get_hadjustment();
  EXPECT_LE(sideways->get_upper(), sideways->get_page_size());
  // The one paragraph takes many lines on screen, broken inside the run.
  Gtk::TextView& view = w.InformationField.View();
  Gtk::TextIter at = view.get_buffer()->begin();
  int lines = 1;
  while (view.forward_display_line(at)) ++lines;
  EXPECT_GT(lines, 1500 / 100);
  // The field's width, not the run's, sets where the lines break.
  EXPECT_LE(view.get_allocated_width(), w.InformationField.get_allocated_width());
}

// Notes that filled the field's lines wrap again when the window is made as
// narrow as it goes: the field keeps its 20 pixels from the right edge rather
// than the width it last wrapped at, and nothing scrolls sideways.
TEST_F(UpdateWindowTest, WrappedNotesFollowTheWindowDownToItsSmallestSize) {
  std::string words;
  while (words.size() < 1500) words += "word ";
  const struct {
    const char* name;
    std::string notes;
  } cases[] = {{"a paragraph of words", words}, {"one run without blanks", std::string(1500, 'x')}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    VersionsCheckWindow& w = Open(FeedResponse::Page(200, FeedWithNotes(c.notes)));
    ASSERT_EQ(w.InformationField.Text(), c.notes);
    w.resize(450, 200);
    EXPECT_TRUE(RunMainLoopUntil(
        [&] { return w.get_allocated_width() == 450 && w.get_allocated_height() == 200; }, 3s));
    while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
    EXPECT_EQ(Place(w.InformationField).get_x(), 20);
    EXPECT_EQ(Place(w.InformationField).get_width(), 450 - 40);
    auto sideways = w.InformationField.get_hadjustment();
    EXPECT_LE(sideways->get_upper(), sideways->get_page_size());
    CloseUpdateWindow();
  }
}

struct ReturnCase {
  const char* name;
  bool newer;               // the feed names a newer release
  const char* focus;        // the button that has the keyboard focus
  bool downloads;           // Return hands the download address over
  int requestsAfterReturn;  // checks made, the first included
};

void PrintTo(const ReturnCase& c, std::ostream* os) {
  *os << c.name;
}

class UpdateWindowReturn : public UpdateWindowTest,
                           public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(UpdateWindowReturn, ReturnPressesTheDefaultButtonWhereverTheFocusIs) {
  const ReturnCase& c = GetParam();
  VersionsCheckWindow& w = Open(c.newer ? Newer() : Current());
  Gtk::Button& focus = std::string(c.focus) == "CheckButton" ? w.CheckButton : w.PushButton1;
  focus.grab_focus();
  ASSERT_TRUE(RunMainLoopUntil([&] { return focus.has_focus(); }, 3s));
  PressKey(w, GDK_KEY_Return);
  // A pressed button shows itself pressed for a moment before it acts.
  EXPECT_TRUE(
      RunMainLoopUntil([&] { return c.downloads ? !urls.urls.empty() : server.requests > 1; }, 3s));
  if (c.requestsAfterReturn > 1) WaitForOutcome(w);
  RunMainLoopFor(100ms);
  EXPECT_TRUE(update::VersionsCheckWindowIsOpen());
  EXPECT_EQ(urls.urls.size(), c.downloads ? 1u : 0u);
  EXPECT_EQ(server.requests, c.requestsAfterReturn);
}

INSTANTIATE_TEST_SUITE_P(
    States, UpdateWindowReturn,
    ::testing::Values(ReturnCase{"NewerFocusOnCheck", true, "CheckButton", true, 1},
                      ReturnCase{"NewerFocusOnClose", true, "PushButton1", true, 1},
                      ReturnCase{"CurrentFocusOnClose", false, "PushButton1", false, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// The contrast of two colours, from 1 (none) to 21 (black on white).
double Contrast(const Gdk::RGBA& a, const Gdk::RGBA& b) {
  const auto luminance = [](const Gdk::RGBA& c) {
    const auto linear = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.get_red()) + 0.7152 * linear(c.get_green()) +
           0.0722 * linear(c.get_blue());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(UpdateWindowTest, TheDesignsBlackTextsStayLegibleInADarkTheme) {
  auto settings = Gtk::Settings::get_default();
  const bool preferDark = settings->property_gtk_application_prefer_dark_theme().get_value();
  settings->property_gtk_application_prefer_dark_theme() = true;
  VersionsCheckWindow& w = Open(Current());
  Gdk::RGBA back;
  ASSERT_TRUE(w.get_style_context()->lookup_color("theme_bg_color", back));

  // The label's own colour if it has one, otherwise the theme's text colour.
  const auto legible = [&](Gtk::Label& label) {
    const std::string own = LabelColor(label);
    const Gdk::RGBA text = own.empty()
                               ? label.get_style_context()->get_color(label.get_state_flags())
                               : Gdk::RGBA(own);
    return Contrast(text, back) >= 4.5;
  };
  EXPECT_TRUE(legible(w.NewVersionText));
  EXPECT_TRUE(legible(w.ProduktInfoText));
  bool underlined = false;
  LabelColor(w.ProduktInfoText, &underlined);
  EXPECT_TRUE(underlined);
  for (Gtk::Label* label :
       {&w.StaticText2, &w.CurVersionsText, &w.AktuelleVersionText, &w.StaticText4, &w.LabelAppname,
        &w.LabelReleased, &w.LabelReleasedDate}) {
    EXPECT_TRUE(legible(*label)) << label->get_name();
  }
  App()->ShowURLInfoIn();
  App()->ShowURLInfoOut();
  EXPECT_TRUE(legible(w.ProduktInfoText));
  // A newer release, then the current one again: black once more.
  CheckAgain(w, Newer());
  CheckAgain(w, Current());
  EXPECT_TRUE(legible(w.NewVersionText));
  EXPECT_TRUE(legible(w.ProduktInfoText));

  CloseUpdateWindow();
  settings->property_gtk_application_prefer_dark_theme() = preferDark;
  while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
}

// Records every warning and critical logged while it lives, GTK's among
// them, and still prints them. Run with G_DEBUG=fatal-criticals as well,
// where a critical ends the run at once.
class LoggedComplaints {
 public:
  LoggedComplaints() {
    // GTK logs through the structured writer, which a process sets only once.
    static const bool installed = [] {
      g_log_set_writer_func(&LoggedComplaints::Write, nullptr, nullptr);
      return true;
    }();
    (void)installed;
    s_current = this;
  }
  ~LoggedComplaints() { s_current = nullptr; }
  LoggedComplaints(const LoggedComplaints&) = delete;
  LoggedComplaints& operator=(const LoggedComplaints&) = delete;

  std::vector<std::string> messages;

 private:
  static GLogWriterOutput Write(GLogLevelFlags level, const GLogField* fields, gsize count,
                                gpointer data) {
    if (s_current && (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL))) {
      std::string text;
      for (gsize i = 0; i < count; ++i) {
        if (std::string_view(fields[i].key) == "MESSAGE" && fields[i].length < 0) {
          text = static_cast<const char*>(fields[i].value);
        }
      }
      s_current->messages.push_back(text);
    }
    return g_log_writer_default(level, fields, count, data);
  }

  static inline LoggedComplaints* s_current = nullptr;
};

TEST_F(UpdateWindowTest, NoGtkComplaintAtAnySizeTheWindowAllows) {
  LoggedComplaints complaints;
  VersionsCheckWindow& w = Open(Newer());
  for (const int width : {450, 451, 520, 626, 900}) {
    for (const int height : {200, 201, 230, 260, 300, 385, 429, 700}) {
      w.resize(width, height);
      EXPECT_TRUE(RunMainLoopUntil(
          [&] { return w.get_allocated_width() == width && w.get_allocated_height() == height; },
          3s))
          << width << " x " << height;
      while (Gtk::Main::events_pending()) Gtk::Main::iteration(false);
    }
  }
  // Smaller than allowed is refused, and says nothing either.
  w.resize(100, 50);
  RunMainLoopFor(200ms);
  EXPECT_EQ(w.get_allocated_width(), 450);
  EXPECT_EQ(w.get_allocated_height(), 200);
  EXPECT_EQ(complaints.messages, std::vector<std::string>{});
}

}  // namespace
