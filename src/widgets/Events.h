// What the windows ask of a GDK event.
#pragma once

#include <gdk/gdk.h>

namespace widgets {

// A press of the left button; not the extra presses GDK reports for a double
// or triple click, and no other button.
inline bool IsLeftClick(const GdkEventButton* event) {
  return event->type == GDK_BUTTON_PRESS && event->button == 1;
}

}  // namespace widgets
