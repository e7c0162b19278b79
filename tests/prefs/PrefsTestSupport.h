// A scratch home folder and the debug-log lines, for the settings-object tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/DebugLog.h"
#include "platform/Folders.h"
#include "support/TempDir.h"

namespace prefs_test {

// Points the application-data folder into a scratch folder (home/.config, made
// unless `makeAppData` is false) and collects the debug log, for one test.
class ScratchAppData {
 public:
  explicit ScratchAppData(bool makeAppData = true) {
    if (makeAppData) std::filesystem::create_directories(AppData());
    platform::SetHomeFolderForTesting(m_home.path());
    platform::RecordDebugLogForTesting(&m_log);
  }
  ~ScratchAppData() {
    platform::RecordDebugLogForTesting(nullptr);
    platform::SetHomeFolderForTesting(std::nullopt);
  }

  std::filesystem::path Home() const { return m_home.path(); }
  std::filesystem::path AppData() const { return m_home.path() / ".config"; }
  std::filesystem::path Folder() const { return AppData() / "Quorvane"; }
  std::filesystem::path File() const { return Folder() / "Preferences.plist"; }
  // Makes the application's folder.
  void MakeFolder() const { std::filesystem::create_directories(Folder()); }

  // The lines logged so far, forgotten once taken.
  std::vector<std::string> TakeLog() { return std::exchange(m_log, {}); }

 private:
  TempDir m_home;
  std::vector<std::string> m_log;
};

inline void Spit(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Runs the current test again in a process of its own and expects `statement` to
// pass there: once-only values are made at most once per process, so a test of them
// needs a process in which none has been made yet.
#define EXPECT_IN_FRESH_PROCESS(statement)                  \
  do {                                                      \
    GTEST_FLAG_SET(death_test_style, "threadsafe");         \
    EXPECT_EXIT(                                            \
        {                                                   \
          statement;                                        \
          std::exit(::testing::Test::HasFailure() ? 1 : 0); \
        },                                                  \
        ::testing::ExitedWithCode(0), "");                  \
  } while (false)

}  // namespace prefs_test
