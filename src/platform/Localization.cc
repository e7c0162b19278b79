#include "platform/Localization.h"

#include <glib.h>
#include <libintl.h>

#include <clocale>

#include "installdirs.h"

namespace platform {

std::filesystem::path LocaleFolderFor(const std::filesystem::path& executable) {
  std::error_code ec;
  const std::filesystem::path build = std::filesystem::weakly_canonical(installdirs::kBuildDir, ec);
  const std::filesystem::path inside = executable.lexically_relative(build);
  if (!ec && !inside.empty() && *inside.begin() != "..") return installdirs::kBuildLocaleDir;
  return installdirs::kLocaleDir;
}

std::filesystem::path LocaleFolder() {
  std::error_code ec;
  return LocaleFolderFor(std::filesystem::read_symlink("/proc/self/exe", ec));
}

void InitLocalization() {
  static bool done = false;
  if (done) return;
  done = true;
  std::setlocale(LC_ALL, "");
  bindtextdomain(kTextDomain, LocaleFolder().c_str());
  bind_textdomain_codeset(kTextDomain, "UTF-8");
}

std::string LocalizedString(const char* qualifiedName, const char* english,
                            const std::string& /*language: only the user's own is offered*/) {
  InitLocalization();
  return g_dpgettext2(kTextDomain, qualifiedName, english);
}

}  // namespace platform
