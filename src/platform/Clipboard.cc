/*
 * Puts text on GTK's default clipboard and asks the clipboard manager to store it, and reads text
 * back, or an empty string when none is offered.
 */
#include "platform/Clipboard.h"

#include <gtkmm/clipboard.h>

namespace platform {

void SetClipboardText(const std::string& text) {
  auto clipboard = Gtk::Clipboard::get();
  clipboard->set_text(text);
  clipboard->set_can_store({});
  clipboard->store();
}

std::string ClipboardText() {
  auto clipboard = Gtk::Clipboard::get();
  // Both wait calls run the main loop until the clipboard's owner answers.
  return clipboard->wait_is_text_available() ? clipboard->wait_for_text().raw() : std::string();
}

}  // namespace platform
