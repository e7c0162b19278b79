// The user's special folders.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The user's home folder, as GLib finds it.
std::filesystem::path HomeFolder();
// The per-user application-data folder (~/.config on most desktops).
std::filesystem::path AppDataFolder();

// Tests point both folders into a scratch folder; nullopt restores the real ones.
void SetHomeFolderForTesting(std::optional<std::filesystem::path> home);

}  // namespace platform
