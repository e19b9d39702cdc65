/*
 * Checks how constructing a DtDorAzad depends on the handshake verdict the fake connection manager
 * gives, and how a finished one answers handshake requests from others. A separate test covers the
 * federate record: which synchronization points it takes over and how it names itself.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <gtest/gtest.h>

#include <string>

#include "captureNotify.h"
#include "execTestUtil.h"
#include "federate.h"

using namespace exectest;

namespace {

class HandshakeTest : public ::testing::Test {
 protected:
  // The verdict is shared by all fake managers and outlives the fixture, so it goes back to -1, no
  // answer, for whichever test runs next.
  ~HandshakeTest() override { FakeConnMgr::handshakeVerdict() = -1; }

  // The construction's failure text chain, or "" when it succeeded.
  std::string construct(int verdict) {
    // Must be set before the constructor runs, since the handshake takes place inside it: 1
    // grants, 2 denies, -1 stays silent until the timeout.
    FakeConnMgr::handshakeVerdict() = verdict;
    params = ridFrom(dir,
                     "(setqb RTI_useDorAzad 1)\n(setqb RTI_internalMsgReliableWhenUsingDorazad 1)\n"
                     "(setqb RTI_responseInterval 0.1)\n");
    try {
      DtDorAzad exec(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
      return "";
    } catch (QORRti::DtException const& e) {
      std::string text = e.message();
      // The outer exception says only that construction failed; the reason is in the nested one,
      // joined after a bar.
      if (e.lastException()) text += std::string("|") + e.lastException()->message();
      return text;
    }
  }

  FakeConnMgrScope scope;
  NotifyStateGuard notify;
  QorTest::TempDir dir{"exec-hs"};
  std::unique_ptr<DtRIDParameters> params;
};

}  // namespace

TEST_F(HandshakeTest, GrantedHandshakeCompletesConstruction) { EXPECT_EQ(construct(1), ""); }

TEST_F(HandshakeTest, DeniedAndSilentHandshakesFailConstruction) {
  CaptureNotify warn(QORRti::DtWarn, 2);
  EXPECT_EQ(construct(2),
            "DtException: Failed to construct DtDorAzad: |DtException: Multiple dorazad or RTI connect attempted "
            "during reconnect Period.");
  EXPECT_NE(warn.text().find("ERROR: Another dorazad is already present in federation."), std::string::npos);
  // The refusal names the hubrelay it came from.
  EXPECT_NE(warn.text().find("Connection will fail.\nThe hubrelay at " +
                             std::string(params->tcpForwarderAddrString().string()) + " port " +
                             std::to_string(params->tcpPort()) + " already serves a dorazad.\n"),
            std::string::npos)
      << warn.text();
  EXPECT_EQ(construct(-1), "DtException: Failed to construct DtDorAzad: |DtException: dorazad handshake timed-out.");
  EXPECT_NE(warn.text().find("ERROR: dorazad handshake timed out - try increasing RTI_responseInterval.\n"),
            std::string::npos);
}

TEST_F(HandshakeTest, RequestsOfOtherDorazadsAreAnsweredByConnectionOrder) {
  // This call also fills params and leaves the verdict at 1, so the executive built next is
  // granted too. The one built inside the call is already destroyed.
  ASSERT_EQ(construct(1), "");
  DtDorAzad exec(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
  FakeConnMgr* mgr = FakeConnMgr::last();
  FakeConnMgr::handshakeVerdict() = -1;
  // Returns the status of the single answer, or -1 when there is none or more than one. Clearing
  // the sent list first keeps earlier messages out of the count.
  auto ask = [&](unsigned long source) {
    std::unique_ptr<DtDorAzadHandshakeMsg> msg(
        static_cast<DtDorAzadHandshakeMsg*>(mgr->create(DtDorAzadHandshakeMsgKind)));
    msg->set(source, 0, 0, "other", 0);
    mgr->sent.clear();
    exec.processDorAzadHandshakeMsg(*msg);
    auto answers = mgr->sentOf<DtDorAzadHandshakeMsg>(DtDorAzadHandshakeMsgKind);
    return answers.size() == 1 ? static_cast<int>(answers[0]->handshakeStatus()) : -1;
  };
  // This one was granted: every later request is denied, whatever its connection.
  EXPECT_EQ(ask(0x00001), 2);
  EXPECT_EQ(ask(0x90001), 2);
}

TEST(FederateRecord, CopiesFederationWidePointsOnly) {
  DtSyncHashlist points;
  points.addSyncPoint("Ready", new DtSyncPt("Ready", nullptr, true));
  auto* restricted = new DtSyncPt("Few", nullptr, false);
  DtFederateHandleSet set;
  set.add(2);
  // Few is limited to federate 2, while Ready has no such set. The record for federate 3 therefore
  // copies one point out of two.
  restricted->setFederates(&set);
  points.addSyncPoint("Few", restricted);
  DtFederate named("T", "A", 3, 0x30001, 0, "host", QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4),
                   points, 4);
  EXPECT_STREQ(named.getDescription(), "A (\"T\" 3)");
  EXPECT_TRUE(named.isNamed());
  ASSERT_EQ(named.syncPtList().list().size(), 1u);
  EXPECT_FALSE(named.federateSyncPtAchieved("Ready"));
  named.setFederateSyncPtAchieved("Ready", true);
  EXPECT_TRUE(named.federateSyncPtAchieved("Ready"));
  EXPECT_TRUE(named.federateSyncPtAchievedSuccessfully("Ready"));
  CaptureNotify warn(QORRti::DtWarn, 2);
  // Few was not copied, so asking for it gives false and a warning, unlike Ready above, which gave
  // false while merely unachieved.
  EXPECT_FALSE(named.federateSyncPtAchieved("Few"));
  EXPECT_EQ(warn.text(), "SyncPoint Few not found.\n");

  DtFederate anonymous("T", "", 4, 0x30002, 0, "host",
                       QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4), points, 4);
  // With an empty name, one is made from the handle, 4 here, and the description falls back to
  // type and handle.
  EXPECT_STREQ(anonymous.getName(), "Federate4");
  EXPECT_FALSE(anonymous.isNamed());
  EXPECT_STREQ(anonymous.getDescription(), "\"T\" (4)");
  EXPECT_EQ(anonymous.federateHeartbeat(), -1);
}
