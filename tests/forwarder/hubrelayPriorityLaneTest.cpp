// A federate with a backlog of reliable data that it has received but not yet evoked: the dorazad's
// synchronization answers go ahead of it, so the federate hears of a point registered behind the backlog at its
// next evokes, not after the whole backlog. Time is not in that lane: time-stamped data received before a grant
// still comes before it, and every message of the flood comes, once and in order.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theClock = L"" QOR_CLOCK_FOM;
std::wstring const theFederation = L"PriorityLane";

// The flood: far more than the hubrelay and the sockets hold, far fewer than the receive queue takes.
long const theFlood = 60000;

class LaneFederate : public rti1516e::NullFederateAmbassador {
 public:
  void announceSynchronizationPoint(std::wstring const&, rti1516e::VariableLengthData const&) override {
    if (!announced) eventsBeforeAnnounce = events;
    announced = true;
  }
  void federationSynchronized(std::wstring const&, rti1516e::FederateHandleSet const&) override {
    synchronized = true;
  }
  void objectInstanceNameReservationSucceeded(std::wstring const&) override { reserved = true; }
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const&) override {
    if (!granted) eventsBeforeGrant = events;
    granted = true;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    count(values);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const&, rti1516e::OrderType, rti1516e::SupplementalReceiveInfo) override {
    count(values);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const&, rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                          rti1516e::SupplementalReceiveInfo) override {
    count(values);
  }

  bool announced = false, synchronized = false, reserved = false, regulating = false, constrained = false,
       granted = false;
  long events = 0, outOfOrder = 0, eventsBeforeAnnounce = -1, eventsBeforeGrant = -1;

 private:
  void count(rti1516e::ParameterHandleValueMap const& values) {
    long serial = -1;
    for (auto const& v : values)
      if (v.second.size() == sizeof serial) std::memcpy(&serial, v.second.data(), sizeof serial);
    if (serial != events) ++outOfOrder;
    ++events;
  }
};

struct LaneCase {
  char const* name;
  // The flood is time-stamped and the receiver asks for a grant past it, instead of a synchronization point.
  bool timed;
};

template <class Done>
bool evokeUntil(rti1516e::RTIambassador& rti, double seconds, Done const& done) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    rti.evokeMultipleCallbacks(0.0, 0.05);
  }
  return true;
}

std::unique_ptr<rti1516e::RTIambassador> joined(LaneFederate& federate, wchar_t const* name) {
  auto rti = daztest::connectedWith(
      federate, daztest::federateSettings(false, "(setqb RTI_processingModel 1)\n", daztest::patientNetwork()));
  daztest::createIfMissing(*rti, theFederation, theClock);
  rti->joinFederationExecution(name, L"Member", theFederation, {theClock});
  return rti;
}

// Once told 'q': resigns, the last one out destroying the federation, and disconnects.
int leave(ChildFederate& self, rti1516e::RTIambassador& rti, bool last) {
  if (self.evokeUntilWord(rti, 60) != 'q') return 9;
  rti.resignFederationExecution(rti1516e::NO_ACTION);
  if (last) {
    try {
      daztest::destroyOnceResigned(rti, theFederation, 50);
    } catch (rti1516e::FederationExecutionDoesNotExist const&) {
    }
  }
  rti.disconnect();
  return 0;
}

// Floods the receiver, makes sure the hubrelay has taken all of it (a request to the dorazad sent behind it is
// answered), then registers the point or advances past the flood; reports 1 then, and 2 once synchronized or
// granted.
int sender(ChildFederate& self, LaneCase const& c) {
  LaneFederate federate;
  auto rti = joined(federate, L"sender");
  auto const event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
  auto const serial = rti->getParameterHandle(event, L"serial");
  rti->publishInteractionClass(event);
  if (c.timed) {
    rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
    if (!evokeUntil(*rti, 30, [&] { return federate.regulating; })) return 3;
  }
  self.report(-1);
  if (self.evokeUntilWord(*rti, 60) != 'f') return 4;
  for (long i = 0; i < theFlood; ++i) {
    rti1516e::ParameterHandleValueMap values{{serial, rti1516e::VariableLengthData(&i, sizeof i)}};
    if (c.timed)
      rti->sendInteraction(event, values, rti1516e::VariableLengthData(), rti1516e::HLAfloat64Time(2.0));
    else
      rti->sendInteraction(event, values, rti1516e::VariableLengthData());
  }
  rti->reserveObjectInstanceName(L"behindTheFlood");
  if (!evokeUntil(*rti, 120, [&] { return federate.reserved; })) return 5;
  if (c.timed) {
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(5.0));
    self.report(1);
    if (!evokeUntil(*rti, 120, [&] { return federate.granted; })) return 6;
  } else {
    rti->registerFederationSynchronizationPoint(L"lane", rti1516e::VariableLengthData());
    if (!evokeUntil(*rti, 60, [&] { return federate.announced; })) return 6;
    self.report(1);
    rti->synchronizationPointAchieved(L"lane");
    if (!evokeUntil(*rti, 120, [&] { return federate.synchronized; })) return 7;
  }
  self.report(2);
  return leave(self, *rti, false);
}

// Subscribes, then (once the sender is ready) evokes nothing while the flood comes (its receive thread queues it); once told, evokes until it
// is synchronized or granted and has every event. Reports the events delivered before the announcement or grant,
// the events and those out of order.
int receiver(ChildFederate& self, LaneCase const& c) {
  LaneFederate federate;
  auto rti = joined(federate, L"receiver");
  auto const event = rti->getInteractionClassHandle(L"HLAinteractionRoot.Event");
  rti->subscribeInteractionClass(event);
  if (c.timed) {
    rti->enableTimeConstrained();
    if (!evokeUntil(*rti, 30, [&] { return federate.constrained; })) return 3;
  }
  self.report(-1);
  // Evokes while the sender gets ready (enabling regulation needs this federate's answer), then stops.
  if (self.evokeUntilWord(*rti, 120) != 'h') return 4;
  self.report(-2);
  if (self.awaitWord(240000) != 'e') return 4;
  if (c.timed) {
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(5.0));
    if (!evokeUntil(*rti, 120, [&] { return federate.granted; })) return 5;
    self.report(federate.eventsBeforeGrant);
  } else {
    if (!evokeUntil(*rti, 120, [&] { return federate.announced; })) return 5;
    self.report(federate.eventsBeforeAnnounce);
    rti->synchronizationPointAchieved(L"lane");
    if (!evokeUntil(*rti, 120, [&] { return federate.synchronized; })) return 6;
  }
  evokeUntil(*rti, 120, [&] { return federate.events >= theFlood; });
  self.report(federate.events);
  self.report(federate.outOfOrder);
  return leave(self, *rti, true);
}

class HubrelayBacklogOrder : public ::testing::TestWithParam<LaneCase> {};

TEST_P(HubrelayBacklogOrder, ABacklogKeepsItsOrderAroundASynchronizationPointAndAGrant) {
  LaneCase const c = GetParam();
  // A bound for a loaded machine under the sanitizers.
  QOR_NETNS_RESULT(::QorTest::runInPrivateNetns([&] {
    QorTest::TempDir dir("hubrelay-lane");
    // The receiver evokes nothing while the flood comes: the federate time-out must outlast that on a loaded machine.
    DorazadRun dorazad(dir, false, daztest::patientNetwork());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate receiving([c](ChildFederate& self) { return receiver(self, c); }, 300);
    long long mark = 0;
    ASSERT_TRUE(receiving.read(mark, 60000) && mark == -1) << "the receiver did not get ready";
    ChildFederate sending([c](ChildFederate& self) { return sender(self, c); }, 300);
    ASSERT_TRUE(sending.read(mark, 60000) && mark == -1) << "the sender did not get ready";
    receiving.say('h');
    ASSERT_TRUE(receiving.read(mark, 60000) && mark == -2) << "the receiver did not stop evoking";
    sending.say('f');
    // The flood has passed the hubrelay and the point is registered (or the grant asked for): the receiver's
    // backlog is all in front of the answer.
    ASSERT_TRUE(sending.read(mark, 240000) && mark == 1) << "the sender did not get through its flood";
    receiving.say('e');
    long long before = -1, events = -1, outOfOrder = -1;
    ASSERT_TRUE(receiving.read(before, 240000)) << "the receiver was neither announced nor granted";
    ASSERT_TRUE(sending.read(mark, 240000) && mark == 2) << "the sender was neither synchronized nor granted";
    ASSERT_TRUE(receiving.read(events, 240000) && receiving.read(outOfOrder));
    if (c.timed) {
      EXPECT_EQ(theFlood, before) << "the grant came before time-stamped data received ahead of it";
    } else {
      // Behind the backlog the announcement would come after every one of the flood's events; ahead of it, as soon
      // as the receiver's thread has read up to it, which on a loaded machine may be a while into the evokes.
      EXPECT_LT(before, theFlood / 2) << "the announcement waited behind the backlog";
    }
    EXPECT_EQ(theFlood, events) << "events lost";
    EXPECT_EQ(0, outOfOrder) << "events out of order";
    sending.say('q');
    receiving.say('q');
    EXPECT_EQ(0, sending.finish(60.0));
    EXPECT_EQ(0, receiving.finish(60.0));
  }, 300));
}

INSTANTIATE_TEST_SUITE_P(Backlogs, HubrelayBacklogOrder,
                         ::testing::Values(LaneCase{"SynchronizationPoint", false},
                                           LaneCase{"TimeStampedFloodBeforeAGrant", true}),
                         [](::testing::TestParamInfo<LaneCase> const& info) { return info.param.name; });

}  // namespace
