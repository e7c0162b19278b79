/*
 * Tests of a menu bar built on its own, apart from the main window: its structure and item count,
 * captions and mnemonics, accelerator bindings, removal through Close, and how activated items are
 * routed. Items are found by widget name, with Item reaching into submenus and Child looking at
 * one level. Commands go to a window that implements services::MenuCommandTarget, and edit
 * commands act on the focused widget.
 */
#include <gtest/gtest.h>
#include <gtkmm.h>

#include <vector>

#include "menubar/MenuBar1.h"
#include "services/MenuHandlers.h"

namespace {

// Returns the text of an item whose child is a label, or of the first label inside a box child; an
// item with neither, such as a separator, gives "-".
std::string Caption(Gtk::MenuItem& item) {
  if (auto* label = dynamic_cast<Gtk::Label*>(item.get_child())) return label->get_text();
  if (auto* box = dynamic_cast<Gtk::Box*>(item.get_child())) {
    for (Gtk::Widget* w : box->get_children()) {
      if (auto* label = dynamic_cast<Gtk::Label*>(w)) return label->get_text();
    }
  }
  return "-";
}

// Counts every item at every depth: each child counts once, and an item with a submenu adds that
// submenu's count, so menus and separators are included.
int CountItems(Gtk::MenuShell& shell) {
  int n = 0;
  for (Gtk::Widget* w : shell.get_children()) {
    ++n;
    auto* item = dynamic_cast<Gtk::MenuItem*>(w);
    if (item && item->get_submenu()) n += CountItems(*item->get_submenu());
  }
  return n;
}

// A fresh bar for each test: the shared one is trimmed by the main window.
class MenuBarTest : public ::testing::Test {
 protected:
  menubar::MenuBar1 bar;
};

TEST_F(MenuBarTest, HoldsFourMenusAndThirtyThreeItems) {
  std::vector<std::string> menus;
  for (Gtk::Widget* w : bar.get_children()) menus.push_back(w->get_name());
  EXPECT_EQ(menus, (std::vector<std::string>{"nmMnuApplication", "EditMenu", "MnuWindowMenu",
                                             "HoltwerkMenu"}));
  // The recursive walk and the bar's own Count must agree.
  EXPECT_EQ(CountItems(bar), 33);
  EXPECT_EQ(bar.Count(), 33);
}

TEST_F(MenuBarTest, CaptionsShowMnemonicsAndTheEllipsis) {
  struct Row {
    const char* name;
    const char* caption;
  };
  for (Row r : {Row{"EditMenu", "Edit"}, Row{"EditSelectAll", "Select all"},
                Row{"MnuShareThis", "Sharing\u2026"}, Row{"MnuCheckForUpdate", "Check for update"},
                Row{"MnuWindowTitel", "Quorvane"}, Row{"HoltwerklangGetSupport", "Report Problem"},
                Row{"UntitledSeparator0", "-"}}) {
    ASSERT_NE(bar.Item(r.name), nullptr) << r.name;
    EXPECT_EQ(Caption(*bar.Item(r.name)), r.caption) << r.name;
  }
  auto* edit = dynamic_cast<Gtk::Label*>(bar.Item("EditMenu")->get_child());
  ASSERT_NE(edit, nullptr);
  // The Edit label carries a mnemonic on e.
  EXPECT_EQ(edit->get_mnemonic_keyval(), GDK_KEY_e);
}

TEST_F(MenuBarTest, ShortcutsAreBoundAsAccelerators) {
  struct Row {
    const char* name;
    guint key;
    Gdk::ModifierType mods;
  };
  auto accel = bar.AccelGroup();
  for (Row r :
       {Row{"nmMnuAbout", GDK_KEY_i, Gdk::CONTROL_MASK | Gdk::SHIFT_MASK},
        Row{"MnuAbout", GDK_KEY_i, Gdk::CONTROL_MASK},
        Row{"mnMnuQuit", GDK_KEY_q, Gdk::CONTROL_MASK | Gdk::SHIFT_MASK},
        Row{"MnuQuit", GDK_KEY_q, Gdk::CONTROL_MASK}, Row{"EditCopy", GDK_KEY_c, Gdk::CONTROL_MASK},
        Row{"MnuWindowTitel", GDK_KEY_1, Gdk::CONTROL_MASK}}) {
    // The flags field stays zero; the predicate below compares only the key and the modifiers.
    GtkAccelKey want{r.key, static_cast<GdkModifierType>(r.mods), 0};
    // gtk_accel_group_find calls the predicate on each binding and returns the first match. The
    // closure is ignored, so this proves that some binding with that chord exists, not which item
    // it triggers.
    GtkAccelKey* found = gtk_accel_group_find(
        accel->gobj(),
        [](GtkAccelKey* key, GClosure* closure, gpointer data) -> gboolean {
          auto* want = static_cast<GtkAccelKey*>(data);
          (void)closure;
          return key->accel_key == want->accel_key && key->accel_mods == want->accel_mods;
        },
        &want);
    EXPECT_NE(found, nullptr) << r.name;
  }
}

TEST_F(MenuBarTest, CloseRemovesEntriesForGood) {
  Gtk::MenuItem* help = bar.Child("HoltwerkMenu");
  ASSERT_NE(help, nullptr);
  Gtk::MenuItem* quit = menubar::MenuBar1::Child(*help, "MnuQuit");
  ASSERT_NE(quit, nullptr);
  // Close removes the quit item and then the whole Window menu with its submenu: 33 items less
  // quit, the Window menu and its title item leave 30.
  bar.Close(*quit);
  bar.Close(*bar.Child("MnuWindowMenu"));
  EXPECT_EQ(bar.Item("MnuQuit"), nullptr);
  EXPECT_EQ(bar.Item("MnuWindowTitel"), nullptr);
  EXPECT_EQ(bar.Child("MnuWindowMenu"), nullptr);
  EXPECT_EQ(CountItems(bar), 30);
}

// A window that takes commands first.
class CommandWindow : public Gtk::Window, public services::MenuCommandTarget {
 public:
  // Hands the bar the window's handler table, which it looks commands up in by item name.
  services::MenuHandlers& MenuCommands() override { return handlers; }
  services::MenuHandlers handlers;
};

TEST_F(MenuBarTest, CommandsGoByNameToTheWindowAndEditCommandsToTheFocus) {
  CommandWindow window;
  Gtk::Box box(Gtk::ORIENTATION_VERTICAL);
  Gtk::Entry entry;
  box.pack_start(bar);
  box.pack_start(entry);
  window.add(box);
  window.show_all();
  int donations = 0;
  // The counter shows that the activation reached the named handler exactly once.
  window.handlers.Add("nmMnuSpenden", [&] {
    ++donations;
    return true;
  });
  bar.Item("nmMnuSpenden")->activate();
  EXPECT_EQ(donations, 1);

  entry.set_text("hello world");
  entry.grab_focus();
  bar.Item("EditSelectAll")->activate();
  bar.Item("EditClear")->activate();
  EXPECT_EQ(entry.get_text(), "");
  // Undo stays insensitive after the clear.
  EXPECT_FALSE(bar.Item("EditUndo")->get_sensitive());
  // The bar is a fixture member, so it is taken out of the box before the box and the window are
  // destroyed.
  box.remove(bar);
}

TEST(MenuBarAccessor, BuildsOneSharedInstance) {
  // Repeated calls to MenuBar1Instance return the same object.
  EXPECT_EQ(&MenuBar1Instance(), &MenuBar1Instance());
}

}  // namespace
