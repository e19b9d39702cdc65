// The object model of a 1516-2000 federation through a real dorazad inside a private network namespace: its own
// 1516-2000 FDD, which carries its MOM, and the modules its federates' RIDs add (RTI-addCreateFomModule,
// RTI-addJoinFomModule), without the 1516-2010 MIM; and the refusal of a join module that does not merge, whose
// pop-up names no detail.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <string>

#include "captureNotify.h"
#include "childReport.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

// A module of one object class with one attribute, under the root every FDD has; the order of the attribute is
// the module's own.
std::string moduleWith(std::string const& name, std::string const& cls, std::string const& attribute,
                       std::string const& order = "Receive", std::string const& extra = std::string()) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n"
         "  <modelIdentification><name>" + name + "</name></modelIdentification>\n"
         "  <objects><objectClass><name>HLAobjectRoot</name>\n"
         "    <objectClass><name>" + cls + "</name><sharing>PublishSubscribe</sharing>\n"
         "      <attribute><name>" + attribute + "</name><transportation>HLAreliable</transportation>"
         "<order>" + order + "</order></attribute>\n"
         "    </objectClass>\n"
         "  </objectClass></objects>\n" + extra +
         "</objectModel>\n";
}

std::wstring const theFdd2000 = L"" QOR_TEST_DATA_DIR "/mom2000.xml";
std::string const theMimOnlyClass = "HLAmanager.HLAfederation.HLArequest.HLArequestFOMmoduleData";

std::string classFound(rti1516::RTIambassador& rti, std::wstring const& name) {
  return failureOf([&] { rti.getObjectClassHandle(name); });
}

// The joiner, in the child: first with a module that the dorazad cannot merge into the federation, which is
// refused with what the 1516-2000 join declares; then with one it can, and reports what its object model holds.
std::string runJoiner(std::wstring const& conflicting, std::wstring const& settings, int toParent, int fromParent) {
  if (hear(fromParent, 60000) != 'c') return "the federation was never created";
  std::string findings;
  {
    Recorder refused;
    auto rti = ambassador(conflicting, 20);
    std::string failure, warned;
    {
      CaptureNotify warnings(QORRti::DtWarn, 1);
      failure = failureOf([&] { rti->joinFederationExecution(L"Refused", L"Modules2000", refused); });
      warned = warnings.all();
    }
    if (failure != "RTIinternalError  Error Reading Fom Modules.") findings += "conflicting join: " + failure + "; ";
    // The refusal ends with its pop-up line: the 1516-2000 refusal carries no detail.
    std::string const popup = "Federate could not join federation: Error reading FOM modules.\n";
    if (warned.size() < popup.size() || warned.compare(warned.size() - popup.size(), popup.size(), popup) != 0)
      findings += "the refusal's warnings do not end with its pop-up line alone: [" + warned + "]; ";
  }
  Recorder federate;
  auto rti = ambassador(settings, 20);
  rti->joinFederationExecution(L"Joiner", L"Modules2000", federate);
  if (classFound(*rti, L"Truck") != "none") findings += "no Truck of the creator's module; ";
  if (classFound(*rti, L"Boat") != "none") findings += "no Boat of its own module; ";
  if (classFound(*rti, L"Vehicle") != "none") findings += "no Vehicle of the FDD; ";
  std::string const mim = failureOf([&] { rti->getInteractionClassHandle(std::wstring(theMimOnlyClass.begin(),
                                                                                    theMimOnlyClass.end())); });
  if (mim.rfind("NameNotFound", 0) != 0) findings += "a class of the 1516-2010 MIM: " + mim + "; ";
  say(toParent, 'j');
  if (heard(*rti, fromParent, 60) != 'q') return findings + "never told to quit";
  rti->resignFederationExecution(rti1516::NO_ACTION);
  return findings;
}

TEST(Modules2000, TheFederationIsItsFddAndTheModulesTheRidsAddWithoutThe2010Mim) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    std::string const trucks = dir.file("trucks2000.xml", moduleWith("Trucks", "Truck", "load"));
    // The joiner's module lies in a folder of its own, which the dorazad does not search: the dorazad asks the
    // joiner for it, and the join uploads it.
    ASSERT_EQ(0, ::mkdir(dir.file("joiner").c_str(), 0700));
    std::string const boats = dir.file("joiner/boats2000.xml", moduleWith("Boats", "Boat", "draught"));
    // The FDD's Vehicle has a speed in receive order.
    std::string const other = dir.file("otherVehicles2000.xml", moduleWith("Others", "Vehicle", "speed", "TimeStamp"));
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    std::wstring const joinerSettings =
        daztest::federateSettings(true, "(RTI-addJoinFomModule \"" + boats + "\")\n", net);
    std::wstring const conflicting =
        daztest::federateSettings(true, "(RTI-addJoinFomModule \"" + other + "\")\n", net);
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 120, [&](int up, int down) {
      return runJoiner(conflicting, joinerSettings, up, down);
    }));
    QorTest::ForkedReaper reaper{forked, forked};

    Recorder federate;
    auto rti = ambassador(daztest::federateSettings(true, "(RTI-addCreateFomModule \"" + trucks + "\")\n", net), 20);
    rti->createFederationExecution(L"Modules2000", theFdd2000);
    rti->joinFederationExecution(L"Creator", L"Modules2000", federate);
    EXPECT_EQ("none", classFound(*rti, L"Truck"));
    EXPECT_EQ("none", classFound(*rti, L"Vehicle"));
    EXPECT_EQ(0u, failureOf([&] {
                    rti->getInteractionClassHandle(std::wstring(theMimOnlyClass.begin(), theMimOnlyClass.end()));
                  }).rfind("NameNotFound", 0));
    say(forked.down[1], 'c');
    EXPECT_EQ('j', heard(*rti, forked.up[0], 60)) << dorazad.log();
    say(forked.down[1], 'q');
    EXPECT_EQ("", QorTest::readReport(forked.result[0], "joiner", 30000)) << dorazad.log();
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"Modules2000");
  });
}

// A join with join modules in its settings may be asked for them after the answer, so a join whose module the
// dorazad holds already (no request comes) waits out its response interval before it ends, and then has its
// module.
TEST(Modules2000, AJoinWhoseModuleTheDorazadHoldsWaitsItsResponseIntervalForARequest) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    std::string const boats = dir.file("boats2000.xml", moduleWith("Boats", "Boat", "draught"));
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    double const interval = 2.0;
    std::string const patient = "(setqb RTI_responseInterval " + std::to_string(interval) + ")\n";
    std::wstring const joinerSettings =
        daztest::federateSettings(true, patient + "(RTI-addJoinFomModule \"" + boats + "\")\n", net);
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 150, [&](int up, int down) -> std::string {
      if (hear(down, 60000) != 'c') return "the federation was never created";
      Recorder federate;
      auto rti = ambassador(joinerSettings, 20);
      auto const start = std::chrono::steady_clock::now();
      rti->joinFederationExecution(L"Joiner", L"JoinWait2000", federate);
      double const took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      std::string findings;
      if (took < interval) findings += "the join ended after " + std::to_string(took) + " s, within its interval; ";
      if (classFound(*rti, L"Boat") != "none") findings += "no Boat of its own module; ";
      rti->resignFederationExecution(rti1516::NO_ACTION);
      say(up, 'j');
      return findings;
    }));
    QorTest::ForkedReaper reaper{forked, forked};

    Recorder federate;
    auto rti = ambassador(daztest::federateSettings(true, patient, net), 20);
    rti->createFederationExecution(L"JoinWait2000", theFdd2000);
    rti->joinFederationExecution(L"Creator", L"JoinWait2000", federate);
    say(forked.down[1], 'c');
    EXPECT_EQ('j', heard(*rti, forked.up[0], 120)) << dorazad.log();
    EXPECT_EQ("", QorTest::readReport(forked.result[0], "joiner", 30000)) << dorazad.log();
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"JoinWait2000");
  });
}

// The RID's MOM module extension (RTI_momModuleExtensionFileName) of the creator goes to the dorazad with the
// creation, and every member of the federation has its classes beside the FDD's, also a joiner whose RID names
// no module at all.
TEST(Modules2000, TheCreatorsMomModuleExtensionIsPartOfEveryMembersModel) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    std::string const gauges = dir.file("gauges2000.xml", moduleWith("Gauges", "Gauge", "reading"));
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    std::wstring const plain = daztest::federateSettings(true, "", net);
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 120, [&](int up, int down) -> std::string {
      if (hear(down, 60000) != 'c') return "the federation was never created";
      Recorder federate;
      auto rti = ambassador(plain, 20);
      rti->joinFederationExecution(L"Joiner", L"MomExtension2000", federate);
      std::string findings;
      if (classFound(*rti, L"Gauge") != "none") findings += "no Gauge of the MOM module extension; ";
      if (classFound(*rti, L"Vehicle") != "none") findings += "no Vehicle of the FDD; ";
      if (classFound(*rti, L"HLAmanager.HLAfederate") != "none") findings += "no MOM federate class; ";
      rti->resignFederationExecution(rti1516::NO_ACTION);
      say(up, 'j');
      return findings;
    }));
    QorTest::ForkedReaper reaper{forked, forked};

    Recorder federate;
    auto rti = ambassador(
        daztest::federateSettings(true, "(setq RTI_momModuleExtensionFileName \"" + gauges + "\")\n", net), 20);
    rti->createFederationExecution(L"MomExtension2000", theFdd2000);
    rti->joinFederationExecution(L"Creator", L"MomExtension2000", federate);
    EXPECT_EQ("none", classFound(*rti, L"Gauge")) << dorazad.log();
    EXPECT_EQ("none", classFound(*rti, L"Vehicle"));
    say(forked.down[1], 'c');
    EXPECT_EQ('j', heard(*rti, forked.up[0], 60)) << dorazad.log();
    EXPECT_EQ("", QorTest::readReport(forked.result[0], "joiner", 30000)) << dorazad.log();
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"MomExtension2000");
  });
}

}  // namespace
