// A receiving federate whose receive queue overflows, through the dorazad program and its hubrelay: two
// standard-API federates in processes of their own. The sender, regulating, sends far more time-stamped events
// than the receiver's queue holds (RTI_maxIOQueue), a spray of best-effort interactions and a reliable mark, then
// advances; the receiver, constrained and waiting in its own advance, stays away from the RTI meanwhile (from the
// first round, or only after a round taken at once). Once it evokes again every event must arrive, once and in the
// order sent, before its grant, and the mark after the spray; best-effort interactions beyond the queue's room
// may be dropped, and then the receiver's notices count them. Nothing may hang: the grant releases all events at
// once, which in processing model 2 the receive thread hands over as callbacks for the federate's thread.
#include <QOR/qzutil/qzPrint.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "childReport.h"
#include "dorazadFederation.h"
#include "forkedPair.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace QorTest::steps;
using namespace rti1516e;

std::wstring const theFlood = L"" QOR_TEST_DATA_DIR "/flood.xml";
// The receiver's queue holds far fewer messages than one round sends.
int const theQueue = 64;
int const theEvents = 1500;
int const theSprays = 400;

struct FloodCase {
  int model;         // RTI_processingModel of the receiver
  bool slowLater;    // the receiver takes a first round at once and stays away only in the second
  char const* name;  // of the test instance
};

VariableLengthData serialValue(std::uint32_t serial) {
  VariableLengthData value;
  value.setData(&serial, sizeof serial);
  return value;
}

std::uint32_t serialOf(ParameterHandleValueMap const& values) {
  std::uint32_t serial = 0;
  if (values.size() == 1 && values.begin()->second.size() == sizeof serial)
    std::memcpy(&serial, values.begin()->second.data(), sizeof serial);
  return serial;
}

// What the receiver saw, from whichever thread delivers its callbacks. In the immediate model a callback that comes
// while the receiver is away waits until it is back, as a slow federate's callback would.
class Receiver : public NullFederateAmbassador {
 public:
  void timeConstrainedEnabled(LogicalTime const&) override {
    away();
    std::lock_guard<std::mutex> lock(mutex);
    constrained = true;
  }
  void timeAdvanceGrant(LogicalTime const& time) override {
    away();
    std::lock_guard<std::mutex> lock(mutex);
    grants.push_back(dynamic_cast<HLAfloat64Time const&>(time).getTime());
    eventsAtGrant.push_back(events.size());
  }
  void receiveInteraction(InteractionClassHandle kind, ParameterHandleValueMap const& values, VariableLengthData const&,
                          OrderType, TransportationType, SupplementalReceiveInfo) override {
    away();
    std::lock_guard<std::mutex> lock(mutex);
    if (kind == spray) {
      ++sprays;
    } else if (kind == mark) {
      marks.push_back(serialOf(values));
      spraysAtMark.push_back(sprays);
    }
  }
  void receiveInteraction(InteractionClassHandle, ParameterHandleValueMap const& values, VariableLengthData const&,
                          OrderType, TransportationType, LogicalTime const&, OrderType received,
                          SupplementalReceiveInfo) override {
    away();
    std::lock_guard<std::mutex> lock(mutex);
    if (received == TIMESTAMP) events.push_back(serialOf(values));
  }
  void receiveInteraction(InteractionClassHandle kind, ParameterHandleValueMap const& values,
                          VariableLengthData const& tag, OrderType sent, TransportationType transport,
                          LogicalTime const& time, OrderType received, MessageRetractionHandle,
                          SupplementalReceiveInfo info) override {
    receiveInteraction(kind, values, tag, sent, transport, time, received, info);
  }

  void stayAwayUntil(std::chrono::steady_clock::time_point until) { myBack = until.time_since_epoch().count(); }
  template <typename Read>
  auto read(Read const& reader) {
    std::lock_guard<std::mutex> lock(mutex);
    return reader();
  }

  std::mutex mutex;
  InteractionClassHandle spray, mark;
  bool constrained = false;
  std::vector<double> grants;
  std::vector<std::size_t> eventsAtGrant;
  std::vector<std::uint32_t> events;
  std::vector<std::uint32_t> marks;
  std::vector<long long> spraysAtMark;
  long long sprays = 0;

 private:
  void away() {
    auto const back = std::chrono::steady_clock::time_point(std::chrono::steady_clock::duration(myBack.load()));
    std::this_thread::sleep_until(back);
  }
  std::atomic<std::chrono::steady_clock::rep> myBack{0};
};

class Sender : public NullFederateAmbassador {
 public:
  void timeRegulationEnabled(LogicalTime const&) override { regulating = true; }
  void timeAdvanceGrant(LogicalTime const& time) override {
    granted = dynamic_cast<HLAfloat64Time const&>(time).getTime();
  }
  bool regulating = false;
  double granted = 0;
};

struct Handles {
  InteractionClassHandle event, spray, mark;
  ParameterHandle eventSerial, spraySerial, markSerial;
};

Handles joinFlood(RTIambassador& rti, std::wstring const& name) {
  try {
    rti.createFederationExecution(L"Flood", theFlood, L"HLAfloat64Time");
  } catch (FederationExecutionAlreadyExists const&) {
  }
  rti.joinFederationExecution(name, L"Flood", L"Flood", {theFlood});
  Handles h;
  h.event = rti.getInteractionClassHandle(L"HLAinteractionRoot.Event");
  h.spray = rti.getInteractionClassHandle(L"HLAinteractionRoot.Spray");
  h.mark = rti.getInteractionClassHandle(L"HLAinteractionRoot.Mark");
  h.eventSerial = rti.getParameterHandle(h.event, L"serial");
  h.spraySerial = rti.getParameterHandle(h.spray, L"serial");
  h.markSerial = rti.getParameterHandle(h.mark, L"serial");
  return h;
}

// The time of a round's events; the round's advance goes a little beyond.
double roundTime(int round) { return 10.0 * (round + 1); }

std::string runSender(int toTest, int fromTest, int rounds) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  Sender federate;
  auto rti = daztest::connected(federate, false, "(setqb RTI_processingModel 1)\n");
  Handles const h = joinFlood(*rti, L"sender");
  rti->publishInteractionClass(h.event);
  rti->publishInteractionClass(h.spray);
  rti->publishInteractionClass(h.mark);
  rti->enableTimeRegulation(HLAfloat64Interval(1));
  check(evokeUntil(*rti, [&] { return federate.regulating; }), "the sender did not become regulating");
  say(toTest, 'j');
  for (int round = 0; round < rounds && failures.empty(); ++round) {
    if (evokeUntilWord(*rti, fromTest, 30) != 's') {
      check(false, "the test never said send");
      break;
    }
    int const events = round + 1 < rounds ? 5 : theEvents;
    int const sprays = round + 1 < rounds ? 5 : theSprays;
    for (int i = 0; i < sprays; ++i)
      rti->sendInteraction(h.spray, {{h.spraySerial, serialValue(i)}}, VariableLengthData());
    for (int i = 0; i < events; ++i)
      rti->sendInteraction(h.event, {{h.eventSerial, serialValue(i)}}, VariableLengthData(),
                           HLAfloat64Time(roundTime(round)));
    rti->sendInteraction(h.mark, {{h.markSerial, serialValue(round)}}, VariableLengthData());
    rti->timeAdvanceRequest(HLAfloat64Time(roundTime(round) + 5));
    check(evokeUntil(
              *rti, [&] { return federate.granted == roundTime(round) + 5; }, 20),
          "the sender was not granted in round " + std::to_string(round));
    say(toTest, 'd');
  }
  evokeUntilWord(*rti, fromTest, 60);
  rti->resignFederationExecution(NO_ACTION);
  rti->disconnect();
  return failures;
}

std::string runReceiver(int toTest, int fromTest, FloodCase const& flood, int rounds) {
  std::string failures;
  auto const check = QorTest::checkInto(failures);
  CaptureNotify notices(QORRti::DtWarn);
  Receiver federate;
  std::string const settings = "(setqb RTI_processingModel " + std::to_string(flood.model) +
                               ")\n(setqb RTI_maxIOQueue " + std::to_string(theQueue) + ")\n";
  bool const immediate = flood.model == 3;
  auto rti = daztest::connectedWith(federate, daztest::federateSettings(false, settings),
                                    immediate ? HLA_IMMEDIATE : HLA_EVOKED);
  // Waits for the condition, evoking unless the callbacks come by themselves.
  auto const until = [&](auto const& done, double seconds) {
    auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!federate.read(done)) {
      if (std::chrono::steady_clock::now() > end) return false;
      if (immediate) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      } else {
        rti->evokeMultipleCallbacks(0.005, 0.02);
      }
    }
    return true;
  };
  Handles const h = joinFlood(*rti, L"receiver");
  federate.spray = h.spray;
  federate.mark = h.mark;
  rti->subscribeInteractionClass(h.event);
  rti->subscribeInteractionClass(h.spray);
  rti->subscribeInteractionClass(h.mark);
  // Receive-ordered interactions come outside advances too.
  rti->enableAsynchronousDelivery();
  rti->enableTimeConstrained();
  check(until([&] { return federate.constrained; }, 20), "the receiver did not become constrained");
  say(toTest, 'j');
  for (int round = 0; round < rounds && failures.empty(); ++round) {
    char const go = immediate ? hear(fromTest, 40000) : evokeUntilWord(*rti, fromTest, 40);
    if (go != 'g') {
      check(false, "the test never said go for round " + std::to_string(round));
      break;
    }
    bool const slow = round + 1 == rounds;
    std::size_t const eventsBefore = federate.read([&] { return federate.events.size(); });
    long long const spraysBefore = federate.read([&] { return federate.sprays; });
    auto const back = std::chrono::steady_clock::now() + std::chrono::milliseconds(slow ? 1000 : 0);
    if (slow) federate.stayAwayUntil(back);
    rti->timeAdvanceRequest(HLAfloat64Time(roundTime(round) + 5));
    say(toTest, 'a');
    // Away from the RTI while the sender sends and advances (within the federate time-out).
    if (slow) std::this_thread::sleep_until(back);
    double const wanted = roundTime(round) + 5;
    bool const granted = until([&] { return !federate.grants.empty() && federate.grants.back() == wanted; }, 30);
    check(granted, "no grant in round " + std::to_string(round));
    check(until([&] { return federate.marks.size() == static_cast<std::size_t>(round + 1); }, 10),
          "no mark in round " + std::to_string(round));
    int const events = round + 1 < rounds ? 5 : theEvents;
    int const sprays = round + 1 < rounds ? 5 : theSprays;
    federate.read([&] {
      std::size_t const got = federate.events.size() - eventsBefore;
      check(got == static_cast<std::size_t>(events), "round " + std::to_string(round) + ": " + std::to_string(got) +
                                                         " of " + std::to_string(events) + " events");
      for (std::size_t i = 0; i < got; ++i) {
        if (federate.events[eventsBefore + i] != i) {
          check(false, "round " + std::to_string(round) + ": event " + std::to_string(i) + " was number " +
                           std::to_string(federate.events[eventsBefore + i]));
          break;
        }
      }
      check(granted && federate.eventsAtGrant.back() == federate.events.size(), "the grant came before an event");
      long long const spraysSeen = federate.spraysAtMark.empty() ? -1 : federate.spraysAtMark.back() - spraysBefore;
      check(spraysSeen >= 0 && spraysSeen <= sprays,
            "round " + std::to_string(round) + ": " + std::to_string(spraysSeen) + " sprays before the mark");
      return 0;
    });
    check(hear(fromTest, 'd', 30000), "the sender did not finish round " + std::to_string(round));
  }
  // Every best-effort interaction that did not come is counted in the notices.
  long long const lost = theSprays + (rounds - 1) * 5 - federate.read([&] { return federate.sprays; });
  long long counted = 0;
  std::string const text = notices.text();
  std::string const lead = "Receive Queue full: ";
  for (std::size_t at = text.find(lead); at != std::string::npos; at = text.find(lead, at + 1))
    counted += std::atoll(text.c_str() + at + lead.size());
  // The kernel's socket buffer may drop some on its own before the receiver reads; those are not counted.
  check(counted <= lost, std::to_string(counted) + " drops counted of " + std::to_string(lost) + " lost");
  if (flood.model != 3) check(lost == 0 || counted > 0, std::to_string(lost) + " sprays lost, none counted");
  say(toTest, 'r');
  hear(fromTest, 'e', 20000);
  rti->resignFederationExecution(NO_ACTION);
  rti->disconnect();
  return failures;
}

class ReceiveOverflow : public ::testing::TestWithParam<FloodCase> {};

TEST_P(ReceiveOverflow, EveryEventArrivesInOrderAndNothingHangs) {
  FloodCase const flood = GetParam();
  int const rounds = flood.slowLater ? 2 : 1;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::runWithDorazadIf(true, "receive-overflow", [&](daztest::DorazadRun*) {
      QorTest::ForkedFederate receiver, sender;
      QorTest::ForkedReaper reaper{receiver, sender};
      ASSERT_TRUE(
          QorTest::startForked(receiver, 90, [&](int up, int down) { return runReceiver(up, down, flood, rounds); }));
      ASSERT_TRUE(hear(receiver.up[0], 'j', 20000)) << "the receiver did not join";
      ASSERT_TRUE(QorTest::startForked(sender, 90, [&](int up, int down) { return runSender(up, down, rounds); }));
      ASSERT_TRUE(hear(sender.up[0], 'j', 20000)) << "the sender did not join";
      bool asked = true;
      for (int round = 0; round < rounds && asked; ++round) {
        say(receiver.down[1], 'g');
        asked = hear(receiver.up[0], 'a', 40000);
        EXPECT_TRUE(asked) << "the receiver did not ask for round " << round;
        if (!asked) break;
        say(sender.down[1], 's');
        // The receiver reports its last round with 'r'; the sender's 'd' goes to the receiver.
        char const done = hear(sender.up[0], 40000);
        EXPECT_EQ('d', done) << "the sender did not finish round " << round;
        say(receiver.down[1], 'd');
      }
      EXPECT_TRUE(hear(receiver.up[0], 'r', 60000)) << "the receiver did not finish (it hangs)";
      say(sender.down[1], 'e');
      say(receiver.down[1], 'e');
      EXPECT_EQ("", QorTest::readReport(receiver.result[0], "receiver", 20000));
      EXPECT_EQ("", QorTest::readReport(sender.result[0], "sender", 20000));
    });
  });
}

INSTANTIATE_TEST_SUITE_P(Models, ReceiveOverflow,
                         ::testing::Values(FloodCase{0, false, "Model0"}, FloodCase{1, false, "Model1"},
                                           FloodCase{1, true, "Model1Later"}, FloodCase{2, false, "Model2"},
                                           FloodCase{2, true, "Model2Later"}, FloodCase{3, false, "Model3"},
                                           FloodCase{3, true, "Model3Later"}),
                         [](::testing::TestParamInfo<FloodCase> const& info) { return std::string(info.param.name); });

}  // namespace
