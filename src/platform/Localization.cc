#include "platform/Localization.h"

#include <glib.h>
#include <libintl.h>

#include <clocale>

namespace platform {

void InitLocalization() {
  static bool done = false;
  if (done) return;
  done = true;
  std::setlocale(LC_ALL, "");
  bindtextdomain(kTextDomain, "/usr/share/locale");
  bind_textdomain_codeset(kTextDomain, "UTF-8");
}

std::string LocalizedString(const char* qualifiedName, const char* english,
                            const std::string& /*language: only the user's own is offered*/) {
  InitLocalization();
  return g_dpgettext2(kTextDomain, qualifiedName, english);
}

}  // namespace platform
