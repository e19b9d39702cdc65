// The join of an HLA 1.3 federate through the dorazad, against a scripted dorazad: the request announces HLA 1.3.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "captureNotify.h"
#include "execFedMgr.h"
#include "joinedConnectionMgr.h"
#include "rtiMsgs.h"
#include "tempDir.h"

// The script answers the join inside the call, so the test needs no running dorazad: it lets the
// join fail and then looks at the requests the connection kept.
TEST(Join13, TheJoinRequestAnnouncesHla13) {
  QorTest::TempDir dir;
  std::string const rid = dir.file("join13.rid",
                                   "(setqb RTI_useDorAzad 1)\n(setqb RTI_responseInterval 0.2)\n"
                                   "(setqb RTI_notifyLevel 1)\n(setqb RTI_dumpFed 0)\n");
  DtRIDParameters params{QORRti::DtFilename(rid.c_str())};
  QorTest::JoinedConnectionMgr conn(&params, 0x10007);
  DtDorAzadFederateMgr mgr(&params, nullptr, &conn, nullptr);
  conn.setFederateMgr(&mgr);
  // init() runs before the script is installed, so the script sees what is sent from here on, the
  // join among it.
  mgr.init();
  // The dorazad knows no such federation: the join ends at once.
  conn.script = [&](DtRtiMsg const& m) {
    if (m.msgKind() != DtJoinMsgKind) return;
    auto const& join = static_cast<DtJoinMsg const&>(m);
    auto* reply = static_cast<DtJoinResponseMsg*>(conn.create(DtJoinResponseMsgKind));
    // The reply goes back to the sender under the sender's own request number, which ties it to
    // this join.
    reply->setDestinationID(join.sourceID());
    reply->setRequestID(join.requestID());
    // Error 1 is what surfaces as FederationExecutionDoesNotExist below.
    reply->setErrorValue(1);
    conn.answer(reply);
  };
  CaptureNotify quiet(QORRti::DtWarn, 1);
  EXPECT_THROW(mgr.joinFederationExecution("j", "Driver", "Fleet", {}), rti1516e::FederationExecutionDoesNotExist);
  auto const joins = conn.sentOf<DtJoinMsg>(DtJoinMsgKind);
  // Fatal on purpose: front() of an empty vector is undefined.
  ASSERT_FALSE(joins.empty());
  EXPECT_EQ(joins.front()->hlaVersion(), 1u);
  // mgr is declared after conn and so destroyed first; detaching it keeps conn from holding a
  // pointer to a dead manager.
  conn.setFederateMgr(nullptr);
}
