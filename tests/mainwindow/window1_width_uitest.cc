// The main window keeps its design size whatever its labels say: a long link
// text or status message is cut with "…" in its box and read whole in the
// tooltip, never widening the window.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <ostream>
#include <string>
#include <utility>

#include "mainwindow/logic/MainWindowConstants.h"
#include "menubar/MenuBar1.h"
#include "support/MainLoop.h"
#include "support/WindowManagerHints.h"
#include "support/WindowTestSupport.h"

namespace {

using mainwindow::Window1;

// `piece` repeated until the text is `count` characters long.
std::string Repeat(const std::string& piece, std::size_t count) {
  Glib::ustring text;
  while (text.size() < count) text += piece;
  return text.substr(0, count);
}

struct LongText {
  const char* name;
  bool status;  // shown on the status line, else typed as the link text
  std::string text;
};

void PrintTo(const LongText& c, std::ostream* os) {
  *os << c.name;
}

const LongText kLongTexts[] = {
    {"LinkTextOf120Characters", false, Repeat("Write to us about anything at all ", 120)},
    {"LinkTextOf500Ideographs", false, Repeat("日本", 500)},
    {"StatusMessage", true,
     "Settings not saved: /home/user/" + std::string(240, 'f') + "/.Quorvane: Permission denied"},
};

// The window's size as GTK laid it out.
std::pair<int, int> Allocated(Gtk::Window& window) {
  return {window.get_allocated_width(), window.get_allocated_height()};
}

// The control `widget` is, or sits in, at its place in the form.
Gtk::Widget& FormSlot(Gtk::Widget& widget) {
  Gtk::Widget* slot = &widget;
  while (slot->get_parent() && !dynamic_cast<Gtk::Fixed*>(slot->get_parent()))
    slot = slot->get_parent();
  return *slot;
}

class LongTextTest : public MainWindowTest, public ::testing::WithParamInterface<LongText> {};

TEST_P(LongTextTest, IsCutInItsBoxAndTheWindowKeepsItsDesignSize) {
  const LongText& c = GetParam();
  Window1& w = Open();
  const std::pair design(mainwindow::kWidth,
                         mainwindow::kHeight + MenuBar1Instance().get_allocated_height());
  ASSERT_EQ(Allocated(w), design);

  Gtk::Label& label = c.status ? w.InfoLine : w.LabelPreview;
  if (c.status)
    w.ShowInfoLine(c.text);
  else
    Type(w.tfLinkText, c.text);
  // Settled: the label was laid out with the new text, and the server has
  // the size GTK laid the window out at.
  EXPECT_TRUE(RunMainLoopUntil([&] {
    return label.get_tooltip_text().raw().find(c.text) != std::string::npos &&
           ServerSize(w) == Allocated(w);
  })) << "tooltip \""
      << label.get_tooltip_text() << "\"";

  EXPECT_EQ(label.get_text(), c.text);
  EXPECT_EQ(label.get_ellipsize(), Pango::ELLIPSIZE_END);
  EXPECT_TRUE(label.get_layout()->is_ellipsized());
  // The label asks for no more than the width its place in the form has.
  Gtk::Widget& slot = FormSlot(label);
  int designWidth = 0, designHeight = 0, minimum = 0, natural = 0;
  slot.get_size_request(designWidth, designHeight);
  slot.get_preferred_width(minimum, natural);
  EXPECT_LE(natural, designWidth) << slot.get_name();
  EXPECT_EQ(slot.get_allocated_width(), designWidth) << slot.get_name();

  EXPECT_EQ(Allocated(w), design);
  EXPECT_EQ(ServerSize(w), design);
  EXPECT_EQ(MinimumSizeHint(w), design);
}

INSTANTIATE_TEST_SUITE_P(MainWindow, LongTextTest, ::testing::ValuesIn(kLongTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
