// The application's Open: the settings are read whatever becomes of the style
// sheet, so the saves that follow go through.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "app/App.h"
#include "desktop/MsgBox.h"
#include "platform/Library.h"
#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"
#include "support/ScratchHome.h"

namespace {

class AppOpenWithoutLibrary : public ::testing::TestWithParam<const char*> {};

// The settings file is written before the application exists, and every message box is caught into
// boxes, so an error shown during Open or the save fails the check for an empty list at the end.
TEST_P(AppOpenWithoutLibrary, StillReadsTheSettingsAndSaves) {
  ScratchHome home;
  home.WriteSettings("EmailAddress=kept@example.org\nColour=blue\n");
  std::vector<std::string> boxes;
  desktop::SetMsgBoxHandlerForTesting([&](const std::string& m) { boxes.push_back(m); });
  auto application = app::App::create();

  platform::HideLibraryForTesting(GetParam());
  EXPECT_NO_THROW(application->Event_Open());
  platform::HideLibraryForTesting("");
  EXPECT_TRUE(application->AllowAutoQuit);
  EXPECT_EQ(application->CurAppVersion, "1.8.0");
  EXPECT_EQ(Module1::EmailAddress, "kept@example.org");

  Module1::Subject = "Hello";
  Module1::PrefsWrite();
  desktop::SetMsgBoxHandlerForTesting(nullptr);
  EXPECT_EQ(boxes, std::vector<std::string>());
  // The file keeps its two earlier lines, Colour among them, in place and with their values; the
  // remaining keys follow with their current values, so the Subject set above is stored as Hello.
  EXPECT_EQ(home.ReadSettings(),
            "EmailAddress=kept@example.org\nColour=blue\nLinkText=\nLinkTextHelp=\n"
            "Subject=Hello\nBodyString=\nSubjectOn=false\nBodyOn=false\n");
}

INSTANTIATE_TEST_SUITE_P(Libraries, AppOpenWithoutLibrary,
                         ::testing::Values("libgdk-3", "libgtk-3", "libgobject-2.0"),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // libgobject-2.0 becomes libgobject_2_0; the cast to unsigned char
                           // keeps isalnum defined for bytes above 127.
                           std::string name = info.param;
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

}  // namespace
