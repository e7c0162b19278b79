// The update feed's address and the running release, as the update check
// needs them.
#pragma once

#include <string>

namespace ModuleUpdater {

extern std::string AppUpdateURL;
extern std::string CurAppVersion;

// Sets both from the running application. Calling it again gives the same.
void InitUpdateValues();

}  // namespace ModuleUpdater
