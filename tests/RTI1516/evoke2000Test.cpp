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

// Each tick delivers one of the callbacks a test queued, while any are left.
struct CountingFederateMgr : FakeFederateMgr {
  bool tick() override {
    ++tickCalls;
    if (pending > 0) {
      --pending;
      return true;
    }
    return FakeFederateMgr::tick();
  }
  unsigned long tickCalls = 0;
  unsigned long pending = 0;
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

std::unique_ptr<rti1516::RTIambassador> ambassadorWith(int model, std::wstring const& extra) {
  std::vector<std::wstring> arguments{
      L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 9) (setqb RTI_useDorAzad 0) "
      L"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) (setqb RTI_IOPeriod 0.005) "
      L"(setqb RTI_processingModel " +
      std::to_wstring(model) + L")" + extra};
  return rti1516::RTIambassadorFactory().createRTIambassador(arguments);
}

// A burst of pending callbacks: delivered past the minimum until none is left (the last, empty pass decides the
// result), or one alone with singleCallbackPerTick; a disabled ambassador delivers nothing and does not tick.
TEST_P(Evoke2000, ABurstIsDeliveredPastTheMinimumUnlessOnePerTickIsAsked) {
  struct Case {
    char const* name;
    std::wstring settings;
    unsigned long burst;
    bool disabled;
    std::function<bool(rti1516::RTIambassador&)> evoke;
    bool result;
    unsigned long ticks;
    unsigned long left;
  };
  std::vector<Case> const cases = {
      {"evokeMultipleCallbacks(0, 10), a burst of 3", L"", 3, false,
       [](rti1516::RTIambassador& r) { return r.evokeMultipleCallbacks(0.0, 10.0); }, false, 4, 0},
      {"evokeMultipleCallbacks(0, 10), one per tick", L" (setqb RTI_singleCallbackPerTick 1)", 3, false,
       [](rti1516::RTIambassador& r) { return r.evokeMultipleCallbacks(0.0, 10.0); }, true, 1, 2},
      {"evokeCallback(10), a burst of 3", L"", 3, false,
       [](rti1516::RTIambassador& r) { return r.evokeCallback(10.0); }, true, 1, 2},
      {"evokeCallback(0), callbacks disabled", L"", 3, true,
       [](rti1516::RTIambassador& r) { return r.evokeCallback(0.0); }, false, 0, 3},
      {"evokeMultipleCallbacks(0, 10), callbacks disabled", L"", 3, true,
       [](rti1516::RTIambassador& r) { return r.evokeMultipleCallbacks(0.0, 10.0); }, false, 0, 3},
  };
  for (Case const& c : cases) {
    std::unique_ptr<rti1516::RTIambassador> rti = ambassadorWith(GetParam(), c.settings);
    ASSERT_NE(nullptr, theCounting) << c.name;
    // The switches are services of a joined federate.
    theCounting->joined = true;
    if (c.disabled) rti->disableCallbacks();
    theCounting->pending = c.burst;
    unsigned long const before = theCounting->tickCalls;
    EXPECT_EQ(c.result, c.evoke(*rti)) << c.name;
    EXPECT_EQ(c.ticks, theCounting->tickCalls - before) << c.name;
    EXPECT_EQ(c.left, theCounting->pending) << c.name;
    if (c.disabled) {
      // Enabled again, the same ambassador delivers what waited.
      rti->enableCallbacks();
      EXPECT_TRUE(rti->evokeCallback(0.0)) << c.name;
      EXPECT_EQ(c.left - 1, theCounting->pending) << c.name;
    }
    theCounting->joined = false;
    theCounting->pending = 0;
  }
}

// Model 0 keeps the synchronous manager; model 1 the asynchronous one, whose receive thread posts no ticks.
INSTANTIATE_TEST_SUITE_P(Models, Evoke2000, ::testing::Values(0, 1), [](::testing::TestParamInfo<int> const& info) {
  return "Model" + std::to_string(info.param);
});

}  // namespace
