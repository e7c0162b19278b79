// A label cut to its box shows its whole text in its tooltip, and that
// tooltip keeps to the monitor however long the text: a path of 4,000 bytes
// whose folder names have nowhere to break reads whole, wrapped.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <chrono>
#include <string>

#include "support/MainLoop.h"
#include "support/MouseDrag.h"
#include "support/Rectangles.h"
#include "widgets/CutLabel.h"

namespace {

using namespace std::chrono_literals;

// The reason a save failed, naming a settings file 4,000 bytes deep in
// folders of 249 characters each.
std::string LongPathMessage() {
  std::string path;
  while (path.size() < 4000) path += "/" + std::string(249, 'W');
  path.resize(4000);
  return "Settings not saved: " + path + "/.Quorvane: Permission denied";
}

// The label in `widget` or below it that shows `text`, or null.
Gtk::Label* LabelShowing(Gtk::Widget& widget, const std::string& text) {
  if (auto* label = dynamic_cast<Gtk::Label*>(&widget))
    return label->get_text() == text ? label : nullptr;
  if (auto* container = dynamic_cast<Gtk::Container*>(&widget)) {
    for (Gtk::Widget* child : container->get_children()) {
      if (Gtk::Label* label = LabelShowing(*child, text)) return label;
    }
  }
  return nullptr;
}

TEST(CutLabel, TheTooltipOfALongTextKeepsToTheMonitorAndReadsWhole) {
  const std::string message = LongPathMessage();
  Gtk::Window window;
  window.set_default_size(300, 40);
  Gtk::Label label;
  widgets::CutToBox(label);
  label.set_text(message);
  window.add(label);
  window.show_all();
  ASSERT_TRUE(
      RunMainLoopUntil([&] { return label.get_mapped() && label.get_tooltip_text() == message; }));

  // The pointer comes to rest on the label (from wherever it was, past its
  // corner), and GTK shows its tooltip.
  MouseHand hand;
  ASSERT_TRUE(hand.MoveOver(label, 1, 1));
  ASSERT_TRUE(
      hand.MoveOver(label, label.get_allocated_width() / 2, label.get_allocated_height() / 2));
  Gtk::Window* tip = nullptr;
  Gtk::Label* shown = nullptr;
  EXPECT_TRUE(RunMainLoopUntil(
      [&] {
        for (Gtk::Window* top : Gtk::Window::list_toplevels()) {
          if (top == &window || !top->get_mapped()) continue;
          if ((shown = LabelShowing(*top, message))) {
            tip = top;
            return true;
          }
        }
        return false;
      },
      20s))
      << "no tooltip came up";
  if (tip && shown) {
    Gdk::Rectangle area;
    tip->get_display()->get_monitor_at_window(window.get_window())->get_workarea(area);
    int x = 0, y = 0;
    tip->get_window()->get_origin(x, y);
    const Gdk::Rectangle onScreen(x, y, tip->get_window()->get_width(),
                                  tip->get_window()->get_height());
    EXPECT_TRUE(Within(onScreen, area)) << Text(onScreen) << " in " << Text(area);
    // Laid out whole within its label, on many lines.
    auto layout = shown->get_layout();
    EXPECT_FALSE(layout->is_ellipsized());
    EXPECT_GT(layout->get_line_count(), 5);
    int width = 0, height = 0;
    layout->get_pixel_size(width, height);
    EXPECT_LE(width, shown->get_allocated_width());
    EXPECT_LE(height, shown->get_allocated_height());
  }
  window.hide();
  RunMainLoopUntil([&] { return !tip || !tip->get_mapped(); });
}

}  // namespace
