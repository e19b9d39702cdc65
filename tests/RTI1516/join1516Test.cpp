// The join of a 1516-2000 federate through the dorazad, against a scripted dorazad: the request announces the
// 1516-2000 API, so that the dorazad and the assistant tell its federates from those of the 1516-2010 API.
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/hlaVersionId.h>
#include <RTI/RTI1516.h>
#include <gtest/gtest.h>

#include <string>

#include "captureNotify.h"
#include "execFedMgr.h"
#include "joinedConnectionMgr.h"
#include "rtiMsgs.h"
#include "tempDir.h"

TEST(Join1516, TheJoinRequestAnnouncesThe1516_2000Api) {
  QorTest::TempDir dir;
  std::string const rid = dir.file("join1516.rid",
                                   "(setqb RTI_useDorAzad 1)\n(setqb RTI_responseInterval 0.2)\n"
                                   "(setqb RTI_notifyLevel 1)\n(setqb RTI_dumpFed 0)\n");
  DtRIDParameters params{QORRti::DtFilename(rid.c_str())};
  QorTest::JoinedConnectionMgr conn(&params, 0x10007);
  DtDorAzadFederateMgr mgr(&params, nullptr, &conn, nullptr);
  conn.setFederateMgr(&mgr);
  mgr.init();
  // The dorazad knows no such federation: the join ends at once.
  conn.script = [&](DtRtiMsg const& m) {
    if (m.msgKind() != DtJoinMsgKind) return;
    auto const& join = static_cast<DtJoinMsg const&>(m);
    auto* reply = static_cast<DtJoinResponseMsg*>(conn.create(DtJoinResponseMsgKind));
    reply->setDestinationID(join.sourceID());
    reply->setRequestID(join.requestID());
    reply->setErrorValue(1);
    conn.answer(reply);
  };
  CaptureNotify quiet(QORRti::DtWarn, 1);
  // The 1516-2000 form of the join: the federation names the federate.
  DtFederateMgr& joining = mgr;
  EXPECT_THROW(joining.joinFederationExecution("Driver", "Fleet", nullptr), rti1516::FederationExecutionDoesNotExist);
  auto const joins = conn.sentOf<DtJoinMsg>(DtJoinMsgKind);
  ASSERT_FALSE(joins.empty());
  EXPECT_EQ(static_cast<unsigned int>(DtHla1516), joins.front()->hlaVersion());
  conn.setFederateMgr(nullptr);
}
