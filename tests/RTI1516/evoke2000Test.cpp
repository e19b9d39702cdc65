// The 1516-2000 evoke loops, over the real connection managers and a federate manager that counts its ticks: a poll
// without a minimum that finds nothing runs one tick and returns, however many such polls come in a row.
#include <QOR/qzutil/qzHashKey.h>
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "connectMgr.h"
#include "fakeFederateMgr.h"

namespace {

struct CountingFederateMgr : FakeFederateMgr {
  bool tick() override {
    ++tickCalls;
    return FakeFederateMgr::tick();
  }
  unsigned long tickCalls = 0;
};

CountingFederateMgr* theCounting = nullptr;

DtFederateMgr* makeCounting(DtRIDParameters*, DtAmbassadorFace*, DtConnectionMgr* manager,
                            std::shared_ptr<DtStewardLrcClient>) {
  auto* made = new CountingFederateMgr;
  made->manager = manager;
  theCounting = made;
  return made;
}

class Evoke2000 : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    DtFederateMgr::setCreatorFunction(&makeCounting);
  }
  void TearDown() override {
    // The creators are process-wide; other tests expect none.
    DtFederateMgr::setCreatorFunction(nullptr);
    DtConnectionMgr::setCreatorFunction(nullptr);
    DtConnectionMgr::setInternalCreatorFunction(nullptr);
    theCounting = nullptr;
  }
};

TEST_P(Evoke2000, AnEmptyPollRunsExactlyOneTick) {
  std::vector<std::wstring> arguments{
      L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 9) (setqb RTI_useDorAzad 0) "
      L"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) (setqb RTI_IOPeriod 0.005) "
      L"(setqb RTI_processingModel " +
      std::to_wstring(GetParam()) + L")"};
  std::unique_ptr<rti1516::RTIambassador> rti = rti1516::RTIambassadorFactory().createRTIambassador(arguments);
  ASSERT_NE(nullptr, theCounting);
  struct Case {
    char const* name;
    std::function<bool()> poll;
  };
  std::vector<Case> const cases = {
      {"evokeCallback(0)", [&] { return rti->evokeCallback(0.0); }},
      {"evokeMultipleCallbacks(0, 0.01)", [&] { return rti->evokeMultipleCallbacks(0.0, 0.01); }},
      {"evokeMultipleCallbacks(0.01, 0)", [&] { return rti->evokeMultipleCallbacks(0.01, 0.0); }},
  };
  constexpr unsigned long thePolls = 200;
  for (Case const& c : cases) {
    unsigned long const before = theCounting->tickCalls;
    unsigned long const cycles = theCounting->postticks;
    for (unsigned long i = 0; i < thePolls; ++i) EXPECT_FALSE(c.poll()) << c.name;
    EXPECT_EQ(thePolls, theCounting->tickCalls - before) << c.name;
    EXPECT_EQ(thePolls, theCounting->postticks - cycles) << c.name << ": one tick cycle per call";
  }
}

// Model 0 keeps the synchronous manager; model 1 the asynchronous one, whose receive thread posts no ticks.
INSTANTIATE_TEST_SUITE_P(Models, Evoke2000, ::testing::Values(0, 1), [](::testing::TestParamInfo<int> const& info) {
  return "Model" + std::to_string(info.param);
});

}  // namespace
