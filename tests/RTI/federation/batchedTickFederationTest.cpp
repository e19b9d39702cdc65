// Messages that wait together are handled together: evokeMultipleCallbacks handles what the receive thread handed
// over in one batch within a single tick. Two standard-API federate processes meet without a dorazad; the
// receiver lets a burst pile up before it evokes, so that its ticks find whole batches waiting. Whatever a
// reflection does in the middle of a batch, what follows it in the batch obeys it: an evoke nested in it takes the
// next ones (each once, in order), an unsubscription stops the rest, a resignation ends the deliveries (in the
// models whose callbacks are made as they are delivered: model 2 captures them ahead, on the receive thread). And
// evokeCallback still delivers one callback at most a call while a batch waits.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "childReport.h"
#include "federateSteps.h"
#include "forkedPair.h"
#include "privateNetns.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";
unsigned short const thePort = 27451;
int const theUpdates = 1500;
// The reflection (counted from 1) at which the receiver acts.
int const theActionAt = 400;

// What the receiver does in the middle of the burst.
enum class Action {
  NestedEvoke,   // every 7th reflection evokes several callbacks again, inside itself
  Unsubscribe,   // reflection theActionAt unsubscribes the class
  Resign,        // reflection theActionAt resigns
  SingleEvokes,  // the receiver takes the first theActionAt updates with evokeCallback, one a call
};

struct Case {
  int model;
  Action action;
  std::string name;
};

std::wstring settings(int model) { return QorTest::pairSettings(model, false, L"239.17.0.51", thePort); }

VariableLengthData numbered(int n) { return QorTest::steps::numbered(n, 32); }

class Receiver : public daztest::DiscoveringFederate {
 public:
  explicit Receiver(Action action) : myAction(action) {}

  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    int seen = 0;
    {
      // In model 3 the receive thread delivers while the federate's thread looks at the count.
      std::lock_guard<std::mutex> lock(mutex);
      if (acted) ++afterAction;
      for (auto const& value : values) numbers.push_back(std::atoi(static_cast<char const*>(value.second.data())));
      seen = static_cast<int>(numbers.size());
    }
    if (myAction == Action::NestedEvoke && seen % 7 == 0 && depth == 0) {
      ++depth;
      try {
        rti->evokeMultipleCallbacks(0.0, 0.001);
      } catch (Exception const& e) {
        std::wstring const what = e.what();
        fault = "the nested evoke raised " + std::string(what.begin(), what.end());
      }
      --depth;
      // This reflection's values are still its own after the nested ones.
      if (std::atoi(static_cast<char const*>(values.begin()->second.data())) != seen - 1)
        fault = "reflection " + std::to_string(seen) + " changed under a nested evoke";
    }
    if (seen != theActionAt || acted) return;
    if (myAction == Action::Unsubscribe) {
      rti->unsubscribeObjectClass(vehicle);
      acted = true;
    } else if (myAction == Action::Resign) {
      rti->resignFederationExecution(NO_ACTION);
      acted = true;
    }
  }

  std::size_t count() {
    std::lock_guard<std::mutex> lock(mutex);
    return numbers.size();
  }

  RTIambassador* rti = nullptr;
  ObjectClassHandle vehicle;
  std::atomic<bool> acted{false};
  std::mutex mutex;
  int depth = 0;
  int afterAction = 0;
  std::vector<int> numbers;
  std::string fault;

 private:
  Action const myAction;
};

struct Joined {
  std::unique_ptr<RTIambassador> rti;
  ObjectClassHandle vehicle;
  AttributeHandle position;
};

Joined join(FederateAmbassador& federate, std::wstring const& name, int model) {
  Joined j;
  j.rti = RTIambassadorFactory().createRTIambassador();
  j.rti->connect(federate, model == 3 ? HLA_IMMEDIATE : HLA_EVOKED, settings(model));
  try {
    j.rti->createFederationExecution(L"Batched", theCars);
  } catch (FederationExecutionAlreadyExists const&) {
  }
  j.rti->joinFederationExecution(name, L"Batched");
  j.vehicle = j.rti->getObjectClassHandle(L"Vehicle");
  j.position = j.rti->getAttributeHandle(j.vehicle, L"position");
  return j;
}

// Evokes (or, in model 3, waits) until the condition holds or the time is up.
template <class Done>
bool deliverUntil(RTIambassador& rti, int model, Done done, double seconds) {
  auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    if (model == 3)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    else
      rti.evokeMultipleCallbacks(0.01, 0.05);
  }
  return true;
}

std::string runReceiver(int toTest, int fromTest, Case const& c) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Receiver federate(c.action);
  Joined j = join(federate, L"Receiver", c.model);
  federate.rti = j.rti.get();
  federate.vehicle = j.vehicle;
  j.rti->subscribeObjectClassAttributes(j.vehicle, {j.position});
  say(toTest, 'j');
  if (!deliverUntil(
          *j.rti, c.model, [&] { return federate.discovered.load(); }, 10.0)) {
    say(toTest, 'x');
    return "the receiver never discovered the car";
  }
  say(toTest, 'd');
  // The whole burst waits (in the socket, the receive queue's batches) before the first evoke.
  check(hear(fromTest, 's', 20000), "the burst was not sent");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  if (c.action == Action::SingleEvokes) {
    // A call may handle a message that makes no callback (another federate's heartbeat, say), never more than one
    // callback.
    for (int call = 1; call <= 10 * theActionAt && static_cast<int>(federate.count()) < theActionAt; ++call) {
      std::size_t const before = federate.count();
      bool const delivered = j.rti->evokeCallback(1.0);
      if (federate.count() > before + 1 || (federate.count() > before && !delivered)) {
        check(false, "evokeCallback call " + std::to_string(call) + " delivered " +
                         std::to_string(federate.count() - before) + " reflections and said " +
                         (delivered ? "true" : "false"));
        break;
      }
    }
    check(static_cast<int>(federate.count()) == theActionAt,
          "evokeCallback delivered " + std::to_string(federate.count()) + " reflections");
  }
  // Takes the rest until all came (or, after the action, until nothing more comes for a second).
  int const expected = c.action == Action::Unsubscribe || c.action == Action::Resign ? theActionAt : theUpdates;
  std::size_t last = 0;
  auto quiet = std::chrono::steady_clock::now();
  while (static_cast<int>(federate.count()) < theUpdates &&
         std::chrono::steady_clock::now() - quiet < std::chrono::seconds(federate.acted ? 1 : 3)) {
    deliverUntil(
        *j.rti, c.model, [] { return false; }, 0.05);
    if (federate.count() != last) {
      last = federate.count();
      quiet = std::chrono::steady_clock::now();
    }
  }
  say(toTest, 'r');
  std::unique_lock<std::mutex> lock(federate.mutex);
  check(federate.fault.empty(), federate.fault);
  check(static_cast<int>(federate.numbers.size()) == expected,
        "received " + std::to_string(federate.numbers.size()) + " updates, not " + std::to_string(expected));
  check(federate.afterAction == 0, std::to_string(federate.afterAction) + " reflections came after the action");
  for (std::size_t i = 0; i < federate.numbers.size(); ++i) {
    if (federate.numbers[i] != static_cast<int>(i)) {
      check(false, "reflection " + std::to_string(i) + " carried update " + std::to_string(federate.numbers[i]));
      break;
    }
  }
  lock.unlock();
  hear(fromTest, 'e', 10000);
  if (c.action != Action::Resign) j.rti->resignFederationExecution(NO_ACTION);
  j.rti->disconnect();
  return failures;
}

std::string runSender(int toTest, int fromTest, Case const& c) {
  std::string failures;
  NullFederateAmbassador federate;
  Joined j = join(federate, L"Sender", c.model == 3 ? 1 : c.model);
  j.rti->publishObjectClassAttributes(j.vehicle, {j.position});
  ObjectInstanceHandle const car = j.rti->registerObjectInstance(j.vehicle);
  say(toTest, 'j');
  QorTest::sendPacedUpdates(
      *j.rti, car, theUpdates,
      [&](int n) {
        return AttributeHandleValueMap{{j.position, numbered(n)}};
      },
      toTest, fromTest, failures);
  return failures;
}

void PrintTo(Case const& c, std::ostream* out) { *out << c.name; }

class BatchedTick : public ::testing::TestWithParam<Case> {};

TEST_P(BatchedTick, WhatAReflectionDoesMidBatchHoldsForTheRestOfIt) {
  Case const c = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::runPacedStream([&](int up, int down) { return runReceiver(up, down, c); },
                            [&](int up, int down) { return runSender(up, down, c); });
  });
}

INSTANTIATE_TEST_SUITE_P(
    ProcessingModels, BatchedTick,
    ::testing::Values(
        Case{0, Action::NestedEvoke, "Model0NestedEvoke"}, Case{1, Action::NestedEvoke, "Model1NestedEvoke"},
        Case{2, Action::NestedEvoke, "Model2NestedEvoke"}, Case{0, Action::Unsubscribe, "Model0Unsubscribe"},
        Case{1, Action::Unsubscribe, "Model1Unsubscribe"}, Case{3, Action::Unsubscribe, "Model3Unsubscribe"},
        Case{0, Action::Resign, "Model0Resign"}, Case{1, Action::Resign, "Model1Resign"},
        Case{3, Action::Resign, "Model3Resign"}, Case{0, Action::SingleEvokes, "Model0SingleEvokes"},
        Case{1, Action::SingleEvokes, "Model1SingleEvokes"}, Case{2, Action::SingleEvokes, "Model2SingleEvokes"}),
    [](::testing::TestParamInfo<Case> const& info) { return info.param.name; });

}  // namespace
