#include "platform/Localization.h"

#include <glib.h>
#include <libintl.h>

#include <clocale>

#include "installdirs.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// `path` relative to `base` when it lies inside it; empty otherwise.
fs::path Inside(const fs::path& path, const fs::path& base) {
  const fs::path relative = path.lexically_normal().lexically_relative(base.lexically_normal());
  return relative.empty() || *relative.begin() == ".." ? fs::path() : relative;
}

}  // namespace

fs::path LocaleFolderFor(const fs::path& executable) {
  std::error_code ec;
  const fs::path build = fs::weakly_canonical(installdirs::kBuildDir, ec);
  if (!ec && !Inside(executable, build).empty()) return installdirs::kBuildLocaleDir;
  // Installed with another prefix (cmake --install --prefix): the catalogues are in
  // that prefix, at the same place relative to the program.
  const fs::path bin = Inside(installdirs::kBinDir, installdirs::kPrefix);
  const fs::path locale = Inside(installdirs::kLocaleDir, installdirs::kPrefix);
  if (!bin.empty() && !locale.empty()) {
    fs::path prefix = executable.parent_path();
    for (auto part = bin.begin(); part != bin.end(); ++part) prefix = prefix.parent_path();
    if (fs::is_directory(prefix / locale, ec)) return prefix / locale;
  }
  return installdirs::kLocaleDir;
}

fs::path LocaleFolder() {
  std::error_code ec;
  return LocaleFolderFor(fs::read_symlink("/proc/self/exe", ec));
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
