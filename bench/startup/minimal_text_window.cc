// The second yardstick: the smallest gtkmm program that maps a window of the
// same size and draws text in it, a few lines in a text view as the body is.
#include <gtkmm.h>

int main() {
  auto app = Gtk::Application::create("org.holtwerk.minimaltext", Gio::APPLICATION_NON_UNIQUE);
  Gtk::Window window;
  window.set_title("Minimal text");
  window.set_default_size(694, 487);
  Gtk::TextView view;
  view.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
  view.get_buffer()->set_text(
      "Dear reader,\nthese are a few lines of text, as a short body has them.");
  window.add(view);
  view.show();
  return app->run(window);
}
