// A key pressed in a widget in-process, as the keyboard delivers it: key
// bindings (Backspace, arrows) act on it and the input method commits the
// characters it types. `modifiers` are the keys held with it (Ctrl for Ctrl+V).
#pragma once

#include <gtkmm.h>

inline void PressKey(Gtk::Widget& widget, guint keyval,
                     GdkModifierType modifiers = GdkModifierType(0)) {
  GdkDisplay* display = gdk_display_get_default();
  GdkEvent* press = gdk_event_new(GDK_KEY_PRESS);
  press->key.window = GDK_WINDOW(g_object_ref(widget.get_window()->gobj()));
  press->key.time = GDK_CURRENT_TIME;
  press->key.keyval = keyval;
  press->key.state = modifiers;
  // Key bindings are looked up by the key's code, not its symbol.
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys,
                                        &count) &&
      count > 0) {
    press->key.hardware_keycode = static_cast<guint16>(keys[0].keycode);
    press->key.group = static_cast<guint8>(keys[0].group);
  }
  g_free(keys);
  gdk_event_set_device(press, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
  gtk_widget_event(widget.gobj(), press);
  gdk_event_free(press);
}
