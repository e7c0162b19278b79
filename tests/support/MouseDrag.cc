/*
 * Drives the X pointer, first button and keyboard through XTest, so GTK gets ordinary server
 * events and runs its own drag-and-drop. Each helper flushes at once, because the next step waits
 * in the main loop, not on Xlib. Drag watches GTK's signals for the press, the drag's start, the
 * pointer over the target and the drag's end, and moves on only after each. The constructor
 * records the pointer, and the destructor puts it back. Without an X11 display, Drag and MoveOver
 * return false.
 */
#include "support/MouseDrag.h"

#include <gtkmm/window.h>

#include <cstdlib>

#include "support/MainLoop.h"
// Last: Xlib's macros must not reach the headers above.
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

namespace {

using namespace std::chrono_literals;

// Null on any display GDK does not run over X11, where XTest has no server to fake events on.
Display* XDisplayOrNull() {
  GdkDisplay* display = gdk_display_get_default();
  return display && GDK_IS_X11_DISPLAY(display) ? GDK_DISPLAY_XDISPLAY(display) : nullptr;
}

void MoveTo(Display* x, int rootX, int rootY) {
  // Screen -1 means the pointer's current screen, and CurrentTime sends the event without delay.
  XTestFakeMotionEvent(x, -1, rootX, rootY, CurrentTime);
  XFlush(x);
}

void Button(Display* x, bool down) {
  XTestFakeButtonEvent(x, 1, down ? True : False, CurrentTime);
  XFlush(x);
}

void Key(Display* x, KeyCode key, bool down) {
  XTestFakeKeyEvent(x, key, down ? True : False, CurrentTime);
  XFlush(x);
}

// Where (0, 0) of `widget` is on the screen.
bool RootOrigin(Gtk::Widget& widget, int& x, int& y) {
  Gtk::Widget* top = widget.get_toplevel();
  int topX = 0, topY = 0;
  if (!top || !top->get_window() || !widget.translate_coordinates(*top, 0, 0, topX, topY)) {
    return false;
  }
  // Root coordinates of the toplevel plus the widget's offset in it: a toplevel at (100, 50) with
  // the widget at (10, 20) in it gives (110, 70).
  top->get_window()->get_origin(x, y);
  x += topX;
  y += topY;
  return true;
}

}  // namespace

MouseHand::MouseHand() {
  if (Display* x = XDisplayOrNull()) {
    Window root = None, child = None;
    int winX = 0, winY = 0;
    unsigned mask = 0;
    // False when the pointer is on another screen, and then the destructor leaves it where it is.
    m_saved =
        XQueryPointer(x, DefaultRootWindow(x), &root, &child, &m_x, &m_y, &winX, &winY, &mask);
  }
}

MouseHand::~MouseHand() {
  if (Display* x = XDisplayOrNull(); x && m_saved) {
    MoveTo(x, m_x, m_y);
    // Waits until the server has taken the move, so the next test starts with the pointer back.
    XSync(x, False);
  }
}

bool MouseHand::Drag(Gtk::Widget& widget, int fromX, int fromY, int toX, int toY,
                     const std::function<bool()>& ready) {
  return Drag(widget, fromX, fromY, widget, toX, toY, ready);
}

bool MouseHand::Drag(Gtk::Widget& source, int fromX, int fromY, Gtk::Widget& target, int toX,
                     int toY, const std::function<bool()>& ready, unsigned heldKey) {
  Display* x = XDisplayOrNull();
  int sourceX = 0, sourceY = 0, targetX = 0, targetY = 0;
  if (!x || !RootOrigin(source, sourceX, sourceY) || !RootOrigin(target, targetX, targetY)) {
    return false;
  }
  // 0 when no key on the keymap makes this symbol, and Drag refuses rather than drag without it.
  const KeyCode key = heldKey ? XKeysymToKeycode(x, heldKey) : 0;
  if (heldKey && !key) return false;

  bool pressed = false, begun = false, over = false, ended = false;
  // The handlers capture locals by reference, so they are all disconnected before the one return.
  sigc::connection connections[] = {
      source.signal_button_press_event().connect(
          [&](GdkEventButton*) {
            pressed = true;
            return false;
          },
          false),
      source.signal_drag_begin().connect(
          [&](const Glib::RefPtr<Gdk::DragContext>&) { begun = true; }),
      target.signal_drag_motion().connect(
          [&](const Glib::RefPtr<Gdk::DragContext>&, int atX, int atY, guint) {
            // Recomputed on each motion, so only the latest position counts; 2 pixels covers the
            // one-pixel wobble below.
            over = std::abs(atX - toX) <= 2 && std::abs(atY - toY) <= 2;
            return false;
          },
          false),
      source.signal_drag_end().connect(
          [&](const Glib::RefPtr<Gdk::DragContext>&) { ended = true; }),
  };

  MoveTo(x, sourceX + fromX, sourceY + fromY);
  Button(x, true);
  bool done = RunMainLoopUntil([&] { return pressed; });
  // Past the distance at which a press becomes a drag, a few pixels at a time
  // as a hand moves.
  for (int step = 1; done && !begun && step <= 40; ++step) {
    // Diagonal steps of one pixel: from (10, 10) to (11, 11), (12, 12), and so on, up to 40.
    MoveTo(x, sourceX + fromX + step, sourceY + fromY + step);
    RunMainLoopUntil([&] { return begun; }, 100ms);
  }
  done = done && begun;
  const bool held = done && key;
  if (held) Key(x, key, true);
  // The drop site answers each position before it is told the next: the
  // pointer moves on a pixel until the target has seen it.
  for (int step = 0; done && !over && step < 50; ++step) {
    // Alternating 0 and 1 pixel makes each move a real change of position, so the server reports
    // fresh motion.
    MoveTo(x, targetX + toX + step % 2, targetY + toY);
    RunMainLoopUntil([&] { return over; }, 200ms);
  }
  done = done && over && RunMainLoopUntil(ready);
  // Released even after a failure, so the server is not left with the button down.
  Button(x, false);
  // The wait comes before `done`, so it runs even when an earlier step failed.
  done = RunMainLoopUntil([&] { return ended; }) && done;
  if (held) Key(x, key, false);
  for (auto& c : connections) c.disconnect();
  return done;
}

bool MouseHand::MoveOver(Gtk::Widget& widget, int x, int y) {
  Display* display = XDisplayOrNull();
  Gtk::Widget* top = widget.get_toplevel();
  int originX = 0, originY = 0, topX = 0, topY = 0;
  if (!display || !top || !top->get_window() ||
      !widget.translate_coordinates(*top, x, y, topX, topY)) {
    return false;
  }
  top->get_window()->get_origin(originX, originY);
  MoveTo(display, originX + topX, originY + topY);
  return true;
}
