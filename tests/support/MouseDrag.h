// The mouse driven through the X server (XTest), as a hand would: GTK sees
// real pointer events and runs its own drag-and-drop. The pointer goes back
// where it was when the hand is let go.
#pragma once

#include <gtkmm/widget.h>

#include <functional>

class MouseHand {
 public:
  MouseHand();
  ~MouseHand();
  MouseHand(const MouseHand&) = delete;
  MouseHand& operator=(const MouseHand&) = delete;

  // Presses the first button at (`fromX`, `fromY`) in `widget`, drags to
  // (`toX`, `toY`) in `widget` and lets go there once `ready` holds (a drop
  // site may take its place in its own time). Each step waits for GTK to have
  // taken the last: the drag begun, the pointer seen over the target. True
  // once the drop has been handled and the drag has ended.
  bool Drag(Gtk::Widget& widget, int fromX, int fromY, int toX, int toY,
            const std::function<bool()>& ready);
  // The same from (`fromX`, `fromY`) in `source` to (`toX`, `toY`) in
  // `target`, with the key `heldKey` (a key symbol, 0 for none) held down from
  // once the drag has begun until it has ended: Control makes it a copy.
  bool Drag(Gtk::Widget& source, int fromX, int fromY, Gtk::Widget& target, int toX, int toY,
            const std::function<bool()>& ready, unsigned heldKey = 0);

  // Moves the pointer to (`x`, `y`) in `widget`, as a hand resting it there
  // for a tooltip; false without an X server or a window.
  bool MoveOver(Gtk::Widget& widget, int x, int y);

 private:
  int m_x = 0, m_y = 0;  // where the pointer was
  bool m_saved = false;
};
