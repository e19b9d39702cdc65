// Best-effort updates that arrive while a time-constrained federate waits in its evoke for a grant it cannot get
// yet are delivered during that wait, in every processing model: the grant is held back by the sender until the
// receiver has taken every update, so a wait that looks only at the reliable connection (where the grant comes)
// never ends with them. The grant then still comes, to the time asked for.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "childReport.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "forkedPair.h"
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

// The empty wide literal in front makes the whole run of adjacent literals wide, so the narrow
// directory macro can be joined to the file name at compile time.
std::wstring const theFom = L"" QOR_TEST_DATA_DIR "/vehicles.xml";
std::wstring const theFederation = L"GrantWait";
// Shared by both roles: the sender's loop bound, the count at which the receiver reports 'a', and
// the count it demands at its grant.
constexpr int theUpdates = 200;
constexpr double theRequested = 5.0;

std::wstring settings(int model) { return QorTest::pairSettings(model, true); }

std::unique_ptr<RTIambassador> joined(FederateAmbassador& federate, std::wstring const& name, int model) {
  std::unique_ptr<RTIambassador> rti = daztest::connectedWith(federate, settings(model));
  daztest::createIfMissing(*rti, theFederation, theFom);
  rti->joinFederationExecution(name, theFederation);
  return rti;
}

// Counts reflections and notes how many had arrived at the moment of the grant. The flags and the
// counter are atomic, so the evoking code reads them correctly even if a callback runs on another
// thread.
class Receiver : public daztest::DiscoveringFederate {
 public:
  explicit Receiver(int toTest) : myToTest(toTest) {}
  void timeConstrainedEnabled(LogicalTime const&) override { constrained = true; }
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const&, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    // Equality rather than "at least" makes the report go out once, on the 200th reflection; a
    // later duplicate would not repeat it.
    if (++reflected == theUpdates) say(myToTest, 'a');
  }
  void timeAdvanceGrant(LogicalTime const& time) override {
    // The reference cast throws std::bad_cast if the federation uses another time type, instead of
    // recording a wrong time.
    grantedTime = dynamic_cast<HLAfloat64Time const&>(time).getTime();
    reflectedAtGrant = reflected.load();
    // Set last: whoever sees granted as true also sees the two plain fields written before it,
    // which runReceiver reads without a lock.
    granted = true;
  }

  std::atomic<bool> constrained{false}, granted{false};
  std::atomic<int> reflected{0};
  int reflectedAtGrant = -1;
  double grantedTime = -1;

 private:
  int myToTest;
};

class Sender : public NullFederateAmbassador {
 public:
  void timeRegulationEnabled(LogicalTime const&) override { regulating = true; }
  void timeAdvanceGrant(LogicalTime const&) override { granted = true; }
  std::atomic<bool> regulating{false}, granted{false};
};

std::string runReceiver(int toTest, int fromTest, int model) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Receiver federate(toTest);
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Receiver", model);
  ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"speed")});
  rti->enableTimeConstrained();
  check(evokeUntil(
            *rti, [&] { return federate.constrained.load(); }, 15.0),
        "time constraint was never enabled");
  say(toTest, 'j');
  check(evokeUntil(
            *rti, [&] { return federate.discovered.load(); }, 15.0),
        "the receiver never discovered the car");
  say(toTest, 'd');
  // Evoking meanwhile: a federate without threads heartbeats only in its evokes, and one that stays silent past the
  // federate time-out is removed from the federation.
  check(evokeUntilWord(*rti, fromTest, 20.0) == 'w', "the test never said wait");
  // Until the sender advances, this request stays pending: a regulating federate at time 0 with
  // lookahead 1.0 could still send messages stamped from 1.0 on, which rules out a grant to 5.0.
  rti->timeAdvanceRequest(HLAfloat64Time(theRequested));
  // Said only after the request is made, so that the test releases the updates into a wait already
  // under way.
  say(toTest, 't');
  // The 40 seconds have to outlast the test's wait of up to 20 for 'a' and then the sender's
  // advance, for which runSender allows 15.
  check(evokeUntil(
            *rti, [&] { return federate.granted.load(); }, 40.0),
        "no grant of " + std::to_string(theRequested));
  // Uses the count frozen in the callback, not the live one, so updates that arrive after the
  // grant cannot hide a late delivery.
  check(federate.reflectedAtGrant == theUpdates, "the grant came after " + std::to_string(federate.reflectedAtGrant) +
                                                     " of " + std::to_string(theUpdates) + " updates");
  check(federate.grantedTime == theRequested, "granted " + std::to_string(federate.grantedTime));
  say(toTest, 'r');
  daztest::leaveWhenTold(*rti, fromTest, theFederation, true);
  return failures;
}

std::string runSender(int toTest, int fromTest, int model) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Sender federate;
  std::unique_ptr<RTIambassador> rti = joined(federate, L"Sender", model);
  ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  rti->publishObjectClassAttributes(vehicle, {speed});
  ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
  // This lookahead is what lets the sender hold back the receiver's grant for as long as it does
  // not advance.
  rti->enableTimeRegulation(HLAfloat64Interval(1.0));
  check(evokeUntil(
            *rti, [&] { return federate.regulating.load(); }, 15.0),
        "regulation was never enabled");
  say(toTest, 'j');
  check(evokeUntilWord(*rti, fromTest, 30.0) == 'g', "the test never said go");
  // Stops at the first failed update, so one broken connection does not yield 200 messages.
  for (int n = 0; n < theUpdates && failures.empty(); ++n) {
    char value[16] = {};
    std::snprintf(value, sizeof value, "%d", n);
    // No time is passed, so the updates go in receive order and need no time advance by the sender
    // to be deliverable.
    std::string const why = failureOf([&] { rti->updateAttributeValues(car, {{speed, data(value)}}, data("")); });
    check(why == "none", "update " + std::to_string(n) + ": " + why);
  }
  // Evokes meanwhile: a federate without a send thread sends its bundle on its ticks.
  check(evokeUntilWord(*rti, fromTest, 30.0) == 'n', "the test never said advance");
  // Advancing to 10.0 with lookahead 1.0 promises nothing stamped below 11.0, which frees the
  // receiver's grant to 5.0. The sender is not time-constrained, so its own grant waits for
  // nobody.
  rti->timeAdvanceRequest(HLAfloat64Time(2 * theRequested));
  check(evokeUntil(
            *rti, [&] { return federate.granted.load(); }, 15.0),
        "the sender got no grant");
  say(toTest, 's');
  daztest::leaveWhenTold(*rti, fromTest, theFederation, false);
  return failures;
}

class BestEffortDuringGrantWait : public ::testing::TestWithParam<int> {};

TEST_P(BestEffortDuringGrantWait, UpdatesArrivingWhileAGrantIsAwaitedAreDeliveredBeforeIt) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::runWithDorazadIf(true, "best-effort-grant-wait", [&](daztest::DorazadRun*) {
      QorTest::ForkedPair pair;
      ASSERT_TRUE(pair.start(
          120, [&](int up, int down) { return runReceiver(up, down, model); },
          [&](int up, int down) { return runSender(up, down, model); }));
      say(pair.receiver.down[1], 'w');
      ASSERT_TRUE(hear(pair.receiver.up[0], 't', 20000)) << "the receiver did not ask for its grant";
      // Held until 't' was heard; sent earlier, the updates could arrive before the wait that is
      // under test.
      say(pair.sender.down[1], 'g');
      // Bounded: without the updates the sender is told to advance all the same, and the receiver reports.
      bool const all = hear(pair.receiver.up[0], 'a', 20000);
      say(pair.sender.down[1], 'n');
      // Checked after 'n' and without aborting, so that a miss still lets both federates run on
      // and report.
      EXPECT_TRUE(all) << "the updates were not all delivered while the receiver waited for its grant";
      EXPECT_TRUE(hear(pair.sender.up[0], 's', 30000)) << "the sender was not granted";
      EXPECT_TRUE(hear(pair.receiver.up[0], 'r', 45000)) << "the receiver was not granted";
      pair.end();
    });
  });
}

INSTANTIATE_TEST_SUITE_P(ProcessingModels, BestEffortDuringGrantWait, ::testing::Values(0, 1, 2, 3),
                         [](::testing::TestParamInfo<int> const& info) {
                           // Gives names such as Model2; GoogleTest requires these suffixes to be
                           // unique and made of letters, digits or underscores.
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
