/*
 * Colours a label by replacing its whole Pango attribute list. The theme variant sets no
 * foreground, so the theme's own colour shows again.
 */
#include "widgets/LabelColor.h"

#include <gtkmm/label.h>
#include <pangomm/attrlist.h>

namespace widgets {
namespace {

// The list both setters start from: a single underline when asked, otherwise empty.
Pango::AttrList Underline(bool underline) {
  Pango::AttrList attrs;
  if (underline) {
    auto line = Pango::Attribute::create_attr_underline(Pango::UNDERLINE_SINGLE);
    attrs.insert(line);
  }
  return attrs;
}

}  // namespace

void SetLabelColor(Gtk::Label& label, core::Color color, bool underline) {
  Pango::AttrList attrs = Underline(underline);
  // Pango's channels are 16 bits: 0xFF becomes 0xFFFF.
  auto fg = Pango::Attribute::create_attr_foreground(color.Red() * 257, color.Green() * 257,
                                                     color.Blue() * 257);
  attrs.insert(fg);
  label.set_attributes(attrs);
}

void SetLabelThemeColor(Gtk::Label& label, bool underline) {
  Pango::AttrList attrs = Underline(underline);
  // Replacing the list drops any foreground set before.
  label.set_attributes(attrs);
}

}  // namespace widgets
