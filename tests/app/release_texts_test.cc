// The release text reads the running application's version, and names the
// compiler that built it.
#include <gtest/gtest.h>

#include "app/App.h"
#include "deployment.h"
#include "services/Module1.h"
#include "services/desktop/Module1Desktop.h"

namespace {

TEST(ReleaseText, ReadsTheApplicationObjectsVersion) {
  auto application = app::App::create();
  application->_x_SetVersionData(2, 10, 7, 0, 3, "", "", "");
  app::RuntimeRegisterAppObject(application.get());
  Module1::MakeBuildString(0);
  const std::string shortForm = Module1::BuildString;
  Module1::MakeBuildString(1);
  const std::string longForm = Module1::BuildString;
  app::RuntimeRegisterAppObject(nullptr);
  EXPECT_EQ(shortForm, "Release: 2.10.7  64 Bit");
  EXPECT_TRUE(longForm.starts_with("Release: 2.10.7    Builddate: ")) << longForm;
}

TEST(ReleaseText, NamesTheCompilerThatBuiltTheProgram) {
#if defined(__clang__)
  const std::string compiler = "Clang " __clang_version__;
#elif defined(__GNUC__)
  const std::string compiler = "GCC " __VERSION__;
#endif
  const std::string tool = deployment::kBuildTool;
  // Name and major version, as the compiler reports them.
  EXPECT_EQ(tool.substr(0, tool.find('.')), compiler.substr(0, compiler.find('.'))) << tool;
}

}  // namespace
