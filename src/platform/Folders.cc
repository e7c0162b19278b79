/*
 * Finds the user's home, configuration and runtime folders through GLib and XDG_RUNTIME_DIR. While
 * a test has set a scratch home, that one folder stands in for home, holds the configuration
 * folder, and holds the cache folder used when there is no runtime folder.
 */
#include "platform/Folders.h"

#include <glib.h>
#include <sys/stat.h>

#include <cstdlib>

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

std::filesystem::path RuntimeFolder() {
  // Only an absolute value counts; an empty or relative one falls back to the cache folder.
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && runtime[0] == '/') {
    return runtime;
  }
  const std::filesystem::path cache =
      TestHome() ? *TestHome() / ".cache" : std::filesystem::path(g_get_user_cache_dir());
  // Private, as the runtime folder is; one already there stays as it is.
  ::mkdir(cache.c_str(), 0700);
  // Returned whether or not mkdir succeeded.
  return cache;
}

}  // namespace platform
