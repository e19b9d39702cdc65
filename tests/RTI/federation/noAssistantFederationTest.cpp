// A host without an assistant: federates whose settings name only the dorazad (RTI_useDorAzad, nothing about
// configuring the connection from the settings) still reach it. Their assistant client gives up after its
// attempts, which switches the connection set-up to the settings. Standard-API federates in processes of their own,
// a real dorazad and hubrelay, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using namespace daztest;

class SyncWatcher : public rti1516e::NullFederateAmbassador {
 public:
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const&) override {
    if (label == L"ready") announced = true;
  }
  bool announced = false;
};

// Only the dorazad is named; the forwarder and the multicast group are the defaults (loopback, port 4000).
std::wstring const theOnlyDorazad = L"(setqb RTI_useDorAzad 1)\n";

// The federate's process, with the assistant switched on (the test environment switches it off) and no assistant
// on the host.
int federate(ChildFederate& self, std::string const& output, bool creates) {
  if (!std::freopen(output.c_str(), "w", stdout)) return 6;
  ::dup2(::fileno(stdout), 2);
  ::unsetenv("RTI_ASSISTANT_DISABLE");
  SyncWatcher watcher;
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(watcher, rti1516e::HLA_EVOKED, theOnlyDorazad);
  if (creates) {
    rti->createFederationExecution(L"NoAssistant", theVehicles);
  }
  self.report(1);
  if (self.awaitWord() != 'j') return 5;
  rti->joinFederationExecution(creates ? L"first" : L"second", L"Driver", L"NoAssistant");
  self.report(2);
  if (creates) {
    if (self.awaitWord() != 'r') return 5;
    rti->registerFederationSynchronizationPoint(L"ready", rti1516e::VariableLengthData());
  }
  for (int i = 0; i < 1500 && !watcher.announced; ++i) rti->evokeMultipleCallbacks(0.01, 0.02);
  self.report(watcher.announced ? 3 : 4);
  if (self.awaitWord() != 'q') return 5;
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  if (creates) destroyOnceResigned(*rti, L"NoAssistant");
  rti->disconnect();
  std::fflush(stdout);
  return 0;
}

TEST(NoAssistantFederation, FederatesNamingOnlyTheDorazadJoinThroughIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("no-assistant");
    Network net;
    net.port = 4000;
    net.group = "229.7.7.7";
    DorazadRun dorazad(dir, true, net);  // hands the FOM out, as the federates expect by default
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::string const firstLog = dir.file("first.log"), secondLog = dir.file("second.log");
    ChildFederate first([&](ChildFederate& self) { return federate(self, firstLog, true); });
    ChildFederate second([&](ChildFederate& self) { return federate(self, secondLog, false); });
    long long step = 0;
    ASSERT_TRUE(first.read(step, 40000)) << "the first federate did not connect\n" << QorTest::readFile(firstLog);
    ASSERT_EQ(1, step);
    ASSERT_TRUE(second.read(step, 40000)) << "the second federate did not connect\n" << QorTest::readFile(secondLog);
    ASSERT_EQ(1, step);
    first.say('j');
    ASSERT_TRUE(first.read(step, 20000) && step == 2) << QorTest::readFile(firstLog);
    second.say('j');
    ASSERT_TRUE(second.read(step, 20000) && step == 2) << QorTest::readFile(secondLog);
    first.say('r');
    long long seenFirst = 0, seenSecond = 0;
    ASSERT_TRUE(first.read(seenFirst, 40000));
    ASSERT_TRUE(second.read(seenSecond, 40000));
    EXPECT_EQ(3, seenFirst) << "the point did not come back through the dorazad\n" << QorTest::readFile(firstLog);
    EXPECT_EQ(3, seenSecond) << "the other federate did not hear of the point\n" << QorTest::readFile(secondLog);
    second.say('q');
    first.say('q');
    EXPECT_EQ(0, second.finish());
    EXPECT_EQ(0, first.finish());
    std::string const text = QorTest::readFile(firstLog);
    EXPECT_EQ(text.find("Connection could not be established with the Steward."), std::string::npos) << text;
  });
}

}  // namespace
