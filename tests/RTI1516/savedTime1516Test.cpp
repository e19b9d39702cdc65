// The time manager's share of a federation save with the 1516-2000 build's Java-backed times: a federate through
// a real dorazad saves while regulating and constrained at 3 with an advance to 5 open (a constrained federate is
// told to save once it asks to advance), moves on (time and lookahead), and after the restore is granted its saved
// advance again, with the saved lookahead.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

TEST(SavedTime1516, ARestoredFederateIsGrantedItsSavedAdvanceWithItsSavedLookahead) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    daztest::Network const net = daztest::networkWith("(setq RTI_saveRestoreDirectory \"" + dir.path() +
                                                      "\")\n(setqb RTI_enableSaveRestoreWhenUsingDorazad 1)\n");
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(true, std::string(), net) + L" (setqb RTI_timeMgmt 1)";
    std::wstring const federation = L"SavedTime2000";
    Recorder federate;
    auto rti = ambassador(settings, 20);
    rti->createFederationExecution(federation, theVehicles, L"HLAfloat64Time");
    rti->joinFederationExecution(L"Keeper", federation, federate);
    auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
    ASSERT_TRUE(factory);
    rti->enableTimeRegulation(*intervalOf(*factory, 1.0));
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("regulating 0.0"); }, 20));
    rti->enableTimeConstrained();
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("constrained 0.0"); }, 20));
    rti->timeAdvanceRequest(*timeAt(*factory, 3.0));
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("granted 3.0"); }, 20));

    rti->requestFederationSave(L"At3");
    rti->timeAdvanceRequest(*timeAt(*factory, 5.0));
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("save At3"); }, 20))
        << dorazad.log();
    rti->federateSaveBegun();
    rti->federateSaveComplete();
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("saved"); }, 20))
        << dorazad.log();
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("granted 5.0"); }, 20));

    rti->modifyLookahead(*intervalOf(*factory, 2.5));
    rti->timeAdvanceRequest(*timeAt(*factory, 7.0));
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("granted 7.0"); }, 20));

    rti->requestFederationRestore(L"At3");
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("restore At3"); }, 20))
        << dorazad.log();
    rti->federateRestoreComplete();
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("restored"); }, 20))
        << dorazad.log();

    // The saved advance to 5 was still open: it is granted again, and 7 is forgotten.
    EXPECT_TRUE(evokeUntil(
        *rti, [&] { return federate.count("granted 5.0") == 2; }, 20))
        << "the saved open advance granted again";
    EXPECT_EQ(1u, federate.count("granted 7.0"));
    auto now = factory->makeLogicalTime();
    rti->queryLogicalTime(*now);
    EXPECT_EQ(L"5.0", now->toString());
    auto lookahead = factory->makeLogicalTimeInterval();
    rti->queryLookahead(*lookahead);
    EXPECT_EQ(intervalOf(*factory, 1.0)->toString(), lookahead->toString());
    // Regulating at 5 with the saved lookahead: an update before 5 + 1 is refused.
    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
    rti->publishObjectClassAttributes(vehicle, {speed});
    rti->reserveObjectInstanceName(L"Kept");
    ASSERT_TRUE(evokeUntil(
        *rti, [&] { return federate.has("reserved Kept"); }, 20));
    rti1516::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle, L"Kept");
    EXPECT_THROW(rti->updateAttributeValues(car, {{speed, data("early")}}, data("t"), *timeAt(*factory, 5.5)),
                 rti1516::InvalidLogicalTime);
    EXPECT_NO_THROW(rti->updateAttributeValues(car, {{speed, data("late")}}, data("t"), *timeAt(*factory, 6.0)));
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    destroyOnceResigned(*rti, federation);
  });
}

}  // namespace
