/*
 * Lays children out at fixed design rectangles and, at every allocation, moves or stretches those
 * anchored right or bottom by the difference between the allocated and the design size. Place
 * records each child's rectangle and anchors; SetRect changes a record and queues a new layout;
 * on_size_allocate recomputes from the records each time, so offsets never build up.
 */
#include "widgets/AnchoredForm.h"

#include <algorithm>

namespace widgets {

AnchoredForm::AnchoredForm(int designWidth, int designHeight, int minWidth, int minHeight)
    : m_designWidth(designWidth),
      m_designHeight(designHeight),
      m_minWidth(minWidth),
      m_minHeight(minHeight) {}

void AnchoredForm::Place(Gtk::Widget& widget, const char* name, int left, int top, int width,
                         int height, int anchors) {
  widget.set_name(name);
  // The slot keeps a raw pointer, so the widget must outlive it; placing one widget twice adds a
  // second slot that Find and SetRect never reach.
  m_slots.push_back({&widget, Gdk::Rectangle(left, top, width, height), anchors});
  put(widget, left, top);
}

AnchoredForm::Slot* AnchoredForm::Find(const Gtk::Widget& widget) {
  auto it = std::find_if(m_slots.begin(), m_slots.end(),
                         [&](const Slot& s) { return s.widget == &widget; });
  return it == m_slots.end() ? nullptr : &*it;
}

void AnchoredForm::SetRect(Gtk::Widget& widget, int left, int top, int width, int height) {
  if (Slot* slot = Find(widget)) {
    slot->rect = Gdk::Rectangle(left, top, width, height);
    queue_resize();
  }
}

Gdk::Rectangle AnchoredForm::Rect(const Gtk::Widget& widget) const {
  // Precondition: the widget was placed with Place, since Find's result is used without a check.
  return const_cast<AnchoredForm*>(this)->Find(widget)->rect;
}

// The form asks for its constructor sizes, whatever its children would ask.
void AnchoredForm::get_preferred_width_vfunc(int& minimum, int& natural) const {
  minimum = m_minWidth;
  natural = m_designWidth;
}

void AnchoredForm::get_preferred_height_vfunc(int& minimum, int& natural) const {
  minimum = m_minHeight;
  natural = m_designHeight;
}

void AnchoredForm::on_size_allocate(Gtk::Allocation& allocation) {
  set_allocation(allocation);
  // Negative when the form is smaller than designed: design width 626 allocated 700 gives dx 74.
  const int dx = allocation.get_width() - m_designWidth;
  const int dy = allocation.get_height() - m_designHeight;
  for (const Slot& slot : m_slots) {
    // Hidden children are skipped, neither measured nor allocated.
    if (!slot.widget->get_visible()) continue;
    int x = slot.rect.get_x(), y = slot.rect.get_y();
    int width = slot.rect.get_width(), height = slot.rect.get_height();
    // Right with left stretches the width; right alone moves x. Example: dx 74, x 500 anchored
    // right only gives x 574, width unchanged.
    if (slot.anchors & kRight) (slot.anchors & kLeft) ? width += dx : x += dx;
    if (slot.anchors & kBottom) (slot.anchors & kTop) ? height += dy : y += dy;
    // GTK wants every child asked for its size before it gets one, and never
    // less than its minimum: a smaller window cuts off what does not fit
    // rather than squeezing a control below what it can draw in.
    int minimum = 0, natural = 0;
    slot.widget->get_preferred_width(minimum, natural);
    width = std::max(width, minimum);
    slot.widget->get_preferred_height_for_width(width, minimum, natural);
    height = std::max(height, minimum);
    // Slot rectangles are relative to the form, so the form's own origin is added.
    Gtk::Allocation child(allocation.get_x() + x, allocation.get_y() + y, width, height);
    slot.widget->size_allocate(child);
  }
}

}  // namespace widgets
