// Two federate processes with the distributed DDM in a private network namespace, through the standard API only:
// the owner of an object registered with an update region asks for attribute relevance advisories, and another
// federate's subscription region comes to overlap the owner's region and moves away again. The owner is told to
// turn the updates on exactly for the subscribed attributes while the regions overlap, and off when they part.
#include <gtest/gtest.h>
#include <poll.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ddmFederation.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using QorTest::readReport;

ddmfed::Federation const theFederation{
    L"RemoteRegions", L"" QOR_TEST_DATA_DIR "/regionObjects.xml",
    ddmfed::channels(L"239.18.1.1", L"239.18.1.9") + ddmfed::settingsOn(L"239.17.0.21", 27421)};

RegionHandle areaOf(RTIambassador& rti, unsigned long lower, unsigned long upper) {
  return ddmfed::boxOf(rti, lower, upper, 0, 50);
}

// The subscriber: position of Vehicle over Range [50, 60), apart from the owner's [5, 15). On 'o' its region
// moves over the owner's, on 'a' away again, each answered with the capital letter once committed; 'd' ends it.
std::string runSubscriber(int toParent, int fromParent) {
  NullFederateAmbassador federate;
  std::unique_ptr<RTIambassador> rti = ddmfed::joined(federate, theFederation, L"Subscriber");
  ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  DimensionHandle const range = rti->getDimensionHandle(L"Range");
  RegionHandle const area = areaOf(*rti, 50, 60);
  rti->subscribeObjectClassAttributesWithRegions(vehicle, {{{position}, {area}}});
  say(toParent, 's');
  for (int turns = 0; turns < 2000; ++turns) {
    rti->evokeMultipleCallbacks(0.02, 0.04);
    pollfd wait{fromParent, POLLIN, 0};
    if (::poll(&wait, 1, 0) != 1) continue;
    char const word = hear(fromParent, 100);
    if (word == 'd' || word == 0) break;
    rti->setRangeBounds(area, range, word == 'o' ? RangeBounds(0, 10) : RangeBounds(50, 60));
    rti->commitRegionModifications({area});
    say(toParent, word == 'o' ? 'O' : 'A');
  }
  rti->resignFederationExecution(NO_ACTION);
  try {
    rti->destroyFederationExecution(L"RemoteRegions");
  } catch (Exception const&) {
  }
  rti->disconnect();
  return "";
}

class Owner : public NullFederateAmbassador {
 public:
  struct Advice {
    bool on;
    ObjectInstanceHandle object;
    std::set<AttributeHandle> attributes;
  };
  void turnUpdatesOnForObjectInstance(ObjectInstanceHandle o, AttributeHandleSet const& a) override {
    advised.push_back({true, o, a});
  }
  void turnUpdatesOnForObjectInstance(ObjectInstanceHandle o, AttributeHandleSet const& a,
                                      std::wstring const&) override {
    advised.push_back({true, o, a});
  }
  void turnUpdatesOffForObjectInstance(ObjectInstanceHandle o, AttributeHandleSet const& a) override {
    advised.push_back({false, o, a});
  }
  std::size_t count(bool on) const {
    std::size_t n = 0;
    for (Advice const& a : advised) n += a.on == on ? 1 : 0;
    return n;
  }
  Advice const* last(bool on) const {
    for (auto it = advised.rbegin(); it != advised.rend(); ++it)
      if (it->on == on) return &*it;
    return nullptr;
  }
  std::vector<Advice> advised;
};

}  // namespace

TEST(RemoteSubscriptionFederation, TheOwnerIsToldToUpdateExactlyWhileASubscribersRegionOverlapsItsOwn) {
  ddmfed::besideChild<Owner>(
      theFederation, {L"Owner", "subscriber", DELETE_OBJECTS}, runSubscriber,
      [](RTIambassador& rti, Owner& federate, QorTest::ForkedFederate& forked) {
        ObjectClassHandle const vehicle = rti.getObjectClassHandle(L"Vehicle");
        AttributeHandle const speed = rti.getAttributeHandle(vehicle, L"speed");
        AttributeHandle const position = rti.getAttributeHandle(vehicle, L"position");
        rti.enableAttributeRelevanceAdvisorySwitch();
        rti.publishObjectClassAttributes(vehicle, {speed, position});
        RegionHandle const area = areaOf(rti, 5, 15);
        ASSERT_TRUE(hear(forked.up[0], 's', 20000)) << readReport(forked.result[0], "subscriber");
        ObjectInstanceHandle const car = rti.registerObjectInstanceWithRegions(vehicle, {{{position}, {area}}});

        // Apart: nobody needs the updates.
        evokeFor(rti, 1.5);
        EXPECT_EQ(0u, federate.count(true)) << "updates turned on although the regions do not overlap";

        // Overlapping: on, for position only.
        say(forked.down[1], 'o');
        ASSERT_TRUE(hear(forked.up[0], 'O', 10000));
        ASSERT_TRUE(evokeUntil(
            rti, [&] { return federate.count(true) > 0; }, 15))
            << "updates never turned on";
        EXPECT_EQ(car, federate.last(true)->object);
        EXPECT_EQ((std::set<AttributeHandle>{position}), federate.last(true)->attributes);
        std::size_t const offBefore = federate.count(false);

        // Apart again: off, for position.
        say(forked.down[1], 'a');
        ASSERT_TRUE(hear(forked.up[0], 'A', 10000));
        ASSERT_TRUE(evokeUntil(
            rti, [&] { return federate.count(false) > offBefore; }, 15))
            << "updates never turned off";
        EXPECT_EQ(car, federate.last(false)->object);
        EXPECT_EQ((std::set<AttributeHandle>{position}), federate.last(false)->attributes);
        EXPECT_EQ(1u, federate.count(true)) << "turned on again while apart";
      });
}
