// The area that holds a window's controls at their design places. It asks
// for exactly its design size: the controls' own wishes (a long text's full
// width) never widen the window. A control whose text is at the desktop's own
// size may be let grow down, as larger desktop text needs; the form then makes
// room for it below.
#pragma once

#include <gtkmm/fixed.h>

#include <vector>

namespace widgets {

class DesignForm : public Gtk::Fixed {
 public:
  // A form of exactly `width` by `height` pixels while no text needs more.
  DesignForm(int width, int height) : m_width(width), m_height(height) {}

  // Lets `control`, already put in the form at its design size, take the
  // height its text needs at its design width. What it needs beyond its
  // design height moves every control that reaches below its design box down
  // by as much, and the form grows by as much. At the design's text size it
  // needs no more, and nothing moves.
  void GrowWithText(Gtk::Widget& control);

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_vfunc(int& minimum, int& natural) const override;
  void get_preferred_height_for_width_vfunc(int, int& minimum, int& natural) const override;
  void get_preferred_width_for_height_vfunc(int, int& minimum, int& natural) const override;
  void on_size_allocate(Gtk::Allocation& allocation) override;

 private:
  // How far a control whose design box ends at `bottom` moves down.
  int ShiftBelow(int bottom) const;
  // What `control` needs beyond its design height; 0 while hidden.
  static int Extra(const Gtk::Widget& control);

  int m_width;
  int m_height;
  std::vector<Gtk::Widget*> m_growing;
};

}  // namespace widgets
