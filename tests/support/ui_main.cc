// Entry point of the window tests: GTK is initialised once, only when tests
// actually run (listing them needs no display).
#include <gtest/gtest.h>
#include <gtkmm.h>

namespace {

class GtkEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    Gtk::Main::init_gtkmm_internals();
    gtk_init(nullptr, nullptr);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Desktop preferences the tests change stay in this process, never the user's.
  g_setenv("GSETTINGS_BACKEND", "memory", TRUE);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::AddGlobalTestEnvironment(new GtkEnvironment);
  return RUN_ALL_TESTS();
}
