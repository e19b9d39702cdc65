// Connection churn against the hubrelay of a running dorazad: an unprivileged client opens connection after
// connection, each sending one 4-byte frame. The hubrelay runs with a small space of connection numbers (a setting
// for tests), so that a bounded churn wraps it several times past the dorazad's number: the dorazad's link
// survives, the dorazad keeps answering and a federate still joins.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <string>

#include "dorazadFederation.h"
#include "privateNetns.h"
#include "rawRtiClient.h"
#include "rtiMsgs.h"
#include "tempDir.h"

namespace {

using daztest::ChildFederate;
using daztest::DorazadRun;

// Numbers 1 to 40: 200 connections wrap them five times.
char const theNumbers[] = "40";
int const theConnections = 200;

TEST(HubrelayConnectionIds, ChurnThatWrapsTheIdsLeavesTheDorazadLinkAlone) {
  QOR_RUN_IN_PRIVATE_NETNS({
    ::setenv("QOR_TEST_HUBRELAY_CONNECTION_NUMBERS", theNumbers, 1);
    QorTest::TempDir dir("hubrelay-ids");
    DorazadRun dorazad(dir);
    ::unsetenv("QOR_TEST_HUBRELAY_CONNECTION_NUMBERS");
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    unsigned char const frame[4] = {0, 0, 0, 4};
    int greeted = 0;
    for (int i = 0; i < theConnections; ++i) {
      RawRtiClient client(static_cast<unsigned short>(daztest::thePort));
      ASSERT_TRUE(client.ok());
      // Greeted with an id, or refused while every number is held (one just closed not yet passed over).
      if (!client.readKind(DtConnectMsgKind, 2000).empty()) ++greeted;
      client.send(reinterpret_cast<char const*>(frame), sizeof frame);
      client.close();
    }
    EXPECT_GT(greeted, 2 * 40) << "the churn did not wrap the numbers";
    EXPECT_GT(::kill(dorazad.dorazadPid(), 0) == 0 ? 1 : 0, 0) << "the dorazad ended\n" << dorazad.log();
    EXPECT_TRUE(dorazad.ready()) << "the dorazad no longer answers\n" << dorazad.log();
    ChildFederate federate([](ChildFederate& self) {
      rti1516e::NullFederateAmbassador ambassador;
      auto rti = daztest::connected(ambassador);
      rti->createFederationExecution(L"AfterChurn", L"" QOR_CLOCK_FOM);
      rti->joinFederationExecution(L"late", L"Member", L"AfterChurn");
      self.report(1);
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      rti->destroyFederationExecution(L"AfterChurn");
      rti->disconnect();
      return 0;
    });
    long long joined = 0;
    EXPECT_TRUE(federate.read(joined, 30000) && joined == 1) << "a federate could not join\n" << dorazad.log();
    EXPECT_EQ(0, federate.finish(30.0));
    std::string const log = dorazad.log();
    EXPECT_EQ(std::string::npos, log.find("Unexpectedly lost connection")) << log;
    bool hubrelayGone = false;
    dorazad.stop(&hubrelayGone);
  });
}

}  // namespace
