// One message from a process that merely reached the hubrelay's client port cannot end, freeze or derail a
// federation: a real dorazad, the hubrelay it starts and two standard-API federates (regulating and constrained,
// each updating an object the other reflects) in a private network namespace, and an attacker that connects as a
// plain TCP client and sends crafted protocol messages. After each attack the honest federates go on (updates
// reflected, grants, no far grant, no save, their own resignation) and the hubrelay's log has the warning.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "../common/privateNetns.h"
#include "../common/rawRtiClient.h"
#include "../common/tempDir.h"
#include "dorazadFederation.h"
#include "federateSteps.h"
#include "rtiMsgs.h"

namespace {

using daztest::ChildFederate;
using namespace QorTest::steps;

std::wstring const theFederation = L"Trust";

class Honest : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  void initiateFederateSave(std::wstring const&) override { saveInitiated = true; }
  void initiateFederateSave(std::wstring const&, rti1516e::LogicalTime const&) override { saveInitiated = true; }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {}
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle, std::wstring const&,
                              rti1516e::FederateHandle) override {}
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflections;
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const&, rti1516e::OrderType,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflections;
  }
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const&,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType, rti1516e::TransportationType,
                              rti1516e::LogicalTime const&, rti1516e::OrderType, rti1516e::MessageRetractionHandle,
                              rti1516e::SupplementalReflectInfo) override {
    ++reflections;
  }

  bool regulating = false, constrained = false, saveInitiated = false;
  double granted = 0.0;
  int reflections = 0;
};

// An honest federate steered by words, each answered with one report. It first reports its federate handle, then
// 1 once it is regulating (lookahead 1), constrained, publishing and subscribing the vehicles' position and owns
// one vehicle, with asynchronous delivery. Words: 'a' advances by 1 (the time granted, times 10, or -1), 'u' updates
// its vehicle for 3 s and reports whether it reflected the other federate's (1, or 0), 'f' asks for an advance to 50
// and reports the time granted 1.5 s later, times 10; 's' whether a save was initiated (1 or 0); 'x' resigns (1, or 0
// when it was no longer joined) and leaves.
int honest(ChildFederate& self, std::string const& extra, bool create) {
  Honest federate;
  auto rti = daztest::connectedWith(federate, daztest::federateSettings(false, extra));
  if (create) rti->createFederationExecution(theFederation, daztest::theVehicles);
  rti1516e::FederateHandle const me =
      rti->joinFederationExecution(L"", L"Honest", theFederation, {daztest::theVehicles});
  self.report(static_cast<long long>(daztest::handleValue(me)));
  rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
  bool ok = evokeUntil(*rti, [&] { return federate.regulating; });
  rti->enableTimeConstrained();
  ok = ok && evokeUntil(*rti, [&] { return federate.constrained; });
  // Receive-order updates reach a constrained federate outside its advances too.
  rti->enableAsynchronousDelivery();
  rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
  rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {position});
  rti->subscribeObjectClassAttributes(vehicle, {position});
  rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
  self.report(ok ? 1 : 0);
  int serial = 0;
  for (;;) {
    char const word = self.evokeUntilWord(*rti, 60.0);
    if (word == 'a') {
      double const target = federate.granted + 1.0;
      rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(target));
      bool const granted = evokeUntil(
          *rti, [&] { return federate.granted >= target; }, 8.0);
      self.report(granted ? static_cast<long long>(federate.granted * 10) : -1);
    } else if (word == 'u') {
      // Both federates update for the same while: whichever discovered the other's vehicle late still reflects.
      int const before = federate.reflections;
      for (int i = 0; i < 15; ++i) {
        rti->updateAttributeValues(car, {{position, data("p" + std::to_string(++serial))}},
                                   rti1516e::VariableLengthData());
        evokeFor(*rti, 0.2);
      }
      self.report(federate.reflections > before ? 1 : 0);
    } else if (word == 'f') {
      rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(50.0));
      evokeFor(*rti, 1.5);
      self.report(static_cast<long long>(federate.granted * 10));
    } else if (word == 's') {
      self.report(federate.saveInitiated ? 1 : 0);
    } else {
      break;
    }
  }
  bool const resigned = !raises<rti1516e::FederateNotExecutionMember>(
      [&] { rti->resignFederationExecution(rti1516e::DELETE_OBJECTS_THEN_DIVEST); });
  self.report(resigned ? 1 : 0);
  if (create) daztest::destroyOnceResigned(*rti, theFederation);
  rti->disconnect();
  return 0;
}

std::vector<unsigned char> bytesOf(DtRtiMsg const& m) {
  return std::vector<unsigned char>(m.bytes(), m.bytes() + m.length());
}

// A plain TCP client of the hubrelay that joined the federation itself (as a federate of its own would) and
// then sends what it likes.
struct Attacker {
  RawRtiClient client{static_cast<unsigned short>(daztest::thePort)};
  unsigned long connection = 0;
  unsigned long fedEx = 0;
  unsigned long handle = 0;

  bool join() {
    auto hello = client.readKind(DtConnectMsgKind, 5000);
    if (hello.size() < 28) return false;
    connection = RawRtiClient::u32At(hello, 24);
    std::string const name(theFederation.begin(), theFederation.end());
    DtJoinMsg msg;
    msg.set(connection, 1, "T", name.c_str(), "Mallory", "host", {}, 4, 0, {});
    client.send(bytesOf(msg));
    for (int i = 0; i < 200; ++i) {
      auto answer = client.readKind(DtJoinResponseMsgKind, 5000);
      if (answer.size() < 44) return false;
      if (RawRtiClient::u32At(answer, 24) != connection) continue;
      fedEx = RawRtiClient::u32At(answer, 28);
      handle = RawRtiClient::u32At(answer, 32);
      break;
    }
    if (handle == 0) return false;
    DtJoinConfirmMsg confirm;
    confirm.set(connection, 0);
    sendAs(confirm, handle);
    return true;
  }
  // The connection handle of the n-th connection the hubrelay accepted.
  unsigned long connectionNumber(unsigned n) const { return (connection & 0xFFFF0000u) | n; }
  void sendAs(DtRtiMsg& msg, unsigned long federate) {
    msg.setFedEx(static_cast<int>(fedEx));
    msg.setFederateHandle(federate);
    client.send(bytesOf(msg));
  }
  // Reads what the hub sends for a while, so that its queue never fills.
  void drain(int millis) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (std::chrono::steady_clock::now() < end) client.read(20);
  }
};

struct Victims {
  unsigned long a = 0, b = 0;
};

// One attack: what it sends and the warning the hubrelay logs for it.
struct Attack {
  char const* name;
  std::function<void(Attacker&, Victims const&)> send;
  char const* warning;
};

// Test names and failure lines show the attack by its name.
void PrintTo(Attack const& attack, std::ostream* out) { *out << attack.name; }

void timeRequest(Attacker& attacker, unsigned long federate) {
  DtTimeAdvanceRequestMsg tar;
  tar.setTime(rti1516e::HLAfloat64Time(1.0e6));
  tar.setLookahead(rti1516e::HLAfloat64Interval(1.0));
  attacker.sendAs(tar, federate);
}

std::vector<Attack> const theAttacks = {
    // The dorazad and the readiness probe (gone since) took the first two connections, in either order.
    {"DisconnectOfTheDorazad",
     [](Attacker& x, Victims const&) {
       for (unsigned n : {1u, 2u}) {
         DtDisconnectMsg m;
         m.set(x.connectionNumber(n));
         x.sendAs(m, 0);
       }
     },
     "dropped a DisconnectMsgKind message from connection"},
    {"ResignInAnotherFederatesName",
     [](Attacker& x, Victims const& v) {
       DtResignMsg m;
       m.setResignAction(static_cast<unsigned long>(rti1516e::DELETE_OBJECTS_THEN_DIVEST));
       m.setResignReason(0);
       x.sendAs(m, v.b);
     },
     "it names another federate"},
    {"DisconnectOfTheFederates",
     [](Attacker& x, Victims const&) {
       for (unsigned n = 3; n < (x.connection & 0xFFFFu); ++n) {
         DtDisconnectMsg m;
         m.set(x.connectionNumber(n));
         x.sendAs(m, 0);
       }
     },
     "dropped a DisconnectMsgKind message from connection"},
    {"QueueFullOfTheFederates",
     [](Attacker& x, Victims const& v) {
       for (unsigned long federate : {v.a, v.b})
         for (unsigned n = 2; n < (x.connection & 0xFFFFu); ++n) {
           DtQueueFullMsg m;
           m.setConnectionHandle(x.connectionNumber(n));
           x.sendAs(m, federate);
         }
     },
     "only the forwarder itself makes this kind"},
    {"SyncConstrained",
     [](Attacker& x, Victims const&) {
       DtSyncConstrainedMsg m;
       x.sendAs(m, 0);
     },
     "dropped a SyncConstrainedMsgKind message"},
    {"SaveInitiate",
     [](Attacker& x, Victims const&) {
       DtSaveInitiateMsg m;
       m.setLabel("nobody's");
       x.sendAs(m, 0);
     },
     "dropped a SaveInitiateMsgKind message"},
    {"LbtsFarAhead",
     [](Attacker& x, Victims const&) {
       DtLbtsMsg m;
       m.setTime(rti1516e::HLAfloat64Time(1.0e6));
       m.setLagLbts(rti1516e::HLAfloat64Time(1.0e6));
       x.sendAs(m, 0);
     },
     "dropped a LbtsMsgKind message"},
    {"TimeAdvanceRequestInAnotherFederatesName", [](Attacker& x, Victims const& v) { timeRequest(x, v.b); },
     "it names another federate"},
};

// The federation, its hubrelay's log and the two honest federates.
struct TrustFederation {
  explicit TrustFederation(QorTest::TempDir& dir)
      : log(dir.file("hubrelay.log")),
        extra("(setq RTI_hubrelayLogFileName \"" + log + "\")\n"),
        dorazad(dir, false, daztest::networkWith(extra)) {}
  bool up() { return dorazad.forwarderStarted() && dorazad.ready(); }
  std::unique_ptr<ChildFederate> start(bool create, unsigned long& handle) {
    std::string const settings = extra;
    auto f = std::make_unique<ChildFederate>(
        [settings, create](ChildFederate& self) { return honest(self, settings, create); }, 90);
    long long value = 0;
    EXPECT_TRUE(f->read(value, 30000)) << "a federate did not join\n" << dorazad.log();
    handle = static_cast<unsigned long>(value);
    EXPECT_TRUE(f->read(value, 30000) && value == 1) << "a federate did not get ready\n" << dorazad.log();
    return f;
  }
  static long long ask(ChildFederate& f, char word, int millis = 20000) {
    f.say(word);
    long long value = -99;
    EXPECT_TRUE(f.read(value, millis)) << "no answer to '" << word << "'";
    return value;
  }
  // Both federates at once: each answers for itself.
  static std::pair<long long, long long> askBoth(ChildFederate& a, ChildFederate& b, char word) {
    a.say(word);
    b.say(word);
    long long x = -99, y = -99;
    EXPECT_TRUE(a.read(x, 20000)) << "no answer of the first federate to '" << word << "'";
    EXPECT_TRUE(b.read(y, 20000)) << "no answer of the second federate to '" << word << "'";
    return {x, y};
  }
  bool logged(std::string const& text, double seconds = 5.0) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
      if (QorTest::readFile(log).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < end);
    return false;
  }

  std::string log;
  std::string extra;
  daztest::DorazadRun dorazad;
};

// The honest federates' steps after an attack, both at time 1: the first asks far ahead and stays where the
// second's bound holds it; the second is granted its next step; updates are reflected both ways; no save began;
// each resigns by itself.
void expectFederationGoesOn(ChildFederate& a, ChildFederate& b) {
  EXPECT_EQ(10, TrustFederation::ask(a, 'f')) << "a federate was granted past the other";
  EXPECT_EQ(20, TrustFederation::ask(b, 'a')) << "the second federate was not granted";
  auto reflected = TrustFederation::askBoth(a, b, 'u');
  EXPECT_EQ(1, reflected.first) << "the first federate reflected nothing";
  EXPECT_EQ(1, reflected.second) << "the second federate reflected nothing";
  EXPECT_EQ(0, TrustFederation::ask(b, 's')) << "a save began that nobody asked for";
  EXPECT_EQ(0, TrustFederation::ask(a, 's')) << "a save began that nobody asked for";
  auto resigned = TrustFederation::askBoth(a, b, 'x');
  EXPECT_EQ(1, resigned.first) << "the first federate had been resigned by someone else";
  EXPECT_EQ(1, resigned.second) << "the second federate had been resigned by someone else";
  EXPECT_EQ(0, a.finish());
  EXPECT_EQ(0, b.finish());
}

class HubrelayTrustFederation : public ::testing::TestWithParam<Attack> {};

TEST_P(HubrelayTrustFederation, OneCraftedMessageFromAClientIsDroppedAndTheFederationGoesOn) {
  Attack const attack = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("hubrelay-trust");
    TrustFederation federation(dir);
    ASSERT_TRUE(federation.up()) << "the dorazad did not start\n" << federation.dorazad.log();
    Victims victims;
    auto a = federation.start(true, victims.a);
    auto b = federation.start(false, victims.b);
    auto granted = TrustFederation::askBoth(*a, *b, 'a');
    ASSERT_EQ(10, granted.first);
    ASSERT_EQ(10, granted.second);
    auto reflected = TrustFederation::askBoth(*a, *b, 'u');
    ASSERT_EQ(1, reflected.first) << "no reflection before the attack\n" << QorTest::readFile(federation.log);
    ASSERT_EQ(1, reflected.second) << "no reflection before the attack\n" << QorTest::readFile(federation.log);

    Attacker attacker;
    ASSERT_TRUE(attacker.join()) << "the attacker could not join";
    attacker.drain(300);
    attack.send(attacker, victims);
    attacker.drain(700);

    expectFederationGoesOn(*a, *b);
    if (::testing::Test::HasFailure()) ADD_FAILURE() << "the hubrelay's log:\n" << QorTest::readFile(federation.log);
    EXPECT_TRUE(federation.logged(attack.warning)) << "no warning in the hubrelay's log:\n"
                                                   << QorTest::readFile(federation.log);
  });
}

INSTANTIATE_TEST_SUITE_P(Attacks, HubrelayTrustFederation, ::testing::ValuesIn(theAttacks),
                         [](::testing::TestParamInfo<Attack> const& p) { return std::string(p.param.name); });

// An impostor that reaches the hubrelay before the dorazad and asks for the dorazad's role first is denied; the
// dorazad the hubrelay was started by takes it and serves the federation.
TEST(HubrelayTrustFederationStart, AnImpostorAskingFirstForTheDorazadsRoleIsDeniedAndTheRealDorazadServes) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("hubrelay-impostor");
    int verdict[2];
    ASSERT_EQ(0, ::pipe(verdict));
    pid_t impostor = ::fork();
    if (impostor == 0) {
      ::alarm(40);
      auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (std::chrono::steady_clock::now() < end) {
        RawRtiClient client(static_cast<unsigned short>(daztest::thePort));
        if (!client.ok()) {
          std::this_thread::sleep_for(std::chrono::milliseconds(2));
          continue;
        }
        auto hello = client.readKind(DtConnectMsgKind, 5000);
        if (hello.size() < 28) continue;
        unsigned long const id = RawRtiClient::u32At(hello, 24);
        DtDorAzadHandshakeMsg request;
        request.set(id, id, 0, "impostor", 0);
        client.send(bytesOf(request));
        auto answer = client.readKind(DtDorAzadHandshakeMsgKind, 5000);
        long long status = answer.size() >= 34 ? (answer[32] << 8 | answer[33]) : -1;
        (void)!::write(verdict[1], &status, sizeof status);
        std::this_thread::sleep_for(std::chrono::seconds(30));  // holds its connection; ended by the test
        ::_exit(0);
      }
      ::_exit(1);
    }
    ASSERT_GT(impostor, 0);
    struct Ender {
      pid_t pid;
      ~Ender() {
        ::kill(pid, SIGKILL);
        int status = 0;
        QorTest::waitChild(pid, status, 5.0);
      }
    } ender{impostor};
    TrustFederation federation(dir);
    long long status = -99;
    pollfd wait{verdict[0], POLLIN, 0};
    ASSERT_EQ(1, ::poll(&wait, 1, 20000)) << "the impostor got no answer";
    ASSERT_EQ(static_cast<ssize_t>(sizeof status), ::read(verdict[0], &status, sizeof status));
    EXPECT_EQ(2, status) << "the impostor was not denied the dorazad's role";
    ASSERT_TRUE(federation.up()) << "the real dorazad did not get its role\n" << federation.dorazad.log();
    EXPECT_TRUE(federation.logged("refused the dorazad handshake of connection")) << QorTest::readFile(federation.log);
    Victims victims;
    auto a = federation.start(true, victims.a);
    auto b = federation.start(false, victims.b);
    auto granted = TrustFederation::askBoth(*a, *b, 'a');
    EXPECT_EQ(10, granted.first);
    EXPECT_EQ(10, granted.second);
    expectFederationGoesOn(*a, *b);
    ::close(verdict[0]);
    ::close(verdict[1]);
  });
}

}  // namespace
