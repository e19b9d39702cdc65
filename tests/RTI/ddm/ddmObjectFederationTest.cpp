// Two federate processes with the distributed DDM in a private network namespace, through the standard API only:
// a sender registers an object with an update region and keeps updating it, a receiver subscribes with a region
// of its own. Updates arrive only while the regions overlap, and the receiver listens to the sender's channel
// exactly while it needs it.
#include <gtest/gtest.h>

#include <string>

#include "ddmFederation.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using ddmfed::boxOf;
using ddmfed::Recorder;
using QorTest::readReport;

char const* const theChannel = "239.18.0.1";

// Set before the sender is forked: both federates run the same mode.
bool theFixedGrid = false;
// With the fixed grid, Range's four cells and Height's two take the groups from 239.19.0.0 (cell 2 * Range cell +
// Height cell); the sender's region sends to the cells it covers, of which its lower corner's is the first.
char const* const theLowerCell = "239.19.0.0";

// Further settings of one test, appended to the common ones; set before the sender is forked.
std::wstring theExtraSettings;

// Module merging stays off: with it on, a federation joined without a dorazad keeps its 1516-2010 attribute
// dimensions unresolved, and every region over a dimension is refused.
ddmfed::Federation federation() {
  std::wstring const grid =
      theFixedGrid ? ddmfed::fixedGrid(L"239.19.0.0") : ddmfed::channels(L"239.18.0.1", L"239.18.0.9");
  return {L"Regions", L"" QOR_TEST_DATA_DIR "/regionObjects.xml",
          grid + ddmfed::settingsOn(L"239.17.0.19", 27419) + theExtraSettings, theFixedGrid};
}

// Whether the namespace has joined the IPv4 group (the kernel's own table, whoever joined).
bool groupJoined(char const* group) { return ddmfed::joinedGroups().count(group) != 0; }

std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& name) {
  return ddmfed::joined(federate, federation(), name);
}

RegionHandle areaOf(RTIambassador& rti, unsigned long lower, unsigned long upper, bool commit = true) {
  return boxOf(rti, lower, upper, 0, 50, commit);
}

// The sender: registers with an update region over Range [5, 15) and updates until told to stop.
std::string runSender(int toParent, int fromParent) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Recorder federate;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Sender");
  ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  RegionHandle const area = areaOf(*rti, 5, 15);
  RegionHandle const loose = areaOf(*rti, 5, 15, false);
  check(failureOf([&] {
          rti->registerObjectInstanceWithRegions(vehicle, {{{position}, {area}}});
        }) == "ObjectClassNotPublished  ",
        "unpublished registration");
  rti->publishObjectClassAttributes(vehicle, {speed, position});
  // The fixed grid checks no region context and takes uncommitted regions as they are.
  if (!theFixedGrid) {
    check(failureOf([&] {
            rti->registerObjectInstanceWithRegions(vehicle, {{{position}, {loose}}});
          }) == "InvalidRegion  Region Not Committed",
          "uncommitted region");
    check(failureOf([&] {
            rti->registerObjectInstanceWithRegions(vehicle, {{{speed}, {area}}});
          }) == "InvalidRegionContext  Region dimensions must be subset of available dimensions",
          "region over dimensions the attribute lacks");
  }
  check(failureOf([&] {
          rti->registerObjectInstanceWithRegions(vehicle, {{{position}, {RegionHandle()}}});
        }).rfind("InvalidRegion", 0) == 0,
        "invalid region handle");
  if (!hear(fromParent, 's', 15000)) return failures + "the receiver never subscribed";
  ObjectInstanceHandle const car = rti->registerObjectInstanceWithRegions(vehicle, {{{position}, {area}}});
  check(failureOf([&] {
          rti->associateRegionsForUpdates(ObjectInstanceHandle(), {{{position}, {area}}});
        }).rfind("ObjectInstanceNotKnown", 0) == 0,
        "association of an invalid object");
  say(toParent, 'r');
  ddmfed::repeatUntilTold(
      *rti, fromParent,
      [&](int n) {
        rti->updateAttributeValues(car, {{position, data("p" + std::to_string(n))}}, data("u"));
      },
      0.03, 0.05);
  rti->resignFederationExecution(DELETE_OBJECTS);
  rti->destroyFederationExecution(L"Regions");
  rti->disconnect();
  return failures;
}

// The receiver's side, in this process, beside the sender in a forked child of a private namespace.
void besideSender(std::function<std::string(int, int)> const& sender,
                  std::function<void(RTIambassador&, Recorder&, QorTest::ForkedFederate&)> const& body) {
  ddmfed::besideChild<Recorder>(federation(), {L"Receiver"}, sender, body);
}

// The channel the receiver must hold while the regions overlap and the one it must hold after its region moved
// away.
void receive(char const* channel, char const* elsewhere) {
  theExtraSettings.clear();
  besideSender(runSender, [&](RTIambassador& rti, Recorder& federate, QorTest::ForkedFederate& forked) {
    ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
    AttributeHandle const position = rti.getAttributeHandle(vehicle, L"position");
    RegionHandle const area = areaOf(rti, 0, 10);
    RegionHandle const deleted = areaOf(rti, 1, 2);
    rti.deleteRegion(deleted);
    EXPECT_EQ("InvalidRegion  Region unknown.", failureOf([&] {
                rti.subscribeObjectClassAttributesWithRegions(vehicle, {{{position}, {deleted}}});
              }));
    rti.subscribeObjectClassAttributesWithRegions(vehicle, {{{position}, {area}}});
    if (!theFixedGrid) {
      EXPECT_FALSE(groupJoined(channel)) << "nothing to listen to yet";
    }
    say(forked.down[1], 's');
    ASSERT_TRUE(hear(forked.up[0], 'r', 20000)) << readReport(forked.result[0]);

    // Overlapping: the object is discovered, its updates arrive and the channel is joined.
    ASSERT_TRUE(evokeUntil(
        rti, [&] { return !federate.discovered.empty() && federate.reflections >= 5; }, 15))
        << "discovered " << federate.discovered.size() << ", reflected " << federate.reflections;
    EXPECT_EQ(1u, federate.attributes);
    EXPECT_TRUE(groupJoined(channel));

    // Moved apart: the flow stops and the channel is left.
    DimensionHandle const range = rti.getDimensionHandle(L"Range");
    rti.setRangeBounds(area, range, RangeBounds(50, 60));
    rti.commitRegionModifications({area});
    evokeFor(rti, 0.5);
    int const stopped = federate.reflections;
    evokeFor(rti, 1.0);
    EXPECT_EQ(stopped, federate.reflections) << "updates arrived although the regions do not overlap";
    EXPECT_FALSE(groupJoined(channel)) << "the channel is still joined";
    if (elsewhere) {
      EXPECT_TRUE(groupJoined(elsewhere)) << "the new cell is not joined";
    }

    // Moved back: the flow starts again.
    rti.setRangeBounds(area, range, RangeBounds(8, 9));
    rti.commitRegionModifications({area});
    EXPECT_TRUE(evokeUntil(
        rti, [&] { return federate.reflections >= stopped + 5; }, 10))
        << "the flow did not start again";
    EXPECT_TRUE(groupJoined(channel));
    for (auto const& value : federate.times) EXPECT_EQ(1, value.second) << value.first << " reflected again";
  });
}

}  // namespace

TEST(ObjectDdmFederation, UpdatesFlowOnlyWhileTheRegionsOverlapAndTheChannelFollows) {
  theFixedGrid = false;
  receive(theChannel, nullptr);
}

// The fixed grid: the sender's region lies in Range's lowest cells; the receiver's follows it out and back.
TEST(ObjectDdmFederation, FixedGridUpdatesFollowTheCellsTheRegionsShare) {
  theFixedGrid = true;
  receive(theLowerCell, nullptr);
}

namespace {

constexpr int theSpreadUpdates = 40;

// A fixed-grid sender whose update region, Range [10, 60) x Height [0, 20), covers the cells 239.19.0.0, .2 and
// .4, the lower corner's being the first; it registers and then sends theSpreadUpdates numbered updates.
std::string runSpreadSender(int toParent, int fromParent) {
  Recorder federate;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Sender");
  ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {position});
  RegionHandle const spread = boxOf(*rti, 10, 60, 0, 20);
  if (!hear(fromParent, 's', 15000)) return "the receiver never subscribed";
  ObjectInstanceHandle const car = rti->registerObjectInstanceWithRegions(vehicle, {{{position}, {spread}}});
  say(toParent, 'r');
  for (int n = 1; n <= theSpreadUpdates; ++n) {
    rti->updateAttributeValues(car, {{position, data("p" + std::to_string(n))}}, data("u"));
    rti->evokeMultipleCallbacks(0.03, 0.05);
  }
  say(toParent, 'u');
  std::string const failures = hear(fromParent, 'd', 30000) ? "" : "the receiver never finished";
  rti->resignFederationExecution(DELETE_OBJECTS);
  rti->destroyFederationExecution(L"Regions");
  rti->disconnect();
  return failures;
}

}  // namespace

// Subscribers whose regions meet the sender's update region away from its lower corner: the registration and
// every update reach them (discovery by update is off, so only a registration they hear discovers the object),
// and an update heard through two cells is reflected once.
TEST(ObjectDdmFederation, FixedGridUpdatesReachEveryCellOfTheRegionAndAreReflectedOnce) {
  struct Case {
    unsigned long r0, r1;
    char const* cells;
  };
  for (Case const& c : {Case{55, 70, "239.19.0.4 only"}, Case{30, 60, "239.19.0.2 and .4"}}) {
    SCOPED_TRACE(c.cells);
    theFixedGrid = true;
    theExtraSettings = L" (setqb RTI_processUnknownUpdatesForDiscovery 0)";
    besideSender(runSpreadSender, [&](RTIambassador& rti, Recorder& federate, QorTest::ForkedFederate& forked) {
      ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
      AttributeHandle const position = rti.getAttributeHandle(vehicle, L"position");
      RegionHandle const area = boxOf(rti, c.r0, c.r1, 0, 10);
      rti.subscribeObjectClassAttributesWithRegions(vehicle, {{{position}, {area}}});
      say(forked.down[1], 's');
      ASSERT_TRUE(hear(forked.up[0], 'r', 20000)) << readReport(forked.result[0]);
      EXPECT_TRUE(evokeUntil(
          rti, [&] { return hear(forked.up[0], 0) == 'u'; }, 30))
          << "the sender did not finish its updates";
      evokeFor(rti, 0.5);
      EXPECT_EQ(1u, federate.discovered.size());
      std::string wrong;
      for (int n = 1; n <= theSpreadUpdates; ++n) {
        std::string const value = "p" + std::to_string(n);
        int const times = federate.times.count(value) ? federate.times[value] : 0;
        if (times != 1) wrong += value + " " + std::to_string(times) + " times; ";
      }
      EXPECT_EQ("", wrong);
    });
  }
  theExtraSettings.clear();
}
