// App.Prefs: one settings object for the whole run. The application object needs
// a display, so this runs with the window tests.
#include <gtest/gtest.h>

#include "app/App.h"
#include "prefs/PrefsTestSupport.h"
#include "prefs/SmartPreferences.h"

TEST(AppPrefs, OneObjectMadeOnTheFirstRequest) {
  EXPECT_IN_FRESH_PROCESS({
    prefs_test::ScratchAppData scratch;
    Glib::RefPtr<app::App> application = app::App::create();
    auto first = application->Prefs();
    ASSERT_TRUE(first);
    EXPECT_EQ(application->Prefs(), first);
    // It works in the "Quorvane" folder and made nothing yet.
    EXPECT_FALSE(std::filesystem::exists(scratch.Folder()));
    first->Value("k", 1);
    first->Sync(false);
    EXPECT_TRUE(std::filesystem::exists(scratch.File()));
  });
}
