// The update feed's address and the running release, as the update check
// needs them.
#pragma once

#include <optional>
#include <string>

namespace ModuleUpdater {

// The feed's address and the running version, "1.8.0"; empty until
// InitUpdateValues.
extern std::string AppUpdateURL;
extern std::string CurAppVersion;
// Set when the update window opens; nothing reads it.
extern bool UpdateWindowShown;

// Sets both from the running application. Calling it again gives the same.
// Throws platform::NilObjectException before the application is registered.
void InitUpdateValues();

// Tests point the feed at their own server; nullopt restores the deployment
// value.
void SetFeedURLForTesting(std::optional<std::string> url);

}  // namespace ModuleUpdater
