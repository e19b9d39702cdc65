// A dorazad or hubrelay that the operator starts for a connection on another host: the real federations manager
// asks that host's assistant, found by the real connection information manager, and a user RID configuration of
// this host travels as its text. The peer records what it is asked to send instead of sending it.

#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "assistantSignalRouter.h"
#include "attributingServer.h"
#include "captureNotify.h"
#include "componentMgr.h"
#include "connInfoMgr.h"
#include "federationsInfoMgr.h"
#include "networkCompInfoMgr.h"
#include "privateNetns.h"
#include "ridConfigInfoMgr.h"
#include "tempDir.h"

namespace {

using QORRti::DtInetAddr;
using QorTest::AttributingServer;
using QorTest::TempDir;

constexpr int thePort = 6419;

struct RecordingPeer : DtStewardPeer {
  RecordingPeer()
      : DtStewardPeer(1, thePort, DtInetAddr("229.7.7.12"), DtInetAddr("ff12::7:12"), 1, false, QORRti::DtU128(0, 19)) {
  }
  struct Sent {
    std::string program;
    std::string host;
    DtRtiConnectionConfigurationInfo config;
  };
  void sendStartDorazadMsg(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const&,
                           DtRtiConnectionConfigurationInfo const& config, DtAssistantInfo const& to) override {
    sent.push_back({"dorazad", to.hostName().c_str(), config});
  }
  void sendStartHubrelayMsg(std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData> const&,
                            DtRtiConnectionConfigurationInfo const& config, DtAssistantInfo const& to) override {
    sent.push_back({"hubrelay", to.hostName().c_str(), config});
  }
  std::vector<Sent> sent;
};

struct Managers {
  Managers() {
    peer = std::make_shared<RecordingPeer>();
    server = std::make_shared<AttributingServer>();
    components = std::make_shared<DtAssistantComponentMgr>(server, peer, router);
    connections = std::make_shared<DtAssistantConnectionInfoMgr>(server, peer, router,
                                                                 QORRti::DtFilename(dir.path().c_str()), "steward.log");
    forwarders = std::make_shared<DtAssistantForwarderCompInfoMgr>(server, peer, router, components, connections);
    // The user's RID configurations lie in the test's folder.
    rids = std::make_shared<DtAssistantRidConfigInfoMgr>(server, peer, router, QORRti::DtFilename(dir.path().c_str()));
    federations = std::make_shared<DtAssistantFederationsInfoMgr>(server, peer, router, components, rids, connections,
                                                                  forwarders);
    router.connectSignals();
    // The assistant of the other host announces itself.
    DtAssistantInfoMsg msg;
    msg.setSourceUuid(QORRti::DtU128(0, 0x78));
    msg.setSourceId(5);
    msg.setSourceHost("farhost");
    msg.setSourceAddr(DtInetAddr("10.40.0.2"));
    msg.setAssistantInfoMemoryPeriod(60);
    msg.setRemoteCmdsAccepted(true);
    connections->processInfoMsg(msg);
  }
  TempDir dir{"remote-start"};
  DtAssistantSignalRouter router;
  std::shared_ptr<RecordingPeer> peer;
  std::shared_ptr<AttributingServer> server;
  std::shared_ptr<DtAssistantComponentMgr> components;
  std::shared_ptr<DtAssistantConnectionInfoMgr> connections;
  std::shared_ptr<DtAssistantForwarderCompInfoMgr> forwarders;
  std::shared_ptr<DtAssistantRidConfigInfoMgr> rids;
  std::shared_ptr<DtAssistantFederationsInfoMgr> federations;
};

DtRtiConnectionInfoDataPair farConnection() {
  return {DtRtiConnectionInfo(DtHostNameAddress("farhost", DtInetAddr("10.40.0.2"), true), DtInetAddr(), 4951,
                              DtInetAddr("229.7.7.51"), 4952, DtInetAddr("10.40.0.2"), true, 5951),
          DtRtiAssociatedConnectionData()};
}

TEST(RemoteStart, AUserRidConfigurationTravelsAsItsText) {
  QOR_RUN_IN_PRIVATE_NETNS({
    Managers m;
    ASSERT_NE(m.connections->remoteAssistant(QORRti::DtString("farhost")), nullptr);
    ::mkdir(m.dir.file("RIDs").c_str(), 0700);
    QorTest::TempDir::writeFile(m.dir.file("RIDs/lab.wix"), "(setqb RTI_addressDelay 7)\n");
    struct Case {
      char const* what;
      char const* name;
      bool preconfigured;
      bool dorazad;
      bool textSent;
      bool warned;
    };
    std::vector<Case> const cases = {
        {"user set, dorazad", "lab", false, true, true, false},
        {"user set, hubrelay", "lab", false, false, true, false},
        {"missing user set", "gone", false, true, false, true},
        {"preconfigured set", "lab", true, true, false, false},
        {"no set", "", false, true, false, false},
    };
    for (Case const& c : cases) {
      SCOPED_TRACE(c.what);
      m.peer->sent.clear();
      DtRtiConnectionConfigurationInfo config(true);
      config.setRidConfigurationName(c.name);
      config.setRidIsPreconfigured(c.preconfigured);
      CaptureNotify warnings(QORRti::DtWarn, 1);
      if (c.dorazad) {
        m.federations->startDorazad(farConnection(), config, false);
      } else {
        m.federations->startHubrelay(farConnection(), config, false);
      }
      ASSERT_EQ(m.peer->sent.size(), 1u);
      EXPECT_EQ(m.peer->sent[0].program, c.dorazad ? "dorazad" : "hubrelay");
      EXPECT_EQ(m.peer->sent[0].host, "farhost");
      DtRtiConnectionConfigurationInfo const& sent = m.peer->sent[0].config;
      EXPECT_EQ(sent.ridConfigurationName(), c.name);
      EXPECT_TRUE(sent.forceFullCompliance());
      if (c.textSent) {
        EXPECT_NE(std::string(sent.ridLisp().c_str()).find("(setqb RTI_addressDelay 7)"), std::string::npos)
            << sent.ridLisp();
      } else {
        EXPECT_TRUE(sent.ridLisp().isEmpty()) << sent.ridLisp();
      }
      std::string const warning =
          std::string("Error loading RID Configuration (") + c.name + ") when preparing to send to foreign assistant.";
      EXPECT_EQ(warnings.contains(warning.c_str()), c.warned) << warnings.text();
    }
  });
}

}  // namespace
