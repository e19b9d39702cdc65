// An HLA 1.3 flush queue request of a constrained federate whose queue holds time-stamped events below the time it
// asks for: every queued event is delivered, and the grant is the time of the first of them. A regulating sender
// and the constrained receiver in processes of their own, through a real dorazad inside a private network
// namespace.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <memory>
#include <string>
#include <vector>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

char const* const theFederation = "Flush13";

// The time-stamped receipts and the grants, in one list in their order.
class Receipts : public Recorder {
 public:
  void receiveInteraction(RTI::InteractionClassHandle, RTI::ParameterHandleValuePairSet const&,
                          RTI::FedTime const& time, char const* tag, RTI::EventRetractionHandle) override {
    lines.push_back("receive " + text(tag) + " @" + printable(time));
  }
};

// The constrained receiver: once the sender has sent and moved on ('g'), it flushes up to 10.
std::string receiver(int up, int down) {
  std::string failures;
  auto const check = checkInto(failures);
  Receipts federate;
  auto rti = joinedTo(theFederation, "Receiver", federate);
  rti->subscribeInteractionClass(rti->getInteractionClassHandle("Fire"));
  rti->enableTimeConstrained();
  if (!tickUntil(
          *rti, [&] { return federate.has("constrained " + printable(RTIfedTime(0.0))); }, 20))
    return "never constrained";
  say(up, 'c');
  if (!tickUntilWord(*rti, down, 'g', 40)) return "never told the sender moved on";
  // The events are queued, not delivered: the federate has not advanced.
  tickFor(*rti, 1.0);
  std::size_t const before = federate.lines.size();
  rti->flushQueueRequest(RTIfedTime(10.0));
  check(tickUntil(
            *rti, [&] { return federate.lines.size() > before && federate.lines.back().rfind("granted", 0) == 0; }, 20),
        "no grant");
  std::vector<std::string> const got(federate.lines.begin() + static_cast<std::ptrdiff_t>(before),
                                     federate.lines.end());
  std::vector<std::string> const expected{"receive a @" + printable(RTIfedTime(3.0)),
                                          "receive b @" + printable(RTIfedTime(6.0)),
                                          "granted " + printable(RTIfedTime(3.0))};
  check(got == expected, [&] {
    std::string all;
    for (auto const& line : got) all += line + ", ";
    return "after the flush: " + all;
  }());
  if (!tickUntilWord(*rti, down, 'q', 30)) failures += "never told to quit; ";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

TEST(FlushQueue13, EveryQueuedEventIsDeliveredAndTheGrantIsTheFirstOnesTime) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("flush13");
    daztest::Network const net = daztest::patientNetwork();
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(false, "(setqb RTI_momServiceAvailable 0)\n", net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    Forked child(120, receiver);
    ASSERT_TRUE(child.started());
    ASSERT_EQ('c', child.hear(40000)) << child.report(1000);
    Recorder federate;
    auto rti = joinedTo(theFederation, "Sender", federate);
    RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
    RTI::ParameterHandle const target = rti->getParameterHandle("target", fire);
    rti->publishInteractionClass(fire);
    rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("regulating " + printable(RTIfedTime(0.0))); }, 20));
    // Sent in the later one's order first: the queue orders them by time.
    rti->sendInteraction(fire, *parameters({{target, "b"}}), RTIfedTime(6.0), "b");
    rti->sendInteraction(fire, *parameters({{target, "a"}}), RTIfedTime(3.0), "a");
    // Far ahead, so that the receiver's bound lets the whole request through.
    rti->timeAdvanceRequest(RTIfedTime(20.0));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("granted " + printable(RTIfedTime(20.0))); }, 20));
    child.say('g');
    tickFor(*rti, 3.0);
    child.say('q');
    EXPECT_EQ("", child.report(60000)) << dorazad.log();
    resignAndDestroy(*rti, theFederation);
  });
}

}  // namespace
