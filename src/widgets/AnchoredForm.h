// A form of controls at fixed positions, each keeping its distance to the
// window edges it is anchored to: a control anchored left and right grows
// with the window, one anchored right only moves with it. The form asks for
// its minimum size only, so the window can be made smaller again.
#pragma once

#include <gtkmm/fixed.h>

#include <vector>

namespace widgets {

class AnchoredForm : public Gtk::Fixed {
 public:
  // The window edges a control keeps its distance to; combine them with "|".
  enum Anchor { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };

  // A form laid out at `designWidth` by `designHeight` that the window can
  // shrink to `minWidth` by `minHeight`.
  AnchoredForm(int designWidth, int designHeight, int minWidth, int minHeight);

  // Adds `widget` with its place in the design size; `name` is its widget name.
  void Place(Gtk::Widget& widget, const char* name, int left, int top, int width, int height,
             int anchors = kLeft | kTop);
  // Changes the design place of a control already placed; any other is ignored.
  void SetRect(Gtk::Widget& widget, int left, int top, int width, int height);
  // The design place of a placed control; `widget` must have been placed.
  Gdk::Rectangle Rect(const Gtk::Widget& widget) const;

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;
  void on_size_allocate(Gtk::Allocation& allocation) override;

 private:
  struct Slot {
    Gtk::Widget* widget;
    Gdk::Rectangle rect;
    int anchors;
  };
  Slot* Find(const Gtk::Widget& widget);

  int m_designWidth, m_designHeight, m_minWidth, m_minHeight;
  std::vector<Slot> m_slots;
};

}  // namespace widgets
