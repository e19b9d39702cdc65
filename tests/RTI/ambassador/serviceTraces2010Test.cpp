// The trace lines of 1516-2010 services at notify level 3, from a federate joined through a real dorazad inside
// a private network namespace: the entry lines that carry another name or a blank, the detail lines of the name
// and handle services, and the class and pair lines of the object services with regions.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "dorazadFederation.h"
#include "handleHelper.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;

// Each wide character becomes one char with no encoding applied, so the result is right only for
// ASCII text.
std::string narrow(std::wstring const& text) { return std::string(text.begin(), text.end()); }

rti1516e::VariableLengthData tag(char const* text) { return rti1516e::VariableLengthData(text, std::strlen(text)); }

// The service call count of the first entry line of the service in the text, or -1.
long entryCount(std::string const& text, std::string const& service) {
  // The mark before the name and the parenthesis after it make the match exact: a search for
  // getObjectClassHandle does not stop at a getKnownObjectClassHandle line, nor one for
  // requestAttributeValueUpdate at requestAttributeValueUpdateWithRegions.
  std::string const lead = "RTI=>" + service + "(";
  std::string::size_type const at = text.find(lead);
  // stol reads the digits after the parenthesis and stops at the first other character; it throws
  // when no number stands there. The test compares two such counts: if getObjectClassHandle
  // printed 40, the refused query after it takes 41 in silence and getObjectClassName must print
  // 42.
  return at == std::string::npos ? -1 : std::stol(text.substr(at + lead.size()));
}

// One row of the table. Its call refers to local variables of the test, so a row must not outlive
// the test body.
struct Case {
  char const* name;
  // An exception that leaves this call also leaves the loop, and the later rows are not run;
  // services that may be refused are therefore wrapped in tolerate.
  std::function<void()> call;
  // Texts that must occur somewhere in what the call printed, in no order among themselves. A text
  // that begins with the end of the entry line requires the detail line directly after it.
  std::vector<std::string> present;
  // Texts that must not occur. The parenthesis matters: unassociateRegionsForUpdates is absent as
  // an entry line, though the detail line carries that very name before a colon.
  std::vector<std::string> absent;
};

// The handles are turned into numbers before the table is built, because the expected lines
// contain them. The rows share one joined federate and depend on their order: names are reserved
// before they are released, and regions are associated and subscribed before the rows that undo
// it.
TEST(ServiceTraces2010, NameRegionAndObjectServicesTraceAsTheyAlwaysHave) {
  // The multicast channels set below exist inside the namespace only, so traffic of other runs
  // does not mix in. The dorazad is checked before connecting, with its log in the failure
  // message.
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("service-traces");
    Network const net;
    DorazadRun dorazad(dir, true, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    ASSERT_TRUE(dorazad.ready()) << dorazad.log();
    rti1516e::NullFederateAmbassador federate;
    auto rti = connectedWith(federate, federateSettings(true,
                                                        "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_addressDelay 0.2)\n"
                                                        "(setqb RTI_minChannelAddr \"239.18.5.1\")\n"
                                                        "(setqb RTI_maxChannelAddr \"239.18.5.9\")\n",
                                                        net));
    rti->createFederationExecution(L"Traces2010", theVehicles);
    rti->joinFederationExecution(L"Tracer", L"Traces2010");
    rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
    rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
    rti1516e::DimensionHandle const range = rti->getDimensionHandle(L"Range");
    rti1516e::RegionHandle const region = rti->createRegion({range});
    rti->setRangeBounds(region, range, rti1516e::RangeBounds(0, 50));
    rti->commitRegionModifications({region});
    rti->publishObjectClassAttributes(vehicle, {position});
    rti1516e::AttributeHandleSetRegionHandleSetPairVector const pairs{{{position}, {region}}};
    rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);

    std::string const cls = std::to_string(rti1516e::makeObjectClassHandleImpl(vehicle));
    std::string const attr = std::to_string(rti1516e::makeAttributeHandleImpl(position));
    std::string const obj = std::to_string(rti1516e::makeObjectInstanceHandleImpl(car));
    std::string const clsLine = "RTI=>\t" + narrow(rti->getObjectClassName(vehicle)) + "(" + cls + ")";
    auto tolerate = [](std::function<void()> const& f) {
      // The function is copied into the returned lambda because the argument is a temporary, gone
      // by the time the row is run. Only exceptions of the standard API are swallowed: the entry
      // line must be there even when the service is refused.
      return [f] {
        try {
          f();
        } catch (rti1516e::Exception const&) {
        }
      };
    };

    for (Case const& c : std::vector<Case>{
             {"AttributeHandle", [&] { rti->getAttributeHandle(vehicle, L"position"); },
              {"):\nRTI=>\tposition " + cls + "\n", "RTI=>\tHandle = " + attr + "\n"}, {}},
             {"AttributeName", [&] { rti->getAttributeName(vehicle, position); },
              {"):\nRTI=>\t" + attr + " " + cls + "\n", "RTI=>\tAttributeName = position\n"}, {}},
             {"UpdateRateForAttribute", tolerate([&] { rti->getUpdateRateValueForAttribute(car, position); }),
              {"RTI=>getUpdateRateValueForAttribute(", "):\nRTI=>\t" + obj + " " + attr + "\n"}, {}},
             {"OrderType", [&] { rti->getOrderType(L"receive"); },
              {"RTI=>getOrderType(", "): \nRTI=>\treceive \n", "RTI=>\tOrderType = 1\n"}, {}},
             {"OrderName", [&] { rti->getOrderName(rti1516e::RECEIVE); },
              {"RTI=>getOrderName(", "): \nRTI=>\t1\n", "RTI=>\tOrderName = receive\n"}, {}},
             {"ClassRequestNamesTheClassRequest",
              [&] { rti->requestAttributeValueUpdate(vehicle, {position}, tag("c")); },
              {"RTI=>requestClassAttributeValueUpdate(", "):\n" + clsLine + "\n"},
              {"RTI=>requestAttributeValueUpdate("}},
             {"ReserveMultiple", tolerate([&] { rti->reserveMultipleObjectInstanceName({L"TraceA", L"TraceB"}); }),
              {"RTI=>reserveMultipleObjectInstanceName (", "): size: 2\n"}, {}},
             {"ReleaseMultiple", tolerate([&] { rti->releaseMultipleObjectInstanceName({L"TraceA", L"TraceB"}); }),
              {"RTI=>releaseMultipleObjectInstanceName (", "): size: 2\n"}, {}},
             {"RegisterWithRegions", [&] { rti->registerObjectInstanceWithRegions(vehicle, pairs); },
              {"RTI=>registerObjectInstanceWithRegions(", clsLine + " 1\n"}, {}},
             {"Associate", [&] { rti->associateRegionsForUpdates(car, pairs); },
              {"RTI=>associateRegionsForUpdates: " + obj + " #pairs:1\n"}, {}},
             {"Unassociate", [&] { rti->unassociateRegionsForUpdates(car, pairs); },
              {"RTI=>unassociateRegionsForUpdate(", "RTI=>unassociateRegionsForUpdates: " + obj + " #pairs:1\n"},
              {"RTI=>unassociateRegionsForUpdates("}},
             {"SubscribeWithRegions", [&] { rti->subscribeObjectClassAttributesWithRegions(vehicle, pairs, false); },
              {"RTI=>subscribeObjectClassAttributesWithRegions(", "): \n" + clsLine + " passive #pairs: 1\n"}, {}},
             {"RequestWithRegions", [&] { rti->requestAttributeValueUpdateWithRegions(vehicle, pairs, tag("r")); },
              {"RTI=>requestAttributeValueUpdateWithRegions(", "):\n" + clsLine + " #pairs: 1\n"},
              {"RTI=>requestClassAttributeValueUpdateWithRegion("}},
             {"UnsubscribeWithRegions", [&] { rti->unsubscribeObjectClassAttributesWithRegions(vehicle, pairs); },
              {"RTI=>unsubscribeObjectClassAttributesWithRegions(", "):\n" + clsLine + " #pairs: 1\n"}, {}},
         }) {
      std::string printed;
      {
        // A new capture for each row keeps a line printed by an earlier row from satisfying this
        // one. The text is taken out before the block ends the capture.
        CaptureNotify verbose(QORRti::DtVerbose, 3);
        c.call();
        printed = verbose.all();
      }
      for (std::string const& text : c.present)
        EXPECT_NE(std::string::npos, printed.find(text)) << c.name << " lacks\n" << text << "\nin\n" << printed;
      // An absent text alone would also pass when nothing was printed; the rows that have one also
      // list texts that must be present.
      for (std::string const& text : c.absent)
        EXPECT_EQ(std::string::npos, printed.find(text)) << c.name << " has\n" << text << "\nin\n" << printed;
    }

    // A refused known-class query counts as a call but writes no entry line.
    std::string printed;
    {
      CaptureNotify verbose(QORRti::DtVerbose, 3);
      rti->getObjectClassHandle(L"Vehicle");
      EXPECT_THROW(rti->getKnownObjectClassHandle(rti1516e::ObjectInstanceHandle()), rti1516e::ObjectInstanceNotKnown);
      rti->getObjectClassName(vehicle);
      printed = verbose.all();
    }
    EXPECT_EQ(std::string::npos, printed.find("RTI=>getKnownObjectClassHandle(")) << printed;
    long const before = entryCount(printed, "getObjectClassHandle");
    ASSERT_GT(before, 0) << printed;
    EXPECT_EQ(before + 2, entryCount(printed, "getObjectClassName")) << printed;

    rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
    destroyOnceResigned(*rti, L"Traces2010");
    rti->disconnect();
  });
}

}  // namespace
