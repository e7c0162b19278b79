#include "platform/Folders.h"

#include <glib.h>

namespace platform {
namespace {

std::optional<std::filesystem::path>& TestHome() {
  static std::optional<std::filesystem::path> home;
  return home;
}

}  // namespace

void SetHomeFolderForTesting(std::optional<std::filesystem::path> home) {
  TestHome() = std::move(home);
}

std::filesystem::path HomeFolder() {
  if (TestHome()) return *TestHome();
  return g_get_home_dir();
}

std::filesystem::path AppDataFolder() {
  if (TestHome()) return *TestHome() / ".config";
  return g_get_user_config_dir();
}

}  // namespace platform
