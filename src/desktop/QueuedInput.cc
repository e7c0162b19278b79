#include "desktop/QueuedInput.h"

#include <X11/Xlib-xcb.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <poll.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cstdlib>

namespace desktop {
namespace {

using Clock = std::chrono::steady_clock;

// A round trip to the X server that waits for its answer until `until` at
// most: once it has come, every event the server made before it has been
// read. False when it has not come by then (the server stopped or hung) or the
// connection is gone. Xlib's own round trip (XSync) would wait for good.
bool RoundTrip(Display* xdisplay, Clock::time_point until) {
  xcb_connection_t* connection = XGetXCBConnection(xdisplay);
  if (xcb_connection_has_error(connection)) return false;
  // Any request with an answer; Xlib's requests still buffered go first. The
  // write waits only on a socket full to the brim, which the main loop's own
  // writes would have met first.
  const unsigned int request = xcb_get_input_focus(connection).sequence;
  if (xcb_flush(connection) <= 0) return false;
  pollfd readable{xcb_get_file_descriptor(connection), POLLIN, 0};
  for (;;) {
    // Reads what has come, without waiting; the events go to the queue GDK
    // takes them from.
    void* reply = nullptr;
    xcb_generic_error_t* error = nullptr;
    if (xcb_poll_for_reply(connection, request, &reply, &error)) {
      std::free(reply);
      std::free(error);
      return true;
    }
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
    if (xcb_connection_has_error(connection) || left.count() <= 0) {
      xcb_discard_reply(connection, request);
      return false;
    }
    poll(&readable, 1, static_cast<int>(left.count()));
  }
}

}  // namespace

void HandleQueuedInput(std::chrono::milliseconds most) {
  GdkDisplay* display = gdk_display_get_default();
  if (!display) return;
  const auto until = Clock::now() + most;
  // An X server that does not answer gets no event handled: GTK itself makes
  // round trips for some (a selection that changes hands; with no window
  // manager, any key), which would wait for it for good. Another display
  // has what it has sent so far handled, without a round trip.
  if (GDK_IS_X11_DISPLAY(display) && !RoundTrip(gdk_x11_display_get_xdisplay(display), until)) {
    return;
  }
  while (Clock::now() < until) {
    GdkEvent* event = gdk_display_get_event(display);
    if (!event) break;
    gtk_main_do_event(event);
    gdk_event_free(event);
  }
}

}  // namespace desktop
