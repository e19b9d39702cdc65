// Two federate processes with the distributed DDM in a private network namespace, through the standard API only:
// the sender updates an object and sends an interaction with a region; the receiver's reflections and received
// interactions report the sender's region, whose bounds it can read, narrowed to the dimensions of the class an
// interaction is delivered as. When region designator sets are not conveyed nothing is reported.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "ddmFederation.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using ddmfed::Recorder;
using QorTest::readReport;

// Set before the sender is forked: both federates run the same switches. Conveying, the object model's own
// switch holds; otherwise the RID's, which is off. The fixed grid exchanges no region sets, so it knows no
// sender's regions.
bool theConveying = true;
bool theFixedGrid = false;

ddmfed::Federation federation() {
  std::wstring const conveying = theConveying ? L" (setqb RTI_preferRidToFedSwitchTable 0)"
                                              : L" (setqb RTI_preferRidToFedSwitchTable 1)"
                                                L" (setqb RTI_conveyRegionDesignatorSwitch 0)";
  std::wstring const grid =
      theFixedGrid ? ddmfed::fixedGrid(L"239.19.0.0") : ddmfed::channels(L"239.18.0.1", L"239.18.0.9");
  return {
      L"SentRegions", L"" QOR_TEST_DATA_DIR "/sentRegions.xml",
      ddmfed::settingsOn(L"239.17.0.29", 27429) + L" (setqb RTI_conveyOnlyAvailableDimensions 1)" + grid + conveying,
      theFixedGrid};
}

std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& name) {
  return ddmfed::joined(federate, federation(), name);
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
    return dims.count(height) ? ddmfed::boxOf(rti, lower, upper, 0, 10) : ddmfed::lineOf(rti, lower, upper);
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
  ddmfed::repeatUntilTold(
      *rti, fromParent,
      [&](int n) {
        rti->updateAttributeValues(car, {{m.position, data("p" + std::to_string(n))}}, data("u"));
        rti->sendInteractionWithRegions(m.flare, {{m.text, data("f" + std::to_string(n))}}, {area}, data(""));
      },
      0.03, 0.05);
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
  ddmfed::besideChild<Recorder>(
      federation(), {L"Receiver"}, runSender,
      [](RTIambassador& rti, Recorder& federate, QorTest::ForkedFederate& forked) {
        Model m(rti);
        RegionHandle const mine = m.area(rti, {m.range, m.height}, 0, 20);
        RegionHandle const line = m.area(rti, {m.range}, 0, 20);
        rti.subscribeObjectClassAttributesWithRegions(m.vehicle, {{{m.position}, {mine}}});
        rti.subscribeInteractionClassWithRegions(m.signal, {line});
        say(forked.down[1], 's');
        ASSERT_TRUE(hear(forked.up[0], 'r', 20000)) << readReport(forked.result[0]);
        EXPECT_TRUE(evokeUntil(
            rti, [&] { return federate.reflections >= 3 && federate.interactions >= 3; }, 15))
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
          EXPECT_EQ((DimensionHandleSet{m.range, m.height}), rti.getDimensionHandleSet(sent));
          EXPECT_EQ((std::pair<unsigned long, unsigned long>{10, 15}), boundsOf(rti, sent, m.range));
          EXPECT_EQ((std::pair<unsigned long, unsigned long>{0, 10}), boundsOf(rti, sent, m.height));
          // Delivered as Signal, the interaction's region keeps only Range.
          EXPECT_TRUE(federate.received);
          ASSERT_EQ(1u, federate.receivedRegions.size());
          RegionHandle const narrowed = *federate.receivedRegions.begin();
          EXPECT_EQ(DimensionHandleSet{m.range}, rti.getDimensionHandleSet(narrowed));
          EXPECT_EQ((std::pair<unsigned long, unsigned long>{10, 15}), boundsOf(rti, narrowed, m.range));
          EXPECT_EQ("RegionDoesNotContainSpecifiedDimension  Error accessing region",
                    failureOf([&] { rti.getRangeBounds(narrowed, m.height); }));
          // It is the receiver's own view of another federate's region: it can not be changed or used for its own
          // subscriptions.
          struct Case {
            char const* what;
            std::function<void()> call;
          } const cases[] = {
              {"setRangeBounds", [&] { rti.setRangeBounds(narrowed, m.range, RangeBounds(0, 1)); }},
              {"commitRegionModifications", [&] { rti.commitRegionModifications({narrowed}); }},
              {"deleteRegion", [&] { rti.deleteRegion(narrowed); }},
              {"subscribeInteractionClassWithRegions",
               [&] { rti.subscribeInteractionClassWithRegions(m.signal, {narrowed}); }},
          };
          for (Case const& c : cases) EXPECT_EQ("InvalidRegion  Region unknown.", failureOf(c.call)) << c.what;
          EXPECT_EQ(DimensionHandleSet{m.range}, rti.getDimensionHandleSet(narrowed)) << "a refused call changed it";
        } else {
          EXPECT_FALSE(federate.reflected);
          EXPECT_TRUE(federate.reflectedRegions.empty());
          EXPECT_FALSE(federate.received);
          EXPECT_TRUE(federate.receivedRegions.empty());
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
