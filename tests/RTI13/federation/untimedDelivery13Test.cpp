// Time-stamped data of a regulating HLA 1.3 federate reaching a federate that is not time-constrained, through a
// real dorazad and the hubrelay it starts in a private network namespace: the update and the interaction come
// through the callbacks without a time, the removal through the one with its time and retraction handle, whatever
// the processing model.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <chrono>
#include <fedtime.hh>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

// Each test runs two processes: the parent joins as the time-regulating Sender, and a forked child
// joins as the Receiver, whose callbacks are checked. The child's 'j' holds the sends back until
// it has subscribed, and the parent's 'q' lets it resign once everything is sent. UntimedOnly
// turns callbacks into lines of text, receive compares them with the four it expects and returns
// its complaints, and the parent requires that report to be empty. The two tests run the same
// sequence and differ in processing model, port and multicast group.
char const* const theFederation = "Untimed13";

// A federate recording the untimed callbacks and the timed removal; the timed reflection and interaction stay
// the null ambassador's.
class UntimedOnly : public NullFederateAmbassador {
 public:
  // The line carries no name, because the sender registers the car without one and the RTI picks
  // it.
  void discoverObjectInstance(RTI::ObjectHandle, RTI::ObjectClassHandle, char const*) override {
    lines.push_back("discover");
  }
  // A reflection delivered through the timed overload would leave no line here, so the list would
  // stop at three and the wait in receive would run out.
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set,
                              char const* tag) override {
    lines.push_back("reflect " + text(tag) + " " + firstValue(set));
  }
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const& set,
                          char const* tag) override {
    lines.push_back("receive " + text(tag) + " " + firstValue(set));
  }
  void removeObjectInstance(RTI::ObjectHandle, char const* tag) override { lines.push_back("remove " + text(tag)); }
  // A removal tagged d at time 3 whose handle has a nonzero sender gives "remove d at 3
  // retractable". Through the untimed overload it would be "remove d", which does not match what
  // receive expects.
  void removeObjectInstance(RTI::ObjectHandle, RTI::FedTime const& time, char const* tag,
                            RTI::EventRetractionHandle retraction) override {
    lines.push_back("remove " + text(tag) + " at " + printable(time) +
                    (retraction.sendingFederate != 0 ? " retractable" : " unretractable"));
  }
  // One list for all kinds of callback, so that their order relative to each other is checked too.
  std::vector<std::string> lines;

 private:
  template <class Set>
  static std::string firstValue(Set const& set) {
    // Reading pair 0 is enough, as the sender puts one value in each set. For an empty set the
    // length stays 0 and the result is the empty string.
    RTI::ULong length = 0;
    char const* bytes = set.size() ? set.getValuePointer(0, length) : nullptr;
    return std::string(bytes ? bytes : "", length);
  }
};

std::string federateRid(daztest::Network const& net, int model) {
  std::wstring const settings =
      daztest::federateSettings(false,
                                "(setqb RTI_momServiceAvailable 0)\n(setqb RTI_processingModel " +
                                    std::to_string(model) + ")\n(setqb RTI_throwExceptionForDisabledService 1)\n",
                                net);
  // Narrows character by character, which keeps the text intact only while the settings are ASCII.
  return std::string(settings.begin(), settings.end());
}

// The receiver: subscribed, neither regulating nor constrained; its findings.
std::string receive(int up, int down) {
  std::string failures;
  auto const check = checkInto(failures);
  UntimedOnly federate;
  auto rti = joinedTo(theFederation, "Receiver", federate);
  RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
  rti->subscribeObjectClassAttributes(vehicle, *attributes({rti->getAttributeHandle("speed", vehicle)}));
  rti->subscribeInteractionClass(rti->getInteractionClassHandle("Fire"));
  // Gives the subscriptions time to go out before 'j' lets the sender register and send.
  tickFor(*rti, 0.5);
  say(up, 'j');
  check(tickUntil(
            *rti, [&] { return federate.lines.size() >= 4; }, 30),
        "arrived: " + std::to_string(federate.lines.size()));
  // The wait above ends at the fourth line; ticking on lets a surplus or repeated callback add a
  // fifth, which the exact comparison then catches.
  tickFor(*rti, 0.3);
  // The sender stamps the update and the interaction with 2 and the deletion with 3, yet a time
  // shows in the removal's line alone.
  std::vector<std::string> const expected{"discover", "reflect u fast", "receive i tank", "remove d at 3 retractable"};
  std::vector<std::string> got = federate.lines;
  // The discovery comes first; the three reliable sends keep their order on the way.
  check(got == expected, [&] {
    std::string all;
    for (auto const& line : got) all += line + ", ";
    return "callbacks: " + all;
  }());
  // A missing word adds a complaint but does not skip the resignation below.
  if (!tickUntilWord(*rti, down, 'q', 30)) failures += "never told to quit; ";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

// The settings are put in place before the fork, so the child, which sets none itself, runs with
// the same model, port and group as the parent.
void runFederation(int model, int port, char const* group) {
  // Regulation is asked for at time 0 with lookahead 1, so the stamps 2, 2 and 3 all lie beyond
  // the earliest one allowed. The sends wait for the regulating callback, because the data of a
  // federate that is not regulating does not go out in time-stamp order.
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("untimed13");
    daztest::Network net;
    net.port = port;
    net.group = group;
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    useSettings(dir, "federate.rid", federateRid(net, model));
    Forked receiver(90, receive);
    ASSERT_TRUE(receiver.started());
    Recorder federate;
    auto rti = joinedTo(theFederation, "Sender", federate);
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
    RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
    RTI::ParameterHandle const target = rti->getParameterHandle("target", fire);
    rti->publishObjectClass(vehicle, *attributes({speed}));
    rti->publishInteractionClass(fire);
    rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("regulating 0"); }, 20));
    ASSERT_TRUE(tickUntilWord(*rti, receiver.fromChild(), 'j', 30)) << receiver.report(5000);
    RTI::ObjectHandle const car = rti->registerObjectInstance(vehicle);
    tickFor(*rti, 0.5);
    rti->updateAttributeValues(car, *values({{speed, "fast"}}), RTIfedTime(2.0), "u");
    rti->sendInteraction(fire, *parameters({{target, "tank"}}), RTIfedTime(2.0), "i");
    rti->deleteObjectInstance(car, RTIfedTime(3.0), "d");
    tickFor(*rti, 0.5);
    receiver.say('q');
    EXPECT_EQ("", receiver.report(60000));
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace

TEST(UntimedDelivery13, TimeStampedDataReachesAnUnconstrainedFederateUntimedAndItsRemovalTimed) {
  runFederation(0, 27521, "239.17.0.121");
}

// Queueing must change neither the choice of callback nor the order, so the same four lines are
// expected.
TEST(UntimedDelivery13, TheSameWithCallbacksQueuedByTheReceiveThread) { runFederation(2, 27522, "239.17.0.122"); }
