// The yardstick: the smallest gtkmm program that maps a window of the same size.
#include <gtkmm.h>

int main() {
  auto app = Gtk::Application::create("org.holtwerk.minimal", Gio::APPLICATION_NON_UNIQUE);
  Gtk::Window window;
  window.set_title("Minimal");
  window.set_default_size(694, 487);
  return app->run(window);
}
