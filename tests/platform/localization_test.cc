// Where the translations are looked for: the install prefix's locale folder,
// or the build tree's for a program run uninstalled.
#include "platform/Localization.h"

#include <gtest/gtest.h>
#include <libintl.h>

#include <filesystem>

namespace fs = std::filesystem;

TEST(Localization, TranslationsComeFromTheBuildTreeOrTheInstallPrefix) {
  const fs::path build = fs::weakly_canonical(QUORVANE_BUILD_DIR);
  const struct {
    const char* what;
    fs::path program;
    fs::path folder;
  } cases[] = {
      {"the program in the build tree", fs::weakly_canonical(QUORVANE_BINARY), build / "locale"},
      {"the installed program", fs::path(QUORVANE_INSTALL_BINDIR) / "quorvane",
       QUORVANE_INSTALL_LOCALEDIR},
      {"a folder beside the build tree", build.string() + "-other/quorvane",
       QUORVANE_INSTALL_LOCALEDIR},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::LocaleFolderFor(c.program), c.folder) << c.what;

  // This test program runs uninstalled, from the build tree.
  platform::InitLocalization();
  EXPECT_EQ(fs::path(bindtextdomain(platform::kTextDomain, nullptr)), build / "locale");
}
