// Traces of 1516-2000 services at notify level 3, through a real dorazad inside a private network namespace: the
// object services with regions give the class line and then, for each region of each attribute-set/region-set
// pair, the region, the number of attributes and the attributes; the time queries give their answer.
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <string>

#include "captureNotify.h"
#include "dorazad1516.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "federation1516.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace fed1516;

TEST(RegionTrace2000, ServicesWithPairsPrintEachRegionWithItsAttributes) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    std::wstring const settings =
        daztest::federateSettings(true, std::string(), net) +
        L" (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2)"
        L" (setqb RTI_minChannelAddr \"239.18.4.1\") (setqb RTI_maxChannelAddr \"239.18.4.9\")";
    Recorder federate;
    auto rti = ambassador(settings, 20);
    rti->createFederationExecution(L"RegionTrace2000", theVehicles);
    rti->joinFederationExecution(L"Tracer", L"RegionTrace2000", federate);
    rti1516::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
    rti1516::DimensionHandle const range = rti->getDimensionHandle(L"Range");
    rti1516::RegionHandle const region = rti->createRegion({range});
    rti->setRangeBounds(region, range, rti1516::RangeBounds(0, 50));
    rti->commitRegionModifications({region});
    rti->publishObjectClassAttributes(vehicle, {position});
    rti1516::AttributeHandleSetRegionHandleSetPairVector const pairs{{{position}, {region}}};
    std::string const cls = "(" + narrow(vehicle.toString()) + ")";
    std::string const pairLine = "RTI=> " + narrow(region.toString()) + " 1 (" + narrow(position.toString()) + ")\n";

    std::string printed;
    {
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      rti->subscribeObjectClassAttributesWithRegions(vehicle, pairs, true);
      rti1516::ObjectInstanceHandle const car = rti->registerObjectInstanceWithRegions(vehicle, pairs);
      rti->unassociateRegionsForUpdates(car, pairs);
      rti->associateRegionsForUpdates(car, pairs);
      rti->requestAttributeValueUpdateWithRegions(vehicle, pairs, data("r"));
      rti->unsubscribeObjectClassAttributesWithRegions(vehicle, pairs);
      printed = verbose.all();
    }
    for (std::string const& expected :
         {cls + " active #pairs: 1\n" + pairLine, cls + " 1\n" + pairLine, cls + " #pairs: 1\n" + pairLine}) {
      EXPECT_NE(std::string::npos, printed.find(expected)) << expected << "\nin\n" << printed;
    }
    // The two association services print the pairs right after their entry line.
    for (char const* service : {"RTI=>unassociateRegionsForUpdates(", "RTI=>associateRegionsForUpdates("}) {
      std::size_t const at = printed.find(service);
      ASSERT_NE(std::string::npos, at) << printed;
      std::size_t const lineEnd = printed.find('\n', at);
      EXPECT_EQ(lineEnd + 1, printed.find(pairLine, at)) << service << "\n" << printed;
    }
    rti->resignFederationExecution(rti1516::DELETE_OBJECTS);
    destroyOnceResigned(*rti, L"RegionTrace2000");
  });
}

TEST(QueryTrace2000, TheTimeQueriesTraceTheirAnswer) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir;
    daztest::Network const net;
    daztest::DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    Recorder federate;
    auto rti = ambassador(daztest::federateSettings(true, std::string(), net) + L" (setqb RTI_timeMgmt 1)", 20);
    rti->createFederationExecution(L"QueryTrace2000", theVehicles, L"HLAfloat64Time");
    rti->joinFederationExecution(L"Asker", L"QueryTrace2000", federate);
    auto factory = rti1516::LogicalTimeFactoryFactory::makeLogicalTimeFactory(L"HLAfloat64Time");
    rti->enableTimeRegulation(*intervalOf(*factory, 1.0));
    ASSERT_TRUE(evokeUntil(*rti, [&] { return federate.has("regulating 0.0"); }, 30));
    auto galt = factory->makeLogicalTime(), lits = factory->makeLogicalTime(), now = factory->makeLogicalTime();
    auto lookahead = factory->makeLogicalTimeInterval();
    std::string printed;
    bool galtValid = false, litsValid = false;
    {
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      galtValid = rti->queryGALT(*galt);
      litsValid = rti->queryLITS(*lits);
      rti->queryLogicalTime(*now);
      rti->queryLookahead(*lookahead);
      printed = verbose.all();
    }
    std::string const expected[] = {
        std::string("\nRTI=>\t") + (galtValid ? "valid " : "invalid ") + narrow(galt->toString()) + "\n",
        std::string("\nRTI=>\t") + (litsValid ? "valid " : "invalid ") + narrow(lits->toString()) + "\n",
        "\nRTI=>\t" + narrow(now->toString()) + "\n", "\nRTI=>\t" + narrow(lookahead->toString()) + "\n"};
    for (std::string const& line : expected) EXPECT_NE(std::string::npos, printed.find(line)) << line << printed;
    EXPECT_EQ("0.0", narrow(now->toString()));
    EXPECT_EQ("1.0", narrow(lookahead->toString()));
    rti->resignFederationExecution(rti1516::NO_ACTION);
    destroyOnceResigned(*rti, L"QueryTrace2000");
  });
}

}  // namespace
