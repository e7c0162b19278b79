// The one menu bar, shared by the application and the main window. It carries
// no behaviour: each command goes by item name to the window's handlers, then
// the application's; the edit commands act on the focused field.
#pragma once

#include <gtkmm/accelgroup.h>
#include <gtkmm/menubar.h>
#include <gtkmm/menuitem.h>

#include <map>
#include <string>

#include "desktop/Pictures.h"

namespace menubar {

class MenuBar1 : public Gtk::MenuBar {
 public:
  // Builds every menu and its shortcuts; the commands are bound by item name.
  MenuBar1();
  ~MenuBar1() override;

  // A top-level menu of the bar by name, or nullptr.
  Gtk::MenuItem* Child(const std::string& name);
  // An entry of `menu` (direct child of its submenu) by name, or nullptr.
  static Gtk::MenuItem* Child(Gtk::MenuItem& menu, const std::string& name);
  // An item at any depth by name, or nullptr.
  Gtk::MenuItem* Item(const std::string& name);
  // Removes `item` (and what it holds) from the bar for good.
  void Close(Gtk::MenuItem& item);
  // Sets the icon of an entry that was built with one.
  void SetIcon(const std::string& name, const Picture& icon);
  // Every item now in the bar, menus and separators included.
  int Count() const { return static_cast<int>(m_items.size()); }

  // The shortcuts; the window showing the bar attaches them.
  Glib::RefPtr<Gtk::AccelGroup> AccelGroup() const { return m_accelGroup; }

  // Runs the command of the item named `name`, as choosing it would.
  void Dispatch(const std::string& name);

 private:
  enum class Kind { kItem, kSeparator, kSubmenu };
  struct Entry;

  void Untitled0();
  void Untitled1();
  void Untitled2();
  void Untitled3();
  void AddEntry(const Entry& entry);
  Gtk::MenuShell& ShellOf(Gtk::MenuItem& parent);
  bool RunEditCommand(const std::string& name);
  void Forget(Gtk::Widget& widget);

  Glib::RefPtr<Gtk::AccelGroup> m_accelGroup;
  std::map<std::string, Gtk::MenuItem*> m_items;
};

}  // namespace menubar

// The single menu bar, built on first use.
menubar::MenuBar1& MenuBar1Instance();
