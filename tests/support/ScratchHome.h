// Points the program's home folder into a scratch folder for one test and
// resets the shared inputs, so each test starts like a fresh run.
#pragma once

#include <fstream>
#include <string>

#include "platform/Folders.h"
#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"
#include "support/FileContents.h"
#include "support/TempDir.h"

class ScratchHome {
 public:
  ScratchHome() {
    platform::SetHomeFolderForTesting(m_dir.path());
    Reset();
  }
  ~ScratchHome() { platform::SetHomeFolderForTesting(std::nullopt); }

  // Forgets the inputs and that the settings were read, as a restart would.
  static void Reset() { Module1::ResetInputsForTesting(); }

  std::filesystem::path SettingsFile() const { return m_dir.path() / ".Quorvane"; }

  void WriteSettings(const std::string& bytes) const {
    std::ofstream(SettingsFile(), std::ios::binary) << bytes;
  }
  std::string ReadSettings() const { return FileContents(SettingsFile()); }

 private:
  TempDir m_dir;
};
