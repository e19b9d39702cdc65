// An HLA 1.3 federate's interaction subscriptions with regions, against a publisher in a process of its own,
// through a real dorazad and hubrelay in a private network namespace with the distributed data distribution:
// subscribing with a second region adds it; subscribing again with a region already held leaves that region
// alone, whether the subscriptions are active or passive; leaving a region the class is not subscribed with, or a plain
// subscription it does not have, is refused with InteractionClassNotSubscribed.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "fireRoad13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;
using namespace fed13::fire;

char const* const theFederation = "InterRegions13";
RTI::ULong const theNear = 500, theFar = 3500000000UL;

struct Case {
  bool active;
  int port;
  char const* group;
};

class InteractionRegions13 : public testing::TestWithParam<Case> {};

TEST_P(InteractionRegions13, SubscribingAgainWithAHeldRegionKeepsThatRegionAlone) {
  Case const c = GetParam();
  RTI::Boolean const active = c.active ? RTI::RTI_TRUE : RTI::RTI_FALSE;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("interregions13");
    daztest::Network net;
    net.port = c.port;
    net.group = c.group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", settings(net));
    Forked publisher(
        90, [&](int up, int down) { return runFirePublisher(theFederation, up, down, theNear, theFar, false); });
    ASSERT_TRUE(publisher.started());
    Recorder federate;
    auto rti = joinedTo(theFederation, "Subscriber", federate);
    Road const road(*rti);
    ASSERT_EQ('j', hearTicking(*rti, publisher.fromChild()));
    std::unique_ptr<RTI::Region> near = regionAt(*rti, road, theNear - 50), far = regionAt(*rti, road, theFar - 50);
    std::size_t seen = 0;
    // One round of the publisher; the tags that arrived, sorted.
    auto const round = [&] {
      tickFor(*rti, 0.5);
      publisher.say('i');
      EXPECT_EQ('u', hearTicking(*rti, publisher.fromChild()));
      tickFor(*rti, 1.0);
      std::vector<std::string> tags;
      for (; seen < federate.arrivals.size(); ++seen)
        tags.push_back(federate.arrivals[seen].substr(0, federate.arrivals[seen].find(':')));
      std::sort(tags.begin(), tags.end());
      return tags;
    };
    using Tags = std::vector<std::string>;
    rti->subscribeInteractionClassWithRegion(road.fire, *near, active);
    EXPECT_EQ(Tags{"near"}, round());
    rti->subscribeInteractionClassWithRegion(road.fire, *far, active);
    EXPECT_EQ((Tags{"far", "near"}), round());
    // The near region again: the class keeps it alone.
    rti->subscribeInteractionClassWithRegion(road.fire, *near, active);
    EXPECT_EQ(Tags{"near"}, round());
    // The far region is no longer subscribed; leaving it is refused and changes nothing.
    EXPECT_EQ("InteractionClassNotSubscribed ",
              failureOf([&] { rti->unsubscribeInteractionClassWithRegion(road.fire, *far); }));
    EXPECT_EQ(Tags{"near"}, round());
    EXPECT_EQ("", failureOf([&] { rti->unsubscribeInteractionClassWithRegion(road.fire, *near); }));
    EXPECT_EQ("InteractionClassNotSubscribed ",
              failureOf([&] { rti->unsubscribeInteractionClassWithRegion(road.fire, *near); }));
    EXPECT_EQ(Tags{}, round());
    // Nor is a plain subscription ended that the class does not have.
    EXPECT_EQ("InteractionClassNotSubscribed ", failureOf([&] { rti->unsubscribeInteractionClass(road.fire); }));
    publisher.say('q');
    EXPECT_EQ('e', hearTicking(*rti, publisher.fromChild()));
    EXPECT_EQ("", publisher.report(40000));
    rti->deleteRegion(near.release());
    rti->deleteRegion(far.release());
    resignAndDestroy(*rti, theFederation);
  });
}

INSTANTIATE_TEST_SUITE_P(Subscriptions, InteractionRegions13,
                         testing::Values(Case{true, 27603, "239.17.0.203"}, Case{false, 27733, "239.17.7.33"}),
                         [](testing::TestParamInfo<Case> const& info) {
                           return std::string(info.param.active ? "Active" : "Passive");
                         });

}  // namespace
