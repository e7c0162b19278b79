// What the windows and the services need of the application object. The
// application sits above them and registers itself at start-up, so nothing
// below it includes it.
#pragma once

#include <string>

#include "services/MenuHandlers.h"

namespace services {

class RunningApplication : public MenuCommandTarget {
 public:
  // The three version numbers joined by ".", such as "1.8.0".
  virtual std::string VersionText() const = 0;
  // Quits as the quit commands do: saves, then closes every window.
  virtual void Quit() = 0;
};

// The registered application, or nullptr before start-up registered one.
RunningApplication* Running();
// Registers `application` as the running one (nullptr unregisters).
void SetRunning(RunningApplication* application);

// The three numbers joined by ".".
std::string JoinVersion(int major, int minor, int bug);

}  // namespace services
