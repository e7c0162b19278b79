// The desktop session about to end, as GTK tells the application (query-end)
// once the session manager asks: what is being typed is saved, and the window
// stays open, as the session may yet go on.
#include <gtest/gtest.h>

#include "app/App.h"
#include "support/WindowTestSupport.h"

namespace {

TEST_F(MainWindowTest, TheSessionEndingSavesTheFieldBeingTypedIn) {
  auto application = app::App::create();
  mainwindow::Window1& w = Open("EmailAddress=ab@cd.ef\n");
  Type(w.tfLinkText, "Mail me");
  ASSERT_EQ(m_home.ReadSettings(), "EmailAddress=ab@cd.ef\n") << "saved before the session ended";

  g_signal_emit_by_name(application->gobj(), "query-end");
  EXPECT_EQ(m_home.ReadSettings(),
            "EmailAddress=ab@cd.ef\nLinkText=Mail me\nLinkTextHelp=\nSubject=\nBodyString=\n"
            "SubjectOn=false\nBodyOn=false\n");
  EXPECT_TRUE(mainwindow::Window1IsOpen());
  EXPECT_TRUE(w.tfLinkText.has_focus());
  EXPECT_TRUE(application->property_register_session().get_value());
}

}  // namespace
