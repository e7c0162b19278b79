#include <gspell/gspell.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <string>
#include <utility>

#include "services/ModuleLanguage.h"
#include "support/AboutTestSupport.h"
#include "support/MainLoop.h"
#include "support/WindowManagerHints.h"

namespace {

using about::wAppInfo;
using namespace std::chrono_literals;

// A click on the About window's description opens the description window;
// more clicks bring the same window forward; a click on its text closes it.
TEST_F(AboutWindowTest, DescriptionOpensOnceAndClosesOnAClick) {
  about::wAbout& w = OpenAbout();
  Press(w.LabelAppInfoBox);
  RunPendingEvents();
  ASSERT_TRUE(about::wAppInfoIsOpen());
  wAppInfo& info = wAppInfoInstance();
  EXPECT_EQ(info.get_title(), "Untitled");
  EXPECT_TRUE(info.get_visible());
  EXPECT_TRUE(info.get_resizable());
  EXPECT_EQ(info.get_allocated_width(), 600);
  EXPECT_EQ(info.get_allocated_height(), 250);
  EXPECT_EQ(info.TextArea1.Text(), ModuleLanguage::langAppInfoTextString(""));
  EXPECT_EQ(info.TextArea1.View().get_tooltip_text(), "Click to close view");
  EXPECT_FALSE(info.TextArea1.View().get_editable());
  // A text to read, not to write: nothing is underlined as misspelt.
  EXPECT_EQ(gspell_text_buffer_get_spell_checker(gspell_text_buffer_get_from_gtk_text_buffer(
                info.TextArea1.View().get_buffer()->gobj())),
            nullptr);

  Press(w.LabelAppInfoBox);
  Press(w.LabelAppInfoBox);
  RunPendingEvents();
  EXPECT_EQ(&wAppInfoInstance(), &info);
  int windows = 0;
  for (Gtk::Window* top : Gtk::Window::list_toplevels()) {
    if (dynamic_cast<wAppInfo*>(top)) ++windows;
  }
  EXPECT_EQ(windows, 1);

  // Any button closes it; the About window stays.
  Press(info.TextArea1.View(), 3);
  RunPendingEvents();
  EXPECT_FALSE(about::wAppInfoIsOpen());
  EXPECT_TRUE(about::wAboutIsOpen());
}

// The window opens at 600 x 250 and can be made as small as 64 x 64; at every
// size the text fills it, wrapped to its width: a vertical scroll bar and no
// horizontal one.
TEST_F(AboutWindowTest, DescriptionFillsTheWindowDownToItsSmallestSize) {
  Press(OpenAbout().LabelAppInfoBox);
  RunPendingEvents();
  wAppInfo& info = wAppInfoInstance();
  const auto size = [&] {
    return std::pair{info.get_allocated_width(), info.get_allocated_height()};
  };
  EXPECT_TRUE(RunMainLoopUntil([&] { return size() == std::pair{600, 250}; }, 3s));
  for (const auto& [width, height] :
       {std::pair{600, 250}, {300, 120}, {64, 64}, {64, 250}, {600, 64}, {64, 64}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    info.resize(width, height);
    // GTK holds a window to the minimum it gives the window manager, as a
    // window manager holds a user's drag.
    const auto reached = [&] { return size() == std::pair{width, height}; };
    EXPECT_TRUE(RunMainLoopUntil(reached, 3s)) << "got " << size().first << " x " << size().second;
    RunPendingEvents();
    const Gtk::Allocation area = info.TextArea1.get_allocation();
    EXPECT_EQ((std::array{area.get_x(), area.get_y(), area.get_width(), area.get_height()}),
              (std::array{0, 0, width, height}));
    EXPECT_FALSE(info.TextArea1.get_hscrollbar()->get_child_visible());
    EXPECT_TRUE(info.TextArea1.get_vscrollbar()->get_child_visible());
    // Wrapped to the width: nothing to scroll to sideways.
    const auto sideways = info.TextArea1.get_hadjustment();
    EXPECT_LE(sideways->get_upper(), sideways->get_page_size());
  }

  // What a user's drag is held to.
  int minimumWidth = 0, naturalWidth = 0, minimumHeight = 0, naturalHeight = 0;
  info.get_preferred_width(minimumWidth, naturalWidth);
  info.get_preferred_height(minimumHeight, naturalHeight);
  EXPECT_EQ(std::pair(minimumWidth, minimumHeight), std::pair(64, 64));
  EXPECT_EQ(MinimumSizeHint(info), std::pair(64, 64));
}

class DescriptionAppearance : public AboutWindowTest, public ::testing::WithParamInterface<bool> {};

// Colours are chosen when the window opens and kept while it is open; a
// window opened later follows the appearance of that moment.
TEST_P(DescriptionAppearance, ColoursAreChosenWhenItOpens) {
  const bool dark = GetParam();
  desktop::SetDarkModeForTesting(dark);
  Press(OpenAbout().LabelAppInfoBox);
  RunPendingEvents();
  auto colours = [](wAppInfo& info) {
    auto shown = Render(info);
    auto text = info.TextArea1.View().get_style_context();
    // Below the text, inside the text area.
    return std::pair<std::string, std::string>{
        text->get_color(text->get_state()).to_string(),
        PixelAt(shown, 200, info.get_allocated_height() - 30)};
  };
  const auto expected = dark ? std::pair<std::string, std::string>{"rgb(255,254,254)", "#252525"}
                             : std::pair<std::string, std::string>{"rgb(0,0,0)", "#E6E6E6"};
  EXPECT_EQ(colours(wAppInfoInstance()), expected);

  desktop::SetDarkModeForTesting(!dark);
  Press(wAboutInstance().LabelAppInfoBox);
  RunPendingEvents();
  EXPECT_EQ(colours(wAppInfoInstance()), expected);

  Press(wAppInfoInstance().TextArea1.View());
  RunPendingEvents();
  Press(wAboutInstance().LabelAppInfoBox);
  RunPendingEvents();
  EXPECT_NE(colours(wAppInfoInstance()), expected);
}

INSTANTIATE_TEST_SUITE_P(Appearance, DescriptionAppearance, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

}  // namespace
