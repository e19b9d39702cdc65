// Multicast loops a best-effort sender's datagrams back to its own socket, and a sender that does not read
// meanwhile has them dropped there by the kernel: no peer's datagram is lost, and the federate must not be told
// that it reads more slowly than its peers send. A receiver that really reads too slowly still is. Standard-API
// federates in processes of their own, through the dorazad, in a private network namespace with multicast.
#include <QOR/qzutil/qzPrint.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "captureNotify.h"
#include "dorazadFederation.h"
#include "privateNetns.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;
using namespace rti1516e;

std::wstring const theFlood = L"" QOR_TEST_DATA_DIR "/flood.xml";
// Far more than the largest receive buffer the system grants (net.core.rmem_max).
int const theSprays = 30000;
std::size_t const theValueBytes = 1000;
char const* const theWarning = "best-effort datagrams were dropped";

// Datagrams the kernel dropped on the UDP sockets of this network namespace (the last column of /proc/net/udp).
long long kernelUdpDrops() {
  std::ifstream table("/proc/net/udp");
  std::string line;
  std::getline(table, line);
  long long drops = 0;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string field, last;
    while (fields >> field) last = field;
    drops += std::atoll(last.c_str());
  }
  return drops;
}

// Model 0: nothing reads a federate's socket but its own evokes.
std::unique_ptr<RTIambassador> connectedFor(FederateAmbassador& federate) {
  daztest::Network net;
  net.federateTimeout = "60.0";
  return daztest::connectedWith(federate, daztest::federateSettings(false, "(setqb RTI_processingModel 0)\n", net));
}

void joinFlood(RTIambassador& rti, std::wstring const& name) {
  daztest::createIfMissing(rti, L"LossReport", theFlood);
  rti.joinFederationExecution(name, L"LossReport");
}

void leave(RTIambassador& rti) {
  rti.resignFederationExecution(NO_ACTION);
  try {
    daztest::destroyOnceResigned(rti, L"LossReport", 50);
  } catch (FederationExecutionDoesNotExist const&) {
  }
  rti.disconnect();
}

// Joins (reporting -1), waits for 'g', sends theSprays best-effort interactions without evoking (reporting the
// kernel's drops then), evokes a while, as a federate does once it is back, and leaves, reporting 1 when it was
// warned of dropped datagrams and 0 when not.
int runSprayer(ChildFederate& self) {
  CaptureNotify warnings(QORRti::DtWarn);
  NullFederateAmbassador federate;
  auto rti = connectedFor(federate);
  joinFlood(*rti, L"sprayer");
  auto const spray = rti->getInteractionClassHandle(L"HLAinteractionRoot.Spray");
  auto const serial = rti->getParameterHandle(spray, L"serial");
  rti->publishInteractionClass(spray);
  self.report(-1);
  if (self.evokeUntilWord(*rti, 60) != 'g') return 3;
  std::string const value(theValueBytes, 'x');
  for (int n = 0; n < theSprays; ++n)
    rti->sendInteraction(spray, {{serial, VariableLengthData(value.data(), value.size())}}, VariableLengthData());
  self.report(kernelUdpDrops());
  for (int i = 0; i < 100; ++i) rti->evokeMultipleCallbacks(0.01, 0.02);
  leave(*rti);
  self.report(warnings.all().find(theWarning) != std::string::npos ? 1 : 0);
  return 0;
}

// Joins and subscribes (reporting -1), then stays away from the RTI until 'g', evokes a while and leaves,
// reporting 1 when it was warned of dropped datagrams and 0 when not.
int runSlowReceiver(ChildFederate& self) {
  CaptureNotify warnings(QORRti::DtWarn);
  NullFederateAmbassador federate;
  auto rti = connectedFor(federate);
  joinFlood(*rti, L"receiver");
  rti->subscribeInteractionClass(rti->getInteractionClassHandle(L"HLAinteractionRoot.Spray"));
  self.report(-1);
  if (self.awaitWord(60000) != 'g') return 3;
  for (int i = 0; i < 100; ++i) rti->evokeMultipleCallbacks(0.01, 0.02);
  leave(*rti);
  self.report(warnings.all().find(theWarning) != std::string::npos ? 1 : 0);
  return 0;
}

TEST(BestEffortLossReport, ASenderIsNotWarnedOfItsOwnLoopedBackDatagrams) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("own-drops");
    daztest::Network net;
    net.federateTimeout = "60.0";
    DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate sprayer([](ChildFederate& self) { return runSprayer(self); }, 120);
    long long ready = 0, drops = -1, warned = -1;
    ASSERT_TRUE(sprayer.read(ready, 60000) && ready == -1) << "the sprayer did not join";
    sprayer.say('g');
    ASSERT_TRUE(sprayer.read(drops, 60000)) << "the sprayer did not finish sending";
    EXPECT_GT(drops, 0) << "the kernel dropped none of the sprayer's own datagrams: the case is not made";
    ASSERT_TRUE(sprayer.read(warned, 60000)) << "the sprayer did not leave";
    EXPECT_EQ(0, warned) << "the sprayer alone was told it reads more slowly than its peers send";
    EXPECT_EQ(0, sprayer.finish(30.0));
  });
}

TEST(BestEffortLossReport, AReceiverThatReadsTooSlowlyIsWarned) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("slow-receiver-drops");
    daztest::Network net;
    net.federateTimeout = "60.0";
    DorazadRun dorazad(dir, false, net);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate receiver([](ChildFederate& self) { return runSlowReceiver(self); }, 120);
    long long ready = 0, drops = -1, warned = -1;
    ASSERT_TRUE(receiver.read(ready, 60000) && ready == -1) << "the receiver did not join";
    ChildFederate sprayer([](ChildFederate& self) { return runSprayer(self); }, 120);
    ASSERT_TRUE(sprayer.read(ready, 60000) && ready == -1) << "the sprayer did not join";
    sprayer.say('g');
    ASSERT_TRUE(sprayer.read(drops, 60000)) << "the sprayer did not finish sending";
    EXPECT_GT(drops, 0) << "the kernel dropped nothing: the case is not made";
    receiver.say('g');
    ASSERT_TRUE(receiver.read(warned, 60000)) << "the receiver did not leave";
    EXPECT_EQ(1, warned) << "a receiver whose peer's datagrams were dropped unread was not told";
    ASSERT_TRUE(sprayer.read(warned, 60000)) << "the sprayer did not leave";
    EXPECT_EQ(0, receiver.finish(30.0));
    EXPECT_EQ(0, sprayer.finish(30.0));
  });
}

}  // namespace
