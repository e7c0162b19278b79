// The start of a window benchmark: line-buffered output and GTK on an X server.
#pragma once

#include <gtkmm.h>

#include <cstdio>

// Prepares gtkmm and GTK; false, having said why, when there is no X server.
inline bool OpenBenchDisplay() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Gtk::Main::init_gtkmm_internals();
  if (gtk_init_check(nullptr, nullptr)) return true;
  std::fprintf(stderr, "needs an X server (try xvfb-run -a)\n");
  return false;
}
