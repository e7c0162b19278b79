/*
 * Puts text on GTK's default clipboard and marks it for storing at exit.
 */
#include "desktop/Clipboard.h"

#include <gtkmm/clipboard.h>

namespace desktop {

void SetClipboardText(const std::string& text) {
  auto clipboard = Gtk::Clipboard::get();
  clipboard->set_text(text);
  clipboard->set_can_store({});
}

}  // namespace desktop
