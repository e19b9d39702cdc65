// The LRC's network statistics in a real federation through the dorazad, inside a private network namespace:
// federates written to the standard API, their services, callbacks and messages counted by the statistics
// implementor, callback wrapper and connection manager, and the reports that the monitor sends from the post-tick
// to a recording stand-in of the local assistant client.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/encoding/BasicDataElements.h>
#include <gtest/gtest.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "RTIambassadorImpl1516e.h"
#include "captureNotify.h"
#include "childReport.h"
#include "connectMgr.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "netStatsConnMgr.h"
#include "netStatsFedAmb1516e.h"
#include "netStatsMonitor.h"
#include "netStatsRtiAmb1516e.h"
#include "privateNetns.h"
#include "recordingStewardClient.h"
#include "rtiMsgs.h"

namespace {

using namespace daztest;
using namespace QorTest::steps;
using Clock = std::chrono::steady_clock;

// One row of the table the tests loop over. The number labels traces, the callback model goes to
// connect, and the RID text is put in front of any extra settings a test passes, so a non-empty
// text must end with a newline or the next setting would run into it.
struct Model {
  int number;
  rti1516e::CallbackModel callbacks;
  std::string rid;
  // Decides who drives the callbacks. When true, nothing is delivered unless the test calls an
  // evoke service, so each wait must keep evoking; when false, callbacks arrive by themselves on
  // another thread and the waits merely sleep.
  bool evoked() const { return callbacks == rti1516e::HLA_EVOKED; }
};
// Some tests pick rows by position, such as theModels[0] and theModels[1], so each row must stay
// at the index equal to its number. The last row needs no RID text because the immediate callback
// model is asked for at connect.
std::vector<Model> const theModels = {
    {0, rti1516e::HLA_EVOKED, "(setqb RTI_processingModel 0)\n"},
    {1, rti1516e::HLA_EVOKED, "(setqb RTI_processingModel 1)\n"},
    {2, rti1516e::HLA_EVOKED, "(setqb RTI_processingModel 2)\n"},
    {3, rti1516e::HLA_IMMEDIATE, ""},
};

// Gets from the standard interface to the implementor by two dynamic casts, so it works just for
// ambassadors whose implementor is the statistics one. It throws instead of returning null, which
// lets callers chain on the reference without a check of their own.
DtNetStatsRtiAmbImpl& statsImpl(rti1516e::RTIambassador& rti) {
  auto* amb = dynamic_cast<DtRTIambassador*>(&rti);
  auto* impl = amb ? dynamic_cast<DtNetStatsRtiAmbImpl*>(amb->getImplementation()) : nullptr;
  if (!impl) throw std::runtime_error("not the statistics implementor");
  return *impl;
}

// Throws when the implementor has no monitor, so trafficOf and readNetworkStats can use the result
// directly. The monitor is not handed over: the reference must not be used after the ambassador is
// gone.
DtNetStatsMonitor& monitorOf(rti1516e::RTIambassador& rti) {
  DtNetStatsMonitor* m = statsImpl(rti).trafficMonitor();
  if (!m) throw std::runtime_error("no statistics monitor");
  return *m;
}

// Gives the live record, not a copy, and takes no lock. A reference bound early shows later
// counts, which the nested-evoke test relies on when it binds the record before its loop and reads
// it afterwards.
DtTrafficStats const& trafficOf(rti1516e::RTIambassador& rti) { return monitorOf(rti).getNetworkStats(); }

// Read under the service-call lock, as the monitor's own reports are: the receive thread counts the callbacks
// of an immediate federate meanwhile, holding that lock.
template <typename Read>
auto readNetworkStats(rti1516e::RTIambassador& rti, Read const& read) {
  // Without a connection manager there is no lock to take and the read goes ahead without one. The
  // result of lockServiceCall is kept because the unlock must happen exactly when the lock was
  // obtained.
  DtConnectionMgr* const connection = statsImpl(rti).monitoredConnectMgr();
  bool const locked = connection && connection->lockServiceCall();
  // A guard object instead of a plain unlock after the read: its destructor runs once the return
  // value has been built, and also when monitorOf or the reader throws, so the lock cannot stay
  // held and block the receive thread.
  struct Unlock {
    DtConnectionMgr* connection;
    bool locked;
    ~Unlock() {
      // A lock that was not obtained must not be released, and with a null connection locked is
      // false, so the pointer is not followed.
      if (locked) connection->unlockServiceCall();
    }
  } const unlock{connection, locked};
  // The plain auto return type yields a value even if the reader returns a reference, so what the
  // caller gets was copied out while the lock was still held. A reader that returned a pointer or
  // iterator into the record would lose that protection.
  return read(monitorOf(rti).getNetworkStats());
}

// How often a service was recorded under its code, zero when it has no record yet. This is what
// lets a test state that connect records nothing by comparing with 0 instead of testing for a
// missing entry.
std::uint64_t serviceCalls(rti1516e::RTIambassador& rti, DtRtiAmbAPIType code) {
  return readNetworkStats(rti, [code](DtTrafficStats const& traffic) -> std::uint64_t {
    auto it = traffic.serviceRecords.find(code);
    // Looks up with find because the record is const and asking must not create an entry: the
    // statistics-off test checks that the map of service records stays empty.
    return it == traffic.serviceRecords.end() ? 0 : it->second.calls;
  });
}

// The same lookup for callbacks. The tests compare this number with the counters of the Watcher,
// which are raised by the callbacks themselves, so the two sides are counted independently of each
// other.
std::uint64_t callbackCalls(rti1516e::RTIambassador& rti, DtFedAmbAPIType code) {
  return readNetworkStats(rti, [code](DtTrafficStats const& traffic) -> std::uint64_t {
    auto it = traffic.callbackRecords.find(code);
    return it == traffic.callbackRecords.end() ? 0 : it->second.calls;
  });
}

// Waits, evoking when the federate is evoked, until the condition holds; false when the time runs out.
bool await(rti1516e::RTIambassador& rti, Model const& model, std::function<bool()> const& done, double seconds = 15) {
  // Measured on the steady clock, so a change of the system time during a test neither cuts the
  // wait short nor stretches it. The double duration lets callers pass fractions of a second.
  auto const deadline = Clock::now() + std::chrono::duration<double>(seconds);
  // The condition is tested before the clock in each turn. One that already holds returns true
  // without evoking at all, and one that comes true during the last evoke still counts even if the
  // deadline passed meanwhile.
  while (!done()) {
    if (Clock::now() > deadline) return false;
    // An evoked federate hears nothing while it sleeps, so the wait itself must evoke; each turn
    // asks for 0.01 to 0.05 seconds. An immediate federate is served by another thread and the
    // condition is just polled about every 10 milliseconds.
    if (model.evoked())
      rti.evokeMultipleCallbacks(0.01, 0.05);
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Reached when the condition held, whatever the clock said by then.
  return true;
}

// Counts what it is told of the vehicles and shots.
class Watcher : public rti1516e::NullFederateAmbassador {
 public:
  // The standard has two forms of this callback, with and without the producing federate. Both are
  // overridden and raise the same counter, so a discovery is counted whichever form the RTI
  // chooses.
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    ++discovered;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle, std::wstring const&,
                              rti1516e::FederateHandle) override {
    ++discovered;
  }
  // Just the form without a time is overridden, since the tests send updates and interactions
  // without one. The timed forms keep the empty bodies of the null ambassador, so a timed update
  // would not be counted here.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflected;
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const&,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                          rti1516e::SupplementalReceiveInfo) override {
    // Counted before the hook runs, so the shot is on record even if the hook throws.
    ++received;
    // Calling an empty std::function throws, and most tests set no hook, hence the test. The hook
    // runs inside the callback, so its time belongs to the evoke that delivered the interaction.
    if (whenReceived) whenReceived();
  }
  void objectInstanceNameReservationSucceeded(std::wstring const&) override { ++reserved; }
  // This advisory and the next tell a publisher that somebody subscribed. The shooter process
  // waits for both counters to reach one before it registers and sends.
  void startRegistrationForObjectClass(rti1516e::ObjectClassHandle) override { ++registrationsWanted; }
  void turnInteractionsOn(rti1516e::InteractionClassHandle) override { ++interactionsWanted; }
  // Atomic because an immediate federate is called on a different thread from the one that polls
  // these counters in await; with plain integers that would be a data race.
  std::atomic<int> discovered{0}, reflected{0}, received{0}, reserved{0}, registrationsWanted{0}, interactionsWanted{0};
  // The federate's own work inside each interaction callback, when set.
  std::function<void()> whenReceived;
};

// Two federates of one federation in this process, both with recording clients: the shooter publishes, the watcher
// subscribes.
struct Pair {
  // Either both federates are connected and joined when this returns, or it throws. RTI exceptions
  // carry a wide text, which is narrowed character by character into a runtime_error for the test
  // log; characters outside ASCII do not survive that.
  Pair(Model const& model, std::wstring const& federation, std::string const& extra = std::string())
      : model(model), name(federation) {
    // Must come before the first connect, so that both ambassadors get a recording client when
    // they are set up.
    RecordingStewardClient::install();
    try {
      setUp(extra);
    } catch (rti1516e::Exception const& e) {
      std::wstring const what = e.what();
      throw std::runtime_error("federation set-up failed: " + std::string(what.begin(), what.end()));
    }
  }
  // The order here is part of the contract. The watcher connects first and the shooter second, and
  // the clients are then picked by position, 0 and 1; swapping the connects would give each
  // federate the other's recorder.
  void setUp(std::string const& extra) {
    watcher = connectedWith(watcherAmb, federateSettings(false, model.rid + extra), model.callbacks);
    // at() throws when no client was made, so a connect that did not create a recorder ends the
    // set-up here instead of giving a null client to a later test step.
    watcherClient = RecordingStewardClient::made().at(0);
    try {
      // A federation of this name that already exists is accepted and simply joined, so the set-up
      // does not depend on who created it.
      watcher->createFederationExecution(name, theVehicles);
    } catch (rti1516e::FederationExecutionAlreadyExists const&) {
    }
    joined(*watcher, L"watcher", {});
    shooter = connectedWith(shooterAmb, federateSettings(false, model.rid + extra), model.callbacks);
    // The second client made belongs to the second ambassador connected. The observation tests
    // send their requests to this one and read the reports from it.
    shooterClient = RecordingStewardClient::made().at(1);
    // The creator knows where the module lies; the other federate names it.
    joined(*shooter, L"shooter", {theVehicles});
    // Looked up once the shooter has joined, because handles can be asked for only by a joined
    // federate. The tests also give the Fire handle to the watcher's subscription, so they rely on
    // a class having the same handle in both federates.
    vehicle = shooter->getObjectClassHandle(L"Vehicle");
    speed = shooter->getAttributeHandle(vehicle, L"speed");
    fire = shooter->getInteractionClassHandle(L"Fire");
    target = shooter->getParameterHandle(fire, L"target");
  }
  // Teardown has to go in this order: both resign, then the federation is destroyed, since that is
  // refused while members remain, and then both disconnect. Each step has its own try block, so a
  // federate that a test has already resigned does not keep the later steps from running.
  ~Pair() {
    for (auto* rti : {shooter.get(), watcher.get()}) {
      try {
        if (rti) rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
      } catch (rti1516e::Exception const&) {
      }
    }
    try {
      if (watcher) destroyOnceResigned(*watcher, name);
    } catch (rti1516e::Exception const&) {
    }
    for (auto* rti : {shooter.get(), watcher.get()}) {
      try {
        if (rti) rti->disconnect();
      } catch (rti1516e::Exception const&) {
      }
    }
    // Done after both ambassadors are disconnected, so the recorder stays in place for as long as
    // the pair uses it and ambassadors made later in this process do not pick it up.
    DtRtiAmbassadorImplementor::setAssistantClientCreator(nullptr);
  }
  // Joins, asking again while the dorazad has not yet made the federation it answered for.
  void joined(rti1516e::RTIambassador& rti, std::wstring const& type, std::vector<std::wstring> const& modules) {
    // Attempts 0 to 50 make at most 51 joins with 50 pauses of 100 milliseconds between them,
    // about five seconds of waiting; the last failure is passed on. Any other exception leaves at
    // once.
    for (int attempt = 0;; ++attempt) {
      try {
        // This form takes the federate type but no federate name. A refused attempt throws and is
        // therefore not recorded as a service, which is why the counting test can expect exactly
        // one join however many attempts were needed.
        rti.joinFederationExecution(type, name, modules);
        return;
      } catch (rti1516e::FederationExecutionDoesNotExist const&) {
        if (attempt >= 50) throw;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
    }
  }
  // Sends n interactions as n separate service calls with the same encoded parameter, so each shot
  // adds one to the service count and to the interaction's record. Fire must have been published
  // first, and zero sends nothing.
  void fireShots(int n) {
    rti1516e::ParameterHandleValueMap values;
    values[target] = rti1516e::HLAunicodeString(L"tower").encode();
    for (int i = 0; i < n; ++i) shooter->sendInteraction(fire, values, rti1516e::VariableLengthData());
  }

  // A copy of the table row, kept so that a test which picked its row by index can still hand the
  // model to await.
  Model model;
  std::wstring name;
  // The two federate ambassadors are declared before the RTI ambassadors that call them. Members
  // are destroyed in reverse order, so the callers go first and cannot reach a Watcher that no
  // longer exists.
  Watcher shooterAmb;
  Watcher watcherAmb;
  std::unique_ptr<rti1516e::RTIambassador> shooter, watcher;
  std::shared_ptr<RecordingStewardClient> shooterClient, watcherClient;
  rti1516e::ObjectClassHandle vehicle;
  rti1516e::AttributeHandle speed;
  rti1516e::InteractionClassHandle fire;
  rti1516e::ParameterHandle target;
};

// Reduces recorded messages to their kinds in the order sent, so a whole report can be compared in
// one expectation. It borrows the messages; entries must not be null, so call it before moving any
// of them out.
std::vector<unsigned> kindsOf(std::vector<std::unique_ptr<DtAssistantMsg>> const& sent) {
  std::vector<unsigned> kinds;
  for (auto const& m : sent) kinds.push_back(m->msgKind());
  return kinds;
}

// The statistics records and the reports key classes and instances by 32-bit numbers, while a
// handle's implementation value may be wider. Keeping the low 32 bits gives the key: a value of
// 0x100000005 would be looked up as 5.
std::uint32_t low(rti1516e::ObjectClassHandle const& h) {
  return static_cast<std::uint32_t>(rti1516e::makeObjectClassHandleImpl(h));
}
std::uint32_t low(rti1516e::InteractionClassHandle const& h) {
  return static_cast<std::uint32_t>(rti1516e::makeInteractionClassHandleImpl(h));
}
// Instances are looked up in myObjects by this number, classes in the class fields and in
// myInteractions, so a handle has to go through the overload of its own type.
std::uint32_t low(rti1516e::ObjectInstanceHandle const& h) {
  return static_cast<std::uint32_t>(rti1516e::makeObjectInstanceHandleImpl(h));
}

// Every service call of the federates is recorded once under its code and every callback under its own, with the
// interactions sent and received, the instances registered and discovered and the messages that carried them; a
// service that throws is not recorded. In every processing model.
TEST(NetStatsFederation, ServicesCallbacksAndMessagesOfRealFederatesAreCounted) {
  // Each model gets a dorazad, a namespace and a federation of its own, so the counts start from
  // zero every time and the federation name can be reused.
  for (Model const& model : theModels) {
    SCOPED_TRACE("processing model " + std::to_string(model.number));
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("netstats-count");
      DorazadRun dorazad(dir);
      ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
      Pair fed(model, L"StatsCount");
      rti1516e::RTIambassador& s = *fed.shooter;
      rti1516e::RTIambassador& w = *fed.watcher;
      EXPECT_EQ(0u, serviceCalls(s, DtRtiAmb1516e_connect)) << "connect records nothing";
      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516e_joinFederationExecution)) << "the join without a name, once";
      EXPECT_TRUE(monitorOf(s).joined());

      rti1516e::AttributeHandleSet attrs;
      attrs.insert(fed.speed);
      s.publishObjectClassAttributes(fed.vehicle, attrs);
      s.publishInteractionClass(fed.fire);
      rti1516e::ObjectClassHandle const seen = w.getObjectClassHandle(L"Vehicle");
      rti1516e::AttributeHandleSet seenAttrs;
      seenAttrs.insert(w.getAttributeHandle(seen, L"speed"));
      w.subscribeObjectClassAttributes(seen, seenAttrs);
      w.subscribeInteractionClass(fed.fire);
      // The shooter learns of the subscriptions before it registers and updates.
      auto const settle = [&] {
        // Ten turns over both federates, each evoke lasting at least 0.01 seconds, give an evoked
        // pair no less than 0.2 seconds to exchange its declarations. For an immediate model the
        // loop does nothing.
        for (int i = 0; i < 10; ++i)
          for (auto* rti : {&s, &w})
            if (model.evoked()) rti->evokeMultipleCallbacks(0.01, 0.03);
        // There is nothing to evoke in the immediate model, so time alone has to pass while the
        // receive threads take in the subscriptions.
        if (!model.evoked()) std::this_thread::sleep_for(std::chrono::milliseconds(300));
      };
      settle();
      s.reserveObjectInstanceName(L"car1");
      ASSERT_TRUE(await(s, model, [&] { return fed.shooterAmb.reserved >= 1; }));
      rti1516e::ObjectInstanceHandle const named = s.registerObjectInstance(fed.vehicle, L"car1");
      rti1516e::ObjectInstanceHandle const unnamed = s.registerObjectInstance(fed.vehicle);
      rti1516e::AttributeHandleValueMap values;
      values[fed.speed] = rti1516e::HLAfloat64BE(88.0).encode();
      s.updateAttributeValues(named, values, rti1516e::VariableLengthData());
      s.updateAttributeValues(named, values, rti1516e::VariableLengthData());
      fed.fireShots(3);
      EXPECT_EQ(L"Vehicle", s.getObjectClassName(fed.vehicle).substr(s.getObjectClassName(fed.vehicle).size() - 7));
      EXPECT_THROW(s.getObjectClassName(rti1516e::makeObjectClassHandle(4000)), rti1516e::Exception);

      ASSERT_TRUE(await(w, model,
                        [&] {
                          // await evokes just the watcher it was given. The shooter is evoked here
                          // with no minimum wait, so that it too keeps being served while the test
                          // waits for the other side.
                          if (model.evoked()) s.evokeMultipleCallbacks(0.0, 0.01);
                          // Reflections are left out of the condition on purpose: the test later
                          // compares the recorded number with the number the watcher actually
                          // counted, whatever that is, while shots and discoveries are compared
                          // with fixed numbers.
                          return fed.watcherAmb.received >= 3 && fed.watcherAmb.discovered >= 2;
                        }))
          << "the watcher heard " << fed.watcherAmb.received << " shots, " << fed.watcherAmb.discovered
          << " discoveries";
      if (model.evoked()) w.evokeMultipleCallbacks(0.05, 0.2);

      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516e_publishObjectClassAttributes));
      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516e_publishInteractionClass));
      EXPECT_EQ(2u, serviceCalls(s, DtRtiAmb1516e_registerObjectInstance)) << "both forms under one code";
      EXPECT_EQ(2u, serviceCalls(s, DtRtiAmb1516e_updateAttributeValues));
      EXPECT_EQ(3u, serviceCalls(s, DtRtiAmb1516e_sendInteraction));
      EXPECT_EQ(2u, serviceCalls(s, DtRtiAmb1516e_getObjectClassName)) << "the call that threw is not recorded";
      EXPECT_GE(serviceCalls(s, DtRtiAmb1516e_getObjectClassHandle), 1u);
      EXPECT_EQ(1u, serviceCalls(w, DtRtiAmb1516e_subscribeObjectClassAttributes));
      EXPECT_EQ(1u, serviceCalls(w, DtRtiAmb1516e_subscribeInteractionClass));
      if (model.evoked()) {
        // await and settle call the evoke service just for evoked models, so an immediate federate
        // has no such record to expect.
        EXPECT_GE(serviceCalls(w, DtRtiAmb1516e_evokeMultipleCallbacks), 1u);
      }

      EXPECT_EQ(3u, callbackCalls(w, DtFedAmb1516e_receiveInteraction));
      // Every callback the watcher was given is recorded, under its own code.
      EXPECT_EQ(2u, callbackCalls(w, DtFedAmb1516e_discoverObjectInstance));
      EXPECT_EQ(static_cast<std::uint64_t>(fed.watcherAmb.reflected),
                callbackCalls(w, DtFedAmb1516e_reflectAttributeValues));
      EXPECT_EQ(1u, callbackCalls(s, DtFedAmb1516e_objectInstanceNameReservationSucceeded));

      DtTrafficStats const& st = trafficOf(s);
      DtTrafficStats const& wt = trafficOf(w);
      ASSERT_TRUE(st.containsInteractionClass(low(fed.fire)));
      DtObjIntStats const& shots = st.myInteractions.at(low(fed.fire));
      EXPECT_EQ(3u, shots.registeredCount) << "three interactions sent";
      EXPECT_EQ(3u, shots.updatesSent) << "in three messages";
      ASSERT_TRUE(wt.containsInteractionClass(low(fed.fire)));
      EXPECT_EQ(3u, wt.myInteractions.at(low(fed.fire)).discoveredCount);
      EXPECT_EQ(3u, wt.myInteractions.at(low(fed.fire)).updatesReceived);

      ASSERT_TRUE(st.containsObjectInstance(low(named)));
      ASSERT_TRUE(st.containsObjectInstance(low(unnamed)));
      EXPECT_EQ("car1", std::string(st.myObjects.at(low(named)).name.c_str()));
      EXPECT_FALSE(st.myObjects.at(low(unnamed)).name.isEmpty()) << "the name the object manager gave it";
      EXPECT_EQ(1u, st.myObjects.at(low(named)).registeredCount);
      EXPECT_EQ(2u, st.myObjects.at(low(named)).updatesSent);
      EXPECT_EQ(low(fed.vehicle), st.myObjects.at(low(named)).classHandle);

      // Interactions travel as region interaction messages.
      DtMsgStats const* sentShots = st.getMsgStats(DtDdmInteractionRoMsgKind);
      std::string kinds;
      for (auto const& e : st.msgRecords)
        kinds += " " + std::to_string(e.first) + ":" + std::to_string(e.second.sentMsgs) + "/" +
                 std::to_string(e.second.recvdMsgs);
      ASSERT_NE(nullptr, sentShots) << kinds;
      EXPECT_EQ(3u, sentShots->sentMsgs);
      DtMsgStats const* heardShots = wt.getMsgStats(DtDdmInteractionRoMsgKind);
      ASSERT_NE(nullptr, heardShots);
      EXPECT_EQ(3u, heardShots->recvdMsgs);
      EXPECT_EQ(sentShots->bytesSent, heardShots->bytesReceived);
      EXPECT_EQ(nullptr, st.getMsgStats(DtConnectMsgKind));
      EXPECT_TRUE(st.changedObjectClasses.empty()) << "changes are kept only while the FOM is observed";

      s.resignFederationExecution(rti1516e::DELETE_OBJECTS);
      EXPECT_EQ(1u, serviceCalls(s, DtRtiAmb1516e_resignFederationExecution));
      EXPECT_FALSE(monitorOf(s).joined());
    });
  }
}

// Updates of more instances than the records keep slots for, interleaved with interactions and in an order that
// makes the instances share slots: each instance's record counts its own updates on both sides, the first update of
// an instance the watcher never heard of before makes its record, and every message kind counts each message once.
// The service records' averages are their totals over their calls, and the totals lie within the time the test
// measured around the calls. In every processing model.
TEST(NetStatsFederation, UpdatesOfManyInstancesAndTheirTimesAreRecordedPerInstance) {
  // These give 70 x 3 = 210 updates and 3 x 5 = 15 shots. The numbers hang together: 70 must stay
  // divisible by 5 for the shots to be spread evenly, and must share no factor with the step of 67
  // used in the third round.
  int const instances = 70, rounds = 3, shotsPerRound = 5;
  for (Model const& model : theModels) {
    SCOPED_TRACE("processing model " + std::to_string(model.number));
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("netstats-many");
      DorazadRun dorazad(dir);
      ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
      Pair fed(model, L"StatsMany");
      rti1516e::RTIambassador& s = *fed.shooter;
      rti1516e::RTIambassador& w = *fed.watcher;
      rti1516e::AttributeHandle const position = s.getAttributeHandle(fed.vehicle, L"position");
      rti1516e::AttributeHandleSet attrs;
      attrs.insert(position);
      s.publishObjectClassAttributes(fed.vehicle, attrs);
      s.publishInteractionClass(fed.fire);
      rti1516e::ObjectClassHandle const seen = w.getObjectClassHandle(L"Vehicle");
      rti1516e::AttributeHandleSet seenAttrs;
      seenAttrs.insert(w.getAttributeHandle(seen, L"position"));
      w.subscribeObjectClassAttributes(seen, seenAttrs);
      w.subscribeInteractionClass(fed.fire);
      for (int i = 0; i < 10; ++i)
        for (auto* rti : {&s, &w})
          if (model.evoked()) rti->evokeMultipleCallbacks(0.01, 0.03);
      if (!model.evoked()) std::this_thread::sleep_for(std::chrono::milliseconds(300));

      std::vector<rti1516e::ObjectInstanceHandle> cars;
      for (int i = 0; i < instances; ++i) cars.push_back(s.registerObjectInstance(fed.vehicle));
      std::uint64_t const updatesBefore = serviceCalls(s, DtRtiAmb1516e_updateAttributeValues);
      std::vector<std::uint64_t> sizes(instances, 0);
      Clock::time_point const started = Clock::now();
      for (int round = 0; round < rounds; ++round) {
        // Each round updates every car exactly once. Round 0 takes car i, round 1 takes car 69 -
        // i, and round 2 takes i * 67 modulo 70: 0, 67, 64, 61 and so on. As 67 and 70 have no
        // common factor, no car is repeated or left out, so each ends with three updates.
        for (int i = 0; i < instances; ++i) {
          // Forwards, backwards, then by steps of 67: the instances meet in their slots in every order.
          int const car = round == 0 ? i : round == 1 ? instances - 1 - i : (i * 67) % instances;
          // The text has 1 to 5 characters depending on the car: car 0 sends one, car 4 five, car
          // 5 one again. With sizes that differ between neighbours, bytes booked to the wrong
          // instance show up in the per-instance comparison.
          rti1516e::AttributeHandleValueMap values;
          values[position] = rti1516e::HLAunicodeString(std::wstring(1 + car % 5, L'x')).encode();
          s.updateAttributeValues(cars[car], values, rti1516e::VariableLengthData());
          // 70 / 5 is 14, so a shot is fired after the updates at i = 0, 14, 28, 42 and 56, five
          // in each round. The second half of the condition keeps the number at five should the
          // division ever leave a remainder.
          if (i % (instances / shotsPerRound) == 0 && i / (instances / shotsPerRound) < shotsPerRound) fed.fireShots(1);
        }
      }
      double const measured = std::chrono::duration<double>(Clock::now() - started).count();
      int const updates = instances * rounds, shots = rounds * shotsPerRound;
      ASSERT_TRUE(await(w, model,
                        [&] {
                          // The shooter is evoked inside the condition because await drives the
                          // watcher alone. These evokes come after the measured interval has been
                          // closed, so they do not lengthen it.
                          if (model.evoked()) s.evokeMultipleCallbacks(0.0, 0.01);
                          // Both totals must have arrived before the records are compared: an
                          // update still on its way would make the received counts and bytes fall
                          // short of the sent ones.
                          return fed.watcherAmb.reflected >= updates && fed.watcherAmb.received >= shots;
                        }))
          << "the watcher heard " << fed.watcherAmb.reflected << " updates, " << fed.watcherAmb.received << " shots";

      DtTrafficStats const& st = trafficOf(s);
      DtTrafficStats const& wt = trafficOf(w);
      std::uint64_t sentBytes = 0;
      for (int i = 0; i < instances; ++i) {
        SCOPED_TRACE("instance " + std::to_string(i));
        // A fatal assertion, because the at() that follows would throw for an instance without a
        // record and hide which one it was.
        ASSERT_TRUE(st.containsObjectInstance(low(cars[i])));
        DtObjIntStats const& sent = st.myObjects.at(low(cars[i]));
        EXPECT_EQ(static_cast<std::uint64_t>(rounds), sent.updatesSent);
        EXPECT_EQ(1u, sent.registeredCount);
        EXPECT_FALSE(sent.name.isEmpty()) << "the name the object manager gave it";
        // Summed over the instances and compared below with the bytes booked by message kind. The
        // same messages are thus added up along two paths, which must agree.
        sentBytes += sent.bytesSent;
        ASSERT_TRUE(wt.containsObjectInstance(low(cars[i])));
        // The watcher's record is found under the shooter's handle value, so this also checks that
        // both sides file an instance under the same number.
        DtObjIntStats const& heard = wt.myObjects.at(low(cars[i]));
        EXPECT_EQ(static_cast<std::uint64_t>(rounds), heard.updatesReceived);
        EXPECT_EQ(sent.bytesSent, heard.bytesReceived) << "the same messages on both sides";
        EXPECT_EQ(low(fed.vehicle), heard.classHandle);
        EXPECT_FALSE(heard.fomClassName.isEmpty());
      }
      std::uint64_t kindSent = 0, kindBytes = 0;
      for (DtRtiMsgKind kind : {DtUpdateRoMsgKind, DtDdmUpdateRoMsgKind}) {
        // An update may travel as either of two message kinds. A kind that was not used has no
        // record and yields null, so it adds nothing and the sums hold whichever kind carried the
        // updates.
        if (DtMsgStats const* r = st.getMsgStats(kind)) {
          kindSent += r->sentMsgs;
          kindBytes += r->bytesSent;
        }
      }
      EXPECT_EQ(static_cast<std::uint64_t>(updates), kindSent) << "each update one message of its kind";
      EXPECT_EQ(sentBytes, kindBytes);
      EXPECT_EQ(static_cast<std::uint64_t>(shots), st.myInteractions.at(low(fed.fire)).updatesSent);
      EXPECT_EQ(static_cast<std::uint64_t>(shots), wt.myInteractions.at(low(fed.fire)).updatesReceived);

      DtRtiApiStats const& timed = st.serviceRecords.at(DtRtiAmb1516e_updateAttributeValues);
      EXPECT_EQ(updatesBefore + updates, timed.calls);
      EXPECT_DOUBLE_EQ(timed.totalTime / static_cast<double>(timed.calls), timed.averageTime());
      EXPECT_GT(timed.shortestTime, 0.0);
      EXPECT_LE(timed.shortestTime, timed.averageTime());
      EXPECT_LE(timed.averageTime(), timed.longestTime);
      EXPECT_LE(timed.totalTime, measured) << "the calls were timed within the loop that made them";
      DtMsgStats const* updateKind = st.getMsgStats(DtUpdateRoMsgKind);
      if (!updateKind) updateKind = st.getMsgStats(DtDdmUpdateRoMsgKind);
      ASSERT_NE(nullptr, updateKind);
      EXPECT_DOUBLE_EQ(updateKind->totalSendTime / static_cast<double>(updateKind->sentMsgs),
                       updateKind->averageSendTime());
      EXPECT_LE(updateKind->totalSendTime, timed.totalTime) << "each send lies within its service";
    });
  }
}

// With the RID setting off no service is recorded, but the wrapper and the monitor exist and callbacks are.
TEST(NetStatsFederation, WithStatisticsOffOnlyCallbacksAreRecorded) {
  // The extra setting is appended after the model's own RID line and goes to both federates, so
  // neither side records services or messages here, while the callback count still comes from the
  // wrapper.
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("netstats-off");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.ready());
    Pair fed(theModels[1], L"StatsOff", "(setqb RTI_enableLRCNetworkStatisticsMonitoring 0)\n");
    rti1516e::RTIambassador& s = *fed.shooter;
    rti1516e::RTIambassador& w = *fed.watcher;
    ASSERT_NE(nullptr, statsImpl(w).statsWrapper());
    EXPECT_FALSE(statsImpl(w).netStatsEnabled());
    s.publishInteractionClass(fed.fire);
    w.subscribeInteractionClass(fed.fire);
    fed.fireShots(2);
    ASSERT_TRUE(await(w, fed.model, [&] { return fed.watcherAmb.received >= 2; }));
    EXPECT_TRUE(trafficOf(s).serviceRecords.empty());
    EXPECT_TRUE(trafficOf(w).serviceRecords.empty());
    EXPECT_TRUE(trafficOf(s).msgRecords.empty()) << "nor messages";
    EXPECT_EQ(2u, callbackCalls(w, DtFedAmb1516e_receiveInteraction));
    EXPECT_FALSE(monitorOf(s).joined()) << "the joined flag follows the services only while statistics are on";
  });
}

// An evoke is recorded for its whole call, also when the federate calls a service from the callback it delivers,
// and that service for its own call only: both evoke forms, in each evoked model.
TEST(NetStatsFederation, AServiceCalledFromACallbackLeavesTheEvokesTimeWhole) {
  // One evoke form under test: the text for the trace, the code its time is recorded under, and
  // the call itself. Name, code and call must belong together, or the test would read the time of
  // another service.
  struct Evoke {
    char const* name;
    DtRtiAmbAPIType code;
    std::function<void(rti1516e::RTIambassador&)> call;
  };
  // The waits are at most 0.1 seconds, well below the 0.3 seconds the callback sleeps. An evoke
  // that reaches the 0.29 second threshold is therefore the one that delivered the shot, not one
  // that waited for nothing.
  std::vector<Evoke> const evokes = {
      {"evokeCallback", DtRtiAmb1516e_evokeCallback, [](rti1516e::RTIambassador& rti) { rti.evokeCallback(0.1); }},
      {"evokeMultipleCallbacks", DtRtiAmb1516e_evokeMultipleCallbacks,
       [](rti1516e::RTIambassador& rti) { rti.evokeMultipleCallbacks(0.05, 0.1); }},
  };
  for (Model const& model : theModels) {
    // In the immediate model callbacks are not delivered from inside an evoke, so there is no
    // nesting to measure.
    if (!model.evoked()) continue;
    for (Evoke const& evoke : evokes) {
      SCOPED_TRACE("processing model " + std::to_string(model.number) + ", " + evoke.name);
      QOR_RUN_IN_PRIVATE_NETNS({
        QorTest::TempDir dir("netstats-nested");
        DorazadRun dorazad(dir);
        ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
        Pair fed(model, L"StatsNested");
        rti1516e::RTIambassador& s = *fed.shooter;
        rti1516e::RTIambassador& w = *fed.watcher;
        s.publishInteractionClass(fed.fire);
        w.subscribeInteractionClass(fed.fire);
        for (int i = 0; i < 10; ++i)
          for (auto* rti : {&s, &w}) rti->evokeMultipleCallbacks(0.01, 0.03);
        rti1516e::ObjectClassHandle const asked = w.getObjectClassHandle(L"Vehicle");
        DtTrafficStats const& stats = trafficOf(w);
        std::uint64_t const namesBefore = serviceCalls(w, DtRtiAmb1516e_getObjectClassName);
        // Slow before it asks: a start the inner service moved would leave the sleep out of the evoke.
        fed.watcherAmb.whenReceived = [&] {
          // The sleep makes the delivering evoke last at least about 0.3 seconds. The checks use
          // 0.29 to leave 10 milliseconds for timing differences, and the service asked afterwards
          // must stay below that same line, since the sleep is not part of it.
          std::this_thread::sleep_for(std::chrono::milliseconds(300));
          // The name is not needed, just the record of the call. The handle was fetched before the
          // hook was set, so this is the one service called from within the callback, and its
          // count must rise by exactly one.
          w.getObjectClassName(asked);
        };
        fed.fireShots(1);
        for (int i = 0; i < 300 && fed.watcherAmb.received == 0; ++i) {
          // At most 300 turns, ending with the evoke that delivered the single shot. The hook
          // therefore runs once, inside one evoke of the form under test, and is cleared after the
          // loop before the records are read.
          evoke.call(w);
          // Keeps the shooter served between the watcher's evokes. It runs on the other ambassador
          // and so adds nothing to the times read from the watcher's record.
          s.evokeMultipleCallbacks(0.0, 0.01);
        }
        fed.watcherAmb.whenReceived = nullptr;
        ASSERT_EQ(1, fed.watcherAmb.received);
        ASSERT_EQ(namesBefore + 1, serviceCalls(w, DtRtiAmb1516e_getObjectClassName));
        EXPECT_GE(stats.serviceRecords.at(evoke.code).longestTime, 0.29) << "the evoke that delivered the callback";
        EXPECT_GE(stats.serviceRecords.at(evoke.code).totalTime, 0.3);
        EXPECT_LT(stats.serviceRecords.at(DtRtiAmb1516e_getObjectClassName).longestTime, 0.29)
            << "the service asked from inside it";
      });
    }
  }
}

// Observation 1 with interval 0: at every post-tick messages 38, 39, 40 and 42, in that order, the first report
// preceded by the two class-name messages 43; a stop request ends the reports.
TEST(NetStatsFederation, ObservingStatisticsReportsAtEveryPostTick) {
  // Each of these rows is an evoked model, as the test needs: it counts reports per evoke call, so
  // the moment of each post-tick must be under its control.
  for (Model const& model : {theModels[0], theModels[1]}) {
    SCOPED_TRACE("processing model " + std::to_string(model.number));
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("netstats-observe");
      DorazadRun dorazad(dir);
      ASSERT_TRUE(dorazad.ready());
      Pair fed(model, L"StatsObserve");
      rti1516e::RTIambassador& s = *fed.shooter;
      s.evokeMultipleCallbacks(0.05, 0.1);
      EXPECT_TRUE(fed.shooterClient->take().empty()) << "nothing is reported before a request";
      fed.shooterClient->receive(observeRequest(AssistantFederateObservation, true, 0));
      for (int i = 0; i < 3; ++i) s.evokeCallback(0.0);
      std::vector<std::unique_ptr<DtAssistantMsg>> sent = fed.shooterClient->take();
      std::vector<unsigned> kinds = kindsOf(sent);
      ASSERT_GE(kinds.size(), 2u + 3 * 4) << "a report at each of the three evokes at least";
      EXPECT_EQ(43u, kinds[0]);
      EXPECT_EQ(43u, kinds[1]);
      auto const& objects = static_cast<DtAssistantNetStatsStringUpdateMsg const&>(*sent[0]);
      auto const& interactions = static_cast<DtAssistantNetStatsStringUpdateMsg const&>(*sent[1]);
      EXPECT_EQ(AssistantObjectClassHandle, objects.getHandleType());
      EXPECT_EQ(AssistantInteractionClassHandle, interactions.getHandleType());
      std::vector<QORRti::DtString> names;
      interactions.getNames(names);
      bool hasFire = false;
      for (auto const& n : names) hasFire = hasFire || std::string(n.c_str()).find("Fire") != std::string::npos;
      EXPECT_TRUE(hasFire);
      for (std::size_t i = 2; i < kinds.size(); ++i)
        EXPECT_EQ((std::vector<unsigned>{38, 39, 40, 42}[(i - 2) % 4]), kinds[i]) << "message " << i;
      EXPECT_EQ(0u, (kinds.size() - 2) % 4) << "whole reports only";
      // The service report counts what the federate called before it.
      auto const& services = static_cast<DtAssistantNetStatsRtiAmbUpdateMsg const&>(*sent[3]);
      std::vector<unsigned short> codes;
      services.getRtiAmbCallTypes(codes);
      EXPECT_NE(codes.end(), std::find(codes.begin(), codes.end(), DtRtiAmb1516e_joinFederationExecution));

      fed.shooterClient->receive(observeRequest(AssistantFederateObservation, false, 0));
      s.evokeCallback(0.0);
      fed.shooterClient->take();
      for (int i = 0; i < 3; ++i) s.evokeCallback(0.0);
      EXPECT_TRUE(fed.shooterClient->take().empty()) << "stopped";

      // A request of another type is ignored, with a line that says why.
      {
        CaptureNotify info(QORRti::DtInfo, 2);
        fed.shooterClient->receive(observeRequest(static_cast<DtAssistantObservationType>(3), true, 0));
        s.evokeCallback(0.0);
        EXPECT_NE(std::string::npos,
                  info.all().find("Received DtAssistantNetStatsObserveReqMsg with Unknown Observation Type\n"))
            << info.all();
      }
      EXPECT_TRUE(fed.shooterClient->take().empty());
      EXPECT_FALSE(monitorOf(s).observingStatistics());
      EXPECT_FALSE(monitorOf(s).observingFom());
    });
  }
}

// 2,500 instances changed since the last report go in three messages 41 of 1,000, 1,000 and 500, with the time of
// their report, after one message 43 naming all of them; restarting the observation lists them all again.
TEST(NetStatsFederation, ChangedInstancesAreReportedInBatchesOfAThousand) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("netstats-batch");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.ready());
    Pair fed(theModels[0], L"StatsBatch");
    rti1516e::RTIambassador& s = *fed.shooter;
    rti1516e::AttributeHandleSet attrs;
    attrs.insert(fed.speed);
    s.publishObjectClassAttributes(fed.vehicle, attrs);
    for (int i = 0; i < 2500; ++i) s.registerObjectInstance(fed.vehicle);
    auto const report = [&] {
      // One evoke with no waiting gives one post-tick and, with interval 0, one report. Each call
      // of this lambda thus stands for one reporting step.
      s.evokeCallback(0.0);
      std::vector<std::unique_ptr<DtAssistantMsg>> sent = fed.shooterClient->take();
      // The kinds are collected before the loop below moves messages out. Afterwards the moved
      // entries of sent are null, and kindsOf would follow them.
      std::vector<unsigned> const kinds = kindsOf(sent);
      std::vector<std::unique_ptr<DtAssistantMsg>> batches;
      // Just the instance batches are kept, in the order they were sent; the remaining messages
      // are freed with sent when the lambda returns.
      for (auto& m : sent)
        if (m->msgKind() == 41) batches.push_back(std::move(m));
      return std::make_pair(kinds, std::move(batches));
    };
    for (int round = 0; round < 2; ++round) {
      // The second round registers nothing new, so all 2,500 instances it finds come from the
      // restarted observation and not from a change.
      SCOPED_TRACE("observation " + std::to_string(round + 1));
      fed.shooterClient->receive(observeRequest(AssistantFederateObservation, true, 0));
      auto first = report();
      // Fatal, because the element at index 0 is used below as the reference for the report time.
      ASSERT_EQ(3u, first.second.size());
      std::vector<unsigned> counts;
      std::vector<unsigned> all;
      // The counts are kept per batch but the handles of all three batches go into one list, so
      // the order and uniqueness checks below also cover the borders between batches.
      for (auto const& m : first.second) {
        auto const& batch = static_cast<DtAssistantNetStatsObjectsUpdateMsg const&>(*m);
        counts.push_back(batch.getNumObjects());
        // The call adds to the vector instead of replacing its contents; the expected total of
        // 2,500 depends on that, which is why all is not cleared between batches.
        batch.getObjectInstanceHandles(all);
        EXPECT_EQ(static_cast<DtAssistantNetStatsObjectsUpdateMsg const&>(*first.second[0]).getCurrTime(),
                  batch.getCurrTime());
      }
      EXPECT_EQ((std::vector<unsigned>{1000, 1000, 500}), counts);
      // Sorted over the joined list means that each batch goes on where the last one ended.
      // Together with the 2,500 distinct values in the next check, no instance is listed twice or
      // dropped.
      EXPECT_TRUE(std::is_sorted(all.begin(), all.end()));
      EXPECT_EQ(2500u, std::set<unsigned>(all.begin(), all.end()).size());
      if (round == 0) {
        // Counted over all messages of the report, not over the batches, which hold just kind 41.
        std::size_t const names = std::count(first.first.begin(), first.first.end(), 43u);
        EXPECT_EQ(3u, names) << "object classes, interaction classes and the new instances";
      }
      EXPECT_TRUE(report().second.empty()) << "nothing changed since";
      // The stop takes effect at the next evoke. The report() after it lets the monitor handle the
      // request and discards whatever was still sent, so the next round starts with an empty
      // recorder.
      fed.shooterClient->receive(observeRequest(AssistantFederateObservation, false, 0));
      report();
    }
  });
}

// Totals are counted in 64 bits and saturate, with a warning, in the 32-bit fields of the report; a Connect
// message is never counted, and nothing is once the connection manager shuts down.
TEST(NetStatsFederation, ReportedTotalsSaturateAndConnectAndShutdownAreNotCounted) {
  // The two recorded sends of 3,000,000,000 bytes add up to 6,000,000,000, above the 32-bit limit
  // of 4,294,967,295. Cutting off the upper bits would report 1,705,032,704, so the check for the
  // limit itself tells saturation from truncation.
  for (Model const& model : {theModels[0], theModels[1]}) {
    SCOPED_TRACE("processing model " + std::to_string(model.number));
    QOR_RUN_IN_PRIVATE_NETNS({
      QorTest::TempDir dir("netstats-wide");
      DorazadRun dorazad(dir);
      ASSERT_TRUE(dorazad.ready());
      Pair fed(model, L"StatsWide");
      rti1516e::RTIambassador& s = *fed.shooter;
      DtNetStatsMonitor& monitor = monitorOf(s);
      DtRtiMsgKind const kind = DtRequestMsgKind;
      monitor.recordSentMsgStats(1, kind, 3000000000u, 0.0);
      monitor.recordSentMsgStats(1, kind, 3000000000u, 0.0);
      fed.shooterClient->receive(observeRequest(AssistantFederateObservation, true, 0));
      s.evokeCallback(0.0);
      std::vector<std::unique_ptr<DtAssistantMsg>> sent = fed.shooterClient->take();
      DtAssistantNetStatsMsgUpdateMsg const* traffic = nullptr;
      for (auto const& m : sent)
        if (m->msgKind() == 38) traffic = static_cast<DtAssistantNetStatsMsgUpdateMsg const*>(m.get());
      ASSERT_NE(nullptr, traffic);
      std::vector<unsigned short> kinds;
      std::vector<unsigned int> bytes;
      traffic->getMsgTypes(kinds);
      traffic->getMsgsBytesSent(bytes);
      ASSERT_EQ(kinds.size(), bytes.size());
      auto at = std::find(kinds.begin(), kinds.end(), static_cast<unsigned short>(kind));
      ASSERT_NE(kinds.end(), at);
      EXPECT_EQ(4294967295u, bytes[at - kinds.begin()]) << "6,000,000,000 bytes, not their low 32 bits";
      EXPECT_EQ(6000000000ull, monitor.getNetworkStats().getMsgStats(kind)->bytesSent);

      DtConnectionMgr* manager = statsImpl(s).nakedConnectMgr();
      ASSERT_NE(nullptr, dynamic_cast<DtNetStatsAsyncConnMgr*>(manager));
      // A message of no federation execution, which a listening federate drops.
      QORRti::DtInetAddr const nowhere("127.0.0.1");
      std::unique_ptr<DtRtiMsg> connect(manager->create(DtConnectMsgKind));
      ASSERT_NE(nullptr, connect);
      std::uint64_t const before = monitor.getNetworkStats().sentMsgs;
      manager->send(*connect, QORRti::DtBestEffort, nowhere);
      manager->sendAndDelete(manager->create(DtConnectMsgKind), QORRti::DtBestEffort, nowhere);
      EXPECT_EQ(nullptr, monitor.getNetworkStats().getMsgStats(DtConnectMsgKind));
      EXPECT_EQ(before, monitor.getNetworkStats().sentMsgs);
      std::unique_ptr<DtRtiMsg> other(manager->create(kind));
      ASSERT_NE(nullptr, other);
      manager->send(*other, QORRti::DtBestEffort, nowhere);
      EXPECT_EQ(before + 1, monitor.getNetworkStats().sentMsgs) << "the same send of another kind counts";

      s.resignFederationExecution(rti1516e::DELETE_OBJECTS);
      manager->shutdown();
      std::uint64_t const total = monitor.getNetworkStats().myTotalMsgsReceived;
      manager->send(*other, QORRti::DtBestEffort, nowhere);
      manager->sendAndDelete(manager->create(kind), QORRti::DtBestEffort, nowhere);
      s.evokeCallback(0.05);
      EXPECT_EQ(total, monitor.getNetworkStats().myTotalMsgsReceived) << "nothing once shutting down";
    });
  }
}

// Observation 2 while joined: the class trees, the attribute and parameter names and the initial state first (45,
// 47, 47, 48, 48), then at each report the state of the classes whose publication or subscription changed; a
// restarted observation begins again with the trees.
TEST(NetStatsFederation, ObservingTheFomSendsTreesThenChanges) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("netstats-fom");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.ready());
    Pair fed(theModels[0], L"StatsFom");
    rti1516e::RTIambassador& s = *fed.shooter;
    auto const report = [&] {
      // One evoke, one reporting step, as in the batch test, but here the messages are handed over
      // whole because their order and content are both checked.
      s.evokeCallback(0.0);
      return fed.shooterClient->take();
    };
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE("observation " + std::to_string(round + 1));
      // In the second round the FOM still holds what the first round declared. The same five
      // messages are expected all the same, since a new observation starts from the full picture
      // and not from the changes since the last one.
      fed.shooterClient->receive(observeRequest(AssistantFomObservation, true, 0));
      std::vector<std::unique_ptr<DtAssistantMsg>> first = report();
      // The casts below pick messages by index and trust the type, so this assertion must be
      // fatal: with another order they would read an object as the wrong class.
      ASSERT_EQ((std::vector<unsigned>{45, 47, 47, 48, 48}), kindsOf(first));
      auto const& trees = static_cast<DtAssistantNetStatsFomTreeUpdateMsg const&>(*first[0]);
      // Parallel lists: entry i of each describes the same class. Their sizes are asserted equal
      // before an offset found in one is used in the others.
      std::vector<unsigned> handles, parents;
      std::vector<QORRti::DtString> names;
      trees.getObjectHandles(handles);
      trees.getObjectParentHandles(parents);
      trees.getObjectNames(names);
      ASSERT_EQ(handles.size(), parents.size());
      ASSERT_EQ(handles.size(), names.size());
      ASSERT_GE(handles.size(), 2u);
      EXPECT_EQ(handles[0], parents[0]) << "the root is its own parent";
      // The offset of the vehicle's handle leads to its name and its parent. The parent must equal
      // the first entry, which is the root, so Vehicle stands directly below it.
      auto vehicle = std::find(handles.begin(), handles.end(), low(fed.vehicle));
      ASSERT_NE(handles.end(), vehicle);
      EXPECT_EQ("Vehicle", std::string(names[vehicle - handles.begin()].c_str())) << "without its base's name";
      EXPECT_EQ(handles[0], parents[vehicle - handles.begin()]);

      auto const& attrNames = static_cast<DtAssistantNetStatsAttrParamStringUpdateMsg const&>(*first[1]);
      EXPECT_EQ(AssistantAttributeHandle, attrNames.getAttrParamHandleType());
      std::vector<QORRti::DtString> attrs;
      std::vector<unsigned> owners;
      attrNames.getNames(attrs);
      attrNames.getObjInterHandles(owners);
      ASSERT_EQ(attrs.size(), owners.size());
      // Counts how often the inherited attribute is named. If inherited attributes were repeated
      // at each subclass, Vehicle would add a second entry and the count would exceed one.
      int privilege = 0;
      bool speedUnderVehicle = false;
      for (std::size_t i = 0; i < attrs.size(); ++i) {
        std::string const n = attrs[i].c_str();
        privilege += n == "HLAprivilegeToDeleteObject";
        // Name and owner must match in the same entry. Finding the name alone would also accept a
        // speed attribute listed under some other class.
        speedUnderVehicle = speedUnderVehicle || (n == "speed" && owners[i] == low(fed.vehicle));
      }
      EXPECT_EQ(1, privilege) << "an inherited attribute is named once, at the class that introduces it";
      EXPECT_TRUE(speedUnderVehicle);
      auto const& paramNames = static_cast<DtAssistantNetStatsAttrParamStringUpdateMsg const&>(*first[2]);
      EXPECT_EQ(AssistantParameterHandle, paramNames.getAttrParamHandleType());
      auto const& initial = static_cast<DtAssistantNetStatsFomAttrParamUpdateMsg const&>(*first[3]);
      // Marks the full state sent at the start of an observation. The change reports further down
      // must have this flag false, which is how the receiver can tell the two uses of message 48
      // apart.
      EXPECT_TRUE(initial.getIsInit());
      EXPECT_EQ(AssistantAttributeHandle, initial.getAttrParamHandleType());

      // A report that has nothing to say sends no message at all, not an empty one.
      EXPECT_TRUE(report().empty()) << "no change, no message";
      if (round == 0) {
        // A class's transport or order changing is no change of what it publishes or subscribes.
        s.publishInteractionClass(fed.fire);
        // One message and not two: the publication touched an interaction class, and there is no
        // message for object classes without a change among them.
        EXPECT_EQ((std::vector<unsigned>{48}), kindsOf(report()));
        s.requestInteractionTransportationTypeChange(fed.fire, rti1516e::BEST_EFFORT);
        s.changeInteractionOrderType(fed.fire, rti1516e::TIMESTAMP);
        EXPECT_TRUE(report().empty()) << "a transport or order change reported as a declaration change";
        // Withdrawn again so that Fire is unpublished when the paired changes below are made, and
        // the subscription is then the one thing that differs for it.
        s.unpublishInteractionClass(fed.fire);
        EXPECT_EQ((std::vector<unsigned>{48}), kindsOf(report()));
      }
      rti1516e::AttributeHandleSet speedOnly;
      speedOnly.insert(fed.speed);
      // Round 0 declares and round 1 withdraws the same two things. Declarations outlive the
      // stopped observation, so each round makes one real change to an object class and one to an
      // interaction class, and the expected flags are simply round == 0.
      if (round == 0) {
        s.publishObjectClassAttributes(fed.vehicle, speedOnly);
        s.subscribeInteractionClass(fed.fire);
      } else {
        s.unpublishObjectClass(fed.vehicle);
        s.unsubscribeInteractionClass(fed.fire);
      }
      // Both changes fall between two evokes and so share one report, object classes first and
      // interaction classes second.
      std::vector<std::unique_ptr<DtAssistantMsg>> changes = report();
      ASSERT_EQ((std::vector<unsigned>{48, 48}), kindsOf(changes));
      auto const& objects = static_cast<DtAssistantNetStatsFomAttrParamUpdateMsg const&>(*changes[0]);
      auto const& interactions = static_cast<DtAssistantNetStatsFomAttrParamUpdateMsg const&>(*changes[1]);
      EXPECT_FALSE(objects.getIsInit());
      EXPECT_EQ(AssistantAttributeHandle, objects.getAttrParamHandleType());
      EXPECT_EQ(AssistantParameterHandle, interactions.getAttrParamHandleType());
      std::vector<unsigned> classes;
      std::vector<bool> published, subscribed;
      objects.getObjInterPubSubHandles(classes);
      objects.getObjInterPublishes(published);
      // The exact list is compared, so a report that named unchanged classes as well would fail,
      // not just one that missed Vehicle.
      ASSERT_EQ((std::vector<unsigned>{low(fed.vehicle)}), classes);
      // Entry 0 belongs to the single class just checked. Element access on a vector of bool gives
      // a proxy object, which the conversion turns into a plain bool for the comparison.
      EXPECT_EQ(round == 0, bool(published.at(0)));
      // The getter adds to the list it is given, so without this the vehicle's handle would still
      // stand in front of Fire and the comparison would fail.
      classes.clear();
      interactions.getObjInterPubSubHandles(classes);
      interactions.getObjInterSubscribes(subscribed);
      ASSERT_EQ((std::vector<unsigned>{low(fed.fire)}), classes);
      EXPECT_EQ(round == 0, bool(subscribed.at(0)));
      // A change is reported once; the next step has nothing left to send.
      EXPECT_TRUE(report().empty());

      // Ends this observation, and the report() after it lets the monitor take the request in and
      // drops any last messages, so the next round's first five messages are read on their own.
      fed.shooterClient->receive(observeRequest(AssistantFomObservation, false, 0));
      report();
    }
  });
}

}  // namespace

namespace {

// Whether a word waits on the descriptor, without reading it.
bool wordWaits(int fd) {
  // A zero timeout makes this a pure question, which matters because it runs inside await between
  // evokes. The returned events are not examined: poll also reports a closed far end, so a parent
  // that has gone away ends the wait as a word would.
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1;
}

// The watcher of a federate pair in processes of their own: subscribes, hears the shooter's vehicle and shots, and
// checks what its own statistics recorded of its services and callbacks.
std::string runWatcherProcess(Model const& model, int up, int down) {
  // Failures are gathered as text because a test assertion in this child process would not reach
  // the parent. The text is returned at the end, and the parent expects it to be empty.
  std::string failures;
  auto check = QorTest::checkInto(failures);
  RecordingStewardClient::install();
  Watcher amb;
  // The ambassador object is declared before the RTI ambassador, so it is still there while the
  // latter is being destroyed.
  auto rti = connectedWith(amb, federateSettings(false, model.rid), model.callbacks);
  createIfMissing(*rti, L"StatsProcesses", theVehicles);
  rti->joinFederationExecution(L"watcher", L"StatsProcesses");
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516e::AttributeHandleSet attrs;
  attrs.insert(rti->getAttributeHandle(vehicle, L"speed"));
  rti->subscribeObjectClassAttributes(vehicle, attrs);
  rti->subscribeInteractionClass(rti->getInteractionClassHandle(L"Fire"));
  // Sent after both subscriptions. The parent starts the shooter process when it hears this word,
  // so the watcher has asked for vehicles and shots before the shooter exists.
  say(up, 'j');
  // All three counters must reach their targets, so a missing discovery is noticed even when the
  // shots came through. On a timeout the run goes on, and the later checks add what else is
  // missing.
  bool const heard = await(
      *rti, model, [&] { return amb.received >= 3 && amb.reflected >= 2 && amb.discovered >= 1; }, 20);
  check(heard, "the watcher heard " + std::to_string(amb.received) + " shots, " + std::to_string(amb.reflected) +
                   " updates and " + std::to_string(amb.discovered) + " discoveries");
  // Evokes a little longer after the targets are met, so that a callback delivered twice has the
  // chance to show up in the exact counts below.
  if (model.evoked()) rti->evokeMultipleCallbacks(0.05, 0.2);
  check(serviceCalls(*rti, DtRtiAmb1516e_joinFederationExecution) == 1, "join not recorded once");
  check(serviceCalls(*rti, DtRtiAmb1516e_subscribeObjectClassAttributes) == 1, "object subscription not recorded once");
  check(serviceCalls(*rti, DtRtiAmb1516e_subscribeInteractionClass) == 1, "interaction subscription not recorded once");
  // Passes without looking for an immediate federate, which makes no evoke calls.
  check(!model.evoked() || serviceCalls(*rti, DtRtiAmb1516e_evokeMultipleCallbacks) >= 1, "evocations not recorded");
  check(callbackCalls(*rti, DtFedAmb1516e_receiveInteraction) == 3,
        "received interactions recorded " + std::to_string(callbackCalls(*rti, DtFedAmb1516e_receiveInteraction)));
  check(callbackCalls(*rti, DtFedAmb1516e_discoverObjectInstance) == 1, "the discovery not recorded once");
  // Compared with what the watcher itself counted instead of a fixed two: the check is that each
  // delivered reflection was recorded, not how many updates arrived.
  check(callbackCalls(*rti, DtFedAmb1516e_reflectAttributeValues) == static_cast<std::uint64_t>(amb.reflected),
        "reflections recorded " + std::to_string(callbackCalls(*rti, DtFedAmb1516e_reflectAttributeValues)) + " of " +
            std::to_string(amb.reflected));
  // Sent whether or not the checks passed, so that a failed run does not leave the parent waiting
  // out its full 30 seconds.
  say(up, 'd');
  // Stays joined and served until the parent's closing word, so the watcher does not leave while
  // the shooter is still at work. The result is ignored: after 20 seconds it tears down anyway.
  await(
      *rti, model, [&] { return wordWaits(down); }, 20);
  // The watcher registered nothing, so there is nothing to delete on resigning. It is the one of
  // the two processes that destroys the federation, once the shooter has resigned as well.
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  destroyOnceResigned(*rti, L"StatsProcesses");
  rti->disconnect();
  return failures;
}

// The shooter: publishes, waits to be told the watcher subscribed, registers a car, updates it twice and fires
// three shots; checks what its own statistics recorded of its services.
std::string runShooterProcess(Model const& model, int up, int down) {
  std::string failures;
  auto check = QorTest::checkInto(failures);
  RecordingStewardClient::install();
  Watcher amb;
  auto rti = connectedWith(amb, federateSettings(false, model.rid), model.callbacks);
  createIfMissing(*rti, L"StatsProcesses", theVehicles);
  rti->joinFederationExecution(L"shooter", L"StatsProcesses");
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti1516e::AttributeHandle const speed = rti->getAttributeHandle(vehicle, L"speed");
  rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"Fire");
  rti1516e::AttributeHandleSet attrs;
  attrs.insert(speed);
  rti->publishObjectClassAttributes(vehicle, attrs);
  rti->publishInteractionClass(fire);
  // Says that the shooter has joined and published. The parent answers with 'g', so nothing is
  // registered before both sides have made their declarations.
  say(up, 'j');
  // Serves the federation until the test says the watcher subscribed, then until the advisories say that somebody
  // wants the vehicles and the shots, as a federate written to the standard waits before it registers and sends.
  check(await(
            *rti, model, [&] { return wordWaits(down); }, 20) &&
            hear(down, 'g', 0),
        "the test never said go");
  // A failed check is written down and the run continues, so the report shows every later count
  // too instead of stopping at the first problem.
  check(await(
            *rti, model, [&] { return amb.registrationsWanted >= 1 && amb.interactionsWanted >= 1; }, 20),
        "the shooter was never told that the watcher subscribed");
  // Registered without a name, so no reservation is needed first, and this is the one registration
  // the count below expects.
  rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
  rti1516e::AttributeHandleValueMap values;
  values[speed] = rti1516e::HLAfloat64BE(88.0).encode();
  rti->updateAttributeValues(car, values, rti1516e::VariableLengthData());
  rti->updateAttributeValues(car, values, rti1516e::VariableLengthData());
  rti1516e::ParameterHandleValueMap shot;
  shot[rti->getParameterHandle(fire, L"target")] = rti1516e::HLAunicodeString(L"tower").encode();
  for (int i = 0; i < 3; ++i) rti->sendInteraction(fire, shot, rti1516e::VariableLengthData());
  // These counts can be read at once: a service is recorded by the time its call returns, with no
  // need to wait for the watcher as there would be for callbacks.
  check(serviceCalls(*rti, DtRtiAmb1516e_publishObjectClassAttributes) == 1, "object publication not recorded once");
  check(serviceCalls(*rti, DtRtiAmb1516e_publishInteractionClass) == 1, "interaction publication not recorded once");
  check(serviceCalls(*rti, DtRtiAmb1516e_registerObjectInstance) == 1, "the registration not recorded once");
  check(serviceCalls(*rti, DtRtiAmb1516e_updateAttributeValues) == 2,
        "updates recorded " + std::to_string(serviceCalls(*rti, DtRtiAmb1516e_updateAttributeValues)));
  check(serviceCalls(*rti, DtRtiAmb1516e_sendInteraction) == 3,
        "shots recorded " + std::to_string(serviceCalls(*rti, DtRtiAmb1516e_sendInteraction)));
  // Tells the parent that everything was sent and checked, even if some checks failed.
  say(up, 'u');
  // The shooter stays joined and keeps evoking until the closing word. Resigning now would delete
  // the car while the watcher may still be waiting for its updates.
  await(
      *rti, model, [&] { return wordWaits(down); }, 30);
  // Takes the registered car with it. The federation itself is left for the watcher to destroy.
  rti->resignFederationExecution(rti1516e::DELETE_OBJECTS);
  rti->disconnect();
  return failures;
}

}  // namespace

namespace {

// Two federates that each run in a process of their own, through a real dorazad and hubrelay: each checks the
// counts of its own services and callbacks.
void countInFederateProcesses(Model const& model) {
  SCOPED_TRACE("processing model " + std::to_string(model.number));
  // The parent orders the two processes by one-letter words: the watcher's 'j' before the shooter
  // is started, the shooter's 'j' before 'g', then 'u' and 'd' when each is finished, and 'e' to
  // both. The 'e' goes out even if a wait ran out, so both children stop and their reports can
  // still be read.
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("netstats-processes");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted() && dorazad.ready()) << "the dorazad or its hubrelay did not start";
    QorTest::ForkedFederate watcher, shooter;
    QorTest::ForkedReaper reaper{watcher, shooter};
    ASSERT_TRUE(
        QorTest::startForked(watcher, 60, [&](int up, int down) { return runWatcherProcess(model, up, down); }));
    ASSERT_TRUE(hear(watcher.up[0], 'j', 20000)) << "the watcher did not join\n" << dorazad.stop();
    ASSERT_TRUE(
        QorTest::startForked(shooter, 60, [&](int up, int down) { return runShooterProcess(model, up, down); }));
    ASSERT_TRUE(hear(shooter.up[0], 'j', 20000)) << "the shooter did not join\n" << dorazad.stop();
    say(shooter.down[1], 'g');
    bool const fired = hear(shooter.up[0], 'u', 30000);
    bool const heard = hear(watcher.up[0], 'd', 30000);
    say(shooter.down[1], 'e');
    say(watcher.down[1], 'e');
    EXPECT_TRUE(fired) << "the shooter did not finish";
    EXPECT_TRUE(heard) << "the watcher did not finish";
    EXPECT_EQ("", QorTest::readReport(watcher.result[0], "watcher", 30000));
    EXPECT_EQ("", QorTest::readReport(shooter.result[0], "shooter", 30000));
  });
}

}  // namespace

// The shooter registers and updates as soon as it is told of the subscription: its first best-effort updates may
// overtake the reliable registration and must still be reflected.
TEST(NetStatsFederation, ServicesAndCallbacksOfFederateProcessesAreCounted) {
  // Each call starts its own dorazad and hubrelay in a namespace of its own, so all models can use
  // the same federation name one after the other.
  for (Model const& model : theModels) countInFederateProcesses(model);
}
