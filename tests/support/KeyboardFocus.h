// The X server's keyboard focus, kept across a window test. Without a window
// manager it follows the pointer, wherever an earlier test left that; a test
// that types gives its window the focus as the user's click would, and puts
// the server's focus back as it found it.
#pragma once

#include <gtkmm/window.h>

class KeyboardFocusKeeper {
 public:
  KeyboardFocusKeeper();
  ~KeyboardFocusKeeper();
  KeyboardFocusKeeper(const KeyboardFocusKeeper&) = delete;
  KeyboardFocusKeeper& operator=(const KeyboardFocusKeeper&) = delete;

  // Gives `window` the keyboard focus and waits until it has it.
  static bool Focus(Gtk::Window& window);

 private:
  unsigned long m_focus = 0;  // the X window that had the focus, or PointerRoot
  int m_revert = 0;
  bool m_saved = false;
};
