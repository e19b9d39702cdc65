// The dorazad's and the forwarder's connection query against a real assistant server on loopback: the assistant's
// answer, when it accepts, becomes the component's settings (its parameters, the dorazad's connection and its
// configuration); a refusal changes nothing; settings that configure the connection themselves ask nothing.
#include <QOR/assistant/assistantConnectionAssocData.h>
#include <QOR/assistant/assistantConnectionConfigurationInfo.h>
#include <QOR/assistant/assistantConnectionInfo.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardExecClient.h>
#include <QOR/assistant/stewardForwarderClient.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "assistantHost.h"
#include "captureNotify.h"
#include "dorazadObserverForAssistant.h"
#include "execCmdProc.h"
#include "forwarderObserverForAssistant.h"

namespace {

QORRti::DtInetAddr addr(char const* text) { return QORRti::DtInetAddr(text, nullptr); }

// The connection the assistant names: the dorazad on 127.0.0.5:5100, the federation's traffic on 239.1.2.3:5101,
// a further forwarder at 127.0.0.9 on port 5102.
std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> namedConnection() {
  // The three ports differ, as do the TCP and UDP addresses, so a value that lands in the wrong
  // one of these settings fails a comparison in the tests.
  DtRtiConnectionInfo info(addr("127.0.0.5"), addr("127.0.0.5"), 5100, addr("239.1.2.3"), 5101, addr("127.0.0.1"),
                           5102);
  info.setUseDorazad(true);
  info.setTcpAddress(addr("127.0.0.5"));
  info.setLocalTcpInterfaceAddr(addr("127.0.0.1"));
  info.setLocalUdpInterfaceAddr(addr("127.0.0.1"));
  DtRtiAssociatedConnectionData data;
  // The further forwarder travels in the associated data, not in the connection info; the dorazad
  // hands it back in connection.second, the forwarder through an address argument of its query.
  data.setOptionalForwarderToConnectTo(addr("127.0.0.9"));
  return {info, data};
}

// Each test gets a fresh host, but a test that loops over cases shares one host among them and has
// to clear it between cases. Members are destroyed in reverse order, so host goes last.
class ConnectionQuery : public ::testing::Test {
 protected:
  // A fatal failure here makes GoogleTest skip the test body, so no test runs against a host that
  // did not start.
  void SetUp() override { ASSERT_TRUE(host.isOk()); }
  // The assistant answers every connection query with the named connection, accepting it or not.
  void answerQueries(bool accepted, bool fullCompliance) {
    // Captures by value because the handler runs after answerQueries has returned and its
    // parameters are gone.
    host.answer([accepted, fullCompliance](DtStewardServer& server, DtAssistantMsg const& msg, int id) {
      if (msg.msgKind() != DtAssistantConnQueryMsgKind) return;
      DtRtiConnectionConfigurationInfo configuration(fullCompliance);
      // A refusal carries the full connection and configuration too, so the refusal tests show
      // that the component ignores the data, not that there was none.
      server.sendConnRespMsg(id, namedConnection(), configuration, accepted);
    });
  }
  // Looks through everything the host has received since it was last cleared, so a query from an
  // earlier case would count as well.
  bool asked() {
    for (std::string const& l : host.received())
      if (l == "4") return true;
    return false;
  }

  QorTest::AssistantHost host;
  NotifyStateGuard guard;
  CaptureNotify warnings{{&QORRti::DtWarn, &QORRti::DtFatal}, 1};
};

TEST_F(ConnectionQuery, TheDorazadTakesAnAcceptedAnswerIntoItsParametersConnectionAndConfiguration) {
  struct Case {
    char const* name;
    bool fullCompliance;
  } const cases[] = {{"compliance as configured", false}, {"full compliance forced", true}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    answerQueries(true, c.fullCompliance);
    auto commands = std::make_shared<DtDorazadCmdProc>();
    // The parameters the observer ends with are the host's to release, after the observer.
    std::unique_ptr<DtRIDParameters> released;
    DtDorazadObserverForAssistant observer;
    ASSERT_TRUE(observer.assistantClient()->isConnected());
    // The test does not rely on the observer keeping this object: it asks ridParams() again at the
    // end and gives that result to released.
    auto* params = new DtRIDParameters();
    // Both settings start as true so that the false values expected below show a change made by
    // the accepted answer.
    params->setMcastDiscoveryEnabled(true);
    params->setUseRoutesFile(true);
    observer.initialize(params, commands);
    std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> connection;
    // Starts as the opposite of the expected value: when the answer says false this begins as
    // true, so the check at the end passes only if the query overwrote it.
    DtRtiConnectionConfigurationInfo configuration(!c.fullCompliance);
    observer.queryForConnectionInfo(connection, configuration);
    EXPECT_TRUE(asked());
    ASSERT_TRUE(observer.gotConnInfoFromAssistant());
    DtRIDParameters* held = observer.ridParams();
    ASSERT_NE(nullptr, held);
    EXPECT_TRUE(held->useDorAzad());
    EXPECT_EQ(addr("127.0.0.5"), held->tcpForwarderAddr());
    EXPECT_EQ(5100, held->tcpPort());
    EXPECT_EQ(addr("127.0.0.1"), held->tcpNetworkInterfaceAddr());
    EXPECT_EQ(addr("239.1.2.3"), held->destAddr());
    EXPECT_EQ(5101, held->udpPort());
    EXPECT_EQ(addr("127.0.0.1"), held->udpNetworkInterfaceAddr());
    EXPECT_EQ(c.fullCompliance ? 1 : 0, held->forceFullCompliance());
    EXPECT_FALSE(held->mcastDiscoveryEnabled());
    EXPECT_FALSE(held->useRoutesFile());
    EXPECT_EQ(1, held->internalMsgReliableWhenUsingDorazad());
    DtRtiConnectionInfo const& info = connection.first;
    EXPECT_TRUE(info.useDorazad());
    EXPECT_EQ(addr("127.0.0.5"), info.tcpAddress());
    EXPECT_EQ(5100, info.tcpPort());
    EXPECT_EQ(addr("127.0.0.1"), info.localTcpInterfaceAddr());
    EXPECT_EQ(addr("239.1.2.3"), info.udpAddress());
    EXPECT_EQ(5101, info.udpPort());
    EXPECT_EQ(addr("127.0.0.1"), info.udpInterfaceAddr());
    EXPECT_EQ(5102, info.forwarderPort());
    EXPECT_EQ(addr("127.0.0.9"), connection.second.optionalForwarderToConnectTo());
    EXPECT_EQ(c.fullCompliance, configuration.forceFullCompliance());
    released.reset(observer.ridParams());
    // Without this, the query of this case would still be listed and asked() would hold in the
    // next case even if no new query was sent.
    host.clear();
  }
}

TEST_F(ConnectionQuery, TheDorazadKeepsItsSettingsWhenRefusedOrConfiguredByItsParameters) {
  struct Case {
    char const* name;
    bool configuredByRid;
    bool asks;
  } const cases[] = {{"the assistant refuses", false, true}, {"the parameters configure the connection", true, false}};
  // One refusing answer is set for both cases, though the second must not request it. It says full
  // compliance while each configuration below starts as false, so taking it over would show.
  answerQueries(false, true);
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    auto commands = std::make_shared<DtDorazadCmdProc>();
    // Owned from the start here, since the observer is expected to keep this very object; declared
    // before observer, it is destroyed after it.
    std::unique_ptr<DtRIDParameters> released(new DtRIDParameters());
    DtRIDParameters* params = released.get();
    DtDorazadObserverForAssistant observer;
    ASSERT_TRUE(observer.assistantClient()->isConnected());
    params->setConfigureConnectionWithRid(c.configuredByRid);
    // Differs from the 5101 in the refused answer, so finding 4321 afterwards shows that the
    // answer was not applied.
    params->setUdpPort(4321);
    observer.initialize(params, commands);
    std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> connection;
    DtRtiConnectionConfigurationInfo configuration(false);
    observer.queryForConnectionInfo(connection, configuration);
    EXPECT_EQ(c.asks, asked());
    EXPECT_FALSE(observer.gotConnInfoFromAssistant());
    EXPECT_EQ(params, observer.ridParams());
    EXPECT_EQ(4321, params->udpPort());
    EXPECT_FALSE(params->useDorAzad());
    EXPECT_EQ(0, connection.first.udpPort());
    EXPECT_FALSE(configuration.forceFullCompliance());
    if (c.configuredByRid) {
      // It reports its own settings instead, as not yet connected.
      EXPECT_TRUE(host.await("2 connected=0", [&] { observer.tick(); }));
    }
    host.clear();
  }
}

TEST_F(ConnectionQuery, TheForwarderTakesAnAcceptedAnswerAndItsFurtherForwarder) {
  answerQueries(true, false);
  std::unique_ptr<DtRIDParameters> released;
  DtForwarderObserverForAssistant observer;
  ASSERT_TRUE(observer.assistantClient()->isConnected());
  auto* params = new DtRIDParameters();
  params->setMcastDiscoveryEnabled(true);
  observer.initialize(params);
  // Starts at 0, so the 5102 expected below has to come from the query; the same number must also
  // reach distributedForwarderPort().
  int port = 0;
  QORRti::DtInetAddr further;
  observer.queryForConnectionInfo(port, further);
  EXPECT_TRUE(asked());
  ASSERT_TRUE(observer.gotConnInfoFromAssistant());
  DtRIDParameters* held = observer.ridParams();
  EXPECT_EQ(5102, port);
  EXPECT_EQ(addr("127.0.0.9"), further);
  EXPECT_TRUE(held->useDorAzad());
  EXPECT_EQ(addr("127.0.0.5"), held->tcpForwarderAddr());
  EXPECT_EQ(5100, held->tcpPort());
  EXPECT_EQ(addr("239.1.2.3"), held->destAddr());
  EXPECT_EQ(5101, held->udpPort());
  EXPECT_EQ(5102, held->distributedForwarderPort());
  EXPECT_FALSE(held->mcastDiscoveryEnabled());
  EXPECT_FALSE(held->useRoutesFile());
  released.reset(held);
}

TEST_F(ConnectionQuery, TheForwarderKeepsItsPortWhenRefused) {
  answerQueries(false, false);
  std::unique_ptr<DtRIDParameters> released(new DtRIDParameters());
  DtRIDParameters* params = released.get();
  DtForwarderObserverForAssistant observer;
  ASSERT_TRUE(observer.assistantClient()->isConnected());
  observer.initialize(params);
  // A refused query must leave the caller's port alone: the answer names 5102, so 6000 surviving
  // shows that it was not written.
  int port = 6000;
  QORRti::DtInetAddr further;
  observer.queryForConnectionInfo(port, further);
  EXPECT_TRUE(asked());
  EXPECT_FALSE(observer.gotConnInfoFromAssistant());
  EXPECT_EQ(params, observer.ridParams());
  EXPECT_FALSE(params->useDorAzad());
  EXPECT_EQ(6000, port);
}

}  // namespace
