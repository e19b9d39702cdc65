// Which regions an HLA 1.3 federate's interaction class is subscribed with after a run of subscriptions that mix
// active and passive ones, region ones and plain ones (the default region), against a publisher in a process of
// its own, through a real dorazad and hubrelay in a private network namespace with the distributed data
// distribution. After each step the publisher sends one interaction in a near region, one in a far region and
// one without a region; the tags that arrive, and which unsubscriptions are refused, show what the class's
// subscription and passive region sets hold.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <algorithm>
#include <memory>
#include <ostream>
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

char const* const theFederation = "InterRegionSets13";
RTI::ULong const theNear = 500, theFar = 3500000000UL;

// One step of the subscriber: 'S' an active and 'P' a passive subscription, '-' an unsubscription; with 'n' or
// 'f' the near or far region, 'w' the whole range, with ' ' the plain service (the default region). Then what the step
// raised and the tags of the publisher's next round, sorted and joined by blanks.
struct Step {
  char const* op;
  char const* failure;
  char const* tags;
};

struct Case {
  char const* name;
  int port;
  char const* group;
  std::vector<Step> steps;
};

void PrintTo(Case const& c, std::ostream* os) { *os << c.name; }

class InteractionRegionSets13 : public testing::TestWithParam<Case> {};

TEST_P(InteractionRegionSets13, TheClassHoldsTheRegionsEachStepLeaves) {
  Case const& c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("interregionsets13");
    daztest::Network net;
    net.port = c.port;
    net.group = c.group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", settings(net));
    Forked publisher(
        150, [&](int up, int down) { return runFirePublisher(theFederation, up, down, theNear, theFar, true); });
    ASSERT_TRUE(publisher.started());
    Recorder federate;
    auto rti = joinedTo(theFederation, "Subscriber", federate);
    Road const road(*rti);
    ASSERT_EQ('j', hearTicking(*rti, publisher.fromChild()));
    std::unique_ptr<RTI::Region> near = regionAt(*rti, road, theNear - 50), far = regionAt(*rti, road, theFar - 50);
    // A region whose bounds were never set nor notified: it spans the whole range it was made with.
    std::unique_ptr<RTI::Region> whole(rti->createRegion(road.space, 1));
    std::size_t seen = 0;
    auto const round = [&] {
      tickFor(*rti, 0.5);
      publisher.say('i');
      EXPECT_EQ('u', hearTicking(*rti, publisher.fromChild()));
      tickFor(*rti, 1.0);
      std::vector<std::string> tags;
      for (; seen < federate.arrivals.size(); ++seen)
        tags.push_back(federate.arrivals[seen].substr(0, federate.arrivals[seen].find(':')));
      std::sort(tags.begin(), tags.end());
      std::string joined;
      for (auto const& tag : tags) joined += (joined.empty() ? "" : " ") + tag;
      return joined;
    };
    for (Step const& step : c.steps) {
      std::string const op = step.op;
      RTI::Region* region = op[1] == 'n' ? near.get() : op[1] == 'f' ? far.get() : op[1] == 'w' ? whole.get() : nullptr;
      RTI::Boolean const active = op[0] == 'S' ? RTI::RTI_TRUE : RTI::RTI_FALSE;
      std::string const failure = failureOf([&] {
        if (op[0] == '-' && region)
          rti->unsubscribeInteractionClassWithRegion(road.fire, *region);
        else if (op[0] == '-')
          rti->unsubscribeInteractionClass(road.fire);
        else if (region)
          rti->subscribeInteractionClassWithRegion(road.fire, *region, active);
        else
          rti->subscribeInteractionClass(road.fire, active);
      });
      EXPECT_EQ(step.failure, failure) << "step \"" << op << "\"";
      EXPECT_EQ(step.tags, round()) << "after step \"" << op << "\"";
    }
    publisher.say('q');
    EXPECT_EQ('e', hearTicking(*rti, publisher.fromChild()));
    EXPECT_EQ("", publisher.report(40000));
    rti->deleteRegion(near.release());
    rti->deleteRegion(far.release());
    rti->deleteRegion(whole.release());
    resignAndDestroy(*rti, theFederation);
  });
}

char const* const theNotSubscribed = "InteractionClassNotSubscribed ";

INSTANTIATE_TEST_SUITE_P(
    Runs, InteractionRegionSets13,
    testing::Values(
        // A region held already beside one of the other kind: the class keeps that region alone, in its kind.
        Case{"MixedKinds",
             27641,
             "239.17.6.41",
             {{"Sn", "", "near plain"},
              {"Pf", "", "far near plain"},
              {"Sn", "", "near plain"},
              {"-f", theNotSubscribed, "near plain"},
              {"Pf", "", "far near plain"},
              {"Pf", "", "far plain"},
              {"-n", theNotSubscribed, "far plain"},
              {"-f", "", ""}}},
        // The plain subscription is the default region: kept when a held region is subscribed again, and the
        // regions stay when the plain subscription ends.
        Case{"DefaultRegionActive",
             27642,
             "239.17.6.42",
             {{"S ", "", "far near plain"},
              {"Sn", "", "far near plain"},
              {"Sf", "", "far near plain"},
              {"Sn", "", "far near plain"},
              {"- ", "", "near plain"},
              {"-f", theNotSubscribed, "near plain"},
              {"-n", "", ""},
              {"- ", theNotSubscribed, ""}}},
        // A passive plain subscription made active moves the default region to the active set; a passive
        // region beside it stays when the plain subscription ends.
        Case{"DefaultRegionPassiveToActive",
             27643,
             "239.17.6.43",
             {{"P ", "", "far near plain"},
              {"S ", "", "far near plain"},
              {"Pn", "", "far near plain"},
              {"- ", "", "near plain"},
              {"-n", "", ""},
              {"-n", theNotSubscribed, ""}}},
        // And back: a passive plain subscription takes the default region from the active set, whose region stays
        // active until it is left.
        Case{"DefaultRegionActiveToPassive",
             27651,
             "239.17.6.51",
             {{"S ", "", "far near plain"},
              {"Sn", "", "far near plain"},
              {"P ", "", "far near plain"},
              {"-n", "", "far near plain"},
              {"- ", "", ""},
              {"-n", theNotSubscribed, ""}}},
        // A region never bounded nor notified is used with the extents it was made with, the whole range.
        Case{"UntouchedRegion",
             27652,
             "239.17.6.52",
             {{"Sw", "", "far near plain"},
              {"Sn", "", "far near plain"},
              {"-w", "", "near plain"},
              {"Pw", "", "far near plain"},
              {"-w", "", "near plain"},
              {"-n", "", ""}}}),
    [](testing::TestParamInfo<Case> const& info) { return std::string(info.param.name); });

}  // namespace
