// Every reliable update a sender's updateAttributeValues accepted reaches its receiver, in order, though the
// sender resigns and disconnects at once while its receiver is still reading slowly: the hubrelay holds the sender
// back, the
// sender's queue backs up, and its disconnect must wait for the queue to drain (or tell the federate) rather than
// close with the queue unsent. Several pairs, each in a federation of its own, share one dorazad and hubrelay;
// the receivers read at a steady, slow rate, so that the hubrelay keeps holding the senders back and a sender's
// queue drains for longer than any fixed wait of a disconnect.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;
using namespace rti1516e;

std::wstring const theCars = L"" QOR_TEST_DATA_DIR "/cars.xml";
int const thePairs = 2;
// Enough that a receiver's backlog passes the share of the hubrelay's queue (16 MiB) at which it holds senders
// back, with as much again waiting in the sender: at theReceiveRate that drains for longer than 10 seconds.
int const theUpdates = 10000;
std::size_t const theValueBytes = 4096;
// Updates a sender queues while the hubrelay is stopped: 16 MiB, beyond the kernel's buffers.
int const theStalledUpdates = 4000;
// Updates a second a receiver takes (about 1 MB/s).
double const theReceiveRate = 250.0;

std::wstring federationOf(int pair) { return L"Drain" + std::to_wstring(pair); }

VariableLengthData valueOf(int n) {
  std::string text(theValueBytes, 'x');
  std::string const number = std::to_string(n);
  text.replace(0, number.size() + 1, number + ':');
  return VariableLengthData(text.data(), text.size());
}

class Receiver : public daztest::DiscoveringFederate {
 public:
  void reflectAttributeValues(ObjectInstanceHandle, AttributeHandleValueMap const& values, VariableLengthData const&,
                              OrderType, TransportationType, SupplementalReflectInfo) override {
    for (auto const& value : values) {
      int const n = std::atoi(static_cast<char const*>(value.second.data()));
      if (n != received) ++outOfOrder;
      received = n + 1;
      ++count;
    }
  }
  long long count = 0;
  long long outOfOrder = 0;
  int received = 0;
};

// The resignation does not wait for the dorazad's answer (which would wait behind the queue): what is still queued
// when it returns is the disconnect's to deliver.
std::string modelSetting(int model) {
  return "(setqb RTI_processingModel " + std::to_string(model) + ")\n(setqb RTI_resignResponseEnabled 0)\n";
}

daztest::Network network() {
  daztest::Network net;
  // The receivers stay silent while they pause: they must not be taken for gone.
  net.federateTimeout = "60.0";
  return net;
}

std::unique_ptr<RTIambassador> connectedFor(FederateAmbassador& federate, int model) {
  return daztest::connectedWith(federate, daztest::federateSettings(false, modelSetting(model), network()));
}

// Joins and subscribes (reporting -1), evokes until it discovered the sender's car (reporting -2), then takes
// updates at theReceiveRate until all came or nothing came for 5 s while it was ready for more, and reports the
// count and the updates out of order.
int runReceiver(ChildFederate& self, int pair) {
  Receiver federate;
  // Model 0: nothing reads the socket but the federate's own evokes, so their pace is the receiver's.
  auto rti = connectedFor(federate, 0);
  daztest::createIfMissing(*rti, federationOf(pair), theCars);
  rti->joinFederationExecution(L"receiver", federationOf(pair));
  auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
  rti->subscribeObjectClassAttributes(vehicle, {rti->getAttributeHandle(vehicle, L"position")});
  self.report(-1);
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!federate.discovered && std::chrono::steady_clock::now() < deadline) rti->evokeMultipleCallbacks(0.01, 0.05);
  if (!federate.discovered) return 3;
  self.report(-2);
  auto const start = std::chrono::steady_clock::now();
  auto quiet = start;
  long long last = 0;
  while (federate.count < theUpdates && std::chrono::steady_clock::now() - quiet < std::chrono::seconds(5)) {
    std::chrono::duration<double> const elapsed = std::chrono::steady_clock::now() - start;
    if (static_cast<double>(federate.count) >= elapsed.count() * theReceiveRate) {
      quiet = std::chrono::steady_clock::now();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      continue;
    }
    rti->evokeCallback(0.01);
    if (federate.count != last) {
      last = federate.count;
      quiet = std::chrono::steady_clock::now();
    }
  }
  self.report(federate.count);
  self.report(federate.outOfOrder);
  rti->resignFederationExecution(NO_ACTION);
  try {
    daztest::destroyOnceResigned(*rti, federationOf(pair), 50);
  } catch (FederationExecutionDoesNotExist const&) {
  }
  rti->disconnect();
  return 0;
}

// Joins, publishes and registers a car (reporting -1), waits for 'g', sends theUpdates updates (reporting how many
// were accepted), then resigns and disconnects at once, reporting 0 when both returned and 1 when either raised.
int runSender(ChildFederate& self, int pair, int model) {
  NullFederateAmbassador federate;
  auto rti = connectedFor(federate, model);
  daztest::createIfMissing(*rti, federationOf(pair), theCars);
  rti->joinFederationExecution(L"sender", federationOf(pair));
  auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
  auto const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {position});
  auto const car = rti->registerObjectInstance(vehicle);
  self.report(-1);
  if (self.evokeUntilWord(*rti, 60) != 'g') return 3;
  long long accepted = 0;
  for (int n = 0; n < theUpdates; ++n) {
    try {
      rti->updateAttributeValues(car, {{position, valueOf(n)}}, VariableLengthData());
      ++accepted;
    } catch (Exception const& e) {
      std::fprintf(stderr, "sender %d: update %d raised %ls\n", pair, n, e.what().c_str());
      break;
    }
  }
  self.report(accepted);
  long long told = 0;
  try {
    rti->resignFederationExecution(DELETE_OBJECTS);
    rti->disconnect();
  } catch (Exception const& e) {
    std::fprintf(stderr, "sender %d: leaving raised %ls\n", pair, e.what().c_str());
    told = 1;
  }
  self.report(told);
  return 0;
}

struct DrainCase {
  char const* name;
  int senderModel;
};

class ReliableDrain : public ::testing::TestWithParam<DrainCase> {};

TEST_P(ReliableDrain, EveryAcceptedUpdateArrivesInOrderOrTheSenderIsTold) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DrainCase const c = GetParam();
    QorTest::TempDir dir("reliable-drain");
    DorazadRun dorazad(dir, false, network());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::vector<std::unique_ptr<ChildFederate>> receivers, senders;
    for (int i = 0; i < thePairs; ++i) {
      receivers.push_back(
          std::make_unique<ChildFederate>([i](ChildFederate& self) { return runReceiver(self, i); }, 120));
      long long ready = 0;
      ASSERT_TRUE(receivers[i]->read(ready, 30000) && ready == -1) << "receiver " << i << " did not join";
      senders.push_back(std::make_unique<ChildFederate>(
          [i, c](ChildFederate& self) { return runSender(self, i, c.senderModel); }, 120));
      ASSERT_TRUE(senders[i]->read(ready, 30000) && ready == -1) << "sender " << i << " did not join";
    }
    for (int i = 0; i < thePairs; ++i) {
      long long discovered = 0;
      ASSERT_TRUE(receivers[i]->read(discovered, 30000) && discovered == -2) << "receiver " << i << " saw no car";
    }
    for (auto& sender : senders) sender->say('g');
    std::vector<long long> accepted(thePairs, -1);
    for (int i = 0; i < thePairs; ++i)
      ASSERT_TRUE(senders[i]->read(accepted[i], 60000)) << "sender " << i << " did not finish sending";
    for (int i = 0; i < thePairs; ++i) {
      SCOPED_TRACE("pair " + std::to_string(i));
      long long told = -1, count = -1, outOfOrder = -1;
      ASSERT_TRUE(senders[i]->read(told, 90000)) << "the sender did not leave";
      ASSERT_TRUE(receivers[i]->read(count, 60000) && receivers[i]->read(outOfOrder)) << "no count";
      EXPECT_EQ(0, outOfOrder) << "updates out of order";
      if (told == 0) {
        EXPECT_EQ(accepted[i], count) << "accepted updates lost though the sender was told nothing";
      }
    }
    for (int i = 0; i < thePairs; ++i) {
      EXPECT_EQ(0, senders[i]->finish(30.0)) << "sender " << i;
      EXPECT_EQ(0, receivers[i]->finish(30.0)) << "receiver " << i;
    }
  });
}

// An evoked sender's own thread writes its queue out steadily, a little on every pass of the hubrelay: the
// hubrelay must hold it back for the receiver's queue as it does a sender that floods it.
DrainCase const theCases[] = {{"SynchronousSenders", 0}, {"EvokedSenders", 1}};

INSTANTIATE_TEST_SUITE_P(Models, ReliableDrain, ::testing::ValuesIn(theCases),
                         [](::testing::TestParamInfo<DrainCase> const& info) { return info.param.name; });

// A drain that stops moving: the hubrelay is stopped while a sender's updates are still queued, so that nothing
// more leaves. The sender's disconnect must then raise RTIinternalError naming the undelivered bytes, not return
// as if all went.
int runStalledSender(ChildFederate& self, int model) {
  NullFederateAmbassador federate;
  auto rti = connectedFor(federate, model);
  daztest::createIfMissing(*rti, L"Stalled", theCars);
  rti->joinFederationExecution(L"sender", L"Stalled");
  auto const vehicle = rti->getObjectClassHandle(L"Vehicle");
  auto const position = rti->getAttributeHandle(vehicle, L"position");
  rti->publishObjectClassAttributes(vehicle, {position});
  auto const car = rti->registerObjectInstance(vehicle);
  self.report(-1);
  if (self.evokeUntilWord(*rti, 60) != 'g') return 3;
  // More than the kernel's buffers hold on both ends, so that some stays in the sender's own queue.
  long long accepted = 0;
  for (int n = 0; n < theStalledUpdates; ++n) {
    try {
      rti->updateAttributeValues(car, {{position, valueOf(n)}}, VariableLengthData());
      ++accepted;
    } catch (Exception const&) {
      break;
    }
  }
  self.report(accepted);
  long long told = 0;
  try {
    rti->resignFederationExecution(DELETE_OBJECTS);
    rti->disconnect();
  } catch (RTIinternalError const& e) {
    std::fprintf(stderr, "stalled sender: %ls\n", e.what().c_str());
    told = e.what().find(L"bytes") != std::wstring::npos ? 1 : 2;
  } catch (Exception const& e) {
    std::fprintf(stderr, "stalled sender: %ls\n", e.what().c_str());
    told = 2;
  }
  self.report(told);
  return 0;
}

class StalledDrain : public ::testing::TestWithParam<DrainCase> {};

TEST_P(StalledDrain, DisconnectRaisesWithTheUndeliveredBytes) {
  QOR_RUN_IN_PRIVATE_NETNS({
    DrainCase const c = GetParam();
    QorTest::TempDir dir("stalled-drain");
    DorazadRun dorazad(dir, false, network());
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    pid_t const hubrelay = dorazad.hubrelayPid();
    ChildFederate sender([c](ChildFederate& self) { return runStalledSender(self, c.senderModel); }, 150);
    long long ready = 0;
    ASSERT_TRUE(sender.read(ready, 30000) && ready == -1) << "the sender did not join";
    ASSERT_EQ(0, ::kill(hubrelay, SIGSTOP));
    // The hubrelay goes on whatever the outcome, so that everything ends as usual.
    struct Resume {
      pid_t pid;
      ~Resume() { ::kill(pid, SIGCONT); }
    } resume{hubrelay};
    sender.say('g');
    long long accepted = -1, told = -1;
    ASSERT_TRUE(sender.read(accepted, 60000)) << "the sender did not finish sending";
    ASSERT_TRUE(sender.read(told, 100000)) << "the sender did not leave";
    EXPECT_EQ(1, told) << "a drain that moved nothing for its bound returned without RTIinternalError naming bytes";
    ::kill(hubrelay, SIGCONT);
    EXPECT_EQ(0, sender.finish(30.0));
  });
}

INSTANTIATE_TEST_SUITE_P(Models, StalledDrain, ::testing::ValuesIn(theCases),
                         [](::testing::TestParamInfo<DrainCase> const& info) { return info.param.name; });

}  // namespace
