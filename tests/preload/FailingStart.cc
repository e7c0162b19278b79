// Preloaded into the real program by the test of a start that fails part
// way: the first load of the body's colours, as the main window opens in the
// application's start, fails as a style GTK cannot parse does, which gtkmm
// raises as an exception.
#include <dlfcn.h>
#include <gtk/gtk.h>

#include <cstring>

extern "C" gboolean gtk_css_provider_load_from_data(GtkCssProvider* provider, const gchar* data,
                                                    gssize length, GError** error) {
  using Load = gboolean (*)(GtkCssProvider*, const gchar*, gssize, GError**);
  static const auto load =
      reinterpret_cast<Load>(dlsym(RTLD_NEXT, "gtk_css_provider_load_from_data"));
  static bool failed = false;
  if (!failed && data && std::strncmp(data, "textview", 8) == 0) {
    failed = true;
    g_set_error_literal(error, GTK_CSS_PROVIDER_ERROR, GTK_CSS_PROVIDER_ERROR_SYNTAX,
                        "the test's failing start");
    return FALSE;
  }
  return load(provider, data, length, error);
}
