// Federations on the host's shared-memory queue, between 1516-2010 federates in processes of their own: on the
// queue alone (the dorazad on it too) and bridged to the network by the queue manager; objects, interactions and
// time advance as over the network, after which neither the queue manager nor the dorazad spins on; a killed
// queue manager is seen by the federates as a broken connection; and at the end the queue manager has gone by
// itself and left no segment or key file.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <chrono>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "idleCheck.h"
#include "shmFederation.h"
#include "tempDir.h"

namespace {

using namespace daztest;
using namespace shmtest;

std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }

double timeOf(rti1516e::LogicalTime const& time) {
  return dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
}

class Counter : public rti1516e::NullFederateAmbassador {
 public:
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    ++discovered;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle, std::wstring const&,
                              rti1516e::FederateHandle) override {
    ++discovered;
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflected;
    reflectedValues = static_cast<int>(values.size());
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sent,
                              rti1516e::TransportationType transport, rti1516e::LogicalTime const&,
                              rti1516e::OrderType, rti1516e::SupplementalReflectInfo info) override {
    reflectAttributeValues(object, values, tag, sent, transport, info);
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sent,
                              rti1516e::TransportationType transport, rti1516e::LogicalTime const&,
                              rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                              rti1516e::SupplementalReflectInfo info) override {
    reflectAttributeValues(object, values, tag, sent, transport, info);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    if (std::string(static_cast<char const*>(tag.data()), tag.size()) == "ro") ++receiveOrdered;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::LogicalTime const& time, rti1516e::OrderType,
                          rti1516e::SupplementalReceiveInfo) override {
    if (timeOf(time) == 1.5 && granted < 1.5) ++timeOrdered;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle handle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sent,
                          rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                          rti1516e::OrderType received, rti1516e::MessageRetractionHandle,
                          rti1516e::SupplementalReceiveInfo info) override {
    receiveInteraction(handle, values, tag, sent, transport, time, received, info);
  }
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override { granted = timeOf(time); }

  std::atomic<int> reflectedValues{0};
  std::atomic<int> discovered{0}, reflected{0}, receiveOrdered{0}, timeOrdered{0};
  std::atomic<bool> regulating{false}, constrained{false};
  std::atomic<double> granted{0};
};

// A process on the queue connects once: a failed attempt may already have started a queue manager, and a second
// one would start another that outlives the test waiting for its first client. Over the network the connect is
// retried while the hubrelay is not accepting yet.
std::unique_ptr<rti1516e::RTIambassador> connectFor(rti1516e::FederateAmbassador& federate,
                                                    std::wstring const& settings) {
  if (settings.compare(0, 12, L"RTI_RID_FILE") != 0) return connectedWith(federate, settings);
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, rti1516e::HLA_EVOKED, settings);
  return rti;
}

bool evokeUntil(rti1516e::RTIambassador& rti, std::function<bool()> const& done, double seconds) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    rti.evokeMultipleCallbacks(0.01, 0.05);
  }
  return true;
}

struct Handles {
  explicit Handles(rti1516e::RTIambassador& rti)
      : vehicle(rti.getObjectClassHandle(L"HLAobjectRoot.Vehicle")),
        position(rti.getAttributeHandle(vehicle, L"position")),
        speed(rti.getAttributeHandle(vehicle, L"speed")),
        fire(rti.getInteractionClassHandle(L"HLAinteractionRoot.Fire")),
        target(rti.getParameterHandle(fire, L"target")) {}
  rti1516e::ObjectClassHandle vehicle;
  rti1516e::AttributeHandle position, speed;
  rti1516e::InteractionClassHandle fire;
  rti1516e::ParameterHandle target;
};

void enableTime(rti1516e::RTIambassador& rti, Counter& federate) {
  rti.enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
  rti.enableTimeConstrained();
  evokeUntil(rti, [&] { return federate.regulating && federate.constrained; }, 15.0);
}

// What the receiver got, one bit each.
constexpr long long theDiscovered = 1, theReflected = 2, theReceiveOrdered = 4, theTimeOrdered = 8, theGranted = 16;
long long const theAll = theDiscovered | theReflected | theReceiveOrdered | theTimeOrdered | theGranted;

// Subscribes, reports 1 once its time is enabled, waits for the sender's object, update and interactions,
// advances to 2.0 and reports what it got; leaves on 'q'.
// With lateJoin it connects only once told ('g'), after the sender has registered its object.
int receiver(ChildFederate& self, std::wstring const& settings, std::wstring const& name = L"receiver",
             bool lateJoin = false) {
  if (lateJoin && self.awaitWord() != 'g') return 5;
  Counter federate;
  auto rti = connectFor(federate, settings);
  createIfMissing(*rti, L"Shm", theVehicles);
  rti->joinFederationExecution(name, L"Driver", L"Shm");
  Handles const h(*rti);
  rti->subscribeObjectClassAttributes(h.vehicle, {h.position, h.speed});
  rti->subscribeInteractionClass(h.fire);
  enableTime(*rti, federate);
  if (!federate.regulating || !federate.constrained) return 3;
  // Receive-ordered messages reach a constrained federate outside its time advances only so.
  rti->enableAsynchronousDelivery();
  self.report(1);
  evokeUntil(*rti, [&] { return federate.discovered > 0 && federate.reflected > 0 && federate.receiveOrdered > 0; },
             20.0);
  rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(2.0));
  evokeUntil(*rti, [&] { return federate.granted >= 2.0; }, 20.0);
  self.report((federate.discovered > 0 ? theDiscovered : 0) | (federate.reflected > 0 ? theReflected : 0) |
              (federate.receiveOrdered > 0 ? theReceiveOrdered : 0) | (federate.timeOrdered > 0 ? theTimeOrdered : 0) |
              (federate.granted == 2.0 ? theGranted : 0));
  if (self.evokeUntilWord(*rti) != 'q') return 4;
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
  return 0;
}

// The sender in the test's own process: registers and updates an object, sends an interaction receive ordered
// and one at 1.5, advances to 2.0; returns the receivers' reports, the bits all of them have.
// With registerFirst the object is registered before the receivers are told to join ('g').
long long sendFrom(std::vector<ChildFederate*> const& others, std::wstring const& settings,
                   bool registerFirst = false);

// The other federate's next report, evoking meanwhile: a federate that stops ticking sends no heartbeats and is
// resigned by the dorazad once its timeout has passed.
bool readEvoking(rti1516e::RTIambassador& rti, ChildFederate& other, long long& value, double seconds) {
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (other.read(value, 10)) return true;
    rti.evokeMultipleCallbacks(0.0, 0.01);
  }
  return false;
}

// The sender's failures are told with their text, so that a test shows which service failed and why.
long long sendTo(std::vector<ChildFederate*> const& others, std::wstring const& settings,
                 bool registerFirst = false) {
  try {
    return sendFrom(others, settings, registerFirst);
  } catch (rti1516e::Exception const& e) {
    std::wstring const text = e.what();
    ADD_FAILURE() << "the sender failed: " << std::string(text.begin(), text.end());
  }
  return -1;
}
long long sendTo(ChildFederate& other, std::wstring const& settings) { return sendTo({&other}, settings); }

long long sendFrom(std::vector<ChildFederate*> const& others, std::wstring const& settings, bool registerFirst) {
  Counter federate;
  auto rti = connectFor(federate, settings);
  createIfMissing(*rti, L"Shm", theVehicles);
  rti->joinFederationExecution(L"sender", L"Driver", L"Shm");
  Handles const h(*rti);
  rti->publishObjectClassAttributes(h.vehicle, {h.position, h.speed});
  rti->publishInteractionClass(h.fire);
  enableTime(*rti, federate);
  EXPECT_TRUE(federate.regulating && federate.constrained);
  rti1516e::ObjectInstanceHandle car;
  if (registerFirst) {
    car = rti->registerObjectInstance(h.vehicle);
    for (ChildFederate* other : others) other->say('g');
  }
  for (ChildFederate* other : others) {
    long long ready = 0;
    EXPECT_TRUE(readEvoking(*rti, *other, ready, 30.0)) << "a receiver did not enable its time";
  }
  rti1516e::VariableLengthData const value(std::string("12345678").data(), 8);
  if (!registerFirst) car = rti->registerObjectInstance(h.vehicle);
  rti->updateAttributeValues(car, {{h.position, value}, {h.speed, value}}, value);
  rti->sendInteraction(h.fire, {{h.target, value}}, rti1516e::VariableLengthData("ro", 2));
  rti->sendInteraction(h.fire, {{h.target, value}}, rti1516e::VariableLengthData("ts", 2),
                       rti1516e::HLAfloat64Time(1.5));
  rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(2.0));
  EXPECT_TRUE(evokeUntil(*rti, [&] { return federate.granted >= 2.0; }, 30.0)) << "the sender got no grant";
  long long all = theAll;
  for (ChildFederate* other : others) {
    long long report = 0;
    EXPECT_TRUE(readEvoking(*rti, *other, report, 30.0)) << "a receiver did not report";
    all &= report;
  }
  for (ChildFederate* other : others) other->say('q');
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST);
  destroyOnceResigned(*rti, L"Shm", 50);
  rti->disconnect();
  return all;
}

std::string federateRid(std::string const& shared) {
  return shared + "(setqb RTI_resignResponseEnabled 1)\n(setqb RTI_flushTimeoutInterval 0.2)\n";
}

struct ModelCase {
  int model;
};
void PrintTo(ModelCase const& c, std::ostream* out) { *out << "processing model " << c.model; }

class ShmFederation : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ShmFederation, FederatesOnTheQueueAloneExchangeObjectsInteractionsAndTime) {
  int const model = GetParam().model;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-fed");
    QueueGuard queue(QorTest::uniqueShmName("fed"));
    std::string const shared =
        sharedRid(false, sharedMemorySettings(queue.name(), 1) + "(setqb RTI_processingModel " +
                             std::to_string(model) + ")\n");
    std::string const rid = dir.file("shm.rid", federateRid(shared));
    std::wstring const settings = L"RTI_RID_FILE " + wide(rid);
    {
      // The dorazad is the queue's first client: it starts the queue manager.
      ShmDorazad dorazad(dir, rid);
      ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 30.0))
          << "the dorazad did not come up on the queue:\n"
          << dorazad.log();
      pid_t const manager = queueManagerOf(queue.name());
      EXPECT_NE(manager, dorazad.pid()) << "the queue manager runs as a process of its own";
      ChildFederate other([&](ChildFederate& self) { return receiver(self, settings); });
      EXPECT_EQ(sendTo(other, settings), theAll);
      EXPECT_EQ(other.finish(20.0), 0);
      // The federation's traffic is over: neither the queue manager nor the dorazad on the queue spins on.
      QorTest::expectIdle({{"queue manager", manager}, {"dorazad", dorazad.pid()}});
      dorazad.stop();
      std::string const log = dorazad.log();
      EXPECT_EQ(log.find("broken"), std::string::npos) << log;
    }
    // With the last subscriber gone the queue manager ends by itself and takes its segment and key file along.
    EXPECT_TRUE(queue.endedByItself(15.0)) << "the queue manager is still there";
  });
}

// The queue manager killed under a joined federate: its next evocations end in the broken connection, with the
// text that names the queue manager, instead of waiting in silence; each one that finds it broken says so again.
TEST(ShmFederationLoss, AKilledQueueManagerIsSeenAsABrokenConnection) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-loss");
    QueueGuard queue(QorTest::uniqueShmName("loss"));
    std::string const rid = dir.file("shm.rid", federateRid(sharedRid(false, sharedMemorySettings(queue.name(), 1))));
    std::string const logs = dir.file("logs");
    std::string const memberRid = dir.file("member.rid", QorTest::readFile(rid) + "(setqb RTI_logFileDirectory \"" +
                                                            logs + "\")\n(setqb RTI_logFileName \"member.log\")\n");
    std::wstring const settings = L"RTI_RID_FILE " + wide(memberRid);
    ShmDorazad dorazad(dir, rid);
    ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 30.0)) << dorazad.log();
    ChildFederate member([&](ChildFederate& self) {
      Counter federate;
      auto rti = connectedWith(federate, settings);
      createIfMissing(*rti, L"Lost", theVehicles);
      rti->joinFederationExecution(L"member", L"Driver", L"Lost");
      self.report(1);
      if (self.awaitWord() != 'k') return 3;
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (std::chrono::steady_clock::now() < deadline) {
        try {
          rti->evokeMultipleCallbacks(0.05, 0.1);
        } catch (rti1516e::RTIinternalError const& e) {
          std::wstring const text = e.what();
          if (text.find(L"Perhaps the dorazad or Shared Memory Manager is no longer running.") == std::wstring::npos) {
            self.report(5);
            return 0;
          }
          // The next evocation finds the connection broken again.
          try {
            rti->evokeMultipleCallbacks(0.05, 0.1);
          } catch (rti1516e::RTIinternalError const& again) {
            self.report(std::wstring(again.what()) == text ? 2 : 6);
            return 0;
          }
          self.report(7);
          return 0;
        }
      }
      self.report(4);
      return 0;
    });
    long long step = 0;
    ASSERT_TRUE(member.read(step, 30000));
    ASSERT_EQ(step, 1);
    pid_t const manager = queueManagerOf(queue.name());
    ASSERT_GT(manager, 0);
    ::kill(manager, SIGKILL);
    member.say('k');
    ASSERT_TRUE(member.read(step, 20000));
    EXPECT_EQ(step, 2) << "4: no error within the bound, 5: another text, 6: another text the second time, 7: no "
                          "error the second time";
    EXPECT_EQ(member.finish(20.0), 0);
    std::string const memberLog = QorTest::readFile(logs + "/member.log");
    std::string const warning =
        "RTI: connection to federation has been broken.\nPerhaps the dorazad or Shared Memory Manager is no longer "
        "running.\n";
    std::size_t said = 0;
    for (std::size_t at = memberLog.find(warning); at != std::string::npos; at = memberLog.find(warning, at + 1)) ++said;
    EXPECT_GE(said, 2u) << "each evocation that finds the connection broken says so:\n" << memberLog;
    // No federate can reach the dorazad either: it ends as a failure.
    int status = 0;
    EXPECT_TRUE(dorazad.endedByItself(20.0, status)) << dorazad.log();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status << "\n" << dorazad.log();
    // Killed, the queue manager could not remove its segment and key file: the last member out did.
    EXPECT_TRUE(queue.endedByItself(20.0)) << "the segment or the key file of the killed queue manager is left";
  });
}

// A member stopped for a few seconds while another fills the ring is not taken for dead: the writers wait for it
// (two response intervals, here 6 s) instead of dropping it at once, and once it runs again it reads on, stays in
// the federation and resigns; the sender's updates all went. The federate time-out is long, so that only the
// queue could drop it.
TEST(ShmFederationPause, AMemberStoppedAFewSecondsGoesOnAfterwards) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-pause");
    QueueGuard queue(QorTest::uniqueShmName("pause"));
    std::string const rid = dir.file(
        "shm.rid", federateRid(sharedRid(false, sharedMemorySettings(queue.name(), 1), patientNetwork())) +
                       "(setqb RTI_responseInterval 3.0)\n");
    std::wstring const settings = L"RTI_RID_FILE " + wide(rid);
    ShmDorazad dorazad(dir, rid);
    ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 30.0)) << dorazad.log();
    std::string const sleeperLog = dir.file("sleeper.log");
    ChildFederate sleeper(
        [&](ChildFederate& self) {
          if (!std::freopen(sleeperLog.c_str(), "w", stdout)) return 7;
          ::dup2(::fileno(stdout), 2);
          Counter federate;
          auto rti = connectedWith(federate, settings);
          createIfMissing(*rti, L"Pause", theVehicles);
          rti->joinFederationExecution(L"sleeper", L"Driver", L"Pause");
          self.report(1);
          try {
            if (self.evokeUntilWord(*rti, 90.0) != 'q') return 3;
            rti->resignFederationExecution(rti1516e::NO_ACTION);
          } catch (rti1516e::Exception const& e) {
            std::wcout << L"sleeper: " << e.what() << std::endl;
            return 5;
          }
          rti->disconnect();
          return 0;
        },
        150);
    constexpr int theUpdates = 20000;
    ChildFederate sender(
        [&](ChildFederate& self) {
          rti1516e::NullFederateAmbassador federate;
          auto rti = connectedWith(federate, settings);
          createIfMissing(*rti, L"Pause", theVehicles);
          rti->joinFederationExecution(L"sender", L"Driver", L"Pause");
          rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
          rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
          rti->publishObjectClassAttributes(vehicle, {position});
          rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
          self.report(1);
          if (self.awaitWord(60000) != 's') return 3;
          char const value[150] = "moving";
          for (int i = 0; i < theUpdates; ++i) {
            rti->updateAttributeValues(car, {{position, rti1516e::VariableLengthData(value, sizeof value)}},
                                       rti1516e::VariableLengthData());
            if (i % 500 == 0) rti->evokeMultipleCallbacks(0.0, 0.001);
          }
          self.report(2);
          if (self.evokeUntilWord(*rti, 90.0) != 'q') return 4;
          rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
          rti->disconnect();
          return 0;
        },
        150);
    long long step = 0;
    ASSERT_TRUE(sleeper.read(step, 60000)) << dorazad.log();
    ASSERT_EQ(step, 1);
    ASSERT_TRUE(sender.read(step, 60000)) << dorazad.log();
    ASSERT_EQ(step, 1);
    ::kill(sleeper.pid(), SIGSTOP);
    sender.say('s');
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ::kill(sleeper.pid(), SIGCONT);
    EXPECT_TRUE(sender.read(step, 90000)) << "the sender did not get its updates out";
    EXPECT_EQ(step, 2);
    sleeper.say('q');
    sender.say('q');
    EXPECT_EQ(sleeper.finish(60.0), 0) << QorTest::readFile(sleeperLog) << dorazad.log();
    EXPECT_EQ(sender.finish(60.0), 0);
    EXPECT_EQ(dorazad.log().find("unsubscribing stalled subscriber"), std::string::npos) << dorazad.log();
    dorazad.stop();
    EXPECT_TRUE(queue.endedByItself(20.0)) << "the queue manager is still there";
  });
}

// Mode 2: the queue manager, started by the federate on the queue, bridges the queue to the hubrelay that the
// network's dorazad started. What the federate on the queue asks of the dorazad reaches it through the bridge
// and the answers come back; what a federate on the network makes is seen on the queue.
TEST(ShmFederationBridge, TheQueueManagerCarriesRequestsAndAnswersBetweenQueueAndNetwork) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-bridge");
    QueueGuard queue(QorTest::uniqueShmName("bridge"));
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const managerLog = dir.file("queueManager.log");
    std::string const rid =
        dir.file("shm.rid", federateRid(sharedRid(false, sharedMemorySettings(queue.name(), 2) +
                                                             "(setqb RTI_sharedMemExecLogFileName \"" + managerLog +
                                                             "\")\n(setqb RTI_notifyLevel 2)\n"
                                                             "(setqb RTI_responseInterval 3.0)\n")));
    std::wstring const onQueue = L"RTI_RID_FILE " + wide(rid);
    pid_t served = -1;
    {
      ChildFederate onShm([&](ChildFederate& self) {
        rti1516e::NullFederateAmbassador federate;
        // One connect: it starts the queue manager and waits for it as long as the settings say; a second attempt
        // could start a second queue manager that would outlive the test waiting for its first client.
        auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
        rti->connect(federate, rti1516e::HLA_EVOKED, onQueue);
        rti->createFederationExecution(L"FromQueue", theVehicles);
        self.report(1);
        if (self.awaitWord() != 'n') return 3;
        try {
          rti->createFederationExecution(L"FromNetwork", theVehicles);
          self.report(5);
        } catch (rti1516e::FederationExecutionAlreadyExists const&) {
          self.report(2);
        }
        rti->destroyFederationExecution(L"FromQueue");
        self.report(3);
        rti->disconnect();
        return 0;
      });
      long long step = 0;
      ASSERT_TRUE(onShm.read(step, 40000)) << "the federate on the queue could not create its federation";
      EXPECT_EQ(step, 1);
      served = queueManagerOf(queue.name());
      EXPECT_GT(served, 0) << "the federate did not start the queue manager";
      ListReports federate;
      auto rti = connectedWith(federate, federateSettings());
      EXPECT_THROW(rti->createFederationExecution(L"FromQueue", theVehicles),
                   rti1516e::FederationExecutionAlreadyExists);
      rti->createFederationExecution(L"FromNetwork", theVehicles);
      onShm.say('n');
      ASSERT_TRUE(onShm.read(step, 20000));
      EXPECT_EQ(step, 2) << "the federation made on the network was not seen on the queue";
      ASSERT_TRUE(onShm.read(step, 20000));
      EXPECT_EQ(step, 3);
      EXPECT_EQ(onShm.finish(20.0), 0);
      rti->listFederationExecutions();
      for (int i = 0; i < 100 && federate.reports.empty(); ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
      ASSERT_EQ(federate.reports.size(), 1u);
      ASSERT_EQ(federate.reports.front().size(), 1u) << "the federation destroyed from the queue is still listed";
      EXPECT_EQ(federate.reports.front().front().federationExecutionName, L"FromNetwork");
      rti->destroyFederationExecution(L"FromNetwork");
      rti->disconnect();
    }
    // The queue manager that served the federate ends by itself once the federate has gone. (Another instance
    // started late, when the first is about to end, waits for its first client as long as its give-up time; the
    // guard ends it and removes what it made.)
    EXPECT_TRUE(waitFor([&] { return served > 0 && ::kill(served, 0) != 0; }, 15.0))
        << "the queue manager is still there:\n"
        << QorTest::readFile(managerLog);
  });
}

// Mode 2 in one federation: a federate on the queue and one on the network, the queue manager's connection
// carrying the first one's joins, updates, interactions and time advance to the hubrelay and back; each side
// sends once and receives once.
// With the federates on the queue in processing models 0 and 2 (evoked callbacks); and with the network's
// receiver joining only after the sender on the queue has registered its object.
struct BridgeCase {
  bool senderOnQueue;
  int model;
  bool lateJoin;
};
void PrintTo(BridgeCase const& c, std::ostream* out) {
  *out << (c.senderOnQueue ? "sender on the queue" : "receiver on the queue") << ", processing model " << c.model
       << (c.lateJoin ? ", the receiver joining after the object's registration" : "");
}

class ShmFederationBridgeExchange : public ::testing::TestWithParam<BridgeCase> {};

TEST_P(ShmFederationBridgeExchange, AFederateOnTheQueueAndOneOnTheNetworkExchangeObjectsInteractionsAndTime) {
  bool const senderOnQueue = GetParam().senderOnQueue;
  int const model = GetParam().model;
  bool const lateJoin = GetParam().lateJoin;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-mix");
    QueueGuard queue(QorTest::uniqueShmName("mix"));
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const managerLog = dir.file("queueManager.log");
    std::string const rid =
        dir.file("shm.rid", federateRid(sharedRid(false, sharedMemorySettings(queue.name(), 2) +
                                                             "(setqb RTI_sharedMemExecLogFileName \"" + managerLog +
                                                             "\")\n(setqb RTI_responseInterval 3.0)\n"
                                                             "(setqb RTI_processingModel " +
                                                             std::to_string(model) + ")\n")));
    std::wstring const onQueue = L"RTI_RID_FILE " + wide(rid);
    std::wstring const onNetwork = federateSettings();
    std::wstring const receiverSettings = senderOnQueue ? onNetwork : onQueue;
    {
      ChildFederate other(
          [&](ChildFederate& self) { return receiver(self, receiverSettings, L"receiver", lateJoin); });
      EXPECT_EQ(sendTo({&other}, senderOnQueue ? onQueue : onNetwork, lateJoin), theAll)
          << "the queue manager's log:\n"
          << QorTest::readFile(managerLog) << "\nthe dorazad's log:\n"
          << dorazad.log();
      EXPECT_EQ(other.finish(20.0), 0);
    }
    EXPECT_TRUE(queue.endedByItself(15.0)) << "the queue manager is still there:\n" << QorTest::readFile(managerLog);
  });
}

// Two federates on the queue share the queue manager's bridge with one on the network: the hubrelay keeps each
// of them apart, and both receive what the network's federate sends and advance with it.
TEST(ShmFederationBridgeShared, TwoFederatesOnTheQueueAndOneOnTheNetworkShareTheBridge) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-two");
    QueueGuard queue(QorTest::uniqueShmName("two"));
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const managerLog = dir.file("queueManager.log");
    std::string const rid =
        dir.file("shm.rid", federateRid(sharedRid(false, sharedMemorySettings(queue.name(), 2) +
                                                             "(setqb RTI_sharedMemExecLogFileName \"" + managerLog +
                                                             "\")\n(setqb RTI_responseInterval 3.0)\n")));
    std::wstring const onQueue = L"RTI_RID_FILE " + wide(rid);
    {
      // The first starts the queue manager; the second comes once the first is on the queue, so that it does
      // not start a second one.
      ChildFederate first([&](ChildFederate& self) { return receiver(self, onQueue, L"first"); });
      ASSERT_TRUE(waitFor([&] { return subscribersOf(queue.name()) >= 2; }, 40.0)) << "the first is not on the queue";
      ChildFederate second([&](ChildFederate& self) { return receiver(self, onQueue, L"second"); });
      EXPECT_EQ(sendTo({&first, &second}, federateSettings()), theAll)
          << "the queue manager's log:\n"
          << QorTest::readFile(managerLog) << "\nthe dorazad's log:\n"
          << dorazad.log();
      EXPECT_EQ(first.finish(20.0), 0);
      EXPECT_EQ(second.finish(20.0), 0);
    }
    EXPECT_TRUE(queue.endedByItself(15.0)) << "the queue manager is still there:\n" << QorTest::readFile(managerLog);
  });
}

// A federate whose whole stay on the queue is shorter than the queue manager's look at its subscribers (it
// connects and leaves at once) is the manager's first client all the same: the manager ends once it has gone,
// instead of waiting out the time it gives a first client to come. On its own queue (mode 1) and bridged to the
// network (mode 2).
struct StayCase {
  int mode;
};
void PrintTo(StayCase const& c, std::ostream* out) { *out << "shared memory mode " << c.mode; }

class ShmFederationShortStay : public ::testing::TestWithParam<StayCase> {};

TEST_P(ShmFederationShortStay, AFederateThatLeavesAtOnceStillLetsTheQueueManagerEnd) {
  int const mode = GetParam().mode;
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("shm-stay");
    QueueGuard queue(QorTest::uniqueShmName("stay"));
    std::unique_ptr<DorazadRun> dorazad;
    if (mode == 2) {
      dorazad = std::make_unique<DorazadRun>(dir);
      ASSERT_TRUE(dorazad->forwarderStarted()) << "the hubrelay did not start";
      ASSERT_TRUE(dorazad->ready()) << "the dorazad did not answer within the bound";
    }
    std::string const managerLog = dir.file("queueManager.log");
    std::string const rid =
        dir.file("shm.rid", federateRid(sharedRid(false, sharedMemorySettings(queue.name(), mode) +
                                                             "(setqb RTI_sharedMemExecLogFileName \"" + managerLog +
                                                             "\")\n(setqb RTI_responseInterval 3.0)\n")));
    std::wstring const onQueue = L"RTI_RID_FILE " + wide(rid);
    ChildFederate visitor([&](ChildFederate&) {
      rti1516e::NullFederateAmbassador federate;
      auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
      rti->connect(federate, rti1516e::HLA_EVOKED, onQueue);
      rti->disconnect();
      return 0;
    });
    ASSERT_EQ(visitor.finish(40.0), 0);
    EXPECT_TRUE(queue.endedByItself(10.0)) << "the queue manager is still there:\n" << QorTest::readFile(managerLog);
  });
}

INSTANTIATE_TEST_SUITE_P(Modes, ShmFederationShortStay, ::testing::Values(StayCase{1}, StayCase{2}),
                         [](::testing::TestParamInfo<StayCase> const& info) {
                           return "Mode" + std::to_string(info.param.mode);
                         });

INSTANTIATE_TEST_SUITE_P(Directions, ShmFederationBridgeExchange,
                         ::testing::Values(BridgeCase{false, 0, false}, BridgeCase{true, 0, false},
                                           BridgeCase{false, 2, false}, BridgeCase{true, 2, false},
                                           BridgeCase{true, 0, true}, BridgeCase{true, 2, true}),
                         [](::testing::TestParamInfo<BridgeCase> const& info) {
                           return std::string(info.param.senderOnQueue ? "FromQueue" : "ToQueue") +
                                  (info.param.model != 0 ? "Model" + std::to_string(info.param.model) : "") +
                                  (info.param.lateJoin ? "LateJoin" : "");
                         });

INSTANTIATE_TEST_SUITE_P(Models, ShmFederation,
                         ::testing::Values(ModelCase{0}, ModelCase{1}, ModelCase{2}, ModelCase{3}),
                         [](::testing::TestParamInfo<ModelCase> const& info) {
                           return "Model" + std::to_string(info.param.model);
                         });

}  // namespace
