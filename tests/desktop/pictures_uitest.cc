#include <glib.h>
#include <gtest/gtest.h>
#include <gtkmm.h>

#include "app/App.h"
#include "desktop/Pictures.h"
#include "menubar/MenuBar1.h"
#include "support/FeedServer.h"

namespace {

struct Pic {
  const char* name;
  Picture (*accessor)();
  int size;
};

TEST(Pictures, EachLoadsOnceAtItsNominalSize) {
  const Pic pictures[] = {{"Twitter_dgrau16", Twitter_dgrau16, 16},
                          {"Twitter_weiss16", Twitter_weiss16, 16},
                          {"Facebook_weiss16", Facebook_weiss16, 16},
                          {"Facebook_dgrau16", Facebook_dgrau16, 16},
                          {"ShareIcon24", ShareIcon24, 24},
                          {"Quorvane256x256", Quorvane256x256, 256},
                          {"InfoLine25", InfoLine25, 25},
                          {"clipboard24", clipboard24, 24},
                          {"Spenden25", Spenden25, 25},
                          {"HoltwerkLogoV3White128", HoltwerkLogoV3White128, 128},
                          {"HoltwerkLogoV3Black128", HoltwerkLogoV3Black128, 128},
                          {"ShareIcon_w24", ShareIcon_w24, 24},
                          {"Quorvane120", Quorvane120, 120}};
  const int scale = desktop::ScaleFactor() >= 2 ? 2 : 1;
  for (const Pic& p : pictures) {
    Picture first = p.accessor();
    ASSERT_TRUE(first) << p.name;
    EXPECT_EQ(first->get_width(), p.size * scale) << p.name;
    EXPECT_EQ(first->get_height(), p.size * scale) << p.name;
    EXPECT_EQ(p.accessor().get(), first.get()) << p.name;
  }
}

// Every window carries the application's icon for the window manager
// (_NET_WM_ICON): the installed one by name, or, run from the build, the
// picture compiled in.
TEST(Pictures, WindowsShowTheApplicationIcon) {
  desktop::SetWindowIcon("org.holtwerk.quorvane");
  EXPECT_STREQ(gtk_window_get_default_icon_name(), "org.holtwerk.quorvane");
  const bool installed = Gtk::IconTheme::get_default()->has_icon("org.holtwerk.quorvane");
  if (!installed) {
    const std::vector<Picture> icons = Gtk::Window::get_default_icon_list();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0], Quorvane256x256());
  }
  Gtk::Window window;
  window.show();
  ASSERT_TRUE(
      RunMainLoopUntil([&] { return window.get_window() && window.get_window()->is_viewable(); }));
  GdkAtom type = nullptr;
  gint format = 0, length = 0;
  guchar* data = nullptr;
  ASSERT_TRUE(gdk_property_get(window.get_window()->gobj(), gdk_atom_intern("_NET_WM_ICON", FALSE),
                               GDK_NONE, 0, 1 << 20, FALSE, &type, &format, &length, &data));
  // Width, height, then that many pixels; X hands 32-bit items as longs.
  const auto* icon = reinterpret_cast<const long*>(data);
  ASSERT_GE(length, static_cast<gint>(2 * sizeof(long)));
  EXPECT_GT(icon[0], 0);
  EXPECT_GE(length / static_cast<gint>(sizeof(long)), 2 + icon[0] * icon[1]);
  if (!installed) {
    EXPECT_EQ(icon[0], Quorvane256x256()->get_width());
  }
  g_free(data);
  window.hide();
}

TEST(Pictures, AMissingPictureIsTriedAgainAtTheNextCall) {
  Picture cache;
  EXPECT_FALSE(desktop::LoadCached("NoSuchPicture", cache));
  EXPECT_FALSE(cache);
  EXPECT_FALSE(desktop::LoadCached("NoSuchPicture", cache));
}

// The size at which the menu item `name` shows its icon.
void IconSize(menubar::MenuBar1& bar, const char* name, int& width, int& height) {
  width = height = -1;
  Gtk::MenuItem* item = bar.Item(name);
  auto* box = item ? dynamic_cast<Gtk::Box*>(item->get_child()) : nullptr;
  for (Gtk::Widget* child : box ? box->get_children() : std::vector<Gtk::Widget*>{}) {
    if (auto* image = dynamic_cast<Gtk::Image*>(child)) {
      Gtk::Requisition minimum, natural;
      image->get_preferred_size(minimum, natural);
      width = natural.width;
      height = natural.height;
    }
  }
}

// On a double-resolution screen the @2x pictures are loaded and GTK is told
// their scale, so each shows at its nominal size. A process learns its scale
// when it opens the display, so the test runs itself again at scale 2.
TEST(PicturesAtScale2, ShowAtTheirNominalSize) {
  if (!g_getenv("QUORVANE_AT_SCALE_2")) {
    gchar* self = g_file_read_link("/proc/self/exe", nullptr);
    ASSERT_NE(self, nullptr);
    gchar** env = g_get_environ();
    env = g_environ_setenv(env, "GDK_SCALE", "2", TRUE);
    env = g_environ_setenv(env, "QUORVANE_AT_SCALE_2", "1", TRUE);
    gchar* argv[] = {self, const_cast<gchar*>("--gtest_filter=PicturesAtScale2.*"), nullptr};
    gchar* output = nullptr;
    gint status = 0;
    GError* error = nullptr;
    const bool ran = g_spawn_sync(nullptr, argv, env, G_SPAWN_STDERR_TO_DEV_NULL, nullptr, nullptr,
                                  &output, nullptr, &status, &error);
    EXPECT_TRUE(ran) << (error ? error->message : "");
    EXPECT_TRUE(ran && g_spawn_check_wait_status(status, nullptr)) << (output ? output : "");
    if (error) g_error_free(error);
    g_free(output);
    g_strfreev(env);
    g_free(self);
    return;
  }
  ASSERT_EQ(desktop::ScaleFactor(), 2);
  EXPECT_EQ(Twitter_weiss16()->get_width(), 32);  // the @2x file
  menubar::MenuBar1 bar;
  int width = 0, height = 0;
  for (const char* item :
       {"MnuShareTwitter", "MnuShareFacebook", "MnuFollowOnTwitter", "MnuLikeOnFacebook"}) {
    IconSize(bar, item, width, height);
    EXPECT_EQ(width, 16) << item;
    EXPECT_EQ(height, 16) << item;
  }
  // And so after an appearance change.
  bar.SetIcon("MnuShareTwitter", Twitter_dgrau16());
  IconSize(bar, "MnuShareTwitter", width, height);
  EXPECT_EQ(width, 16);
}

}  // namespace
