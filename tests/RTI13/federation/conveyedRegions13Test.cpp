// The sender's region on what an HLA 1.3 federate receives, across two federate processes through a real dorazad
// and hubrelay in a private network namespace with the distributed data distribution: with the RID switch
// RTI_conveyRegionDesignatorSwitch on, an interaction sent with a region and an update of an attribute registered
// with one reach the subscriber with a value set whose getRegion() has the sender's bounds; with the switch off
// they carry no region. Attributes that come into scope under RTI_autoProvideSwitch bring their owner no request
// for values.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Conveyed13";
// The receiver subscribes with 50 more on each side, 450 to 650, so a received "500-600" can only
// be the sender's region and not an echo of the receiver's own.
RTI::ULong const theLower = 500, theUpper = 600;

// One run of the parameterised test: the value of the convey switch, with the port and multicast
// group that the run's network uses.
struct Case {
  bool convey;
  int port;
  char const* group;
};

// Both processes of a run work from this one text, so the switches are the same for sender and
// receiver. With convey true and autoProvide left out, it holds "(setqb
// RTI_conveyRegionDesignatorSwitch 1)" and "(setqb RTI_autoProvideSwitch 0)".
std::string settings(daztest::Network const& net, bool convey, bool autoProvide = false) {
  std::wstring const wide = daztest::federateSettings(
      false,
      "(setqb RTI_enableNameReservation 0)\n(setqb RTI_momServiceAvailable 0)\n(setqb RTI_timeMgmt 0)\n"
      "(setqb RTI_dataDistMgmt 1)\n(setqb RTI_addressDelay 0.2)\n(setqb RTI_conveyRegionDesignatorSwitch " +
          std::string(convey ? "1" : "0") + ")\n(setqb RTI_autoProvideSwitch " + (autoProvide ? "1" : "0") + ")\n",
      net);
  // Narrows character by character, which keeps the text intact only while the settings are plain
  // ASCII.
  return std::string(wide.begin(), wide.end());
}

// The handles both sides work with, looked up by name through a joined ambassador. A failing
// lookup throws out of the constructor, so a Road that exists has all its handles.
struct Road {
  explicit Road(RTI::RTIambassador& rti)
      : fire(rti.getInteractionClassHandle("Fire")),
        target(rti.getParameterHandle("target", fire)),
        vehicle(rti.getObjectClassHandle("Vehicle")),
        position(rti.getAttributeHandle("position", vehicle)),
        space(rti.getRoutingSpaceHandle("Road")),
        distance(rti.getDimensionHandle("Distance", space)) {}
  // Members are initialised in the order declared here, whatever the initialiser list says. fire
  // must stay ahead of target, vehicle ahead of position and space ahead of distance, because each
  // later lookup uses the earlier handle.
  RTI::InteractionClassHandle fire;
  RTI::ParameterHandle target;
  RTI::ObjectClassHandle vehicle;
  RTI::AttributeHandle position;
  RTI::SpaceHandle space;
  RTI::DimensionHandle distance;
};

// Makes a region with a single extent, number 0, and announces its bounds. The caller owns the
// result; to give it back to the RTI it passes release() to deleteRegion, so that the pointer does
// not delete it as well.
std::unique_ptr<RTI::Region> regionAt(RTI::RTIambassador& rti, Road const& road, RTI::ULong lower, RTI::ULong upper) {
  std::unique_ptr<RTI::Region> region(rti.createRegion(road.space, 1));
  region->setRangeLowerBound(0, road.distance, lower);
  region->setRangeUpperBound(0, road.distance, upper);
  // Comes after both bounds are set, so the RTI is told of the finished range and not of a
  // half-set one.
  rti.notifyAboutRegionModification(*region);
  return region;
}

// What the subscriber received: "<kind> <bounds of the set's region, or none>".
class Receiver : public NullFederateAmbassador {
 public:
  // bounds() reads the region with this handle, so receive() sets it before it first waits for the
  // sender. The scope test leaves it 0, as it never looks at the recorded lines.
  RTI::DimensionHandle distance = 0;
  std::vector<std::string> lines;

  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& set,
                          char const*) override {
    lines.push_back("interaction " + bounds(set.getRegion()));
  }
  // Regions are held per attribute here, unlike the single one of an interaction. Only the
  // position is subscribed to, so entry 0 stands for the whole set; an empty set is recorded as
  // "none" without asking for an entry.
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set,
                              char const*) override {
    lines.push_back("reflection " + bounds(set.size() > 0 ? set.getRegion(0) : nullptr));
  }
  // Handle 0 means that nothing has been discovered yet; the scope test waits for it to change.
  void discoverObjectInstance(RTI::ObjectHandle object, RTI::ObjectClassHandle, char const*) override { car = object; }
  // Adds up attributes, not callbacks, and never goes back down. A test that waits for a new entry
  // into scope therefore compares with a count it took earlier.
  void attributesInScope(RTI::ObjectHandle, RTI::AttributeHandleSet const& set) override { inScope += set.size(); }
  void attributesOutOfScope(RTI::ObjectHandle, RTI::AttributeHandleSet const& set) override {
    outOfScope += set.size();
  }
  RTI::ObjectHandle car = 0;
  RTI::ULong inScope = 0, outOfScope = 0;

 private:
  // Gives "500-600" for the sender's region and "none" for a null pointer. An exception becomes
  // text as well, so it does not leave the callback but shows up later as a line that differs from
  // the expected one.
  std::string bounds(RTI::Region const* region) const {
    if (!region) return "none";
    try {
      return std::to_string(region->getRangeLowerBound(0, distance)) + "-" +
             std::to_string(region->getRangeUpperBound(0, distance));
    } catch (RTI::Exception const& e) {
      return "unreadable " + exceptionText(e);
    }
  }
};

// The sender's requests for values.
class Provider : public Recorder {
 public:
  // Counts the callbacks and sends no values in answer, so a request causes no extra reflection at
  // the receiver.
  void provideAttributeValueUpdate(RTI::ObjectHandle, RTI::AttributeHandleSet const&) override { ++provides; }
  int provides = 0;
};

// The sender: a car whose position travels in its region; on 'i' one interaction in the region and one update of
// the position, on 'c' the number of requests for values it was asked (as a digit).
std::string runSender(int toParent, int fromParent) {
  Provider federate;
  auto rti = joinedTo(theFederation, "Sender", federate);
  Road const road(*rti);
  rti->publishInteractionClass(road.fire);
  rti->publishObjectClass(road.vehicle, *attributes({road.position}));
  std::unique_ptr<RTI::Region> region = regionAt(*rti, road, theLower, theUpper);
  // The two arrays run in parallel: the attribute at an index travels in the region at the same
  // index, and the last argument of the registration is their common length.
  RTI::AttributeHandle at[] = {road.position};
  RTI::Region* in[] = {region.get()};
  RTI::ObjectHandle const car = rti->registerObjectInstanceWithRegion(road.vehicle, "Car", at, in, 1);
  say(toParent, 'j');
  // The wait ticks the ambassador, so requests for values are delivered, and counted, while the
  // sender is idle. Any word other than 'q', 'c' or 0 starts a round.
  for (char word = hearTicking(*rti, fromParent); word != 'q'; word = hearTicking(*rti, fromParent)) {
    if (word == 0) return "the receiver fell silent";
    if (word == 'c') {
      // Capped at 9 so that the count stays one digit: 1 request is answered with '1', 12 with
      // '9'.
      say(toParent, static_cast<char>('0' + std::min(federate.provides, 9)));
      continue;
    }
    // The interaction is given its region in the call, while the update below names none: its
    // region is the one the car was registered with.
    rti->sendInteractionWithRegion(road.fire, *parameters({{road.target, "t"}}), "fire", *region);
    rti->updateAttributeValues(car, *values({{road.position, "p"}}), "move");
    tickFor(*rti, 0.3);
    say(toParent, 'u');
  }
  rti->deleteObjectInstance(car, "");
  say(toParent, 'e');
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return "";
}

// The receiver's side: its subscriptions with a region, the rounds of the sender, what the sets carried.
void receive(Case const& c, RTI::RTIambassador& rti, Receiver& federate, Forked const& sender) {
  Road const road(rti);
  federate.distance = road.distance;
  ASSERT_EQ('j', hearTicking(rti, sender.fromChild(), 60000));
  // 450 to 650 encloses the sender's 500 to 600, so the regions overlap whether or not the region
  // is conveyed.
  std::unique_ptr<RTI::Region> mine = regionAt(rti, road, theLower - 50, theUpper + 50);
  rti.subscribeInteractionClassWithRegion(road.fire, *mine);
  rti.subscribeObjectClassAttributesWithRegion(road.vehicle, *mine, *attributes({road.position}));
  std::string const expected = c.convey ? std::to_string(theLower) + "-" + std::to_string(theUpper) : "none";
  // Rounds until both kinds came once (the subscriptions need a moment to reach the sender), at most ten.
  auto const has = [&](std::string const& line) {
    // Compares the beginning only, so "interaction none" counts as an interaction too. The rounds
    // end once both kinds have come; whether the bounds are right is judged afterwards.
    for (auto const& l : federate.lines)
      if (l.compare(0, line.size(), line) == 0) return true;
    return false;
  };
  for (int round = 0; round < 10 && !(has("interaction") && has("reflection")); ++round) {
    tickFor(rti, 0.5);
    sender.say('i');
    EXPECT_EQ('u', hearTicking(rti, sender.fromChild()));
    tickFor(rti, 1.0);
  }
  EXPECT_TRUE(has("interaction")) << "no interaction came";
  EXPECT_TRUE(has("reflection")) << "no reflection came";
  // Checks each recorded line and not just the first of a kind. The kind is the text before the
  // first space, so "reflection 500-600" is compared with "reflection " and the expected bounds.
  for (auto const& line : federate.lines) {
    std::string const kind = line.substr(0, line.find(' '));
    EXPECT_EQ(kind + " " + expected, line);
  }
  // The subscriptions go first, because a region still in use cannot be deleted.
  rti.unsubscribeInteractionClassWithRegion(road.fire, *mine);
  rti.unsubscribeObjectClassWithRegion(road.vehicle, *mine);
  rti.deleteRegion(mine.release());
}

// The sender is forked before the parent makes its ambassador, so each process creates and joins
// with its own.
void runConveyed(Case const& c) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("conveyed13");
    daztest::Network net = daztest::patientNetwork();
    net.port = c.port;
    net.group = c.group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", settings(net, c.convey));
    Forked sender(120, [&](int up, int down) { return runSender(up, down); });
    ASSERT_TRUE(sender.started());
    Receiver federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Receiver", federate);
    } catch (RTI::Exception const& e) {
      // Leaves the body at once, since rti is still null and the steps below dereference it.
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    try {
      receive(c, *rti, federate, sender);
    } catch (RTI::Exception const& e) {
      // Records the failure without leaving, so that 'q' is still sent and the sender gets out of
      // its loop.
      ADD_FAILURE() << "exception: " << exceptionText(e);
    }
    sender.say('q');
    EXPECT_EQ('e', hearTicking(*rti, sender.fromChild()));
    EXPECT_EQ("", sender.report(40000));
    resignAndDestroy(*rti, theFederation);
  });
}


// The scope advisories are switched on before the subscription, so the first entry into scope is
// reported. The region then moves to 3000000000, clear of the sender's 500 to 600, and back, which
// gives a second entry. Only then is the sender asked for its count, which must be '0'. The count
// is never reset, so the '1' after the explicit request also shows that no late request joined it.
TEST(AutoProvide13, AttributesComingIntoScopeBringNoRequestForValues) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("autoprovide13");
    daztest::Network net = daztest::patientNetwork();
    net.port = 27734;
    net.group = "239.17.7.34";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", settings(net, false, true));
    Forked sender(120, [&](int up, int down) { return runSender(up, down); });
    ASSERT_TRUE(sender.started());
    Receiver federate;
    auto rti = joinedTo(theFederation, "Receiver", federate);
    Road const road(*rti);
    ASSERT_EQ('j', hearTicking(*rti, sender.fromChild(), 60000));
    rti->enableAttributeScopeAdvisorySwitch();
    std::unique_ptr<RTI::Region> mine = regionAt(*rti, road, theLower - 50, theUpper + 50);
    rti->subscribeObjectClassAttributesWithRegion(road.vehicle, *mine, *attributes({road.position}));
    ASSERT_TRUE(tickUntil(*rti, [&] { return federate.car != 0 && federate.inScope > 0; }, 30.0))
        << "the car was never discovered with its position in scope";
    // The region moves away and back: the position leaves the scope and comes into it again.
    RTI::ULong const first = federate.inScope;
    mine->setRangeLowerBound(0, road.distance, 3000000000UL);
    mine->setRangeUpperBound(0, road.distance, 3000000100UL);
    rti->notifyAboutRegionModification(*mine);
    ASSERT_TRUE(tickUntil(*rti, [&] { return federate.outOfScope > 0; }, 30.0)) << "the position never left the scope";
    mine->setRangeLowerBound(0, road.distance, theLower - 50);
    mine->setRangeUpperBound(0, road.distance, theUpper + 50);
    rti->notifyAboutRegionModification(*mine);
    ASSERT_TRUE(tickUntil(*rti, [&] { return federate.inScope > first; }, 30.0))
        << "the position never came back into scope";
    tickFor(*rti, 1.5);
    auto const asked = [&] {
      sender.say('c');
      // Silence comes back as 0, which is not the digit '0', so it fails the expectation and ends
      // the polling loop.
      return hearTicking(*rti, sender.fromChild());
    };
    EXPECT_EQ('0', asked()) << "the sender was asked for values when the position came into scope";
    // A request of the federate's own still reaches the sender.
    rti->requestObjectAttributeValueUpdate(federate.car, *attributes({road.position}));
    char got = '0';
    for (int i = 0; i < 20 && got == '0'; ++i) {
      tickFor(*rti, 0.5);
      got = asked();
    }
    EXPECT_EQ('1', got);
    sender.say('q');
    EXPECT_EQ('e', hearTicking(*rti, sender.fromChild()));
    EXPECT_EQ("", sender.report(40000));
    rti->unsubscribeObjectClassWithRegion(road.vehicle, *mine);
    rti->deleteRegion(mine.release());
    resignAndDestroy(*rti, theFederation);
  });
}

class ConveyedRegions13 : public testing::TestWithParam<Case> {};

TEST_P(ConveyedRegions13, TheReceivedSetsCarryTheSendersRegionAsTheSwitchSays) { runConveyed(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Switch, ConveyedRegions13,
                         testing::Values(Case{true, 27731, "239.17.7.31"}, Case{false, 27732, "239.17.7.32"}),
                         [](testing::TestParamInfo<Case> const& info) {
                           // The name completes the test's name, so it must differ between the
                           // cases.
                           return std::string(info.param.convey ? "On" : "Off");
                         });

}  // namespace
