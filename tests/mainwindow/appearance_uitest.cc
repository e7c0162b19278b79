// The light and dark appearance as the desktop sets it: the real settings and
// theme, not the test seam, and their changes reaching the open window.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <cstdlib>

#include "app/App.h"
#include "menubar/MenuBar1.h"
#include "support/LabelColor.h"
#include "support/WindowTestSupport.h"

namespace {

using mainwindow::Window1;

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb&) const = default;
};

// What `paint` draws on a `width` x `height` canvas.
template <typename Paint>
Cairo::RefPtr<Cairo::ImageSurface> Render(int width, int height, Paint paint) {
  auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_RGB24, width, height);
  auto cr = Cairo::Context::create(surface);
  paint(cr);
  surface->flush();
  return surface;
}

Rgb Pixel(const Cairo::RefPtr<Cairo::ImageSurface>& surface, int x, int y) {
  const unsigned char* p = surface->get_data() + y * surface->get_stride() + x * 4;
  return {p[2], p[1], p[0]};
}

// Relative luminance, 0 (black) to 1 (white).
double Luminance(Rgb c) {
  return (0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b) / 255.0;
}

// Mean brightness (0..255) of the opaque pixels of a menu item's icon.
double IconBrightness(const char* item) {
  Gtk::MenuItem* menuItem = MenuBar1Instance().Item(item);
  if (!menuItem) return -1;
  auto* box = dynamic_cast<Gtk::Box*>(menuItem->get_child());
  Gtk::Image* image = nullptr;
  for (Gtk::Widget* child : box ? box->get_children() : std::vector<Gtk::Widget*>{}) {
    if (auto* i = dynamic_cast<Gtk::Image*>(child)) image = i;
  }
  if (!image || image->get_storage_type() != Gtk::IMAGE_SURFACE) return -1;
  cairo_surface_t* icon = nullptr;
  g_object_get(image->gobj(), "surface", &icon, nullptr);
  auto canvas = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, 64, 64);
  cairo_t* cr = cairo_create(canvas->cobj());
  cairo_set_source_surface(cr, icon, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_destroy(icon);
  canvas->flush();
  double sum = 0;
  int count = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const unsigned char* p = canvas->get_data() + y * canvas->get_stride() + x * 4;
      if (p[3] > 200) {
        sum += (p[0] + p[1] + p[2]) / 3.0 * 255.0 / p[3];
        ++count;
      }
    }
  }
  return count ? sum / count : -1;
}

// Leaves the desktop's settings as the test found them.
class AppearanceTest : public MainWindowTest {
 protected:
  void SetUp() override {
    m_settings = Gtk::Settings::get_default();
    m_theme = m_settings->property_gtk_theme_name().get_value();
    m_preferDark = m_settings->property_gtk_application_prefer_dark_theme().get_value();
  }
  void TearDown() override {
    g_unsetenv("GTK_THEME");
    m_settings->property_gtk_theme_name() = m_theme;
    m_settings->property_gtk_application_prefer_dark_theme() = m_preferDark;
    RunPendingEvents();
    MainWindowTest::TearDown();
  }
  void SetPreferDark(bool dark) {
    m_settings->property_gtk_application_prefer_dark_theme() = dark;
    RunPendingEvents();
  }

  Glib::RefPtr<Gtk::Settings> m_settings;
  Glib::ustring m_theme;
  bool m_preferDark = false;
};

TEST_F(AppearanceTest, RealDarkThemeSettingsAreSeen) {
  SetPreferDark(false);
  m_settings->property_gtk_theme_name() = "Adwaita";
  RunPendingEvents();
  EXPECT_FALSE(desktop::IsDarkMode());

  SetPreferDark(true);  // what GTK_THEME=Adwaita:dark and GNOME's dark style ask for
  EXPECT_TRUE(desktop::IsDarkMode());
  SetPreferDark(false);

  // The dark variant named in GTK_THEME; GTK reloads the theme when its name is set.
  g_setenv("GTK_THEME", "Adwaita:dark", TRUE);
  m_settings->property_gtk_theme_name() = "Adwaita";
  RunPendingEvents();
  EXPECT_TRUE(desktop::IsDarkMode());
  g_unsetenv("GTK_THEME");

  // A dark theme whose name says nothing of it: its window background decides.
  m_settings->property_gtk_theme_name() = "HighContrastInverse";
  RunPendingEvents();
  EXPECT_TRUE(desktop::IsDarkMode());
  m_settings->property_gtk_theme_name() = "HighContrast";
  RunPendingEvents();
  EXPECT_FALSE(desktop::IsDarkMode());
}

// GTK_THEME names the theme GTK draws, whatever the settings ask for: with a
// light theme named there, a desktop set to prefer dark still gets light
// colours from GTK, and the window's own colours follow GTK, not the setting.
TEST_F(AppearanceTest, AThemeNamedInGtkThemeOutranksThePreferDarkSetting) {
  SetPreferDark(false);
  auto application = app::App::create();
  application->ConnectServices();
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\nBodyOn=true\n");
  auto body = w.TextAreaBody.View().get_style_context();
  auto statusBar = [&] {
    return Pixel(Render(694, 20, [&](auto& cr) { w.cvInfoLine_Paint(cr); }), 10, 10);
  };
  // The background GTK really paints the window with.
  auto background = [&] {
    Gdk::RGBA back;
    EXPECT_TRUE(w.get_style_context()->lookup_color("theme_bg_color", back));
    return Luminance(
        {int(back.get_red() * 255), int(back.get_green() * 255), int(back.get_blue() * 255)});
  };

  g_setenv("GTK_THEME", "Adwaita", TRUE);
  SetPreferDark(true);  // GNOME set to prefer dark; GTK reloads its theme
  EXPECT_GT(background(), 0.5);
  EXPECT_FALSE(desktop::IsDarkMode());
  EXPECT_EQ(LabelColor(w.LabelPreview), "#0432FF");
  EXPECT_EQ(body->get_color(body->get_state()).to_string(), "rgb(0,0,0)");
  EXPECT_EQ(statusBar(), (Rgb{0xD5, 0xD5, 0xD5}));

  // The dark variant named there is dark, whatever the setting says.
  g_setenv("GTK_THEME", "Adwaita:dark", TRUE);
  SetPreferDark(false);
  EXPECT_LT(background(), 0.5);
  EXPECT_TRUE(desktop::IsDarkMode());
  EXPECT_EQ(LabelColor(w.LabelPreview), "#00FCFF");
  EXPECT_EQ(statusBar(), (Rgb{0x25, 0x25, 0x25}));
}

TEST_F(AppearanceTest, GnomesColourSchemeAsksGtkForTheDarkVariant) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  GSettingsSchema* schema =
      source ? g_settings_schema_source_lookup(source, "org.gnome.desktop.interface", TRUE)
             : nullptr;
  if (!schema || !g_settings_schema_has_key(schema, "color-scheme")) {
    if (schema) g_settings_schema_unref(schema);
    GTEST_SKIP() << "GNOME's interface settings are not installed";
  }
  g_settings_schema_unref(schema);
  SetPreferDark(false);
  desktop::signal_appearance_changed();  // starts watching
  GSettings* gnome = g_settings_new("org.gnome.desktop.interface");
  g_settings_set_string(gnome, "color-scheme", "prefer-dark");
  RunPendingEvents();
  EXPECT_TRUE(m_settings->property_gtk_application_prefer_dark_theme().get_value());
  EXPECT_TRUE(desktop::IsDarkMode());
  g_settings_set_string(gnome, "color-scheme", "default");
  RunPendingEvents();
  EXPECT_FALSE(desktop::IsDarkMode());
  g_object_unref(gnome);
}

TEST_F(AppearanceTest, ADesktopSwitchRecoloursTheOpenWindowStatusBarAndMenuIcons) {
  SetPreferDark(false);
  auto application = app::App::create();
  application->ConnectServices();
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\nBodyOn=true\n");
  auto body = w.TextAreaBody.View().get_style_context();
  auto statusBar = [&](int x, int y) {
    return Pixel(Render(694, 20, [&](auto& cr) { w.cvInfoLine_Paint(cr); }), x, y);
  };

  EXPECT_EQ(LabelColor(w.LabelPreview), "#0432FF");
  EXPECT_EQ(body->get_color(body->get_state()).to_string(), "rgb(0,0,0)");
  EXPECT_EQ(statusBar(10, 10), (Rgb{0xD5, 0xD5, 0xD5}));
  EXPECT_EQ(statusBar(693, 0), (Rgb{0xA9, 0xA9, 0xA9}));
  for (const char* item :
       {"MnuShareTwitter", "MnuShareFacebook", "MnuFollowOnTwitter", "MnuLikeOnFacebook"}) {
    EXPECT_LT(IconBrightness(item), 128) << item;
    EXPECT_GE(IconBrightness(item), 0) << item;
  }

  SetPreferDark(true);  // the desktop switches; the window hears of it by itself
  EXPECT_EQ(LabelColor(w.LabelPreview), "#00FCFF");
  EXPECT_EQ(body->get_color(body->get_state()).to_string(), "rgb(255,255,255)");
  EXPECT_EQ(statusBar(10, 10), (Rgb{0x25, 0x25, 0x25}));
  EXPECT_EQ(statusBar(0, 0), (Rgb{0x3E, 0x3E, 0x3E}));
  for (const char* item :
       {"MnuShareTwitter", "MnuShareFacebook", "MnuFollowOnTwitter", "MnuLikeOnFacebook"}) {
    EXPECT_GT(IconBrightness(item), 200) << item;
  }

  SetPreferDark(false);
  EXPECT_EQ(LabelColor(w.LabelPreview), "#0432FF");
  EXPECT_EQ(statusBar(10, 10), (Rgb{0xD5, 0xD5, 0xD5}));
  EXPECT_LT(IconBrightness("MnuShareTwitter"), 128);
}

TEST_F(AppearanceTest, CopyPictureAndDonateWordStayLegibleInBothAppearances) {
  Window1& w = Open("EmailAddress=ab@cd.ef\nLinkText=Mail\n");
  for (bool dark : {false, true}) {
    SetPreferDark(dark);
    const Rgb back = dark ? Rgb{0x35, 0x35, 0x35} : Rgb{0xF6, 0xF5, 0xF4};
    // The clipboard's darkest or lightest stroke against the window's background.
    const auto clip = Render(24, 24, [&](auto& cr) {
      cr->set_source_rgb(back.r / 255.0, back.g / 255.0, back.b / 255.0);
      cr->paint();
      gtk_widget_draw(GTK_WIDGET(w.CanvasClip1.gobj()), cr->cobj());
    });
    double contrast = 0;
    for (int y = 0; y < 24; ++y) {
      for (int x = 0; x < 24; ++x) {
        contrast = std::max(contrast, std::abs(Luminance(Pixel(clip, x, y)) - Luminance(back)));
      }
    }
    EXPECT_GT(contrast, 0.4) << (dark ? "dark" : "light");

    // The word is drawn in black on the orange face, whatever the theme's text colour.
    const auto donate = Render(85, 25, [&](auto& cr) {
      cr->set_source_rgb(1.0, 0.75, 0.25);  // the face's orange
      cr->paint();
      w.CanvasSpenden_Paint(cr);
    });
    double darkest = 1;
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 85; ++x) darkest = std::min(darkest, Luminance(Pixel(donate, x, y)));
    }
    EXPECT_LT(darkest, 0.1) << (dark ? "dark" : "light");
  }
}

}  // namespace
