#include <gspell/gspell.h>
#include <gtest/gtest.h>

#include "services/ModuleLanguage.h"
#include "support/AboutTestSupport.h"

namespace {

using about::wAppInfo;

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

TEST_F(AboutWindowTest, DescriptionFillsTheWindowAtItsSmallestSize) {
  Press(OpenAbout().LabelAppInfoBox);
  RunPendingEvents();
  wAppInfo& info = wAppInfoInstance();
  info.resize(64, 64);
  RunPendingEvents();
  EXPECT_EQ(info.TextArea1.get_allocated_width(), info.get_allocated_width());
  EXPECT_EQ(info.TextArea1.get_allocated_height(), info.get_allocated_height());
  Gtk::PolicyType horizontal, vertical;
  info.TextArea1.get_policy(horizontal, vertical);
  EXPECT_EQ(horizontal, Gtk::POLICY_NEVER);
  EXPECT_NE(vertical, Gtk::POLICY_NEVER);
}

class DescriptionAppearance : public AboutWindowTest, public ::testing::WithParamInterface<bool> {};

// Colours are chosen when the window opens and kept while it is open; a
// window opened later follows the appearance of that moment.
TEST_P(DescriptionAppearance, ColoursAreChosenWhenItOpens) {
  const bool dark = GetParam();
  platform::SetDarkModeForTesting(dark);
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

  platform::SetDarkModeForTesting(!dark);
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
