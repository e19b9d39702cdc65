// Two federate processes written to the 1516-2000 API in one federation through a real dorazad and the hubrelay
// it starts, inside a private network namespace: synchronization points with and without a federate set, a
// federation save and restore with their status queries, and time-stamped updates delivered in time order to a
// constrained federate from a regulating one.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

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
using QorTest::readReport;

std::wstring const theFederation = L"Dorazad2000";

struct Settings2000 {
  explicit Settings2000(QorTest::TempDir const& dir)
      : net(daztest::networkWith("(setq RTI_saveRestoreDirectory \"" + dir.path() +
                                 "\")\n(setqb RTI_enableSaveRestoreWhenUsingDorazad 1)\n")),
        settings(daztest::federateSettings(true, std::string(), net)) {}
  daztest::Network net;
  std::wstring settings;
};

// The regulating federate, in the child: takes part in the synchronization points, the save and the restore,
// then sends time-stamped updates out of time order.
std::string runDriver(std::wstring const& settings, int toParent, int fromParent) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Recorder federate;
  auto rti = ambassador(settings, 20);
  if (hear(fromParent, 30000) != 'c') return "the federation was never created";
  rti->joinFederationExecution(L"Driver", theFederation, federate);
  rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  rti->publishObjectClassAttributes(vehicle, {speed});
  say(toParent, 'j');
  // Synchronization: the point for the watcher alone is not announced here; the one for all is.
  check(evokeUntil(*rti, [&] { return federate.has("announce all go"); }, 20), "'all' not announced");
  check(!federate.has("announce alone solo"), "a point for another federate announced here");
  rti->synchronizationPointAchieved(L"all");
  check(evokeUntil(*rti, [&] { return federate.has("synchronized all"); }, 20), "'all' not synchronized");
  // Save.
  check(evokeUntil(*rti, [&] { return federate.has("save S1"); }, 20), "no save initiated");
  rti->federateSaveBegun();
  rti->federateSaveComplete();
  check(evokeUntil(*rti, [&] { return federate.has("saved"); }, 20), "not saved");
  // Restore.
  check(evokeUntil(*rti, [&] { return federate.has("restore S1"); }, 20), "no restore initiated");
  rti->federateRestoreComplete();
  check(evokeUntil(*rti, [&] { return federate.has("restored"); }, 20), "not restored");
  say(toParent, 'r');
  // Time: regulating with lookahead 1, updates at 5 and then 3, then an advance to 10.
  auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
  rti->enableTimeRegulation(*intervalOf(*factory, 1.0));
  check(evokeUntil(*rti, [&] { return federate.has("regulating 0.0"); }, 20), "regulation not enabled");
  // A 1516-2000 federate registers a name only once it has reserved it.
  rti->reserveObjectInstanceName(L"Timed");
  check(evokeUntil(*rti, [&] { return federate.has("reserved Timed"); }, 20), "name not reserved");
  rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle, L"Timed");
  if (hear(fromParent, 30000) != 't') return failures + "the watcher never got ready for time";
  rti->updateAttributeValues(car, {{speed, data("at5")}}, data("five"), *timeAt(*factory, 5.0));
  rti->updateAttributeValues(car, {{speed, data("at3")}}, data("three"), *timeAt(*factory, 3.0));
  // The speed travels best effort, the advance request reliably: a datagram still on its way when the grant it
  // precedes arrives is dropped by the watcher's time guard. The updates get time to arrive; their order is what
  // this checks.
  evokeUntil(*rti, [] { return false; }, 0.3);
  rti->timeAdvanceRequest(*timeAt(*factory, 10.0));
  check(evokeUntil(*rti, [&] { return federate.has("granted 10.0"); }, 20), "driver not granted 10");
  say(toParent, 'g');
  if (hear(fromParent, 30000) != 'q') return failures + "never told to quit";
  rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
  return failures;
}

TEST(Dorazad1516, SyncPointsSaveRestoreAndTimeOrderThroughTheDorazad) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    Settings2000 const setup(dir);
    daztest::DorazadRun dorazad(dir, true, setup.net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 90, [&](int up, int down) { return runDriver(setup.settings, up, down); }));
    QorTest::ForkedReaper reaper{forked, forked};
    Recorder federate;
    auto rti = ambassador(setup.settings, 20);
    rti->createFederationExecution(theFederation, theVehicles, L"HLAfloat64Time");
    rti1516::FederateHandle const me = rti->joinFederationExecution(L"Watcher", theFederation, federate);
    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"speed")});
    say(forked.down[1], 'c');
    ASSERT_EQ('j', hear(forked.up[0], 30000)) << readReport(forked.result[0], "driver", 10000);

    // A point for this federate alone, then one for all.
    rti->registerFederationSynchronizationPoint(L"alone", data("solo"), {me});
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("announce alone solo"); }));
    rti->synchronizationPointAchieved(L"alone");
    EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.has("synchronized alone"); }));
    rti->registerFederationSynchronizationPoint(L"all", data("go"));
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("announce all go"); }));
    rti->synchronizationPointAchieved(L"all");
    EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.has("synchronized all"); }, 20));

    // Save, its status query, restore, its status query.
    rti->requestFederationSave(L"S1");
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("save S1"); }, 20));
    rti->federateSaveBegun();
    rti->federateSaveComplete();
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("saved"); }, 20)) << dorazad.log();
    rti->queryFederationSaveStatus();
    EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.has("save status 2"); }, 20));
    // The answer names this federate by the handle its join returned, federation execution part and all.
    EXPECT_EQ(1u, federate.statusEntriesOf(me));
    rti->requestFederationRestore(L"S1");
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("restore S1"); }, 20)) << dorazad.log();
    EXPECT_TRUE(federate.has("restore requested S1"));
    EXPECT_TRUE(federate.has("restore begun"));
    rti->federateRestoreComplete();
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("restored"); }, 20)) << dorazad.log();
    rti->queryFederationRestoreStatus();
    EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.has("restore status 2"); }, 20));
    EXPECT_EQ(2u, federate.statusEntriesOf(me));
    ASSERT_EQ('r', hear(forked.up[0], 30000)) << readReport(forked.result[0], "driver", 10000);

    // Constrained: the driver's updates, sent at 5 and then 3, arrive in time order once granted 10.
    auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
    rti->enableTimeConstrained();
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("constrained 0.0"); }, 20));
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.discovered.count("Timed") != 0; }, 20));
    say(forked.down[1], 't');
    rti->timeAdvanceRequest(*timeAt(*factory, 10.0));
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("granted 10.0"); }, 20))
        << readReport(forked.result[0], "driver", 10000);
    std::string const speed = narrow(rti->getAttributeHandle(vehicle, L"speed").toString());
    std::vector<std::string> const expected{"three: " + speed + "=at3 @3.0", "five: " + speed + "=at5 @5.0"};
    EXPECT_EQ(expected, federate.arrivals);
    auto galt = factory->makeLogicalTime();
    rti->queryLogicalTime(*galt);
    EXPECT_EQ(L"10.0", galt->toString());
    EXPECT_EQ('g', hear(forked.up[0], 30000));
    say(forked.down[1], 'q');
    EXPECT_EQ("", readReport(forked.result[0], "driver", 30000));
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, theFederation);
  });
}

// Without file distribution the dorazad names the FDD by its base name only: a joiner that did not create the
// federation opens that name from its own search path (RTI_CONFIG). Found there, it joins with the creator's
// object model, whose checksum is that of the file it found (the joiner checks it); else the join fails and
// names the file it looked for.
struct SearchPathCase {
  char const* name;
  bool onSearchPath;
  std::string failure;
};

TEST(Dorazad1516, AJoinerWithoutDistributionOpensTheFddFromItsOwnSearchPath) {
  SearchPathCase const cases[] = {
      {"on the search path", true, "none"},
      {"nowhere on the search path", false,
       "RTIinternalError  Join failed to process FDD\nCouldNotOpenFDD  Failed to open FDD file: vehicles.xml"},
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    daztest::Network const net;
    std::wstring const settings = daztest::federateSettings(false, std::string(), net);
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    // The joiners are forked before this process has an ambassador: a child of a process that runs the Java
    // virtual machine of the time library, or any other thread, may find a lock taken for good.
    QorTest::ForkedFederate forked[2];
    for (std::size_t i = 0; i < 2; ++i) {
      SearchPathCase const& c = cases[i];
      std::string const config = c.onSearchPath ? std::string(QOR_TEST_DATA_DIR "/") : dir.path() + "/";
      ASSERT_TRUE(QorTest::startForked(forked[i], 90, [&](int up, int down) {
        if (!hear(down, 'g', 60000)) return std::string("no word to join");
        ::setenv("RTI_CONFIG", config.c_str(), 1);
        Recorder joiner;
        auto own = ambassador(daztest::federateSettings(false, "(setqb RTI_crcCheckFedFile 1)\n", net), 20);
        std::string const failure = failureOf([&] { own->joinFederationExecution(L"Joiner", L"SearchPath2000", joiner); });
        std::string findings = failure == c.failure ? "" : "join: " + failure + "; ";
        // Signal is a class of the creator's FDD alone.
        if (failure == "none") {
          if (!own->getInteractionClassHandle(L"Signal").isValid()) findings += "not the creator's object model; ";
          own->resignFederationExecution(rti1516::NO_ACTION);
        }
        say(up, 'd');
        return findings;
      }));
    }
    QorTest::ForkedReaper reaper{forked[0], forked[1]};
    Recorder federate;
    auto rti = ambassador(settings, 20);
    rti->createFederationExecution(L"SearchPath2000", theVehicles);
    rti->joinFederationExecution(L"Creator", L"SearchPath2000", federate);
    for (std::size_t i = 0; i < 2; ++i) {
      SCOPED_TRACE(cases[i].name);
      say(forked[i].down[1], 'g');
      EXPECT_EQ('d', heard(*rti, forked[i].up[0])) << dorazad.log();
      EXPECT_EQ("", readReport(forked[i].result[0], "joiner", 10000));
    }
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"SearchPath2000");
  });
}

}  // namespace
