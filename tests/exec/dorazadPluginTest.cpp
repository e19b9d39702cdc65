// The dorazad's plug-ins: made through DtDorAzad::create, the dorazad loads the plug-ins of its plugins.xml (here
// the test plug-in's fixture) before it is built and hands itself to each one's dorazad entry once it is.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <memory>

#include "captureNotify.h"
#include "execTestUtil.h"
#include "rtiPluginMgr.h"
#include "testPluginSymbol.h"

using namespace exectest;

using QorTest::pluginSymbol;

TEST(DorazadPlugins, TheCreatedDorazadIsHandedToEveryListedPlugin) {
  QorTest::PluginFixtureScope fixture;
  FakeConnMgrScope scope;
  NotifyStateGuard notify;
  QorTest::TempDir dir{"exec"};
  std::unique_ptr<DtRIDParameters> params = ridFrom(dir, plainRid());
  int* calls = pluginSymbol<int>("qorTestPluginDorazadCalls");
  int const before = calls ? *calls : 0;
  std::unique_ptr<DtDorAzad> dorazad(DtDorAzad::create(params.get(), nullptr, false, DtRtiConnectionInfoDataPair()));
  ASSERT_NE(nullptr, dorazad);
  calls = pluginSymbol<int>("qorTestPluginDorazadCalls");
  ASSERT_NE(nullptr, calls) << "the plug-in of the handed plugins.xml was loaded";
  EXPECT_EQ(before + 2, *calls) << "plugins.xml names the library twice";
  EXPECT_EQ(dorazad.get(), *pluginSymbol<DtDorAzad*>("qorTestPluginDorazad"));
  EXPECT_EQ(theDorazadPluginComponent, *pluginSymbol<int>("qorTestPluginLastType"));
}
