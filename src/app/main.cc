#include <gtkmm.h>

int main() {
  auto app = Gtk::Application::create("org.holtwerk.quorvane", Gio::APPLICATION_NON_UNIQUE);
  Gtk::Window w;
  w.set_title("Quorvane");
  return app->run(w);
}
