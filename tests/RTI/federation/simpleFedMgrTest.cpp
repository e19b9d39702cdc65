#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <functional>

#include "fedHandleSet.h"
#include "simpleFedMgr.h"

namespace {

// Every service that needs a coordinator is refused with its text; only some keep the final newline.
TEST(SimpleFederateMgr, RefusesTheServicesThatNeedTheDorazad) {
  DtSimpleFederateMgr mgr(nullptr, nullptr, nullptr, nullptr);
  rti1516e::VariableLengthData tag;
  struct Case {
    char const* service;
    std::function<void()> call;
    bool newline;
  };
  Case const cases[] = {
      {"listFederationExecutions", [&] { mgr.listFederationExecutions(); }, true},
      {"registerFederationSynchronizationPoint", [&] { mgr.registerFederationSynchronizationPoint("p", tag); }, true},
      {"registerFederationSynchronizationPoint",
       [&] { mgr.registerFederationSynchronizationPoint("p", tag, DtFederateHandleSet(1, 0)); }, true},
      {"synchronizationPointAcheived", [&] { mgr.synchronizationPointAchieved("p", true); }, false},
      {"requestFederationSave", [&] { mgr.requestFederationSave("s", nullptr); }, false},
      {"queryFederationSaveStatus", [&] { mgr.queryFederationSaveStatus(); }, true},
      {"queryFederationRestoreStatus", [&] { mgr.queryFederationRestoreStatus(); }, false},
      {"abortFederationSave", [&] { mgr.abortFederationSave(); }, false},
      {"abortFederationRestore", [&] { mgr.abortFederationRestore(); }, false},
      {"federateSaveBegun", [&] { mgr.federateSaveBegun(); }, false},
      {"federateSaveComplete", [&] { mgr.federateSaveComplete(); }, false},
      {"federateSaveNotComplete", [&] { mgr.federateSaveNotComplete(); }, false},
      {"requestFederationRestore", [&] { mgr.requestFederationRestore("s"); }, false},
      {"federateRestoreComplete", [&] { mgr.federateRestoreComplete(); }, false},
      {"federateRestoreNotComplete", [&] { mgr.federateRestoreNotComplete(); }, false},
  };
  for (Case const& c : cases) {
    std::string const text = std::string("QOR RTI: ") + c.service + " can only be called when using the dorazad.\n";
    std::string const carried = c.newline ? text : text.substr(0, text.size() - 1);
    try {
      c.call();
      ADD_FAILURE() << c.service << " was not refused";
    } catch (rti1516e::RTIinternalError const& e) {
      EXPECT_EQ(L"RTIinternalError  " + std::wstring(carried.begin(), carried.end()), e.what()) << c.service;
    }
  }
  EXPECT_NO_THROW(mgr.testSaveProgress());
  EXPECT_FALSE(mgr.isJoined());
}

TEST(SimpleFederateMgr, AddsEachModuleOnce) {
  std::vector<QORRti::DtString> list{"a.xml", "b.xml"};
  DtSimpleFederateMgr::addNonDuplicateFoms(list, {"b.xml", "c.xml", "c.xml", "a.xml"});
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(QORRti::DtString("c.xml"), list[2]);
}

}  // namespace
