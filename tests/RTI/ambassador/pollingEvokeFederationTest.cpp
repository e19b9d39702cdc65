// Evokes without a minimum keep their meaning in a federate that polls in a loop (which the RTI paces once the
// polls keep finding nothing): what arrives is all delivered, in order, by the polls; an evoke that waits returns
// as soon as a callback comes; a minimum is still waited for. Through the dorazad, in each processing model and
// with each form of poll.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "childReport.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "forkedPair.h"
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;
using Clock = std::chrono::steady_clock;

// The empty wide literal joins with the narrow macro text and makes the whole path a wide string.
std::wstring const theFom = L"" QOR_TEST_DATA_DIR "/vehicles.xml";
std::wstring const theFederation = L"Polling";
// The burst carries the numbers 0 to 49; the number 50 is kept for the single interaction that
// must end the waiting evoke.
constexpr int theBurst = 50;
// Enough empty polls in a row for the RTI to pace them.
constexpr int theEmptyPolls = 400;

enum class Poll { multiple, single };

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Collects the numbers carried by the interactions, in the order of delivery. It holds references
// to the caller's handles, because the ambassador has to exist before the federate joins while the
// handles are known only after. Whoever owns the handles must fill them before subscribing and
// keep them alive as long as this object.
class Poller : public NullFederateAmbassador {
 public:
  explicit Poller(InteractionClassHandle const& fire, ParameterHandle const& target) : myFire(fire), myTarget(target) {}
  void receiveInteraction(InteractionClassHandle theClass, ParameterHandleValueMap const& values,
                          VariableLengthData const&, OrderType, TransportationType, SupplementalReceiveInfo) override {
    auto const value = values.find(myTarget);
    // An interaction of another class, or one without the target parameter, is skipped and does
    // not count as a delivery. The vector needs no lock, since in the models run here callbacks
    // come on the thread that evokes.
    if (theClass == myFire && value != values.end()) numbers.push_back(numberOf(value->second));
  }
  std::vector<int> numbers;

 private:
  InteractionClassHandle const& myFire;
  ParameterHandle const& myTarget;
};

// Both forms ask for a minimum of zero. The multiple form also allows up to 0.01 s in which the
// RTI may wait, whereas evokeCallback has no maximum to give.
bool poll(RTIambassador& rti, Poll form) {
  return form == Poll::multiple ? rti.evokeMultipleCallbacks(0.0, 0.01) : rti.evokeCallback(0.0);
}

// The receiving federate, which returns its findings as text, empty when all went well. It goes
// through four stages: empty polls, the burst taken by polls alone, a minimum with nothing
// pending, and a long evoke ended by an arrival. The words 'p', 'w' and 'r' tell the test when a
// stage is reached, so that the sender acts only then.
std::string runPoller(int toTest, int fromTest, int model, Poll form) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  InteractionClassHandle fire;
  ParameterHandle target;
  Poller federate(fire, target);
  std::unique_ptr<RTIambassador> rti =
      QorTest::joinedPairFederate(federate, QorTest::pairSettings(model, true), true, theFederation, theFom, L"Poller");
  // These assignments also reach the Poller, which refers to the same two variables; they come
  // before the subscription, so no Fire is matched against an unset handle.
  fire = rti->getInteractionClassHandle(L"Fire");
  target = rti->getParameterHandle(fire, L"target");
  rti->subscribeInteractionClass(fire);
  say(toTest, 'j');
  say(toTest, 'd');
  check(evokeUntilWord(*rti, fromTest, 30.0) == 'p', "the test never said poll");
  for (int i = 0; i < theEmptyPolls; ++i) poll(*rti, form);
  // Holds because the sender waits for 'g', which the test gives only after it has heard the 'p'
  // sent below.
  check(federate.numbers.empty(), "a callback came before the sender sent");
  say(toTest, 'p');
  // Bounded in time; the polls alone take what comes.
  Clock::time_point const start = Clock::now();
  while (federate.numbers.size() < static_cast<size_t>(theBurst) && secondsSince(start) < 30.0) poll(*rti, form);
  // The full sequence 0 to 49 is compared and not just its length, so a repeated or reordered
  // number shows up as well.
  std::vector<int> expected;
  for (int n = 0; n < theBurst; ++n) expected.push_back(n);
  expectSequence(check, "interaction", federate.numbers, expected);
  // Nothing pending after the run of polls: the minimum is still waited for.
  for (int i = 0; i < theEmptyPolls; ++i) poll(*rti, form);
  // The 400 empty polls above have brought the pacing on, so this shows that pacing does not
  // shorten a minimum. The check allows 0.01 s of slack below the 0.3 s asked for.
  Clock::time_point const before = Clock::now();
  rti->evokeMultipleCallbacks(0.3, 0.5);
  check(secondsSince(before) >= 0.29, "evokeMultipleCallbacks(0.3, 0.5) returned before its minimum");
  // An evoke that waits ends with the callback that arrives, long before its minimum (another message the RTI
  // handles may end one first).
  say(toTest, 'w');
  // Each evoke below asks for a minimum of 60 s, and the loop's limit is tested only between
  // evokes. If an arrival did not end the evoke, the number would still be collected, but about 60
  // s would have passed. That is why the elapsed time is checked separately from the count.
  Clock::time_point const waiting = Clock::now();
  while (federate.numbers.size() <= static_cast<size_t>(theBurst) && secondsSince(waiting) < 40.0)
    rti->evokeCallback(60.0);
  check(federate.numbers.size() == static_cast<size_t>(theBurst + 1) && federate.numbers.back() == theBurst,
        "the waiting evoke did not deliver the interaction that came (" + std::to_string(federate.numbers.size()) +
            " interactions)");
  check(secondsSince(waiting) < 40.0, "the waiting evoke did not end when the interaction came");
  say(toTest, 'r');
  daztest::leaveWhenTold(*rti, fromTest, theFederation, true);
  return failures;
}

// The sending federate. It sends nothing until told: 'g' releases the burst, 'n' the one further
// interaction, and 's' reports that one as sent.
std::string runSender(int toTest, int fromTest, int model) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  NullFederateAmbassador federate;
  std::unique_ptr<RTIambassador> rti =
      QorTest::joinedPairFederate(federate, QorTest::pairSettings(model, true), true, theFederation, theFom, L"Sender");
  InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  ParameterHandle const target = rti->getParameterHandle(fire, L"target");
  rti->publishInteractionClass(fire);
  say(toTest, 'j');
  check(evokeUntilWord(*rti, fromTest, 30.0) == 'g', "the test never said go");
  // Stops at the first failed send, as the failure text is then no longer empty.
  for (int n = 0; n < theBurst && failures.empty(); ++n) {
    std::string const why = failureOf([&] {
      rti->sendInteraction(fire, {{target, data(std::to_string(n))}}, data(""));
    });
    check(why == "none", "interaction " + std::to_string(n) + ": " + why);
  }
  // The bound leaves room for the poller, which may take up to 30 s over the burst before it
  // announces its waiting evoke.
  check(evokeUntilWord(*rti, fromTest, 60.0) == 'n', "the test never said send the next");
  rti->sendInteraction(fire, {{target, data(std::to_string(theBurst))}}, data(""));
  rti->evokeMultipleCallbacks(0.05, 0.1);
  say(toTest, 's');
  daztest::leaveWhenTold(*rti, fromTest, theFederation, false);
  return failures;
}

class PollingEvoke : public ::testing::TestWithParam<std::tuple<int, Poll>> {};

TEST_P(PollingEvoke, PollsDeliverAllThatComesAndWaitingEvokesKeepTheirBounds) {
  int const model = std::get<0>(GetParam());
  Poll const form = std::get<1>(GetParam());
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::runWithDorazadIf(true, "polling-evoke", [&](daztest::DorazadRun*) {
      QorTest::ForkedPair pair;
      ASSERT_TRUE(pair.start(
          150, [&](int up, int down) { return runPoller(up, down, model, form); },
          [&](int up, int down) { return runSender(up, down, model); }));
      // The order of words keeps the two federates in step: the poller's answer 'p' means its
      // empty polls are over, and only then does 'g' let the sender begin.
      say(pair.receiver.down[1], 'p');
      ASSERT_TRUE(hear(pair.receiver.up[0], 'p', 30000)) << "the poller did not begin polling";
      say(pair.sender.down[1], 'g');
      char const word = hear(pair.receiver.up[0], 60000);
      // An expectation and not an assertion, so that 'n' is still sent after a wrong word and the
      // sender does not sit out its wait.
      EXPECT_EQ('w', word) << "the poller did not come to its waiting evoke";
      say(pair.sender.down[1], 'n');
      EXPECT_TRUE(hear(pair.sender.up[0], 's', 30000)) << "the sender did not send the last interaction";
      EXPECT_TRUE(hear(pair.receiver.up[0], 'r', 60000)) << "the poller's waiting evoke did not return";
      pair.end();
    });
  });
}

// Three evoked models times two poll forms give six runs, named from Model0Multiple to
// Model2Single.
INSTANTIATE_TEST_SUITE_P(ModelsAndPolls, PollingEvoke,
                         ::testing::Combine(::testing::Values(0, 1, 2),
                                            ::testing::Values(Poll::multiple, Poll::single)),
                         [](::testing::TestParamInfo<std::tuple<int, Poll>> const& info) {
                           return "Model" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) == Poll::multiple ? "Multiple" : "Single");
                         });

}  // namespace
