// Federates on the host's shared-memory queue that take their callbacks immediately (processing model 3,
// HLA_IMMEDIATE): they never evoke, yet the other's object, its update, its interaction and the grant of their
// own time advance reach them, as over the network.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "shmFederation.h"
#include "tempDir.h"

namespace {

using namespace daztest;
using namespace shmtest;

// Records what the RTI delivers as flags that the waiting code polls. With HLA_IMMEDIATE the
// callbacks run on a thread of the RTI while the federate's own thread sits in a wait, so a
// callback here only stores a value and returns. Both sides of the test use this class: the sender
// looks at regulating and granted, the receiver at the rest and granted.
class Immediate : public daztest::DiscoveringFederate {
 public:
  // Only the arrival is noted; the handles and the value are not compared with what was sent.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    reflected = true;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    received = true;
  }
  // The time given here is not stored, so granted stays 0 until a real time advance is granted.
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    // The cast to a reference throws std::bad_cast if the federation runs on another logical time
    // type.
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  // Atomic because the RTI's thread writes them while the federate's thread reads them.
  std::atomic<bool> reflected{false}, received{false}, regulating{false}, constrained{false};
  std::atomic<double> granted{0};
};

// The federate's own thread only waits: whatever arrives is delivered by the RTI.
bool waitWithoutEvoking(std::function<bool()> const& done, double seconds) { return waitFor(done, seconds); }

// What the receiver got, one bit each.
constexpr long long theDiscovered = 1, theReflected = 2, theReceived = 4, theGranted = 8;

// Runs in the child process. It returns 3 if time constraint is not enabled within 15 s, 4 if the
// closing word is not 'q', and 0 after an orderly resign, which is what the test expects.
int receiver(ChildFederate& self, std::wstring const& settings) {
  Immediate federate;
  auto rti = connectedWith(federate, settings, rti1516e::HLA_IMMEDIATE);
  createIfMissing(*rti, L"ShmNow", theVehicles);
  rti->joinFederationExecution(L"receiver", L"Driver", L"ShmNow");
  auto const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  auto const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
  // Both subscriptions must stand before the report below, because the sender registers, updates
  // and sends once, right after reading it.
  rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"speed")});
  rti->subscribeInteractionClass(fire);
  rti->enableTimeConstrained();
  if (!waitWithoutEvoking([&] { return federate.constrained.load(); }, 15.0)) return 3;
  // Receive-ordered messages reach a constrained federate outside its time advances only so.
  rti->enableAsynchronousDelivery();
  self.report(1);
  // Waiting before the time advance request lets the three arrive while no advance is pending. The
  // result is ignored: after a timeout the missing one shows as a cleared bit in the report.
  waitWithoutEvoking([&] { return federate.discovered && federate.reflected && federate.received; }, 20.0);
  // The sender regulates with lookahead 1.0. At time 0 it holds this federate below 2.0; once it
  // has requested 2.0 itself it can send nothing earlier than 3.0, so this request can be granted.
  rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(2.0));
  // The two waits take at most 20 s each, together less than the 45 s the test allows for the
  // report.
  waitWithoutEvoking([&] { return federate.granted >= 2.0; }, 20.0);
  // A full result is 1 + 2 + 4 + 8 = 15; without the interaction it would be 11. The grant counts
  // only if it is exactly 2.0.
  self.report((federate.discovered ? theDiscovered : 0) | (federate.reflected ? theReflected : 0) |
              (federate.received ? theReceived : 0) | (federate.granted == 2.0 ? theGranted : 0));
  // Stays joined until the sender has its own grant and has read the report.
  if (self.awaitWord() != 'q') return 4;
  // NO_ACTION is enough, as this federate registers no object.
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

TEST(ShmImmediateFederation, FederatesThatNeverEvokeGetTheirCallbacksFromTheQueue) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-now");
    QueueGuard queue(QorTest::uniqueShmName("now"));
    std::string const rid =
        dir.file("shm.rid", sharedRid(false, sharedMemorySettings(queue.name(), 1) +
                                                 "(setqb RTI_processingModel 3)\n(setqb RTI_resignResponseEnabled 1)\n"
                                                 "(setqb RTI_flushTimeoutInterval 0.2)\n"));
    std::wstring const settings = L"RTI_RID_FILE " + std::wstring(rid.begin(), rid.end());
    {
      ShmDorazad dorazad(dir, rid);
      ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 30.0)) << dorazad.log();
      ChildFederate other([&](ChildFederate& self) { return receiver(self, settings); });
      Immediate federate;
      auto rti = connectedWith(federate, settings, rti1516e::HLA_IMMEDIATE);
      createIfMissing(*rti, L"ShmNow", theVehicles);
      rti->joinFederationExecution(L"sender", L"Driver", L"ShmNow");
      auto const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
      auto const speed = rti->getAttributeHandle(vehicle, L"speed");
      auto const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
      rti->publishObjectClassAttributes(vehicle, {speed});
      rti->publishInteractionClass(fire);
      rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
      EXPECT_TRUE(waitWithoutEvoking([&] { return federate.regulating.load(); }, 15.0)) << "regulation not enabled";
      long long step = 0;
      ASSERT_TRUE(other.read(step, 30000)) << "the receiver did not come up";
      ASSERT_EQ(step, 1) << "3: the receiver's time was not enabled";
      rti1516e::VariableLengthData const value(std::string("12345678").data(), 8);
      rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
      rti->updateAttributeValues(car, {{speed, value}}, value);
      rti->sendInteraction(fire, {{rti->getParameterHandle(fire, L"target"), value}}, value);
      rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(2.0));
      EXPECT_TRUE(waitWithoutEvoking([&] { return federate.granted >= 2.0; }, 20.0)) << "the sender got no grant";
      ASSERT_TRUE(other.read(step, 45000)) << "the receiver did not report";
      EXPECT_EQ(step, theDiscovered | theReflected | theReceived | theGranted);
      other.say('q');
      EXPECT_EQ(other.finish(20.0), 0);
      rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
      destroyOnceResigned(*rti, L"ShmNow", 50);
      rti->disconnect();
      rti.reset();
      dorazad.stop();
    }
    EXPECT_TRUE(queue.endedByItself(15.0)) << "the queue manager is still there";
  });
}

}  // namespace
