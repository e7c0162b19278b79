// Larger desktop text, as GNOME's Large Text or a larger font gives it, gets
// room in every window: no text overlaps another, a picture or a field, and
// none leaves its control or the window. At the usual scale the windows keep
// their design sizes.
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "about/logic/AboutConstants.h"
#include "desktop/MsgBox.h"
#include "mainwindow/logic/MainWindowConstants.h"
#include "menubar/MenuBar1.h"
#include "services/ModuleLanguage.h"
#include "support/AboutTestSupport.h"
#include "support/MainLoop.h"
#include "support/Rectangles.h"
#include "support/WindowManagerHints.h"

namespace {

// The desktop's text: its scale (GNOME's "text scaling factor", which reaches
// GTK as gtk-xft-dpi) and its font.
struct DesktopText {
  const char* name;
  double scale;
  const char* font;
  bool usual = false;      // the scale and size the windows were designed at
  bool whileOpen = false;  // set once the window is open, as the user may
};

void PrintTo(const DesktopText& c, std::ostream* os) {
  *os << c.name;
}

// GNOME's font is 11 points; Large Text scales it by 1.25.
const DesktopText kDesktopTexts[] = {
    {"UsualText", 1.0, "Sans 11", true},
    {"LargeText", 1.25, "Sans 11"},
    {"LargeTextTurnedOnWhileOpen", 1.25, "Sans 11", false, true},
    {"LargerText", 1.5, "Sans 11"},
    {"SixteenPointFont", 1.0, "Sans 16"},
};

// Sets the desktop's text, and puts back what it found when it goes.
class DesktopTextSetting {
 public:
  DesktopTextSetting() : m_settings(Gtk::Settings::get_default()) {
    m_dpi = m_settings->property_gtk_xft_dpi().get_value();
    m_font = m_settings->property_gtk_font_name().get_value();
  }
  ~DesktopTextSetting() {
    m_settings->property_gtk_xft_dpi() = m_dpi;
    m_settings->property_gtk_font_name() = m_font;
    RunPendingEvents();
  }
  void Set(const DesktopText& text) {
    m_settings->property_gtk_xft_dpi() = static_cast<int>(std::lround(text.scale * 96 * 1024));
    m_settings->property_gtk_font_name() = text.font;
  }

 private:
  Glib::RefPtr<Gtk::Settings> m_settings;
  int m_dpi = 0;
  Glib::ustring m_font;
};

// Where `within`, a rectangle of `widget`, is in the widget's window.
Gdk::Rectangle InWindow(Gtk::Widget& widget, const Gdk::Rectangle& within) {
  int x = 0, y = 0;
  widget.translate_coordinates(*widget.get_toplevel(), within.get_x(), within.get_y(), x, y);
  return {x, y, within.get_width(), within.get_height()};
}

// Where `widget` is in its window.
Gdk::Rectangle InWindow(Gtk::Widget& widget) {
  return InWindow(widget, {0, 0, widget.get_allocated_width(), widget.get_allocated_height()});
}

// The whole pixels that a rectangle in pango units touches.
Gdk::Rectangle Pixels(const Pango::Rectangle& r) {
  return {PANGO_PIXELS_FLOOR(r.get_x()), PANGO_PIXELS_FLOOR(r.get_y()),
          PANGO_PIXELS_CEIL(r.get_x() + r.get_width()) - PANGO_PIXELS_FLOOR(r.get_x()),
          PANGO_PIXELS_CEIL(r.get_y() + r.get_height()) - PANGO_PIXELS_FLOOR(r.get_y())};
}

Gdk::Rectangle Moved(Gdk::Rectangle r, int dx, int dy) {
  return {r.get_x() + dx, r.get_y() + dy, r.get_width(), r.get_height()};
}

// A text as the window draws it: the ink of its glyphs, and its lines' box,
// in the window; `control` draws it.
struct ShownText {
  std::string name;
  Gdk::Rectangle ink;
  Gdk::Rectangle lines;
  Gtk::Widget* control;
};

// What a window shows: its texts, and its controls that are no containers of
// others (fields, pictures, scrolled text), each with its place in the window.
struct Shown {
  std::vector<ShownText> texts;
  std::vector<std::pair<Gtk::Widget*, Gdk::Rectangle>> leaves;
  std::vector<Gtk::Frame*> frames;
};

// The name of `widget` in the form, or of the control it is part of.
std::string NameOf(Gtk::Widget& widget) {
  for (Gtk::Widget* w = &widget; w; w = w->get_parent()) {
    const std::string name = w->get_name();
    if (!name.starts_with("Gtk") && !name.starts_with("gtkmm")) return name;
  }
  return G_OBJECT_TYPE_NAME(widget.gobj());
}

void AddLayout(Shown& shown, Gtk::Widget& control, const Glib::RefPtr<Pango::Layout>& layout, int x,
               int y, const std::string& name) {
  Pango::Rectangle ink, logical;
  layout->get_extents(ink, logical);
  shown.texts.push_back({name, Moved(Pixels(ink), x, y), Moved(Pixels(logical), x, y), &control});
}

// Adds what `widget` and those in it show, where mapped: a label's text; a
// field, and what it shows of its text; a picture or a scrolled area whole.
void Collect(GtkWidget* widget, Shown& shown) {
  if (!gtk_widget_get_mapped(widget)) return;
  Gtk::Widget& w = *Glib::wrap(widget);
  const Gdk::Rectangle place = InWindow(w);
  const Gtk::Allocation a = w.get_allocation();
  if (auto* label = dynamic_cast<Gtk::Label*>(&w)) {
    if (label->get_text().empty()) return;
    // Offsets from where the label's allocation counts from.
    int x = 0, y = 0;
    label->get_layout_offsets(x, y);
    AddLayout(shown, w, label->get_layout(), place.get_x() + x - a.get_x(),
              place.get_y() + y - a.get_y(), NameOf(w) + " \"" + label->get_text() + "\"");
    return;
  }
  if (auto* entry = dynamic_cast<Gtk::Entry*>(&w)) {
    shown.leaves.emplace_back(&w, place);
    if (entry->get_text().empty()) return;
    // Offsets from the field's own corner.
    int x = 0, y = 0;
    entry->get_layout_offsets(x, y);
    AddLayout(shown, w, entry->get_layout(), place.get_x() + x, place.get_y() + y, NameOf(w));
    // A field scrolls its text sideways: only what it shows of it counts there.
    ShownText& text = shown.texts.back();
    for (Gdk::Rectangle* r : {&text.ink, &text.lines}) {
      const int left = std::max(r->get_x(), place.get_x());
      const int right = std::min(r->get_x() + r->get_width(), place.get_x() + place.get_width());
      *r = {left, r->get_y(), std::max(0, right - left), r->get_height()};
    }
    return;
  }
  if (auto* frame = dynamic_cast<Gtk::Frame*>(&w)) shown.frames.push_back(frame);
  if (GTK_IS_DRAWING_AREA(widget) || GTK_IS_SCROLLED_WINDOW(widget) ||
      dynamic_cast<widgets::PictureButton*>(&w)) {
    shown.leaves.emplace_back(&w, place);
    return;
  }
  if (GTK_IS_CONTAINER(widget)) {
    gtk_container_forall(
        GTK_CONTAINER(widget),
        [](GtkWidget* child, gpointer data) { Collect(child, *static_cast<Shown*>(data)); },
        &shown);
  }
}

// The ink of what `paint` draws on a canvas of `width` by `height`, wherever
// it draws it, relative to the canvas; empty when it draws nothing.
Gdk::Rectangle PaintedInk(int width, int height,
                          const std::function<void(const Cairo::RefPtr<Cairo::Context>&)>& paint) {
  const int margin = std::max(width, height);
  auto surface =
      Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width + 2 * margin, height + 2 * margin);
  auto cr = Cairo::Context::create(surface);
  cr->translate(margin, margin);
  paint(cr);
  surface->flush();
  int left = surface->get_width(), top = surface->get_height(), right = -1, bottom = -1;
  for (int y = 0; y < surface->get_height(); ++y) {
    for (int x = 0; x < surface->get_width(); ++x) {
      if (surface->get_data()[y * surface->get_stride() + x * 4 + 3] == 0) continue;
      left = std::min(left, x), right = std::max(right, x);
      top = std::min(top, y), bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left - margin, top - margin, right - left + 1, bottom - top + 1};
}

// Whether `widget` is `holder` or lies inside it.
bool IsOrHolds(Gtk::Widget& holder, Gtk::Widget& widget) {
  for (Gtk::Widget* w = &widget; w; w = w->get_parent()) {
    if (w == &holder) return true;
  }
  return false;
}

// The window's texts stay in their controls and clear of one another, of the
// fields and of the pictures; every control stays in its window and in the
// frame it stands in. Returns how many texts it measured.
std::size_t ExpectRoomForEveryText(Gtk::Window& window, std::vector<ShownText> extra = {}) {
  gtk_container_check_resize(GTK_CONTAINER(window.gobj()));
  Shown shown;
  Collect(GTK_WIDGET(window.gobj()), shown);
  for (ShownText& text : extra) shown.texts.push_back(std::move(text));
  const Gdk::Rectangle whole(0, 0, window.get_allocated_width(), window.get_allocated_height());

  for (const ShownText& text : shown.texts) {
    // Its lines lie within its control and every control around it, up to
    // one that scrolls.
    for (Gtk::Widget* holder = text.control; holder && holder != &window;
         holder = holder->get_parent()) {
      if (dynamic_cast<Gtk::Viewport*>(holder)) break;
      if (dynamic_cast<Gtk::Fixed*>(holder)) continue;  // the window's check covers it
      const Gdk::Rectangle place = InWindow(*holder);
      EXPECT_TRUE(Within(text.lines, place)) << text.name << " " << Text(text.lines) << " leaves "
                                             << NameOf(*holder) << " " << Text(place);
    }
    EXPECT_TRUE(Within(text.ink, whole))
        << text.name << " " << Text(text.ink) << " leaves the window";
    for (const ShownText& other : shown.texts) {
      if (&other <= &text) continue;
      EXPECT_FALSE(Overlap(text.ink, other.ink))
          << text.name << " " << Text(text.ink) << " overlaps " << other.name << " "
          << Text(other.ink);
    }
    for (const auto& [leaf, place] : shown.leaves) {
      if (IsOrHolds(*leaf, *text.control)) continue;
      EXPECT_FALSE(Overlap(text.ink, place)) << text.name << " " << Text(text.ink) << " overlaps "
                                             << NameOf(*leaf) << " " << Text(place);
    }
  }
  for (const auto& [leaf, place] : shown.leaves) {
    EXPECT_TRUE(Within(place, whole))
        << NameOf(*leaf) << " " << Text(place) << " leaves the window";
    for (const auto& [other, otherPlace] : shown.leaves) {
      if (other <= leaf || IsOrHolds(*leaf, *other) || IsOrHolds(*other, *leaf)) continue;
      EXPECT_FALSE(Overlap(place, otherPlace))
          << NameOf(*leaf) << " " << Text(place) << " overlaps " << NameOf(*other) << " "
          << Text(otherPlace);
    }
  }
  // What begins inside a frame ends inside it.
  for (Gtk::Frame* frame : shown.frames) {
    const Gdk::Rectangle border = InWindow(*frame);
    const auto inside = [&](const Gdk::Rectangle& r) {
      return r.get_x() >= border.get_x() && r.get_y() >= border.get_y() &&
             r.get_x() < border.get_x() + border.get_width() &&
             r.get_y() < border.get_y() + border.get_height();
    };
    for (const auto& [leaf, place] : shown.leaves) {
      if (inside(place)) {
        EXPECT_TRUE(Within(place, border)) << NameOf(*leaf) << " " << Text(place) << " leaves "
                                           << NameOf(*frame) << " " << Text(border);
      }
    }
    for (const ShownText& text : shown.texts) {
      if (inside(text.ink) && !IsOrHolds(*frame, *text.control)) {
        EXPECT_TRUE(Within(text.ink, border)) << text.name << " " << Text(text.ink) << " leaves "
                                              << NameOf(*frame) << " " << Text(border);
      }
    }
  }
  return shown.texts.size();
}

// The window's form controls, those a Gtk::Fixed places, each with its form.
std::vector<std::pair<Gtk::Widget*, Gtk::Fixed*>> FormControls(GtkWidget* widget) {
  std::vector<std::pair<Gtk::Widget*, Gtk::Fixed*>> found;
  if (!GTK_IS_CONTAINER(widget)) return found;
  auto* form = GTK_IS_FIXED(widget) ? Glib::wrap(GTK_FIXED(widget)) : nullptr;
  for (Gtk::Widget* child : Glib::wrap(GTK_CONTAINER(widget))->get_children()) {
    if (form && child->get_visible()) found.emplace_back(child, form);
    for (const auto& inner : FormControls(child->gobj())) found.push_back(inner);
  }
  return found;
}

// Once the desktop's text has changed, the window has been laid out for it:
// its pango context has the new resolution, every form control the size it
// asks for now, the window too where the user cannot resize it, and the X
// server has that size.
bool LaidOutFor(Gtk::Window& window, const DesktopText& text) {
  if (std::abs(pango_cairo_context_get_resolution(window.get_pango_context()->gobj()) -
               text.scale * 96) > 0.01) {
    return false;
  }
  for (const auto& [control, form] : FormControls(GTK_WIDGET(window.gobj()))) {
    Gtk::Requisition minimum, natural;
    control->get_preferred_size(minimum, natural);
    if (control->get_allocated_width() != minimum.width ||
        control->get_allocated_height() != minimum.height) {
      return false;
    }
  }
  if (!window.get_resizable()) {
    Gtk::Requisition minimum, natural;
    window.get_preferred_size(minimum, natural);
    if (window.get_allocated_width() != natural.width ||
        window.get_allocated_height() != natural.height) {
      return false;
    }
  }
  return window.get_mapped() && ServerSize(window) == std::pair(window.get_allocated_width(),
                                                                window.get_allocated_height());
}

// At the text the windows were designed for, every form control is where
// the form puts it.
void ExpectDesignPlaces(Gtk::Window& window) {
  const auto controls = FormControls(GTK_WIDGET(window.gobj()));
  ASSERT_FALSE(controls.empty());
  for (const auto& [control, form] : controls) {
    const Gtk::Allocation at = control->get_allocation(), in = form->get_allocation();
    EXPECT_EQ(at.get_x() - in.get_x(), form->child_property_x(*control)) << NameOf(*control);
    EXPECT_EQ(at.get_y() - in.get_y(), form->child_property_y(*control)) << NameOf(*control);
  }
}

class LargeTextTest : public ::testing::TestWithParam<DesktopText> {
 protected:
  void SetUp() override {
    Gdk::Display::get_default()->get_default_seat()->get_pointer()->get_position(m_pointerX,
                                                                                 m_pointerY);
    // Away from every window: the QR code grows under the pointer.
    MovePointer(Gdk::Screen::get_default()->get_width() - 1,
                Gdk::Screen::get_default()->get_height() - 1);
    if (!GetParam().whileOpen) m_text.Set(GetParam());
  }
  void TearDown() override {
    CloseAboutWindows();
    CloseMainWindow();
    MovePointer(m_pointerX, m_pointerY);
  }

  // Waits until `window` is on the screen, laid out for the desktop's text;
  // where that is set while it is open, sets it first.
  bool Ready(Gtk::Window& window) {
    if (GetParam().whileOpen) {
      if (!RunMainLoopUntil([&] { return LaidOutFor(window, {"", 1.0, ""}); })) return false;
      m_text.Set(GetParam());
    }
    return RunMainLoopUntil([&] { return LaidOutFor(window, GetParam()); });
  }

  DesktopTextSetting m_text;
  ScratchHome m_home;
  URLRecorder m_urls;
  int m_pointerX = 0, m_pointerY = 0;
};

// Both snippets with their copy buttons, the preview link and the donate
// button's word, which its canvas paints.
TEST_P(LargeTextTest, MainWindow) {
  Module1::EmailAddress = "someone.with.a.long.name@example.com";
  Module1::LinkText = "Write to us";
  Module1::LinkTextHelp = "Mail us";
  mainwindow::Window1& w = Window1Instance();
  ASSERT_TRUE(RunMainLoopUntil([&] { return w.CanvasClip1.get_mapped(); }));
  ASSERT_TRUE(Ready(w));
  ASSERT_TRUE(w.CanvasClip2.get_mapped());
  // The donate button's word: its ink as the canvas paints it, and its line
  // box, where the same text in the canvas's font has it around that ink.
  Gtk::Widget& donate = w.CanvasSpenden;
  const Gdk::Rectangle painted =
      PaintedInk(donate.get_allocated_width(), donate.get_allocated_height(),
                 [&](const Cairo::RefPtr<Cairo::Context>& cr) { w.CanvasSpenden_Paint(cr); });
  ASSERT_GT(painted.get_width(), 0) << "the donate button shows no word";
  Pango::Rectangle ink, logical;
  donate.create_pango_layout(ModuleLanguage::langSpenden(""))->get_extents(ink, logical);
  const Gdk::Rectangle lines = Moved(Pixels(logical), painted.get_x() - Pixels(ink).get_x(),
                                     painted.get_y() - Pixels(ink).get_y());
  EXPECT_GT(ExpectRoomForEveryText(w, {{"CanvasSpenden's word", InWindow(donate, painted),
                                        InWindow(donate, lines), &donate}}),
            10u);
  if (GetParam().usual) {
    ExpectDesignPlaces(w);
    using namespace mainwindow;
    const Gtk::Allocation at = donate.get_allocation(), in = donate.get_parent()->get_allocation();
    EXPECT_EQ(
        Text({at.get_x() - in.get_x(), at.get_y() - in.get_y(), at.get_width(), at.get_height()}),
        Text(
            {kWidth - kDonateRightMargin - kDonateWidth, kDonateTop, kDonateWidth, kDonateHeight}));
    EXPECT_EQ(w.get_allocated_width(), kWidth);
    EXPECT_EQ(w.get_allocated_height(), kHeight + MenuBar1Instance().get_allocated_height());
  }
}

TEST_P(LargeTextTest, AboutWindow) {
  about::wAbout& w = wAboutInstance();
  ASSERT_TRUE(Ready(w));
  EXPECT_GE(ExpectRoomForEveryText(w), 7u);
  if (GetParam().usual) {
    ExpectDesignPlaces(w);
    EXPECT_EQ(w.get_allocated_width(), about::kAboutWidth);
    EXPECT_EQ(w.get_allocated_height(), about::kAboutHeight);
  }
}

// Its text wraps to the window's width and scrolls down.
TEST_P(LargeTextTest, DescriptionWindow) {
  about::wAppInfo& w = wAppInfoInstance();
  ASSERT_TRUE(Ready(w));
  ExpectRoomForEveryText(w);
  auto sideways = w.TextArea1.get_hadjustment();
  EXPECT_LE(sideways->get_upper() - sideways->get_lower(), sideways->get_page_size());
  // Each line it shows ends within the view.
  Gtk::TextView& view = w.TextArea1.View();
  Gdk::Rectangle visible;
  view.get_visible_rect(visible);
  int lines = 0;
  Gtk::TextIter line = view.get_buffer()->begin();
  do {
    ++lines;
    Gtk::TextIter end = line;
    if (!end.ends_line()) view.forward_display_line_end(end);
    Gdk::Rectangle at;
    view.get_iter_location(end, at);
    EXPECT_LE(at.get_x(), visible.get_x() + visible.get_width()) << "line " << lines;
  } while (view.forward_display_line(line));
  EXPECT_GT(lines, 1);
  if (GetParam().usual) {
    EXPECT_EQ(w.get_allocated_width(), about::kAppInfoWidth);
    EXPECT_EQ(w.get_allocated_height(), about::kAppInfoHeight);
  }
}

TEST_P(LargeTextTest, MessageBox) {
  const desktop::MsgBoxHandler recording = desktop::SetMsgBoxDefaultForTesting(nullptr);
  bool looked = false;
  sigc::connection watch = Glib::signal_timeout().connect(
      [&] {
        for (Gtk::Window* window : Gtk::Window::list_toplevels()) {
          auto* box = dynamic_cast<Gtk::MessageDialog*>(window);
          if (!box || !box->get_visible()) continue;
          // Measured inside the box's own main loop; one that never gets ready
          // is answered all the same, so that the test ends.
          looked = Ready(*box);
          EXPECT_TRUE(looked);
          if (looked) {
            EXPECT_GE(ExpectRoomForEveryText(*box), 2u);
          }
          box->response(Gtk::RESPONSE_OK);
          return false;
        }
        return true;
      },
      20);
  desktop::MsgBox("The settings could not be saved to /home/user/.Quorvane: Permission denied");
  watch.disconnect();
  desktop::SetMsgBoxDefaultForTesting(recording);
  EXPECT_TRUE(looked);
}

INSTANTIATE_TEST_SUITE_P(Windows, LargeTextTest, ::testing::ValuesIn(kDesktopTexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
