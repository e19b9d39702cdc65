// Reliable time-stamped messages of an HLA 1.3 regulating federate reach a constrained federate before the grant
// that the sender's later advance request allows, through a real dorazad and the hubrelay it starts, in a private
// network namespace. The constrained federate asks for its advance only once the sender's request is out, so
// that its grant follows the request as closely as it can; several rounds, one time step each.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <fedtime.hh>
#include <memory>
#include <string>

#include "dorazadProcess.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

std::string const theMomFed = QOR_TEST_DATA_DIR "/mom13.fed";
int const theRounds = 8;

// The constrained federate: at each 'g' it asks for the round's middle time and checks that both of the round's
// time-stamped messages came before the grant, then goes on to the round's end.
std::string receiver(int up, int down) {
  std::string failures;
  Recorder federate;
  auto rti = joinedTo("TsoBeforeGrant13", "Receiver", federate, theMomFed);
  RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
  rti->subscribeObjectClassAttributes(vehicle, *attributes({rti->getAttributeHandle("speed", vehicle)}));
  rti->subscribeInteractionClass(rti->getInteractionClassHandle("Fire"));
  rti->enableAsynchronousDelivery();
  rti->enableTimeConstrained();
  if (!tickUntil(
          *rti, [&] { return federate.has("constrained " + printable(RTIfedTime(0.0))); }, 20))
    return "never constrained";
  say(up, 'j');
  say(up, 'r');
  for (int round = 0; round < theRounds; ++round) {
    double const base = 10.0 * round;
    if (!tickUntilWord(*rti, down, 'g', 30))
      return failures + "never told to go in round " + std::to_string(round);
    std::size_t const before = federate.arrivals.size();
    rti->timeAdvanceRequest(RTIfedTime(base + 5.0));
    std::string const granted = "granted " + printable(RTIfedTime(base + 5.0));
    if (!tickUntil(
            *rti, [&] { return federate.has(granted); }, 20))
      return failures + "no " + granted;
    if (federate.arrivals.size() - before != 2)
      failures += "round " + std::to_string(round) + ": " + std::to_string(federate.arrivals.size() - before) +
                  " of 2 time-stamped messages before " + granted + "; ";
    rti->timeAdvanceRequest(RTIfedTime(base + 10.0));
    std::string const end = "granted " + printable(RTIfedTime(base + 10.0));
    if (!tickUntil(
            *rti, [&] { return federate.has(end); }, 20))
      return failures + "no " + end;
    say(up, 'n');
  }
  if (!tickUntilWord(*rti, down, 'q', 30))
    failures += "never told to quit; ";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

// The constrained federate of the bound test: once the sender is regulating at 0 with lookahead 1, its bound
// must come down from "no bound" to 1, and an advance beyond it waits for the sender's own request.
std::string heldBack(int up, int down) {
  std::string failures;
  Recorder federate;
  auto rti = joinedTo("TsoBeforeGrant13", "Receiver", federate, theMomFed);
  rti->enableTimeConstrained();
  if (!tickUntil(
          *rti, [&] { return federate.has("constrained " + printable(RTIfedTime(0.0))); }, 20))
    return "never constrained";
  say(up, 'c');
  if (!tickUntilWord(*rti, down, 'g', 30))
    return "never told the sender regulates";
  RTIfedTime bound(0.0);
  bool const lowered = tickUntil(
      *rti,
      [&] {
        rti->queryLBTS(bound);
        return bound == RTIfedTime(1.0);
      },
      10);
  if (!lowered) failures += "bound " + printable(bound) + " in place of 1; ";
  rti->timeAdvanceRequest(RTIfedTime(5.0));
  std::string const granted = "granted " + printable(RTIfedTime(5.0));
  tickFor(*rti, 0.5);
  if (federate.has(granted)) failures += granted + " before the sender asked to advance; ";
  say(up, 'w');
  if (!tickUntil(
          *rti, [&] { return federate.has(granted); }, 20))
    failures += "no " + granted + " after the sender's request; ";
  say(up, 'd');
  if (!tickUntilWord(*rti, down, 'q', 30))
    failures += "never told to quit; ";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

class TsoBeforeGrant13 : public ::testing::TestWithParam<int> {};

// A regulating federate's bound reaches a constrained federate whose bound was none until then: the executive's
// "no bound" is no bound in the federate's own time library too, and the first real bound takes its place.
TEST_P(TsoBeforeGrant13, TheFirstRegulatingFederatesBoundHoldsTheConstrainedFederateBack) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("tsoheldback13");
    daztest::Network net;
    net.port = 27483;
    net.group = "239.17.0.83";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(
        false, "(setqb RTI_enableNameReservation 0)\n(setqb RTI_processingModel " + std::to_string(model) + ")\n", net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    Forked child(120, heldBack);
    ASSERT_TRUE(child.started());
    ASSERT_EQ('c', child.hear(40000)) << child.report(1000);
    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo("TsoBeforeGrant13", "Sender", federate, theMomFed);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("regulating " + printable(RTIfedTime(0.0))); }, 20));
    child.say('g');
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return hear(child.fromChild(), 0) == 'w'; }, 40))
        << child.report(1000);
    rti->timeAdvanceRequest(RTIfedTime(10.0));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("granted " + printable(RTIfedTime(10.0))); }, 20));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return hear(child.fromChild(), 0) == 'd'; }, 30))
        << child.report(1000);
    child.say('q');
    EXPECT_EQ("", child.report(30000)) << dorazad.stop();
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  });
}

TEST_P(TsoBeforeGrant13, ReliableTimeStampedMessagesComeBeforeTheGrantTheirSendersRequestAllows) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("tsobeforegrant13");
    daztest::Network net;
    net.port = 27483;
    net.group = "239.17.0.83";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    std::wstring const settings = daztest::federateSettings(
        false, "(setqb RTI_momServiceAvailable 1)\n(setqb RTI_enableNameReservation 0)\n(setqb RTI_processingModel " +
            std::to_string(model) + ")\n",
        net);
    useSettings(dir, "federate.rid", std::string(settings.begin(), settings.end()));
    Forked child(120, receiver);
    ASSERT_TRUE(child.started());
    ASSERT_EQ('j', child.hear(40000)) << child.report(1000);

    Recorder federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo("TsoBeforeGrant13", "Sender", federate, theMomFed);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
    RTI::InteractionClassHandle const fire = rti->getInteractionClassHandle("Fire");
    RTI::ParameterHandle const target = rti->getParameterHandle("target", fire);
    rti->publishObjectClass(vehicle, *attributes({speed}));
    rti->publishInteractionClass(fire);
    rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return federate.has("regulating " + printable(RTIfedTime(0.0))); }, 20));
    ASSERT_TRUE(tickUntil(
        *rti, [&] { return hear(child.fromChild(), 0) == 'r'; }, 30))
        << child.report(1000);
    for (int round = 0; round < theRounds; ++round) {
      double const base = 10.0 * round;
      // A new object each round: its discovery travels just ahead of its first time-stamped update.
      RTI::ObjectHandle const truck = rti->registerObjectInstance(vehicle, ("truck" + std::to_string(round)).c_str());
      rti->updateAttributeValues(truck, *values({{speed, "fast"}}), RTIfedTime(base + 2.0), "tso");
      rti->sendInteraction(fire, *parameters({{target, "tree"}}), RTIfedTime(base + 3.0), "boom");
      rti->timeAdvanceRequest(RTIfedTime(base + 10.0));
      child.say('g');
      std::string const granted = "granted " + printable(RTIfedTime(base + 10.0));
      ASSERT_TRUE(tickUntil(
          *rti, [&] { return federate.has(granted); }, 20))
          << round << " " << child.report(1000);
      ASSERT_TRUE(tickUntil(
          *rti, [&] { return hear(child.fromChild(), 0) == 'n'; }, 30))
          << round << " " << child.report(1000);
    }
    child.say('q');
    EXPECT_EQ("", child.report(30000)) << dorazad.stop();
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  });
}

INSTANTIATE_TEST_SUITE_P(EveryProcessingModel, TsoBeforeGrant13, ::testing::Values(0, 1, 2, 3));

}  // namespace
