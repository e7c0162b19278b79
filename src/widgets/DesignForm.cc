#include "widgets/DesignForm.h"

#include <algorithm>

namespace widgets {
namespace {

// Where `control` is put in `form`, from the form's top.
int DesignTop(const Gtk::Fixed& form, const Gtk::Widget& control) {
  int top = 0;
  gtk_container_child_get(GTK_CONTAINER(const_cast<GtkFixed*>(form.gobj())),
                          const_cast<GtkWidget*>(control.gobj()), "y", &top, nullptr);
  return top;
}

// The height `control` was given in the design: its size request.
int DesignHeight(const Gtk::Widget& control) {
  int width = 0, height = 0;
  control.get_size_request(width, height);
  return std::max(height, 0);
}

}  // namespace

void DesignForm::GrowWithText(Gtk::Widget& control) {
  m_growing.push_back(&control);
  queue_resize();
}

int DesignForm::Extra(const Gtk::Widget& control) {
  if (!control.get_visible()) return 0;
  int width = 0, height = 0;
  control.get_size_request(width, height);
  int minimum = 0, natural = 0;
  if (width < 0) {
    control.get_preferred_height(minimum, natural);
  } else {
    control.get_preferred_height_for_width(width, minimum, natural);
  }
  return std::max(0, minimum - height);
}

int DesignForm::ShiftBelow(int bottom) const {
  int shift = 0;
  for (const Gtk::Widget* control : m_growing) {
    if (bottom > DesignTop(*this, *control) + DesignHeight(*control)) shift += Extra(*control);
  }
  return shift;
}

void DesignForm::get_preferred_width_vfunc(int& minimum, int& natural) const {
  minimum = natural = m_width;
}

void DesignForm::get_preferred_height_vfunc(int& minimum, int& natural) const {
  minimum = natural = m_height + ShiftBelow(m_height);
}

void DesignForm::get_preferred_height_for_width_vfunc(int, int& minimum, int& natural) const {
  get_preferred_height_vfunc(minimum, natural);
}

void DesignForm::get_preferred_width_for_height_vfunc(int, int& minimum, int& natural) const {
  get_preferred_width_vfunc(minimum, natural);
}

void DesignForm::on_size_allocate(Gtk::Allocation& allocation) {
  set_allocation(allocation);
  // As Gtk::Fixed lays its children out, each at its place and its smallest
  // size, but moved down by what the growing controls above it need.
  for (Gtk::Widget* child : get_children()) {
    if (!child->get_visible()) continue;
    Gtk::Requisition minimum, natural;
    child->get_preferred_size(minimum, natural);
    const int top = DesignTop(*this, *child);
    Gtk::Allocation place(allocation.get_x() + child_property_x(*child),
                          allocation.get_y() + top + ShiftBelow(top + DesignHeight(*child)),
                          minimum.width, minimum.height);
    child->size_allocate(place);
  }
}

}  // namespace widgets
