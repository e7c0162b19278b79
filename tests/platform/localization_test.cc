// Where the translations are looked for: the locale folder of the prefix the
// program is installed in, or the build tree's for a program run uninstalled.
#include "platform/Localization.h"

#include <gtest/gtest.h>
#include <libintl.h>

#include <filesystem>

#include "support/TempDir.h"

namespace fs = std::filesystem;

TEST(Localization, TranslationsComeFromTheInstallPrefixOrTheBuildTree) {
  const fs::path build = fs::weakly_canonical(QUORVANE_BUILD_DIR);
  // Installed with `cmake --install --prefix` somewhere else, translations included.
  TempDir other;
  const fs::path otherLocale =
      other.path() / fs::path(QUORVANE_INSTALL_LOCALEDIR).lexically_relative(QUORVANE_PREFIX);
  fs::create_directories(otherLocale);
  const fs::path otherBin =
      other.path() / fs::path(QUORVANE_INSTALL_BINDIR).lexically_relative(QUORVANE_PREFIX);
  const struct {
    const char* what;
    fs::path program;
    fs::path folder;
  } cases[] = {
      {"the program in the build tree", fs::weakly_canonical(QUORVANE_BINARY), build / "locale"},
      {"installed in the configured prefix", fs::path(QUORVANE_INSTALL_BINDIR) / "quorvane",
       QUORVANE_INSTALL_LOCALEDIR},
      {"installed in another prefix", otherBin / "quorvane", otherLocale},
      {"a copy in a folder of its own", other.path() / "quorvane", QUORVANE_INSTALL_LOCALEDIR},
      {"a folder beside the build tree", build.string() + "-other/bin/quorvane",
       QUORVANE_INSTALL_LOCALEDIR},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::LocaleFolderFor(c.program), c.folder) << c.what;

  // This test program runs uninstalled, from the build tree.
  platform::InitLocalization();
  EXPECT_EQ(fs::path(bindtextdomain(platform::kTextDomain, nullptr)), build / "locale");
}
