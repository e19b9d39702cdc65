// Two federate processes with the distributed DDM in a private network namespace, through the standard API only:
// the sender updates an object and sends an interaction with a region; the receiver's reflections and received
// interactions report the sender's region, whose bounds it can read, narrowed to the dimensions of the class an
// interaction is delivered as. When region designator sets are not conveyed nothing is reported.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "../common/privateNetns.h"
#include "../common/runInChild.h"
#include "RTIambassadorImpl1516e.h"
#include "childReport.h"
#include "federateSteps.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using QorTest::readReport;

std::wstring const theModel = L"" QOR_TEST_DATA_DIR "/sentRegions.xml";

// Set before the sender is forked: both federates run the same switches. Conveying, the object model's own
// switch holds; otherwise the RID's, which is off. The fixed grid exchanges no region sets, so it knows no
// sender's regions.
bool theConveying = true;
bool theFixedGrid = false;

std::wstring settings() {
  std::wstring const conveying = theConveying ? L" (setqb RTI_preferRidToFedSwitchTable 0)"
                                              : L" (setqb RTI_preferRidToFedSwitchTable 1)"
                                                L" (setqb RTI_conveyRegionDesignatorSwitch 0)";
  std::wstring const grid = theFixedGrid ? L" (setqb RTI_ddmFixedGrid 1) (setqb RTI_ddmFixedGridFilename "
                                           L"\"" QOR_TEST_DATA_DIR L"/regionsGrid.wix\") (setqb RTI_minChannelAddr "
                                           L"\"239.19.0.0\")"
                                         : L" (setqb RTI_minChannelAddr \"239.18.0.1\") (setqb RTI_maxChannelAddr \"239.18.0.9\")";
  return L"(setqb RTI_destAddrString \"239.17.0.29\") (setqb RTI_udpPort 27429) (setqb RTI_useDorAzad 0)"
         L" (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) (setqb RTI_flushTimeoutInterval 0.2)"
         L" (setqb RTI_timeMgmt 0) (setqb RTI_dataDistMgmt 1) (setqb RTI_addressDelay 0.2)"
         L" (setqb RTI_conveyOnlyAvailableDimensions 1)" +
         grid + conveying;
}

// What the last reflection and the last received interaction said of the sent regions.
class Recorder : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(ObjectInstanceHandle, ObjectClassHandle, std::wstring const&) override {}
  void discoverObjectInstance(ObjectInstanceHandle, ObjectClassHandle, std::wstring const&, FederateHandle) override {}
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo info) override {
    ++reflections;
    reflected = info.hasSentRegions;
    reflectedRegions = info.sentRegions;
  }
  void receiveInteraction(InteractionClassHandle cls, ParameterHandleValueMap const&, VariableLengthData const&,
                          OrderType, TransportationType, SupplementalReceiveInfo info) override {
    ++interactions;
    deliveredAs = cls;
    received = info.hasSentRegions;
    receivedRegions = info.sentRegions;
  }
  int reflections = 0, interactions = 0;
  bool reflected = false, received = false;
  RegionHandleSet reflectedRegions, receivedRegions;
  InteractionClassHandle deliveredAs;
};

std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& name) {
  std::unique_ptr<RTIambassador> rti = RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, HLA_EVOKED, settings());
  // Without a dorazad the RID checks turn data distribution off; both federates here are on one host.
  static_cast<DtRTIambassador*>(rti.get())->params()->setDataDistMgmt(1);
  if (theFixedGrid) static_cast<DtRTIambassador*>(rti.get())->params()->setDdmFixedGrid(1);
  rti->createFederationExecution(L"SentRegions", theModel);
  rti->joinFederationExecution(name, L"SentRegions");
  return rti;
}

struct Model {
  explicit Model(RTIambassador& rti)
      : vehicle(rti.getObjectClassHandle(L"Vehicle")),
        position(rti.getAttributeHandle(vehicle, L"position")),
        signal(rti.getInteractionClassHandle(L"Signal")),
        flare(rti.getInteractionClassHandle(L"Signal.Flare")),
        text(rti.getParameterHandle(flare, L"text")),
        range(rti.getDimensionHandle(L"Range")),
        height(rti.getDimensionHandle(L"Height")) {}
  RegionHandle area(RTIambassador& rti, DimensionHandleSet const& dims, unsigned long lower,
                    unsigned long upper) const {
    RegionHandle const r = rti.createRegion(dims);
    rti.setRangeBounds(r, range, RangeBounds(lower, upper));
    if (dims.count(height)) rti.setRangeBounds(r, height, RangeBounds(0, 10));
    rti.commitRegionModifications({r});
    return r;
  }
  ObjectClassHandle vehicle;
  AttributeHandle position;
  InteractionClassHandle signal, flare;
  ParameterHandle text;
  DimensionHandle range, height;
};

// The sender: its region covers Range [10, 15) and Height [0, 10); it updates and sends until told to stop.
std::string runSender(int toParent, int fromParent) {
  Recorder federate;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Sender");
  Model m(*rti);
  rti->publishObjectClassAttributes(m.vehicle, {m.position});
  rti->publishInteractionClass(m.flare);
  RegionHandle const area = m.area(*rti, {m.range, m.height}, 10, 15);
  if (!hear(fromParent, 's', 15000)) return "the receiver never subscribed";
  ObjectInstanceHandle const car = rti->registerObjectInstanceWithRegions(m.vehicle, {{{m.position}, {area}}});
  say(toParent, 'r');
  auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  int n = 0;
  while (std::chrono::steady_clock::now() < end) {
    ++n;
    rti->updateAttributeValues(car, {{m.position, data("p" + std::to_string(n))}}, data("u"));
    rti->sendInteractionWithRegions(m.flare, {{m.text, data("f" + std::to_string(n))}}, {area}, data(""));
    rti->evokeMultipleCallbacks(0.03, 0.05);
    pollfd wait{fromParent, POLLIN, 0};
    if (::poll(&wait, 1, 0) == 1) break;
  }
  rti->resignFederationExecution(DELETE_OBJECTS);
  rti->destroyFederationExecution(L"SentRegions");
  rti->disconnect();
  return "";
}

std::pair<unsigned long, unsigned long> boundsOf(RTIambassador& rti, RegionHandle r, DimensionHandle d) {
  RangeBounds const b = rti.getRangeBounds(r, d);
  return {b.getLowerBound(), b.getUpperBound()};
}

void receive() {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::ForkedFederate forked;
    ASSERT_TRUE(QorTest::startForked(forked, 60, runSender));
    try {
      Recorder federate;
      std::unique_ptr<RTIambassador> rti = joined(federate, L"Receiver");
      Model m(*rti);
      RegionHandle const mine = m.area(*rti, {m.range, m.height}, 0, 20);
      RegionHandle const line = m.area(*rti, {m.range}, 0, 20);
      rti->subscribeObjectClassAttributesWithRegions(m.vehicle, {{{m.position}, {mine}}});
      rti->subscribeInteractionClassWithRegions(m.signal, {line});
      say(forked.down[1], 's');
      ASSERT_TRUE(hear(forked.up[0], 'r', 20000)) << readReport(forked.result[0]);
      EXPECT_TRUE(evokeUntil(
          *rti, [&] { return federate.reflections >= 3 && federate.interactions >= 3; }, 15))
          << "reflected " << federate.reflections << ", received " << federate.interactions;
      EXPECT_EQ(m.signal, federate.deliveredAs);
      if (theConveying && theFixedGrid) {
        // Conveying without knowing the sender's regions: the attribute with dimensions reports an empty set,
        // and no interaction names a region.
        EXPECT_TRUE(federate.reflected);
        EXPECT_TRUE(federate.reflectedRegions.empty());
        EXPECT_TRUE(federate.receivedRegions.empty());
      } else if (theConveying) {
        // The reflection names the sender's region over both dimensions, with the sender's bounds.
        EXPECT_TRUE(federate.reflected);
        ASSERT_EQ(1u, federate.reflectedRegions.size());
        RegionHandle const sent = *federate.reflectedRegions.begin();
        EXPECT_EQ((DimensionHandleSet{m.range, m.height}), rti->getDimensionHandleSet(sent));
        EXPECT_EQ((std::pair<unsigned long, unsigned long>{10, 15}), boundsOf(*rti, sent, m.range));
        EXPECT_EQ((std::pair<unsigned long, unsigned long>{0, 10}), boundsOf(*rti, sent, m.height));
        // Delivered as Signal, the interaction's region keeps only Range.
        EXPECT_TRUE(federate.received);
        ASSERT_EQ(1u, federate.receivedRegions.size());
        RegionHandle const narrowed = *federate.receivedRegions.begin();
        EXPECT_EQ(DimensionHandleSet{m.range}, rti->getDimensionHandleSet(narrowed));
        EXPECT_EQ((std::pair<unsigned long, unsigned long>{10, 15}), boundsOf(*rti, narrowed, m.range));
        EXPECT_EQ("RegionDoesNotContainSpecifiedDimension  Error accessing region",
                  failureOf([&] { rti->getRangeBounds(narrowed, m.height); }));
        // It is the receiver's own view of another federate's region: it can not be changed or used for its own
        // subscriptions.
        struct Case {
          char const* what;
          std::function<void()> call;
        } const cases[] = {
            {"setRangeBounds", [&] { rti->setRangeBounds(narrowed, m.range, RangeBounds(0, 1)); }},
            {"commitRegionModifications", [&] { rti->commitRegionModifications({narrowed}); }},
            {"deleteRegion", [&] { rti->deleteRegion(narrowed); }},
            {"subscribeInteractionClassWithRegions",
             [&] { rti->subscribeInteractionClassWithRegions(m.signal, {narrowed}); }},
        };
        for (Case const& c : cases) EXPECT_EQ("InvalidRegion  Region unknown.", failureOf(c.call)) << c.what;
        EXPECT_EQ(DimensionHandleSet{m.range}, rti->getDimensionHandleSet(narrowed)) << "a refused call changed it";
      } else {
        EXPECT_FALSE(federate.reflected);
        EXPECT_TRUE(federate.reflectedRegions.empty());
        EXPECT_FALSE(federate.received);
        EXPECT_TRUE(federate.receivedRegions.empty());
      }
      say(forked.down[1], 'd');
      EXPECT_EQ("", readReport(forked.result[0], "sender", 20000));
      rti->resignFederationExecution(NO_ACTION);
      try {
        rti->destroyFederationExecution(L"SentRegions");
      } catch (Exception const&) {
      }
      rti->disconnect();
      int status = 0;
      EXPECT_TRUE(QorTest::waitChild(forked.pid, status, 10.0)) << "the sender did not end in time";
    } catch (Exception const& e) {
      std::wstring const w = e.what();
      ADD_FAILURE() << std::string(w.begin(), w.end());
    }
  });
}

}  // namespace

TEST(SentRegionsFederation, ReflectionsAndInteractionsReportTheSendersRegionsAndTheirBounds) {
  theConveying = true;
  theFixedGrid = false;
  receive();
}

TEST(SentRegionsFederation, WithoutConveyedDesignatorSetsNoSentRegionsAreReported) {
  theConveying = false;
  theFixedGrid = false;
  receive();
}

TEST(SentRegionsFederation, TheFixedGridReportsAnEmptySetOfSentRegions) {
  theConveying = true;
  theFixedGrid = true;
  receive();
}
