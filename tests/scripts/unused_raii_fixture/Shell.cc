#include "Shell.h"

// Builds a menu bar and drops it at once: only clang-tidy sees this one.
void OpenMenus() {
  MenuBar1(1);
  Window1 kept(1);
}
