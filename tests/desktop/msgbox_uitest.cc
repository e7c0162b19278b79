// A test program never shows a real message box: one that no test asked to
// record would wait, modal and unseen, for a click that never comes.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <chrono>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/MsgBox.h"
#include "support/MainLoop.h"
#include "support/WindowManagerHints.h"

namespace {

using namespace std::chrono_literals;

TEST(MessageBox, ATestProgramRecordsInsteadOfShowingABox) {
  // A box that did come up is answered, so that the test ends either way.
  bool shown = false;
  sigc::connection dismiss = Glib::signal_timeout().connect(
      [&] {
        for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
          if (auto* box = dynamic_cast<Gtk::MessageDialog*>(window)) {
            shown = true;
            box->response(Gtk::RESPONSE_OK);
          }
        }
        return true;
      },
      50);
  desktop::MsgBox("no handler was ever set");
  std::vector<std::string> recorded;
  desktop::SetMsgBoxHandlerForTesting([&](const std::string& m) { recorded.push_back(m); });
  desktop::MsgBox("recorded");
  desktop::SetMsgBoxHandlerForTesting(nullptr);
  desktop::MsgBox("after the test's own handler went");
  dismiss.disconnect();
  EXPECT_FALSE(shown);
  EXPECT_EQ(recorded, std::vector<std::string>{"recorded"});
}

// A message with a path that has nowhere to break: a 240-character folder name.
std::string UnbreakablePathMessage() {
  std::string folder;
  while (folder.size() < 240) folder += "ArchivedProjects";
  folder.resize(240);
  return "Settings not saved: /home/user/" + folder + "/.Quorvane: Permission denied";
}

struct BoxFont {
  const char* name;
  int pixels;  // the text's size; 0 for the desktop's own
};

void PrintTo(const BoxFont& c, std::ostream* os) {
  *os << c.name;
}

// Shows real boxes while it lives: the test program's default records them.
class RealBoxes {
 public:
  RealBoxes() : m_default(desktop::SetMsgBoxDefaultForTesting(nullptr)) {}
  ~RealBoxes() { desktop::SetMsgBoxDefaultForTesting(std::move(m_default)); }

 private:
  desktop::MsgBoxHandler m_default;
};

// A font size for every message box's texts while it lives.
class BoxTextSize {
 public:
  explicit BoxTextSize(int pixels) {
    if (pixels == 0) return;
    m_css = Gtk::CssProvider::create();
    m_css->load_from_data("messagedialog label { font-size: " + std::to_string(pixels) + "px; }");
    Gtk::StyleContext::add_provider_for_screen(Gdk::Screen::get_default(), m_css,
                                               GTK_STYLE_PROVIDER_PRIORITY_USER);
  }
  ~BoxTextSize() {
    if (m_css) Gtk::StyleContext::remove_provider_for_screen(Gdk::Screen::get_default(), m_css);
  }

 private:
  Glib::RefPtr<Gtk::CssProvider> m_css;
};

std::pair<int, int> Allocated(Gtk::Window& window) {
  return {window.get_allocated_width(), window.get_allocated_height()};
}

// The box fits its monitor's work area and shows `message` whole, wrapped.
void ExpectFitsAndShowsWhole(Gtk::MessageDialog& box, const std::string& message) {
  Gdk::Rectangle area;
  box.get_display()->get_monitor_at_window(box.get_window())->get_workarea(area);
  EXPECT_LE(ServerSize(box).first, area.get_width());
  EXPECT_LE(box.get_allocated_width(), area.get_width());
  bool shown = false;
  for (Gtk::Widget* child : box.get_message_area()->get_children()) {
    auto* label = dynamic_cast<Gtk::Label*>(child);
    if (!label) continue;
    EXPECT_EQ(label->get_line_wrap_mode(), Pango::WRAP_WORD_CHAR);
    if (!label->get_mapped()) continue;
    shown = true;
    EXPECT_EQ(label->get_text(), message);
    auto layout = label->get_layout();
    EXPECT_FALSE(layout->is_ellipsized());
    EXPECT_GT(layout->get_line_count(), 1);
    int width = 0, height = 0;
    layout->get_pixel_size(width, height);
    EXPECT_LE(width, label->get_allocated_width());
    EXPECT_LE(height, label->get_allocated_height());
    int left = 0, top = 0;
    label->translate_coordinates(box, 0, 0, left, top);
    EXPECT_GE(left, 0);
    EXPECT_LE(left + label->get_allocated_width(), box.get_allocated_width());
  }
  EXPECT_TRUE(shown) << "no text in the box";
}

class LongMessageTest : public ::testing::TestWithParam<BoxFont> {};

TEST_P(LongMessageTest, WrapsAnywhereAndTheBoxFitsTheScreen) {
  RealBoxes real;
  BoxTextSize size(GetParam().pixels);
  const std::string message = UnbreakablePathMessage();
  bool measured = false;
  const auto start = std::chrono::steady_clock::now();
  // Once the box is on the screen at the size GTK laid it out at, it is
  // measured and answered; one that never settles is measured as it stands.
  sigc::connection answer = Glib::signal_timeout().connect(
      [&] {
        const bool late = std::chrono::steady_clock::now() - start > std::chrono::seconds(20);
        for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
          auto* box = dynamic_cast<Gtk::MessageDialog*>(window);
          if (!box) continue;
          if (!late && (!box->get_mapped() || ServerSize(*box) != Allocated(*box))) return true;
          ExpectFitsAndShowsWhole(*box, message);
          measured = true;
          box->response(Gtk::RESPONSE_OK);
          return false;
        }
        return !late;
      },
      20);
  desktop::MsgBox(message);
  answer.disconnect();
  EXPECT_TRUE(measured);
}

// At a large size even the wrapped lines would ask for more than the screen.
const BoxFont kBoxFonts[] = {{"DesktopFont", 0}, {"LargeFont", 48}};

INSTANTIATE_TEST_SUITE_P(MessageBox, LongMessageTest, ::testing::ValuesIn(kBoxFonts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
