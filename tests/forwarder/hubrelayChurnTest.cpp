// A lock-step pair through the dorazad and its hubrelay while other processes open and close connections to the
// hubrelay as fast as they can: the pair keeps advancing (every step within a generous bound), and once the churn
// is over a new federate still joins. Progress is asserted, not a rate. The hubrelay's word of each connection lost
// goes to the dorazad alone: another client hears nothing of it. A connection whose peer left before it was taken,
// without a byte, is closed without an id: the ids the forwarder gives out show which connections it took up.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/time/HLAfloat64Interval.h>
#include <RTI/time/HLAfloat64Time.h>
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "forwarderStack.h"
#include "forwarderTestNet.h"
#include "privateNetns.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

std::wstring const theClock = L"" QOR_CLOCK_FOM;
constexpr int theSteps = 150;

class Stepper : public rti1516e::NullFederateAmbassador {
 public:
  void timeRegulationEnabled(rti1516e::LogicalTime const&) override { regulating = true; }
  void timeConstrainedEnabled(rti1516e::LogicalTime const&) override { constrained = true; }
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override {
    granted = dynamic_cast<rti1516e::HLAfloat64Time const&>(time).getTime();
  }
  bool regulating = false, constrained = false;
  double granted = 0;
};

// Joins and steps theSteps once told 'g', reporting -1 when ready and then the steps reached.
int stepper(ChildFederate& self, int index) {
  Stepper federate;
  auto rti = daztest::connected(federate);
  daztest::createIfMissing(*rti, L"Churn", theClock);
  rti->joinFederationExecution(L"member" + std::to_wstring(index), L"Member", L"Churn", {theClock});
  auto evokeUntil = [&](auto const& done, double seconds) {
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      rti->evokeMultipleCallbacks(0.0, 0.01);
    }
    return true;
  };
  rti->enableTimeRegulation(rti1516e::HLAfloat64Interval(1.0));
  if (!evokeUntil([&] { return federate.regulating; }, 30.0)) return 3;
  rti->enableTimeConstrained();
  if (!evokeUntil([&] { return federate.constrained; }, 30.0)) return 4;
  self.report(-1);
  if (self.evokeUntilWord(*rti, 60) != 'g') return 5;
  int reached = 0;
  for (int step = 1; step <= theSteps; ++step) {
    rti->timeAdvanceRequest(rti1516e::HLAfloat64Time(step));
    // Generous: a step takes milliseconds; only a starved hubrelay takes seconds.
    if (!evokeUntil([&] { return federate.granted >= step; }, 20.0)) break;
    reached = step;
  }
  self.report(reached);
  if (self.evokeUntilWord(*rti, 60) != 'q') return 6;
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  try {
    daztest::destroyOnceResigned(*rti, L"Churn", 50);
  } catch (rti1516e::FederationExecutionDoesNotExist const&) {
  }
  rti->disconnect();
  return 0;
}

// Opens connections to the port, a batch at a time without waiting for them, and closes them, until killed (or
// its alarm ends it).
pid_t churn(unsigned short port) {
  pid_t const pid = ::fork();
  if (pid != 0) return pid;
  ::alarm(120);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  for (;;) {
    int batch[64];
    for (int& fd : batch) {
      fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
      if (fd >= 0) (void)::connect(fd, reinterpret_cast<sockaddr const*>(&to), sizeof to);
    }
    for (int fd : batch)
      if (fd >= 0) ::close(fd);
  }
}

TEST(HubrelayChurn, ALockStepPairKeepsAdvancingWhileConnectionsComeAndGo) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("hubrelay-churn");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<ChildFederate>> pair;
    for (int i = 0; i < 2; ++i)
      pair.push_back(std::make_unique<ChildFederate>([i](ChildFederate& self) { return stepper(self, i); }, 150));
    for (auto& member : pair) {
      long long ready = 0;
      ASSERT_TRUE(member->read(ready, 60000) && ready == -1) << "a federate did not get ready\n" << dorazad.stop();
    }
    std::vector<pid_t> churners;
    for (int i = 0; i < 4; ++i) churners.push_back(churn(static_cast<unsigned short>(daztest::Network().port)));
    // The churn is under way before the pair starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    for (auto& member : pair) member->say('g');
    for (auto& member : pair) {
      long long reached = 0;
      EXPECT_TRUE(member->read(reached, 90000)) << "no report";
      EXPECT_EQ(reached, theSteps) << "a step was not granted within its bound while the churn ran";
    }
    for (pid_t churner : churners) {
      ::kill(churner, SIGKILL);
      int status = 0;
      QorTest::waitChild(churner, status, 10.0);
    }
    // The hubrelay still takes new federates.
    EXPECT_TRUE(daztest::answersListRequest(daztest::Network())) << "no new connection is served after the churn";
    for (auto& member : pair) member->say('q');
    for (auto& member : pair) EXPECT_EQ(member->finish(30.0), 0);
  });
}

constexpr int theConnectKind = 73;
constexpr int theDisconnectKind = 74;

TEST(HubrelayChurn, OtherClientsHearNothingOfTheConnectionsLost) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("hubrelay-churn-quiet");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    unsigned short const port = static_cast<unsigned short>(daztest::Network().port);
    RawRtiClient watcher(port);
    ASSERT_TRUE(watcher.ok());
    ASSERT_FALSE(watcher.readKind(theConnectKind, 5000).empty()) << "the hubrelay did not greet the client";
    for (int i = 0; i < 20; ++i) {
      RawRtiClient passing(port);
      ASSERT_TRUE(passing.ok());
      // Greeted, so that the hubrelay has taken it as a connection before it goes.
      EXPECT_FALSE(passing.readKind(theConnectKind, 5000).empty());
    }
    int heard = 0;
    auto const end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < end) {
      auto message = watcher.read(200);
      if (!message.empty() && message[5] == theDisconnectKind) ++heard;
    }
    EXPECT_EQ(heard, 0) << "the client was told of other connections lost";
  });
}

// How the peers of a batch of connections behave before the forwarder takes them up (it runs no pass meanwhile).
enum class Leaving { Closed, Reset, SentAFrameAndClosed, StaysOpen };

struct GoneCase {
  char const* name;
  Leaving leaving;
  bool takesIds;
};

// Whether the forwarder greets the client within its passes, and the connection handle it gave.
bool greetedWithin(DtForwarderStack& stack, RawRtiClient& client, unsigned& handle) {
  for (int pass = 0; pass < 2000; ++pass) {
    stack.tick(0.0);
    auto hello = client.readKind(DtConnectMsgKind, 5);
    if (hello.size() >= 28) {
      handle = RawRtiClient::u32At(hello, 24);
      return true;
    }
  }
  return false;
}

TEST(HubrelayChurn, ConnectionsGoneBeforeTheyAreTakenUseNoConnectionIds) {
  GoneCase const cases[] = {
      {"closed without a byte", Leaving::Closed, false},
      {"reset without a byte", Leaving::Reset, false},
      {"sent a frame, then closed", Leaving::SentAFrameAndClosed, true},
      {"still open", Leaving::StaysOpen, true},
  };
  constexpr unsigned theBatch = 40;
  for (GoneCase const& c : cases) {
    SCOPED_TRACE(c.name);
    QorTest::expectRan(QorTest::runInPrivateNetns([&c] {
      auto p = QorTest::nodeParams("", 24811, 25811);
      DtForwarderStack stack(p.get(), false);
      QorTest::tickAll({&stack}, 20);
      ASSERT_TRUE(stack.isReady());
      RawRtiClient first(24811);
      ASSERT_TRUE(first.ok());
      unsigned before = 0;
      ASSERT_TRUE(greetedWithin(stack, first, before)) << "the first client was not greeted";
      std::vector<std::unique_ptr<RawRtiClient>> batch;
      unsigned char const frame[4] = {0, 0, 0, 4};
      for (unsigned i = 0; i < theBatch; ++i) {
        batch.push_back(std::make_unique<RawRtiClient>(24811));
        RawRtiClient& one = *batch.back();
        ASSERT_TRUE(one.ok());
        if (c.leaving == Leaving::Reset) {
          linger abort{1, 0};
          ::setsockopt(one.fd(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        }
        if (c.leaving == Leaving::SentAFrameAndClosed) one.send(reinterpret_cast<char const*>(frame), sizeof frame);
        if (c.leaving != Leaving::StaysOpen) one.close();
      }
      // Behind the batch in the listening socket's queue.
      RawRtiClient last(24811);
      ASSERT_TRUE(last.ok());
      unsigned after = 0;
      ASSERT_TRUE(greetedWithin(stack, last, after)) << "the client behind the batch was not greeted";
      unsigned const taken = (after & 0xFFFFu) - (before & 0xFFFFu) - 1;
      EXPECT_EQ(taken, c.takesIds ? theBatch : 0u) << "connection ids given to the batch";
    }));
  }
}

}  // namespace
