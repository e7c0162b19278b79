#include "desktop/QueuedInput.h"

#include <gtk/gtk.h>

namespace desktop {

void HandleQueuedInput(std::chrono::milliseconds most) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return;
  const auto until = std::chrono::steady_clock::now() + most;
  // A round trip to the server: every event it made before is then in our
  // queue, not still on its way.
  gdk_display_sync(display);
  while (std::chrono::steady_clock::now() < until) {
    GdkEvent* event = gdk_display_get_event(display);
    if (!event) break;
    gtk_main_do_event(event);
    gdk_event_free(event);
  }
}

}  // namespace desktop
