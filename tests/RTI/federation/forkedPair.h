#pragma once

// A receiver and a sender, each a standard-API federate in a process of its own, driven by the test through
// one-byte words: each says 'j' once joined, the receiver 'd' once it discovered the sender's object; at the end
// each is told 'e', the sender first (the receiver may destroy the federation), and sends back its findings.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "childReport.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "tempDir.h"

namespace QorTest {

// The sender's ambassador where it regulates and waits for its grants (from whichever thread delivers callbacks).
class RegulatingSender : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const&) override { advancing = false; }
  std::atomic<bool> regulating{false};
  std::atomic<bool> advancing{false};
};

// A federate of the pair connected with the settings (through the dorazad, or evoked without it) and joined under
// the name to the federation, which it creates from the FOM unless it exists.
inline std::unique_ptr<rti1516e::RTIambassador> joinedPairFederate(rti1516e::FederateAmbassador& federate,
                                                                   std::wstring const& settings, bool dorazad,
                                                                   std::wstring const& federation,
                                                                   std::wstring const& fom, std::wstring const& name) {
  std::unique_ptr<rti1516e::RTIambassador> rti =
      dorazad ? daztest::connectedWith(federate, settings) : rti1516e::RTIambassadorFactory().createRTIambassador();
  if (!dorazad) rti->connect(federate, rti1516e::HLA_EVOKED, settings);
  daztest::createIfMissing(*rti, federation, fom);
  rti->joinFederationExecution(name, federation);
  return rti;
}

struct ForkedPair {
  using Body = std::function<std::string(int up, int down)>;

  // Starts the receiver, then the sender once the receiver joined; true once both joined and the receiver
  // discovered the sender's object.
  ::testing::AssertionResult start(unsigned alarmSeconds, Body const& receiverBody, Body const& senderBody,
                                   int joinMillis = 30000, int discoverMillis = 20000) {
    using steps::hear;
    if (!startForked(receiver, alarmSeconds, receiverBody)) return ::testing::AssertionFailure() << "no receiver";
    if (!hear(receiver.up[0], 'j', joinMillis)) return ::testing::AssertionFailure() << "the receiver did not join";
    if (!startForked(sender, alarmSeconds, senderBody)) return ::testing::AssertionFailure() << "no sender";
    if (!hear(sender.up[0], 'j', joinMillis)) return ::testing::AssertionFailure() << "the sender did not join";
    if (!hear(receiver.up[0], 'd', discoverMillis))
      return ::testing::AssertionFailure() << "the receiver did not discover the car";
    return ::testing::AssertionSuccess();
  }

  // Tells the sender to go ('g') and the receiver that the burst begins ('b'); the receiver's next word within the
  // milliseconds ('r' once it took what came), or 0.
  char burst(int millis) {
    steps::say(sender.down[1], 'g');
    steps::say(receiver.down[1], 'b');
    return steps::hear(receiver.up[0], millis);
  }

  // Ends both, the sender first, and checks that each found nothing wrong.
  void end(int reportMillis = 30000) {
    steps::say(sender.down[1], 'e');
    EXPECT_EQ("", readReport(sender.result[0], "sender", reportMillis));
    steps::say(receiver.down[1], 'e');
    EXPECT_EQ("", readReport(receiver.result[0], "receiver", reportMillis));
  }

  ForkedFederate receiver, sender;
  ForkedReaper reaper{receiver, sender};
};

// The sender's side of a paced stream: once the test says go ('g'), the updates n = 0 .. count-1 of the object,
// each with the values valuesOf(n) gives, paced a little so that a socket buffer never overflows on a loaded machine
// (stopping at the first failure, which it notes). Then it lets the last ones leave, tells the test ('s'), serves
// until told to end, resigns deleting its objects and disconnects.
template <class Values>
void sendPacedUpdates(rti1516e::RTIambassador& rti, rti1516e::ObjectInstanceHandle object, int count,
                      Values const& valuesOf, int toTest, int fromTest, std::string& failures) {
  using namespace steps;
  auto const check = checkInto(failures);
  check(evokeUntilWord(rti, fromTest, 15) == 'g', "the test never said go");
  for (int n = 0; n < count && failures.empty(); ++n) {
    std::string const why = failureOf([&] { rti.updateAttributeValues(object, valuesOf(n), data("")); });
    check(why == "none", "update " + std::to_string(n) + ": " + why);
    if (n % 100 == 99) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  rti.evokeMultipleCallbacks(0.05, 0.1);
  say(toTest, 's');
  awaitEnd(rti, fromTest, true, 40);
  rti.resignFederationExecution(rti1516e::DELETE_OBJECTS);
  rti.disconnect();
}

// A paced stream between a receiver and a sender (see sendPacedUpdates): once both joined, tells the sender to go
// ('g') and, once it has sent everything ('s'), the receiver ('s'), which answers 'r' once it checked what came;
// then ends both.
inline void runPacedStream(ForkedPair::Body const& receiverBody, ForkedPair::Body const& senderBody) {
  ForkedPair pair;
  ASSERT_TRUE(pair.start(60, receiverBody, senderBody, 15000, 15000));
  steps::say(pair.sender.down[1], 'g');
  ASSERT_TRUE(steps::hear(pair.sender.up[0], 's', 30000)) << "the sender did not send everything";
  steps::say(pair.receiver.down[1], 's');
  EXPECT_EQ('r', steps::hear(pair.receiver.up[0], 40000)) << "the receiver did not report";
  pair.end(20000);
}

// The settings of the pair's federates: the processing model and a socket receive buffer that holds a burst while
// the receiver does not read, through the dorazad, or without it on the group and port.
inline std::wstring pairSettings(int model, bool dorazad, std::wstring const& group = L"", int port = 0) {
  std::string const extra =
      "(setqb RTI_processingModel " + std::to_string(model) + ") (setqb RTI_socketReceiveBufferSize 4000000)";
  if (dorazad) return daztest::federateSettings(false, extra);
  return steps::withoutDorazad(group, port) + L" " + std::wstring(extra.begin(), extra.end());
}

// Runs the test's part through a dorazad and its hubrelay started for it (their files in a temporary directory of
// the name), handing it the run, or without them (handing it null).
inline void runWithDorazadIf(bool dorazad, char const* dirName, std::function<void(daztest::DorazadRun*)> const& part) {
  if (!dorazad) {
    part(nullptr);
    return;
  }
  TempDir dir(dirName);
  daztest::DorazadRun run(dir);
  ASSERT_TRUE(run.forwarderStarted()) << "the hubrelay did not start";
  ASSERT_TRUE(run.ready()) << "the dorazad did not answer within the bound";
  part(&run);
}

}  // namespace QorTest
