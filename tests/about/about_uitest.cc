#include <glibmm/datetime.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "about/logic/Copyright.h"
#include "desktop/Pictures.h"
#include "menubar/MenuBar1.h"
#include "services/ModuleLanguage.h"
#include "support/AboutTestSupport.h"
#include "support/QRDecode.h"
#include "support/TestTranslation.h"

namespace {

// Runs the main loop until `done` holds, for up to ten seconds.
template <typename Predicate>
bool WaitFor(Predicate done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    RunPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

struct Bounds {
  int left, top, width, height;
  bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << b.left << "," << b.top << " " << b.width << "x" << b.height;
}

// Where the QR canvas is laid out in the window, as the screen shows it.
Bounds Allocated(about::wAbout& w) {
  const Gtk::Allocation a = w.cvQR1.get_allocation();
  return {a.get_x(), a.get_y(), a.get_width(), a.get_height()};
}

Bounds Designed(about::wAbout& w) {
  return {w.cvQR1_Left(), w.cvQR1_Top(), w.cvQR1_Width(), w.cvQR1_Height()};
}

// The codes a reader finds in the window's area `b`, read off the screen.
std::vector<std::string> ReadQR(about::wAbout& w, const Bounds& b) {
  auto surface = Render(w);
  const unsigned char* origin = surface->get_data() + b.top * surface->get_stride() + b.left * 4;
  // The surface is B, G, R, X: swap to read red first.
  std::vector<std::uint8_t> rgb(static_cast<size_t>(b.width) * b.height * 3);
  for (int y = 0; y < b.height; ++y) {
    for (int x = 0; x < b.width; ++x) {
      const unsigned char* p = origin + y * surface->get_stride() + x * 4;
      std::uint8_t* q = &rgb[(static_cast<size_t>(y) * b.width + x) * 3];
      q[0] = p[2], q[1] = p[1], q[2] = p[0];
    }
  }
  return DecodeQR(rgb.data(), b.width, b.height, b.width * 3, 3);
}

TEST_F(AboutWindowTest, OpensWithItsTextsAndPictures) {
  desktop::SetDarkModeForTesting(false);
  about::wAbout& w = OpenAbout();
  EXPECT_EQ(w.get_title(), "About");
  EXPECT_FALSE(w.get_resizable());
  EXPECT_TRUE(w.get_visible());
  EXPECT_EQ(w.get_allocated_width(), 600);
  EXPECT_EQ(w.get_allocated_height(), 300);
  EXPECT_EQ(w.ProgTitel.get_text(), "Quorvane");
  EXPECT_EQ(w.VersionsText.get_text(), "Release: 1.8.0  64 Bit");
  EXPECT_EQ(Module1::BuildString, "Release: 1.8.0  64 Bit");
  EXPECT_TRUE(std::string(w.PlatformLabel.get_text()).starts_with("Platform: "));
  EXPECT_EQ(w.PlatformLabel.get_text(), Module1::PlatformString);
  EXPECT_EQ(w.LabelAppInfo.get_text(), ModuleLanguage::langAppInfoTextString(""));
  EXPECT_EQ(w.LabelAppInfo.get_tooltip_text(), "Click for more information");
  EXPECT_EQ(w.KeldmoorHomepage.get_text(), ModuleLanguage::langHoltwerkURL(""));
  EXPECT_TRUE(std::string(w.KeldmoorHomepage.get_text()).starts_with("http://"));
  // What the link does; above it the whole address, where its box cuts it.
  const std::string cutAddress =
      w.KeldmoorHomepage.get_layout()->is_ellipsized() ? w.KeldmoorHomepage.get_text() + "\n" : "";
  EXPECT_EQ(w.KeldmoorHomepage.get_tooltip_text(), cutAddress + "Open @Holtwerk homepage");
  EXPECT_EQ(w.KeldmoorMail.get_text(), ModuleLanguage::langHoltwerkEmail(""));
  EXPECT_EQ(w.KeldmoorMail.get_tooltip_text(), "Send mail to " + w.KeldmoorMail.get_text());
  // The year is the one of the opening.
  const int year = Glib::DateTime::create_now_local().get_year();
  EXPECT_EQ(w.CopyrightText.get_text(), "\u00a9 2021\u2013" + std::to_string(year) + " Holtwerk");
  EXPECT_EQ(w.CopyrightText.get_tooltip_text(), "Open @Holtwerk homepage");
  // A click on the copyright line does nothing.
  EXPECT_FALSE(Press(w.CopyrightText));
  EXPECT_TRUE(m_urls.urls.empty());
  EXPECT_FALSE(w.Rectangle1.get_visible());
  // Texts off the band take the theme's text colour, readable in either appearance.
  for (Gtk::Label* label : {&w.ProgTitel, &w.VersionsText, &w.PlatformLabel, &w.LabelAppInfo}) {
    EXPECT_EQ(LabelColor(*label), "") << label->get_name();
  }
  EXPECT_EQ(w.cvApp.Backdrop(), HoltwerkLogoV3Black128());
  EXPECT_FALSE(w.ShowBuildInfo);

  // The labels stay inside their places, whatever their text.
  EXPECT_EQ(w.VersionsTextBox.get_allocated_width(), 328);
  EXPECT_EQ(w.KeldmoorMailBox.get_allocated_width(), 120);
}

// What the window asks of an X11 window manager: its Motif functions (move,
// resize, minimise, maximise, close) and its type.
TEST_F(AboutWindowTest, TheTitleBarOffersCloseOnly) {
  about::wAbout& w = OpenAbout();
  ASSERT_TRUE(WaitFor([&] { return w.get_window() && w.get_window()->is_viewable(); }));
  GdkAtom type = nullptr;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  ASSERT_TRUE(gdk_property_get(w.get_window()->gobj(), gdk_atom_intern("_MOTIF_WM_HINTS", FALSE),
                               GDK_NONE, 0, 5, FALSE, &type, &format, &length, &data));
  ASSERT_EQ(format, 32);
  const auto* hints = reinterpret_cast<const long*>(data);  // X hands 32-bit items as longs
  constexpr long kFunctionsGiven = 1, kAll = 1, kMove = 4, kClose = 32;
  EXPECT_TRUE(hints[0] & kFunctionsGiven);
  EXPECT_EQ(hints[1], kMove | kClose);
  EXPECT_FALSE(hints[1] & kAll);
  g_free(data);
  EXPECT_EQ(w.get_type_hint(), Gdk::WINDOW_TYPE_HINT_UTILITY);
  EXPECT_FALSE(w.get_resizable());
  EXPECT_TRUE(w.get_deletable());
}

TEST_F(AboutWindowTest, TheDarkAppearancePicksTheWhiteLogoOnce) {
  desktop::SetDarkModeForTesting(true);
  about::wAbout& w = OpenAbout();
  EXPECT_EQ(w.cvApp.Backdrop(), HoltwerkLogoV3White128());
  desktop::SetDarkModeForTesting(false);
  w.queue_draw();
  RunPendingEvents();
  EXPECT_EQ(w.cvApp.Backdrop(), HoltwerkLogoV3White128());
}

// The mail's subject, as the mail program shows it.
std::string MailSubject(const std::string& url) {
  const size_t from = url.find("?subject=") + 9;
  const std::string encoded = url.substr(from, url.find('&', from) - from);
  gchar* plain = g_uri_unescape_string(encoded.c_str(), nullptr);
  std::string subject = plain ? plain : "";
  g_free(plain);
  return subject;
}

TEST_F(AboutWindowTest, ReleaseClicksAlternateAndTheMailQuotesTheFormShownLast) {
  about::wAbout& w = OpenAbout();
  const std::string shortForm = "Release: 1.8.0  64 Bit";
  // 1st click short, 2nd long, 3rd short, 4th long.
  const bool expectLong[] = {false, true, false, true};
  for (bool isLong : expectLong) {
    Press(w.VersionsTextBox);
    if (isLong) {
      EXPECT_TRUE(
          std::string(w.VersionsText.get_text()).starts_with("Release: 1.8.0    Builddate: "));
      EXPECT_EQ(w.VersionsText.get_text().find("64 Bit"), std::string::npos);
    } else {
      EXPECT_EQ(w.VersionsText.get_text(), shortForm);
    }
    EXPECT_EQ(Module1::BuildString, w.VersionsText.get_text());
  }
  const std::string longForm = w.VersionsText.get_text();

  // The mail link prepares the problem report, quoting the long form.
  Press(w.KeldmoorMailBox);
  ASSERT_EQ(m_urls.urls.size(), 1u);
  EXPECT_TRUE(m_urls.urls[0].starts_with("mailto:"));
  EXPECT_EQ(MailSubject(m_urls.urls[0]),
            "Error Report: " + Glib::get_application_name() + " " + longForm);

  // A reopened window starts short again, and its first click stays short.
  CloseAboutWindows();
  EXPECT_FALSE(about::wAboutIsOpen());
  about::wAbout& again = OpenAbout();
  EXPECT_EQ(again.VersionsText.get_text(), shortForm);
  EXPECT_EQ(Module1::BuildString, shortForm);
  Press(again.VersionsTextBox);
  EXPECT_EQ(again.VersionsText.get_text(), shortForm);
  Press(again.KeldmoorMailBox);
  ASSERT_EQ(m_urls.urls.size(), 2u);
  EXPECT_EQ(MailSubject(m_urls.urls[1]),
            "Error Report: " + Glib::get_application_name() + " " + shortForm);
}

TEST_F(AboutWindowTest, HomepageLabelShowsHttpAndOpensHttps) {
  about::wAbout& w = OpenAbout();
  Press(w.KeldmoorHomepageBox);
  ASSERT_EQ(m_urls.urls.size(), 1u);
  EXPECT_EQ(m_urls.urls[0], ModuleLanguage::langHoltwerkURLSecure(""));
  EXPECT_EQ(m_urls.urls[0], "https://" + w.KeldmoorHomepage.get_text().substr(7));
}

class AboutAppearance : public AboutWindowTest, public ::testing::WithParamInterface<bool> {};

// The band along the bottom (its top row the line colour, below it the fill)
// and the two links, white, turning 2CAAE7 with a pointing hand under the
// pointer.
TEST_P(AboutAppearance, BandAndLinksHaveTheirColours) {
  const bool dark = GetParam();
  desktop::SetDarkModeForTesting(dark);
  about::wAbout& w = OpenAbout();
  auto shown = Render(w);
  // Between the copyright line and the mail link nothing covers the band.
  EXPECT_EQ(PixelAt(shown, 440, 250), dark ? "#4C4C4C" : "#666666");
  EXPECT_EQ(PixelAt(shown, 440, 251), dark ? "#2A2A2A" : "#3E3E3E");
  EXPECT_EQ(PixelAt(shown, 5, 299), dark ? "#2A2A2A" : "#3E3E3E");
  EXPECT_EQ(PixelAt(shown, 599, 275), dark ? "#2A2A2A" : "#3E3E3E");
  EXPECT_NE(PixelAt(shown, 440, 249), dark ? "#4C4C4C" : "#666666");

  for (auto [box, label] : {std::pair{&w.KeldmoorHomepageBox, &w.KeldmoorHomepage},
                            std::pair{&w.KeldmoorMailBox, &w.KeldmoorMail}}) {
    EXPECT_EQ(LabelColor(*label), "#FFFFFF");
    Cross(*box, true);
    EXPECT_EQ(LabelColor(*label), "#2CAAE7");
    ASSERT_TRUE(w.get_window()->get_cursor());
    EXPECT_EQ(w.get_window()->get_cursor()->get_cursor_type(), Gdk::HAND2);
    Cross(*box, false);
    EXPECT_EQ(LabelColor(*label), "#FFFFFF");
    EXPECT_EQ(w.get_window()->get_cursor()->get_cursor_type(), Gdk::LEFT_PTR);
  }
  EXPECT_EQ(LabelColor(w.CopyrightText), "#FFFFFF");

  // The band follows a change of appearance at the next paint.
  desktop::SetDarkModeForTesting(!dark);
  shown = Render(w);
  EXPECT_EQ(PixelAt(shown, 440, 251), dark ? "#3E3E3E" : "#2A2A2A");
}

INSTANTIATE_TEST_SUITE_P(Appearance, AboutAppearance, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

TEST_F(AboutWindowTest, QRCodeGrowsUnderThePointerAndReadsAtBothSizes) {
  about::wAbout& w = OpenAbout();
  const Bounds small{524, 180, 64, 64}, large{352, 8, 236, 236};
  EXPECT_EQ(Designed(w), small);
  EXPECT_EQ(Allocated(w), small);
  ASSERT_TRUE(w.cvQR1.Backdrop());
  EXPECT_EQ(w.cvQR1.Backdrop()->get_width(), 64);
  EXPECT_EQ(w.cvQR1.Backdrop()->get_height(), 64);
  EXPECT_EQ(ReadQR(w, small), std::vector<std::string>{"Product information"});

  for (int round = 0; round < 2; ++round) {
    Cross(w.cvQR1, true);
    EXPECT_EQ(Designed(w), large);
    EXPECT_TRUE(WaitFor([&] { return Allocated(w) == large; })) << Allocated(w);
    // The bottom right corner stays where it was.
    EXPECT_EQ(large.left + large.width, 588);
    EXPECT_EQ(large.top + large.height, 244);
    EXPECT_EQ(w.cvQR1.Backdrop()->get_width(), 236);
    EXPECT_EQ(w.cvQR1.Backdrop()->get_height(), 236);
    EXPECT_EQ(ReadQR(w, large), std::vector<std::string>{"Product information"});

    Cross(w.cvQR1, false);
    EXPECT_EQ(Designed(w), small);
    EXPECT_TRUE(WaitFor([&] { return Allocated(w) == small; })) << Allocated(w);
    EXPECT_EQ(w.cvQR1.Backdrop()->get_width(), 64);
    EXPECT_EQ(ReadQR(w, small), std::vector<std::string>{"Product information"});
  }
}

// Runs the main loop for a while, for events still on their way.
void Settle() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
  while (std::chrono::steady_clock::now() < until) {
    RunPendingEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// With the real pointer: the code grows as the pointer moves onto it, stays
// large while the pointer moves about on it, and shrinks once it leaves.
TEST_F(AboutWindowTest, QRCodeFollowsTheRealPointer) {
  about::wAbout& w = OpenAbout();
  ASSERT_TRUE(WaitFor([&] { return w.get_window() && w.get_window()->is_viewable(); }));
  Settle();
  int x = 0, y = 0;
  w.get_window()->get_origin(x, y);
  const Bounds small{524, 180, 64, 64}, large{352, 8, 236, 236};

  MovePointer(x + 560, y + 220);
  EXPECT_TRUE(WaitFor([&] { return Allocated(w) == large; })) << Allocated(w);
  Settle();
  EXPECT_EQ(Designed(w), large);
  MovePointer(x + 380, y + 20);
  Settle();
  EXPECT_EQ(Designed(w), large);

  MovePointer(x + 100, y + 150);
  EXPECT_TRUE(WaitFor([&] { return Allocated(w) == small; })) << Allocated(w);
  Settle();
  EXPECT_EQ(Designed(w), small);
}

// The code holds the text in the user's language, beyond ASCII too; a text
// too long for any QR code leaves the picture that was there.
TEST_F(AboutWindowTest, QRCodeHoldsTheTranslatedTextAndKeepsItsPictureOnFailure) {
  const std::string german = "Produktinformationen \u00fcber \u00c4nderungen";
  std::optional<TestTranslation> language;
  language.emplace(std::map<std::string, TestTranslation::Text>{
      {"ModuleLanguage.langProductPage", {"Product information", german}}});
  if (!language->installed()) GTEST_SKIP() << "msgfmt missing";
  about::wAbout& w = OpenAbout();
  EXPECT_EQ(ReadQR(w, {524, 180, 64, 64}), std::vector<std::string>{german});
  const Picture before = w.cvQR1.Backdrop();

  language.reset();
  language.emplace(std::map<std::string, TestTranslation::Text>{
      {"ModuleLanguage.langProductPage", {"Product information", std::string(4000, 'x')}}});
  Cross(w.cvQR1, true);
  EXPECT_EQ(Designed(w), (Bounds{352, 8, 236, 236}));
  EXPECT_EQ(w.cvQR1.Backdrop(), before);
  Cross(w.cvQR1, false);
  EXPECT_EQ(Designed(w), (Bounds{524, 180, 64, 64}));
  EXPECT_EQ(w.cvQR1.Backdrop(), before);
  RunPendingEvents();
  EXPECT_EQ(ReadQR(w, {524, 180, 64, 64}), std::vector<std::string>{german});
}

// With the main window open: the application menu's About opens the window
// once; asking again brings the same window forward and rebuilds nothing.
TEST_F(AboutWindowTest, AboutCommandOpensOneWindow) {
  Module1::PrefsRead();
  mainwindow::Window1& main = Window1Instance();
  RunPendingEvents();
  Gtk::MenuItem* item = MenuBar1Instance().Item("nmMnuAbout");
  ASSERT_NE(item, nullptr);
  // Its shortcut, Ctrl+Shift+I.
  EXPECT_TRUE(gtk_accel_groups_activate(G_OBJECT(main.gobj()), GDK_KEY_i,
                                        GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK)));
  RunPendingEvents();
  ASSERT_TRUE(about::wAboutIsOpen());
  about::wAbout& w = wAboutInstance();
  EXPECT_EQ(w.get_transient_for(), &main);
  Press(w.VersionsTextBox);
  Press(w.VersionsTextBox);
  const std::string longForm = w.VersionsText.get_text();
  ASSERT_NE(longForm, "Release: 1.8.0  64 Bit");

  item->activate();
  RunPendingEvents();
  EXPECT_EQ(&wAboutInstance(), &w);
  EXPECT_EQ(w.VersionsText.get_text(), longForm);
  EXPECT_EQ(Module1::BuildString, longForm);
  EXPECT_FALSE(w.ShowBuildInfo);
  // The help menu's About, gone from the bar, answers the same way.
  EXPECT_TRUE(main.MenuCommands().Handle("MnuAbout"));
  EXPECT_EQ(&wAboutInstance(), &w);
  EXPECT_EQ(w.VersionsText.get_text(), longForm);
  int aboutWindows = 0;
  for (Gtk::Window* top : Gtk::Window::list_toplevels()) {
    if (dynamic_cast<about::wAbout*>(top)) ++aboutWindows;
  }
  EXPECT_EQ(aboutWindows, 1);
}

// The centring command moves the About window over the main window; it
// shows nothing new.
TEST_F(AboutWindowTest, CentringCommandPutsTheAboutWindowOverTheMainWindow) {
  Module1::PrefsRead();
  mainwindow::Window1& main = Window1Instance();
  main.move(100, 50);
  about::wAbout& w = OpenAbout();
  w.move(0, 0);
  RunPendingEvents();
  ASSERT_TRUE(main.MenuCommands().Handle("HoltwerklangAbout"));
  int mainWidth = 0, mainHeight = 0, width = 0, height = 0;
  main.get_size(mainWidth, mainHeight);
  w.get_size(width, height);
  const int left = 100 + Module1::CenterOffset(mainWidth, width);
  const int top = 50 + Module1::CenterOffset(mainHeight, height);
  EXPECT_TRUE(WaitFor([&] {
    int x = 0, y = 0;
    w.get_position(x, y);
    return x == left && y == top;
  }));
  EXPECT_EQ(&wAboutInstance(), &w);
}

}  // namespace
