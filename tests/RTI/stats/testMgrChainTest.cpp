// Where the test manager's callback wrapper stands in a joined federate's callback chain: added by the test
// manager's own post-join, after the time manager made its time-stamp-order link, so that a callback passes the
// test manager's wrapper before the time-stamp-order one; the resignation takes it out.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "DtFedAmbWrapper.h"
#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "connectMgr.h"
#include "fedMgr.h"
#include "dorazadFederation.h"
#include "momWrapper.h"
#include "privateNetns.h"
#include "tempDir.h"
#include "testMgrFedAmbWrapper.h"
#include "timeMgr.h"
#include "tsoFedAmb.h"

namespace {

std::wstring const theVehicles = L"" QOR_TEST_DATA_DIR "/vehicles.xml";

// The links a callback passes, from the chain's entry to the federate's ambassador: "mom", "test", "tso" for
// those three, "other" for every other link.
std::vector<std::string> linksOf(DtConnectionMgr& connection) {
  std::vector<std::string> links;
  rti1516e::FederateAmbassador* next = connection.fedAmb();
  for (int hops = 0; hops < 64; ++hops) {
    auto* link = dynamic_cast<DtFedAmbWrapper*>(next);
    if (!link) break;
    if (dynamic_cast<DtMomWrapper*>(link))
      links.push_back("mom");
    else if (dynamic_cast<DtTestMgrFedAmbWrapper*>(link))
      links.push_back("test");
    else if (dynamic_cast<DtTsoEventFedAmb*>(link))
      links.push_back("tso");
    else
      links.push_back("other");
    next = link->fedAmb();
  }
  return links;
}

int positionOf(std::vector<std::string> const& links, std::string const& name) {
  for (size_t i = 0; i < links.size(); ++i)
    if (links[i] == name) return static_cast<int>(i);
  return -1;
}

TEST(TestMgrChain, TheTestWrapperStandsAheadOfTheTimeStampOrderLinkUntilTheResignation) {
  for (int model : {0, 2}) {
    SCOPED_TRACE("processing model " + std::to_string(model));
    QOR_RUN_IN_PRIVATE_NETNS({
      ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
      // Time management needs the dorazad.
      QorTest::TempDir dir("testmgr-chain");
      daztest::DorazadRun dorazad(dir);
      ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << "the dorazad or its hubrelay did not start";
      rti1516e::NullFederateAmbassador federate;
      auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
      std::wstring const settings = daztest::federateSettings(
          false, "(setqb RTI_timeMgmt 1)\n(setqb RTI_enableNetworkTesting 1)\n(setqb RTI_processingModel " +
                     std::to_string(model) + ")\n");
      rti->connect(federate, rti1516e::HLA_EVOKED, settings);
      rti->createFederationExecution(L"Chain", theVehicles);
      rti->joinFederationExecution(L"linked", L"Linked", L"Chain");
      DtFederateMgr* manager = dynamic_cast<DtRTIambassador&>(*rti).getImplementation()->nakedFedMgr();
      ASSERT_NE(nullptr, manager);
      ASSERT_NE(nullptr, manager->testMgr());
      ASSERT_NE(nullptr, manager->timeMgr());
      std::vector<std::string> const links = linksOf(*manager->connectMgr());
      std::string order;
      for (std::string const& link : links) order += link + " ";
      int const test = positionOf(links, "test"), tso = positionOf(links, "tso");
      ASSERT_TRUE(test >= 0 && tso >= 0) << order;
      EXPECT_LT(test, tso) << order;
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      EXPECT_EQ(-1, positionOf(linksOf(*manager->connectMgr()), "test")) << "the resignation takes the link out";
      rti->destroyFederationExecution(L"Chain");
      rti->disconnect();
      dorazad.stop();
    });
  }
}

}  // namespace
