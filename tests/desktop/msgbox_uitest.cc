// A test program never shows a real message box: one that no test asked to
// record would wait, modal and unseen, for a click that never comes.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "desktop/MsgBox.h"
#include "support/KeyPress.h"
#include "support/MainLoop.h"
#include "support/Rectangles.h"
#include "support/WindowManager.h"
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
  int pixels;                  // the text's size; 0 for the desktop's own
  bool windowManager = false;  // shown framed by a window manager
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

// The monitor's work area the box is on.
Gdk::Rectangle WorkArea(Gtk::Window& box) {
  Gdk::Rectangle area;
  box.get_display()->get_monitor_at_window(box.get_window())->get_workarea(area);
  return area;
}

// Where `widget` is on the screen, as the X server places its window.
Gdk::Rectangle OnScreen(Gtk::Widget& widget) {
  Gtk::Widget* top = widget.get_toplevel();
  int left = 0, upper = 0, x = 0, y = 0;
  top->get_window()->get_origin(left, upper);
  widget.translate_coordinates(*top, 0, 0, x, y);
  return {left + x, upper + y, widget.get_allocated_width(), widget.get_allocated_height()};
}

// The box's frame on the screen, as the window manager draws it: title bar
// and borders included.
Gdk::Rectangle Frame(Gtk::Window& box) {
  Gdk::Rectangle frame;
  box.get_window()->get_frame_extents(frame);
  return frame;
}

// Whether a window manager has put a frame around `window`, as it does before
// it shows it.
bool Framed(Gtk::Window& window) {
  return window.get_mapped() && Frame(window).get_height() > window.get_allocated_height();
}

// Framed by the window manager, and fitted to that frame.
bool FramedAndFitted(Gtk::MessageDialog& box) {
  return Framed(box) && Within(Frame(box), WorkArea(box));
}

// The box fits its monitor's work area and shows `message` whole, wrapped.
void ExpectFitsAndShowsWhole(Gtk::MessageDialog& box, const std::string& message) {
  Gdk::Rectangle area;
  box.get_display()->get_monitor_at_window(box.get_window())->get_workarea(area);
  EXPECT_LE(ServerSize(box).first, area.get_width());
  EXPECT_LE(box.get_allocated_width(), area.get_width());
  EXPECT_TRUE(Within(Frame(box), area)) << Text(Frame(box)) << " in " << Text(area);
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

// What became of a real box showing a message.
struct Outcome {
  bool looked = false;                // `look` saw it on the screen
  int response = Gtk::RESPONSE_NONE;  // how it was answered
};

// Shows `message` in a real box and hands the box to `look` once it is on the
// screen at the size GTK laid it out at and `settled` holds for it (one that
// never settles, as it stands). `look` measures it and answers it; one it
// leaves unanswered is closed after a while, so that the test ends either way.
Outcome ShowAndLook(
    const std::string& message, const std::function<void(Gtk::MessageDialog&)>& look,
    const std::function<bool(Gtk::MessageDialog&)>& settled = [](Gtk::MessageDialog&) {
      return true;
    }) {
  Outcome outcome;
  sigc::connection answered, rescue;
  const auto start = std::chrono::steady_clock::now();
  sigc::connection watch = Glib::signal_timeout().connect(
      [&] {
        const bool late = std::chrono::steady_clock::now() - start > 20s;
        for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
          auto* box = dynamic_cast<Gtk::MessageDialog*>(window);
          if (!box || !box->get_visible()) continue;  // not one a test built to compare
          if (!late &&
              (!box->get_mapped() || ServerSize(*box) != Allocated(*box) || !settled(*box)))
            return true;
          answered = box->signal_response().connect([&](int id) { outcome.response = id; });
          outcome.looked = true;
          look(*box);
          rescue = Glib::signal_timeout().connect(
              [box] {
                box->response(Gtk::RESPONSE_CANCEL);
                return false;
              },
              20000);
          return false;
        }
        return !late;
      },
      20);
  desktop::MsgBox(message);
  watch.disconnect();
  rescue.disconnect();
  answered.disconnect();
  return outcome;
}

class LongMessageTest : public ::testing::TestWithParam<BoxFont> {};

TEST_P(LongMessageTest, WrapsAnywhereAndTheBoxFitsTheScreen) {
  std::optional<WindowManager> windowManager;
  if (GetParam().windowManager) {
    ASSERT_TRUE(windowManager.emplace().ok()) << "no window manager";
  }
  RealBoxes real;
  BoxTextSize size(GetParam().pixels);
  const std::string message = UnbreakablePathMessage();
  const Outcome outcome = ShowAndLook(
      message,
      [&](Gtk::MessageDialog& box) {
        ExpectFitsAndShowsWhole(box, message);
        box.response(Gtk::RESPONSE_OK);
      },
      [&](Gtk::MessageDialog& box) { return !windowManager || FramedAndFitted(box); });
  EXPECT_TRUE(outcome.looked);
}

// At a large size even the wrapped lines would ask for more than the screen,
// and a window manager's borders for more again.
const BoxFont kBoxFonts[] = {
    {"DesktopFont", 0}, {"LargeFont", 48}, {"LargeFontUnderAWindowManager", 48, true}};

INSTANTIATE_TEST_SUITE_P(MessageBox, LongMessageTest, ::testing::ValuesIn(kBoxFonts),
                         [](const auto& info) { return std::string(info.param.name); });

// The box's label showing `message`, and the scrolled area around it.
std::pair<Gtk::Label*, Gtk::ScrolledWindow*> TextOf(Gtk::MessageDialog& box,
                                                    const std::string& message) {
  for (Gtk::Widget* child : box.get_message_area()->get_children()) {
    auto* label = dynamic_cast<Gtk::Label*>(child);
    if (!label || !label->get_mapped() || label->get_text() != message) continue;
    GtkWidget* scroller =
        gtk_widget_get_ancestor(GTK_WIDGET(label->gobj()), GTK_TYPE_SCROLLED_WINDOW);
    return {label, scroller ? Glib::wrap(GTK_SCROLLED_WINDOW(scroller)) : nullptr};
  }
  return {nullptr, nullptr};
}

// The reason a save failed names the settings file: a path of 4,000 bytes, as
// deep folders make, is far taller than the screen even wrapped.
std::string VeryLongPathMessage() {
  std::string path;
  while (path.size() < 4000) path += "/ArchivedProjects" + std::to_string(path.size());
  path.resize(4000);
  return "The settings could not be saved to " + path + "/.Quorvane: Permission denied";
}

TEST(MessageBox, ATextTallerThanTheScreenScrollsAndTheButtonStaysOnIt) {
  RealBoxes real;
  const std::string message = VeryLongPathMessage();
  const Outcome outcome = ShowAndLook(message, [&](Gtk::MessageDialog& box) {
    const Gdk::Rectangle area = WorkArea(box);
    EXPECT_LE(ServerSize(box).second, area.get_height());
    EXPECT_TRUE(Within(OnScreen(box), area)) << Text(OnScreen(box)) << " in " << Text(area);
    Gtk::Widget* ok = box.get_widget_for_response(Gtk::RESPONSE_OK);
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->get_is_drawable());
    EXPECT_TRUE(Within(OnScreen(*ok), area)) << Text(OnScreen(*ok)) << " in " << Text(area);

    // The whole text is laid out and can be scrolled to its end.
    auto [label, scroller] = TextOf(box, message);
    ASSERT_NE(label, nullptr) << "no text in the box";
    ASSERT_NE(scroller, nullptr) << "the text does not scroll";
    auto layout = label->get_layout();
    EXPECT_FALSE(layout->is_ellipsized());
    int width = 0, height = 0;
    layout->get_pixel_size(width, height);
    EXPECT_LE(width, label->get_allocated_width());
    EXPECT_LE(height, label->get_allocated_height());
    auto down = scroller->get_vadjustment();
    EXPECT_LT(down->get_page_size(), down->get_upper() - down->get_lower());
    down->set_value(down->get_upper() - down->get_page_size());
    int x = 0, y = 0;
    label->translate_coordinates(*scroller, 0, 0, x, y);
    EXPECT_GE(x, 0);
    EXPECT_LE(x + width, scroller->get_allocated_width());
    EXPECT_LE(y + height, scroller->get_allocated_height())
        << "the end of the text is out of reach";

    PressKey(box, GDK_KEY_Return);
  });
  EXPECT_TRUE(outcome.looked);
  EXPECT_EQ(outcome.response, Gtk::RESPONSE_OK) << "Return did not answer the box";
}

// Under a window manager the title bar and borders add to the box: its whole
// frame fits the work area, with the button and a scroll bar that shows the
// text scrolls in view.
TEST(MessageBox, UnderAWindowManagerATallBoxFitsTheScreenTitleBarIncluded) {
  WindowManager windowManager;
  ASSERT_TRUE(windowManager.ok()) << "no window manager";
  RealBoxes real;
  const std::string message = VeryLongPathMessage();
  const Outcome outcome = ShowAndLook(
      message,
      [&](Gtk::MessageDialog& box) {
        const Gdk::Rectangle area = WorkArea(box), frame = Frame(box);
        EXPECT_TRUE(Within(frame, area)) << Text(frame) << " in " << Text(area);
        Gtk::Widget* ok = box.get_widget_for_response(Gtk::RESPONSE_OK);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->get_is_drawable());
        EXPECT_TRUE(Within(OnScreen(*ok), area)) << Text(OnScreen(*ok)) << " in " << Text(area);

        auto [label, scroller] = TextOf(box, message);
        ASSERT_NE(label, nullptr) << "no text in the box";
        ASSERT_NE(scroller, nullptr) << "the text does not scroll";
        auto down = scroller->get_vadjustment();
        EXPECT_LT(down->get_page_size(), down->get_upper() - down->get_lower());
        // A scroll bar of its own beside the text, not one drawn over it that
        // shows only while the pointer is near.
        Gtk::Scrollbar* bar = scroller->get_vscrollbar();
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->get_is_drawable());
        EXPECT_GT(bar->get_allocated_width(), 1);
        EXPECT_TRUE(Within(OnScreen(*bar), area)) << Text(OnScreen(*bar)) << " in " << Text(area);
        EXPECT_FALSE(Overlap(OnScreen(*bar), OnScreen(*scroller->get_child())))
            << "the scroll bar lies over the text";

        PressKey(box, GDK_KEY_Return);
      },
      FramedAndFitted);
  EXPECT_TRUE(outcome.looked);
  EXPECT_EQ(outcome.response, Gtk::RESPONSE_OK) << "Return did not answer the box";
}

// A message of a line or two: the box GTK would lay it out as, no scroll bar.
TEST(MessageBox, AShortMessageLooksAsGtkLaysItOut) {
  RealBoxes real;
  const std::string message = "Settings not saved: /home/user/.Quorvane: Permission denied";
  Gtk::MessageDialog plain(message, false, Gtk::MESSAGE_OTHER, Gtk::BUTTONS_OK, true);
  const Outcome outcome = ShowAndLook(message, [&](Gtk::MessageDialog& box) {
    int minimum = 0, natural = 0, plainMinimum = 0, plainNatural = 0;
    box.get_preferred_width(minimum, natural);
    plain.get_preferred_width(plainMinimum, plainNatural);
    EXPECT_EQ(natural, plainNatural);
    const int width = box.get_allocated_width();
    EXPECT_EQ(width, natural);
    box.get_preferred_height_for_width(width, minimum, natural);
    plain.get_preferred_height_for_width(width, plainMinimum, plainNatural);
    EXPECT_EQ(natural, plainNatural);
    EXPECT_EQ(box.get_allocated_height(), natural);

    auto [label, scroller] = TextOf(box, message);
    ASSERT_NE(label, nullptr) << "no text in the box";
    if (scroller) {
      auto down = scroller->get_vadjustment();
      EXPECT_LE(down->get_upper() - down->get_lower(), down->get_page_size());
      EXPECT_FALSE(scroller->get_vscrollbar()->get_visible());
    }
    PressKey(box, GDK_KEY_Return);
  });
  EXPECT_TRUE(outcome.looked);
  EXPECT_EQ(outcome.response, Gtk::RESPONSE_OK);
}

}  // namespace
