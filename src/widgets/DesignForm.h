// The area that holds a window's controls at their design places. It asks
// for exactly its design size: the controls' own wishes (a long text's full
// width) never widen the window.
#pragma once

#include <gtkmm/fixed.h>

namespace widgets {

class DesignForm : public Gtk::Fixed {
 public:
  // A form of exactly `width` by `height` pixels.
  DesignForm(int width, int height) : m_width(width), m_height(height) {}

 protected:
  void get_preferred_width_vfunc(int& minimum, int& natural) const override {
    minimum = natural = m_width;
  }
  void get_preferred_height_vfunc(int& minimum, int& natural) const override {
    minimum = natural = m_height;
  }
  void get_preferred_height_for_width_vfunc(int, int& minimum, int& natural) const override {
    minimum = natural = m_height;
  }
  void get_preferred_width_for_height_vfunc(int, int& minimum, int& natural) const override {
    minimum = natural = m_width;
  }

 private:
  int m_width;
  int m_height;
};

}  // namespace widgets
