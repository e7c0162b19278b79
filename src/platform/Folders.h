// The user's special folders.
#pragma once

#include <filesystem>
#include <optional>

namespace platform {

// The user's home folder, as GLib finds it.
std::filesystem::path HomeFolder();
// The per-user application-data folder (~/.config on most desktops).
std::filesystem::path AppDataFolder();
// The user's runtime folder ($XDG_RUNTIME_DIR): private to the user, on no
// disk, emptied when the user's last session ends. Where the session sets
// none, the user's cache folder (~/.cache), as GLib's own fallback, made when
// missing.
std::filesystem::path RuntimeFolder();

// Tests point both folders into a scratch folder; nullopt restores the real ones.
void SetHomeFolderForTesting(std::optional<std::filesystem::path> home);

}  // namespace platform
