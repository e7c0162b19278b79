// What a label's own attributes make of its text: the colour and the underline.
#pragma once

#include <gtkmm/label.h>
#include <pango/pango.h>

#include <string>

#include "core/Color.h"

// The colour of a label's text as "#RRGGBB", empty for the theme's; and, when
// asked, whether it is underlined.
inline std::string LabelColor(const Gtk::Label& label, bool* underlined = nullptr) {
  PangoAttrList* attrs = gtk_label_get_attributes(const_cast<GtkLabel*>(label.gobj()));
  std::string found;
  if (underlined) *underlined = false;
  if (!attrs) return found;
  GSList* list = pango_attr_list_get_attributes(attrs);
  for (GSList* l = list; l; l = l->next) {
    auto* attr = static_cast<PangoAttribute*>(l->data);
    if (attr->klass->type == PANGO_ATTR_FOREGROUND) {
      const PangoColor c = reinterpret_cast<PangoAttrColor*>(attr)->color;
      found = "#" + core::Color::RGB(c.red >> 8, c.green >> 8, c.blue >> 8).RGBHex();
    } else if (attr->klass->type == PANGO_ATTR_UNDERLINE && underlined) {
      *underlined = reinterpret_cast<PangoAttrInt*>(attr)->value != PANGO_UNDERLINE_NONE;
    }
    pango_attribute_destroy(attr);
  }
  g_slist_free(list);
  return found;
}
