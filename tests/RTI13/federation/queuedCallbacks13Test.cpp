// Processing model 2 of liblrc13 between two HLA 1.3 federate processes through a real dorazad and hubrelay in a
// private network namespace: the receive thread captures every callback at the front of the HLA 1.3 chain, as
// HLA 1.3 records, and the federate gets them whole and in the order they arose, on its own thread inside tick: a
// discovery, a synchronization point announced and reached, a time-stamped reflection and removal, the grant.
#include <gtest/gtest.h>

#include <RTI.hh>
#include <atomic>
#include <fedtime.hh>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "RTIexports13.h"
#include "ambImpBase.h"
#include "dorazadProcess.h"
#include "fedAmbCallbackQueue13.h"
#include "fedWrapChain13.h"
#include "federation13.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace fed13;

// A forked child runs the sender while the test's own process is the receiver, and single letters
// over pipes keep them in step. The receiver says 'j' once it is constrained and 'd' once it has
// discovered the car; the sender says 's' when its timed messages are out and it has been granted
// 5, and waits for 'q' before it resigns. This fixes the order in which the receiver's callbacks
// arise, so that the recorded lines can be compared with one exact list.
char const* const theFederation = "Queued13";

// Both federates use these settings, so the sender queues its callbacks under model 2 as well.
// Time management has to be on for the regulation, the constraint and the time-stamped messages.
std::string settings(daztest::Network const& net) {
  std::wstring const rid = daztest::federateSettings(
      false,
      "(setqb RTI_enableNameReservation 0)\n(setqb RTI_processingModel 2)\n(setqb RTI_momServiceAvailable 0)\n"
      "(setqb RTI_timeMgmt 1)\n",
      net);
  // Copies character by character without any conversion, which is enough for plain ASCII
  // settings.
  return std::string(rid.begin(), rid.end());
}

// Every callback as a line, in arrival order, with whether one came on another thread or outside tick.
class Events : public NullFederateAmbassador {
 public:
  void discoverObjectInstance(RTI::ObjectHandle, RTI::ObjectClassHandle, char const* name) override {
    note("discover " + text(name));
  }
  void announceSynchronizationPoint(char const* label, char const* tag) override {
    note("announce " + text(label) + " " + text(tag));
  }
  void federationSynchronized(char const* label) override { note("synchronized " + text(label)); }
  // The time is part of the line, as in "reflect t2 fast @2". An update delivered in receive order
  // comes through the overload below and lacks the "@2", so the two cannot be confused in a
  // comparison.
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set, RTI::FedTime const& time,
                              char const* tag, RTI::EventRetractionHandle) override {
    note("reflect " + text(tag) + valuesOf(set) + " @" + printable(time));
  }
  void reflectAttributeValues(RTI::ObjectHandle, RTI::AttributeHandleValuePairSet const& set,
                              char const* tag) override {
    note("reflect " + text(tag) + valuesOf(set));
  }
  void removeObjectInstance(RTI::ObjectHandle, RTI::FedTime const& time, char const* tag,
                            RTI::EventRetractionHandle) override {
    note("remove " + text(tag) + " @" + printable(time));
  }
  void removeObjectInstance(RTI::ObjectHandle, char const* tag) override { note("remove " + text(tag)); }
  void timeRegulationEnabled(RTI::FedTime const& time) override { note("regulating " + printable(time)); }
  void timeConstrainedEnabled(RTI::FedTime const& time) override { note("constrained " + printable(time)); }
  void timeAdvanceGrant(RTI::FedTime const& time) override { note("granted " + printable(time)); }

  // Compares whole lines: "granted 4" is not found in "granted 40". The lock is needed because a
  // misdirected callback could be adding a line from another thread.
  bool has(std::string const& event) const {
    std::lock_guard<std::mutex> lock(myMutex);
    for (auto const& e : myEvents)
      if (e == event) return true;
    return false;
  }
  std::vector<std::string> events() const {
    std::lock_guard<std::mutex> lock(myMutex);
    return myEvents;
  }
  int strays() const { return myStrays; }

  // The condition is tested before the deadline and before any tick, so one that already holds
  // returns true without ticking. The deadline is looked at only between ticks, and a wait can
  // therefore overrun it by the length of one tick.
  bool tickUntil(RTI::RTIambassador& rti, std::function<bool()> const& done, double seconds = 20.0) {
    auto const end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // Raised only around the tick itself, so a callback delivered from within some other service
      // call counts as a stray even on the right thread.
      myTicking = true;
      rti.tick(0.01, 0.05);
      myTicking = false;
    }
    return true;
  }
  bool tickUntilHas(RTI::RTIambassador& rti, std::string const& event) {
    return tickUntil(rti, [&] { return has(event); });
  }
  // Polls the pipe without blocking between ticks, so callbacks keep arriving while the federate
  // waits for the other process. The result is 0 when no word came in time, which matches none of
  // the letters the callers expect.
  char tickUntilWord(RTI::RTIambassador& rti, int fd, double seconds = 30.0) {
    char word = 0;
    tickUntil(
        rti, [&] { return (word = hear(fd, 0)) != 0; }, seconds);
    return word;
  }

 private:
  // Each value is put after a space and cut by its reported length, not by a terminator: a single
  // value of four bytes, "fast", gives " fast".
  static std::string valuesOf(RTI::AttributeHandleValuePairSet const& set) {
    std::string line;
    for (RTI::ULong i = 0; i < set.size(); ++i) {
      RTI::ULong length = 0;
      char const* value = set.getValuePointer(i, length);
      line += " " + std::string(value ? value : "", length);
    }
    return line;
  }
  void note(std::string const& event) {
    std::lock_guard<std::mutex> lock(myMutex);
    myEvents.push_back(event);
    // A stray is still recorded as an event; it is only counted in addition, so the test can tell
    // a wrong order from a wrong thread.
    if (std::this_thread::get_id() != myThread || !myTicking) ++myStrays;
  }

  mutable std::mutex myMutex;
  std::vector<std::string> myEvents;
  // Taken at construction, so an Events must be created on the thread that will tick its
  // ambassador; otherwise all its callbacks would count as strays.
  std::thread::id const myThread = std::this_thread::get_id();
  std::atomic<bool> myTicking{false};
  std::atomic<int> myStrays{0};
};

// The HLA 1.3 queue of the federate's own liblrc13, at the entry of its HLA 1.3 chain; null when none stands there.
QORHla13::DtCallbackQueue* queueOf(RTI::RTIambassador& rti) {
  auto* host = dynamic_cast<DtFedAmbChainHost13*>(DtRtiPrivateDataImplementor(&rti));
  if (!host) return nullptr;
  auto* queue = dynamic_cast<QORHla13::DtCallbackQueue*>(host->fedAmbChain13().find("HLAcallbackQueue"));
  // Being in the chain is not enough: a queue with another link before it is reported as null,
  // since that link would see callbacks before they are captured.
  return queue && host->fedAmbChain13().first() == queue ? queue : nullptr;
}

// The sender: regulating, it registers Car1, registers and reaches the point "ready", then updates Car1 at 2,
// deletes it at 3 and advances to 5.
std::string runSender(daztest::Network const& net, QorTest::TempDir const& dir, int up, int down) {
  std::string failures;
  // A failed check is noted and the run goes on, whereas a missing word from the receiver ends it
  // at once. The text returned must be empty for the receiver's last comparison to pass.
  auto const check = checkInto(failures);
  useSettings(dir, "sender.rid", settings(net));
  Events federate;
  auto rti = joinedTo(theFederation, "Sender", federate, theVehicles);
  RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
  RTI::AttributeHandle const speed = rti->getAttributeHandle("speed", vehicle);
  rti->publishObjectClass(vehicle, *attributes({speed}));
  // At time 0 with lookahead 1, the sender may stamp messages from 1 onwards, which allows the
  // update at 2 and the deletion at 3.
  rti->enableTimeRegulation(RTIfedTime(0.0), RTIfedTime(1.0));
  check(federate.tickUntilHas(*rti, "regulating 0"), "regulation never enabled");
  // The receiver sends this only after its time constraint is enabled. Without that, the timed
  // messages could reach it in receive order, without their times.
  if (federate.tickUntilWord(*rti, down) != 'j') return failures + "the receiver never joined";
  RTI::ObjectHandle const car = rti->registerObjectInstance(vehicle, "Car1");
  // Holds the synchronization point back until the car is discovered, which fixes the order of
  // those two lines at the receiver.
  if (federate.tickUntilWord(*rti, down) != 'd') return failures + "the receiver never discovered Car1";
  rti->registerFederationSynchronizationPoint("ready", "go");
  check(federate.tickUntilHas(*rti, "announce ready go"), "the sender never heard of ready");
  // The federation synchronizes only when the receiver has achieved the point too, so the wait
  // below also depends on the other process.
  rti->synchronizationPointAchieved("ready");
  check(federate.tickUntilHas(*rti, "synchronized ready"), "the sender never synchronized");
  rti->updateAttributeValues(car, *values({{speed, "fast"}}), RTIfedTime(2.0), "t2");
  rti->deleteObjectInstance(car, RTIfedTime(3.0), "d3");
  // Once at 5 with lookahead 1, the sender can send nothing stamped before 6. That frees the
  // receiver to be granted 4, with the messages at 2 and 3 delivered first.
  rti->timeAdvanceRequest(RTIfedTime(5.0));
  check(federate.tickUntilHas(*rti, "granted 5"), "the sender was never granted 5");
  say(up, 's');
  if (federate.tickUntilWord(*rti, down) != 'q') return failures + "never told to quit";
  rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
  return failures;
}

// The receiver asks for 4 only after 's', when both timed messages have been sent, and must get
// the reflection at 2 and the removal at 3 before its grant. The event list is compared whole, so
// an extra or repeated callback fails it as surely as a missing one. The queue's own counter must
// have reached at least the seven expected events, which shows that they went through it, and it
// must end empty.
TEST(QueuedCallbacks13, TheReceiveThreadsCapturesArriveWholeAndInOrderInsideTick) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("queued13");
    daztest::Network net;
    net.port = 27470;
    net.group = "239.17.0.70";
    daztest::DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << dorazad.log();
    Forked sender(90, [&](int up, int down) { return runSender(net, dir, up, down); });
    ASSERT_TRUE(sender.started());
    useSettings(dir, "receiver.rid", settings(net));
    Events federate;
    std::unique_ptr<RTI::RTIambassador> rti;
    try {
      rti = joinedTo(theFederation, "Receiver", federate, theVehicles);
    } catch (RTI::Exception const& e) {
      FAIL() << exceptionText(e) << "\n" << dorazad.log();
    }
    QORHla13::DtCallbackQueue* const queue = queueOf(*rti);
    ASSERT_NE(nullptr, queue) << "model 2 captures at the entry of the HLA 1.3 chain";
    RTI::ObjectClassHandle const vehicle = rti->getObjectClassHandle("Vehicle");
    rti->subscribeObjectClassAttributes(vehicle, *attributes({rti->getAttributeHandle("speed", vehicle)}));
    rti->enableTimeConstrained();
    ASSERT_TRUE(federate.tickUntilHas(*rti, "constrained 0"));
    sender.say('j');
    ASSERT_TRUE(federate.tickUntilHas(*rti, "discover Car1")) << sender.report(1000);
    sender.say('d');
    ASSERT_TRUE(federate.tickUntilHas(*rti, "announce ready go")) << ::testing::PrintToString(federate.events());
    rti->synchronizationPointAchieved("ready");
    ASSERT_TRUE(federate.tickUntilHas(*rti, "synchronized ready")) << ::testing::PrintToString(federate.events());
    ASSERT_EQ('s', federate.tickUntilWord(*rti, sender.fromChild(), 40)) << sender.report(10000);
    rti->timeAdvanceRequest(RTIfedTime(4.0));
    ASSERT_TRUE(federate.tickUntilHas(*rti, "granted 4")) << ::testing::PrintToString(federate.events());
    std::vector<std::string> const expected{"constrained 0",      "discover Car1",      "announce ready go",
                                            "synchronized ready", "reflect t2 fast @2", "remove d3 @3",
                                            "granted 4"};
    EXPECT_EQ(expected, federate.events());
    EXPECT_EQ(0, federate.strays()) << "a callback came on another thread than the federate's or outside tick";
    EXPECT_GE(queue->captured(), expected.size()) << "every callback passed through the HLA 1.3 queue";
    EXPECT_TRUE(queue->isEmpty());
    sender.say('q');
    EXPECT_EQ("", sender.report(40000));
    rti->resignFederationExecution(RTI::DELETE_OBJECTS_AND_RELEASE_ATTRIBUTES);
    for (int i = 0; i < 40; ++i) {
      // Destroying is refused while a federate is still joined, and the sender's resignation may
      // take a while to be known. Up to 40 attempts, 100 ms apart, give it about four seconds.
      if (failureOf([&] { rti->destroyFederationExecution(theFederation); }).empty()) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
}

}  // namespace
