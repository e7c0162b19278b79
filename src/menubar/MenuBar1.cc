/*
 * Builds the shared menu bar from Entry records and routes each chosen item by its widget name.
 * The constructor's four building steps run in a fixed order, which is also the order of the menus
 * on the bar. AddEntry creates each GTK item, attaches its shortcut to the one accelerator group,
 * hangs it under a parent found by name and records it in m_items. Child, Item, Close and SetIcon
 * later work from those names. Dispatch passes a name first to the window now holding the bar,
 * then to the running application, and last to the focused text field's edit commands.
 */
#include "menubar/MenuBar1.h"

#include <gtkmm/box.h>
#include <gtkmm/editable.h>
#include <gtkmm/image.h>
#include <gtkmm/label.h>
#include <gtkmm/menu.h>
#include <gtkmm/separatormenuitem.h>
#include <gtkmm/textview.h>
#include <gtkmm/window.h>

#include <functional>
#include <memory>
#include <sstream>

#include "services/MenuHandlers.h"
#include "services/ModuleLanguage.h"
#include "services/RunningApplication.h"
#include "update/logic/UpdateLanguage.h"

namespace menubar {

// A parent path has at most two levels. "A/B" means the child B of the bar's menu A, and both must
// already have been added. The caption is called only while the entry is built. A shortcut of ""
// or nullptr adds no accelerator.
struct MenuBar1::Entry {
  const char* parent;  // nullptr: the bar; "A/B": entry B of the menu A
  const char* name;
  Kind kind;
  std::function<std::string()> caption;
  const char* shortcut;  // nullptr: none assigned
  Picture (*icon)();
};

namespace {

// "&Edit" marks its access key the Windows way; GTK wants "_Edit".
std::string Mnemonic(const std::string& caption) {
  // Converts the Windows-style access-key markers to GTK's. For example, "Save && &Quit_x" becomes
  // "Save & _Quit__x".
  std::string out;
  for (size_t i = 0; i < caption.size(); ++i) {
    // A literal underscore is doubled so that GTK does not take it as an access key.
    if (caption[i] == '_') {
      out += "__";
    } else if (caption[i] == '&') {
      // A doubled "&" stands for one literal "&", so the second one is consumed here.
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      } else {
        out += '_';
      }
    } else {
      out += caption[i];
    }
  }
  return out;
}

// "Ctrl+Shift+q" as a key and modifiers.
bool ParseShortcut(const std::string& text, guint& key, Gdk::ModifierType& mods) {
  // Every part except the last is read as a modifier, and unknown modifier names are ignored. For
  // "Ctrl+Shift+q", reading "Shift" adds CONTROL for "Ctrl", and reading "q" adds SHIFT. The key
  // name is then "q".
  mods = Gdk::ModifierType(0);
  std::stringstream parts(text);
  std::string part, last;
  while (std::getline(parts, part, '+')) {
    if (!last.empty()) {
      if (last == "Ctrl")
        mods |= Gdk::CONTROL_MASK;
      else if (last == "Shift")
        mods |= Gdk::SHIFT_MASK;
      else if (last == "Alt")
        mods |= Gdk::MOD1_MASK;
    }
    last = part;
  }
  // An empty text yields no parts at all, which is how the "" shortcuts end up with no
  // accelerator.
  if (last.empty()) return false;
  // Lowercasing makes "Ctrl+Z" and "Ctrl+z" give the same key. An unknown name comes back as
  // GDK_KEY_VoidSymbol and is rejected.
  key = gdk_keyval_to_lower(gdk_keyval_from_name(last.c_str()));
  return key != GDK_KEY_VoidSymbol && key != 0;
}

// Wraps a lookup that takes a language into a caption function that always passes "".
std::function<std::string()> Text(std::string (*lookup)(const std::string&)) {
  return [lookup] { return lookup(""); };
}

}  // namespace

// The accelerator group is created in the initializer list because every AddEntry call below
// attaches shortcuts to it.
MenuBar1::MenuBar1() : m_accelGroup(Gtk::AccelGroup::create()) {
  Untitled0();
  Untitled1();
  Untitled2();
  Untitled3();
}

MenuBar1::~MenuBar1() {
  // The entries' shortcut labels hold on to the accelerator group: let them go
  // while it still exists.
  for (Gtk::Widget* w : get_children()) remove(*w);
}

void MenuBar1::Untitled0() {
  using namespace ModuleLanguage;
  // Top-level menus are plain items. Each one gets its submenu from ShellOf when its first child
  // is added.
  AddEntry({nullptr, "nmMnuApplication", Kind::kItem, Text(langApplication), "", nullptr});
  AddEntry(
      {"nmMnuApplication", "nmMnuAbout", Kind::kItem, Text(langAbout), "Ctrl+Shift+i", nullptr});
  AddEntry({"nmMnuApplication", "nmMnuSpenden", Kind::kItem, Text(langSpenden), "", nullptr});
  AddEntry(
      {"nmMnuApplication", "mnMnuQuit", Kind::kItem, Text(langBeenden), "Ctrl+Shift+q", nullptr});
}

void MenuBar1::Untitled1() {
  using namespace ModuleLanguage;
  AddEntry({nullptr, "EditMenu", Kind::kItem, Text(langMnuEdit), "", nullptr});
  AddEntry({"EditMenu", "EditUndo", Kind::kItem, Text(langMnuUndo), "Ctrl+Z", nullptr});
  // Separators take no caption, shortcut or icon, and AddEntry never calls a caption for them.
  AddEntry({"EditMenu", "UntitledMenu1", Kind::kSeparator, nullptr, nullptr, nullptr});
  AddEntry({"EditMenu", "EditCut", Kind::kItem, Text(langMnuCut), "Ctrl+X", nullptr});
  AddEntry({"EditMenu", "EditCopy", Kind::kItem, Text(langMnuCopy), "Ctrl+C", nullptr});
  AddEntry({"EditMenu", "EditPaste", Kind::kItem, Text(langMnuPaste), "Ctrl+V", nullptr});
  AddEntry({"EditMenu", "EditClear", Kind::kItem, Text(langMnuDelete), "", nullptr});
  AddEntry({"EditMenu", "UntitledMenu0", Kind::kSeparator, nullptr, nullptr, nullptr});
  AddEntry({"EditMenu", "EditSelectAll", Kind::kItem, Text(langMnuSelectAll), "Ctrl+A", nullptr});
  // GTK entries keep no undo history, so there is nothing to undo.
  m_items["EditUndo"]->set_sensitive(false);
}

void MenuBar1::Untitled2() {
  using namespace ModuleLanguage;
  AddEntry({nullptr, "MnuWindowMenu", Kind::kItem, Text(langWindow), "", nullptr});
  AddEntry({"MnuWindowMenu", "MnuWindowTitel", Kind::kItem, Text(langTitel), "Ctrl+1", nullptr});
}

void MenuBar1::Untitled3() {
  using namespace ModuleLanguage;
  // AddEntry resolves this two-level path in two steps: first the help menu on the bar, then its
  // entry MnuShareThis. The submenu entry must therefore be added before its children.
  const char* help = "HoltwerkMenu";
  const char* share = "HoltwerkMenu/MnuShareThis";
  AddEntry({nullptr, help, Kind::kItem, Text(langHelp), "", nullptr});
  AddEntry({help, "MnuAbout", Kind::kItem, Text(langAbout), "Ctrl+i", nullptr});
  AddEntry(
      {help, "MnuOpenKeldmoorHomepage", Kind::kItem, Text(langOpenKeldmoorHomepage), "", nullptr});
  AddEntry({help, "MnuPrivacyPolicy", Kind::kItem, Text(langPrivacyPolicy), "", nullptr});
  AddEntry({help, "MnuProductPage", Kind::kItem, Text(langProductPage), "", nullptr});
  AddEntry({help, "MnuCheckForUpdate", Kind::kItem, Text(UpdateLanguage::langCheckForUpdate), "",
            nullptr});
  AddEntry({help, "MnuRateOnAppStore", Kind::kItem, Text(langRateOnAppStore), "", nullptr});
  AddEntry({help, "MnuMoreApps", Kind::kItem, Text(langMnuMoreApps), "", nullptr});
  // A submenu entry gets an empty menu straight away and no activate handler, so choosing it never
  // reaches Dispatch.
  AddEntry({help, "MnuShareThis", Kind::kSubmenu, Text(langSharing), nullptr, nullptr});
  AddEntry({share, "MnuShareTwitter", Kind::kItem, Text(langShareOnTwitter), "", Twitter_weiss16});
  AddEntry(
      {share, "MnuShareFacebook", Kind::kItem, Text(langShareOnFacebook), "", Facebook_weiss16});
  AddEntry({share, "UntitledSeparator0", Kind::kSeparator, nullptr, nullptr, nullptr});
  AddEntry(
      {share, "MnuFollowOnTwitter", Kind::kItem, Text(langFollowOnTwitter), "", Twitter_weiss16});
  AddEntry(
      {share, "MnuLikeOnFacebook", Kind::kItem, Text(langLikeOnFacebook), "", Facebook_weiss16});
  AddEntry({help, "UntitledSeparator", Kind::kSeparator, nullptr, nullptr, nullptr});
  AddEntry({help, "MnuRequestFeature", Kind::kItem, Text(langMnuRequestFeature), "", nullptr});
  AddEntry({help, "HoltwerklangGetSupport", Kind::kItem, Text(langMnuReportProblem), "", nullptr});
  // After the four building steps m_items holds 33 entries, so Count() starts at 33.
  AddEntry({help, "MnuQuit", Kind::kItem, Text(langBeenden), "Ctrl+q", nullptr});
}

void MenuBar1::AddEntry(const Entry& entry) {
  Gtk::MenuItem* item = nullptr;
  if (entry.kind == Kind::kSeparator) {
    item = Gtk::manage(new Gtk::SeparatorMenuItem());
  } else {
    // SetIcon depends on this layout: a Box as the item's only child, holding an Image.
    if (entry.icon) {
      // Icon and caption side by side; these entries have no shortcut to show.
      item = Gtk::manage(new Gtk::MenuItem());
      auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 6));
      auto* image = Gtk::manage(new Gtk::Image());
      // An empty Picture leaves the image blank, and SetIcon can fill it in later.
      if (Picture icon = entry.icon()) image->set(desktop::ScaledSurface(icon));
      auto* label = Gtk::manage(new Gtk::Label(Mnemonic(entry.caption()), true));
      label->set_xalign(0.0);
      box->pack_start(*image, Gtk::PACK_SHRINK);
      box->pack_start(*label, Gtk::PACK_EXPAND_WIDGET);
      item->add(*box);
    } else {
      item = Gtk::manage(new Gtk::MenuItem(Mnemonic(entry.caption()), true));
    }
    guint key = 0;
    Gdk::ModifierType mods;
    // ACCEL_VISIBLE also shows the shortcut beside the caption.
    if (entry.shortcut && ParseShortcut(entry.shortcut, key, mods)) {
      item->add_accelerator("activate", m_accelGroup, key, mods, Gtk::ACCEL_VISIBLE);
    }
    // The lambda captures its own copy of the name, and Dispatch receives that copy.
    std::string name = entry.name;
    if (entry.kind == Kind::kSubmenu)
      item->set_submenu(*Gtk::manage(new Gtk::Menu()));
    else
      item->signal_activate().connect([this, name] { Dispatch(name); });
  }
  // The widget name is what Child and Forget search by, so it must match the key used in m_items.
  item->set_name(entry.name);
  item->show_all();

  if (!entry.parent) {
    append(*item);
  } else {
    std::string path = entry.parent;
    size_t slash = path.find('/');
    // The top-level part is looked up among the bar's direct children. The rest of the path, if
    // any, is looked up in that menu's submenu.
    Gtk::MenuItem* parent = Child(path.substr(0, slash));
    if (parent && slash != std::string::npos) parent = Child(*parent, path.substr(slash + 1));
    ShellOf(*parent).append(*item);
  }
  // Every entry is recorded by name, separators and submenus included. An entry with a name
  // already present would replace the earlier pointer.
  m_items[entry.name] = item;
}

Gtk::MenuShell& MenuBar1::ShellOf(Gtk::MenuItem& parent) {
  // Creates the submenu lazily, so a parent item needs no menu until its first child arrives.
  if (!parent.get_submenu()) parent.set_submenu(*Gtk::manage(new Gtk::Menu()));
  return *parent.get_submenu();
}

Gtk::MenuItem* MenuBar1::Child(const std::string& name) {
  for (Gtk::Widget* w : get_children()) {
    // Returns the first match. The dynamic_cast gives nullptr when a widget with that name is not
    // a MenuItem.
    if (w->get_name() == name) return dynamic_cast<Gtk::MenuItem*>(w);
  }
  return nullptr;
}

Gtk::MenuItem* MenuBar1::Child(Gtk::MenuItem& menu, const std::string& name) {
  if (!menu.get_submenu()) return nullptr;
  for (Gtk::Widget* w : menu.get_submenu()->get_children()) {
    if (w->get_name() == name) return dynamic_cast<Gtk::MenuItem*>(w);
  }
  return nullptr;
}

Gtk::MenuItem* MenuBar1::Item(const std::string& name) {
  auto it = m_items.find(name);
  // Finds items at any depth, because AddEntry records every entry, not only the top-level ones.
  return it == m_items.end() ? nullptr : it->second;
}

void MenuBar1::Forget(Gtk::Widget& widget) {
  // Erasing a name that is not in the map does nothing. The recursion drops the names of nested
  // entries as well.
  m_items.erase(widget.get_name());
  if (auto* item = dynamic_cast<Gtk::MenuItem*>(&widget); item && item->get_submenu()) {
    for (Gtk::Widget* child : item->get_submenu()->get_children()) Forget(*child);
  }
}

void MenuBar1::Close(Gtk::MenuItem& item) {
  // Forgets the names before the item leaves its parent, so m_items keeps no pointer to a removed
  // item.
  Forget(item);
  if (Gtk::Container* parent = item.get_parent()) parent->remove(item);
}

void MenuBar1::SetIcon(const std::string& name, const Picture& icon) {
  Gtk::MenuItem* item = Item(name);
  if (!item) return;
  // An item built without an icon has no Box child, so the call does nothing for it. An unknown
  // name does nothing either.
  auto* box = dynamic_cast<Gtk::Box*>(item->get_child());
  if (!box) return;
  for (Gtk::Widget* w : box->get_children()) {
    if (auto* image = dynamic_cast<Gtk::Image*>(w)) {
      if (icon)
        image->set(desktop::ScaledSurface(icon));
      else
        image->clear();
    }
  }
}

void MenuBar1::Dispatch(const std::string& name) {
  // The bar is shared, so the top-level window is whichever window holds it at this moment. A
  // handler that returns true ends the search.
  if (auto* target = dynamic_cast<services::MenuCommandTarget*>(get_toplevel())) {
    if (target->MenuCommands().Handle(name)) return;
  }
  if (services::Running() && services::Running()->MenuCommands().Handle(name)) return;
  // The result is ignored: a name that no handler takes and that is not an edit command simply
  // does nothing.
  RunEditCommand(name);
}

bool MenuBar1::RunEditCommand(const std::string& name) {
  auto* window = dynamic_cast<Gtk::Window*>(get_toplevel());
  Gtk::Widget* focus = window ? window->get_focus() : nullptr;
  // Single-line fields use the Editable interface. In select_region, -1 as the end means the end
  // of the text.
  if (auto* field = dynamic_cast<Gtk::Editable*>(focus)) {
    if (name == "EditCut")
      field->cut_clipboard();
    else if (name == "EditCopy")
      field->copy_clipboard();
    else if (name == "EditPaste")
      field->paste_clipboard();
    else if (name == "EditClear")
      field->delete_selection();
    else if (name == "EditSelectAll")
      field->select_region(0, -1);
    else
      return false;
    return true;
  }
  // Passing the view's editable flag keeps a read-only view from being changed by cut or delete.
  if (auto* area = dynamic_cast<Gtk::TextView*>(focus)) {
    auto buffer = area->get_buffer();
    auto clipboard = Gtk::Clipboard::get();
    if (name == "EditCut")
      buffer->cut_clipboard(clipboard, area->get_editable());
    else if (name == "EditCopy")
      buffer->copy_clipboard(clipboard);
    else if (name == "EditPaste")
      buffer->paste_clipboard(clipboard);
    else if (name == "EditClear")
      buffer->erase_selection(true, area->get_editable());
    else if (name == "EditSelectAll")
      buffer->select_range(buffer->begin(), buffer->end());
    else
      return false;
    return true;
  }
  // Returns false when the focus is neither kind of text widget, and also for names that are not
  // edit commands.
  return false;
}

}  // namespace menubar

menubar::MenuBar1& MenuBar1Instance() {
  // Built once and kept for the whole run; windows borrow it in turn.
  static menubar::MenuBar1* instance = nullptr;
  // Created on the first call and never deleted, so the returned reference stays valid for the
  // rest of the run.
  if (!instance) {
    auto* made = new menubar::MenuBar1();
    instance = made;
  }
  return *instance;
}
