/*
 * Runs dorazad commands against a real DtDorAzad whose connection manager is a fake, then judges
 * them by the federation's state, the warnings printed and the messages left in the fake's sent
 * list. The queue test posts commands to a DtDorazadCmdProc and lets the executive's tick run
 * them. The other tests call a command object directly on the executive, so no queue or tick is
 * involved.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "captureNotify.h"
#include "execCmdProc.h"
#include "execTestUtil.h"
#include "fedExec.h"

using namespace exectest;

namespace {

struct Journal {
  std::vector<std::string> entries;
};

// Notes its text before it throws, so even a failing command leaves an entry. It keeps only a
// pointer to the journal, which must outlive each queued command.
class RecordCmd : public DtDorAzadCmdBase<RecordCmd> {
 public:
  RecordCmd(Journal& journal, std::string text, bool fail = false) : myJournal(&journal), myText(text), myFail(fail) {}
  void operator()(DtDorAzad const&) override {
    myJournal->entries.push_back(myText);
    if (myFail) throw QORRti::DtException("DtException: command broke");
  }

 private:
  Journal* myJournal;
  std::string myText;
  bool myFail;
};

class CmdProcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    params = ridFrom(dir, plainRid());
    exec = std::make_shared<DtDorAzad>(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
    conn = FakeConnMgr::last();
    sendCreate(*conn, "F");
    sendJoin(*conn, "F", "A", 0x30002);
    // The confirmation carries the federation's handle, which exists only once the create has been
    // handled. Clearing the sent list afterwards leaves the tests only what their own commands
    // send.
    sendConfirm(*conn, exec->fedExec("F")->fedExHandle(), 0x30002);
    conn->sent.clear();
  }
  FakeConnMgrScope scope;
  NotifyStateGuard notify;
  QorTest::TempDir dir{"exec-cmd"};
  std::unique_ptr<DtRIDParameters> params;
  std::shared_ptr<DtDorAzad> exec;
  FakeConnMgr* conn = nullptr;
};

}  // namespace

TEST_F(CmdProcTest, CommandsWaitForTheExecutiveAndRunInPostingOrder) {
  Journal journal;
  DtDorazadCmdProc proc;
  proc.postCommand(std::make_unique<RecordCmd>(journal, "one"));
  proc.postCommand(std::make_unique<RecordCmd>(journal, "two", true));
  proc.postCommand(std::make_unique<RecordCmd>(journal, "three"));
  proc.tick();
  EXPECT_TRUE(journal.entries.empty());
  // The earlier tick ran nothing for want of an executive, yet kept the commands queued. From here
  // the executive's own tick drains them.
  proc.setExec(exec);
  CaptureNotify warn(QORRti::DtWarn, 2);
  exec->tick(false);
  // The command that threw is reported; those behind it still run.
  EXPECT_EQ(journal.entries, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(proc.pending(), 0u);
  EXPECT_NE(warn.text().find("dorazad: a command failed: DtException: command broke\n"), std::string::npos)
      << warn.text();
  // The dorazad's log names no internal class.
  EXPECT_EQ(warn.text().find("RecordCmd"), std::string::npos) << warn.text();
}

TEST_F(CmdProcTest, DestroyCommandChecksNameAndHandleThenForces) {
  CaptureNotify notes({&QORRti::DtInfo, &QORRti::DtWarn}, 2);
  DtDestroyFederationCmd("G", 1)(*exec);
  EXPECT_NE(notes.text().find("Destroy Federation Command failed: execution: G does not exist.\n"), std::string::npos);
  // The name is right but the handle is not: F has handle 1, so 7 is refused and F stays.
  DtDestroyFederationCmd("F", 7)(*exec);
  EXPECT_NE(
      notes.text().find("Invalid Destroy Federation Command.  Handle: 7 does not match handle 1for federation: F.\n"),
      std::string::npos);
  EXPECT_TRUE(exec->exists("F"));
  DtDestroyFederationCmd("F", 1)(*exec);
  EXPECT_FALSE(exec->exists("F")) << "destroyed with a federate joined";
  EXPECT_TRUE(conn->sentOf<DtRtiMsg>(DtDestroyResponseMsgKind).empty());
}

TEST_F(CmdProcTest, FederateCommandsReachOnlyKnownFederates) {
  DtDeleteFederateCmd("F", 9)(*exec);
  DtChangeRidParamCmd("F", 9, "RTI_notifyLevel", "3")(*exec);
  EXPECT_TRUE(conn->sent.empty());
  // Handle 1 is federate A. The name and value arrive as one RID line, addressed to that handle.
  DtChangeRidParamCmd("F", 1, "RTI_notifyLevel", "3")(*exec);
  auto rid = conn->sentOf<DtTransferRidParamsMsg>(DtTransferRidParamsMsgKind);
  ASSERT_EQ(rid.size(), 1u);
  EXPECT_STREQ(rid[0]->readRidTestBlock(), "(setqb RTI_notifyLevel 3)");
  EXPECT_EQ(rid[0]->destinationID(), 1u);
  DtDeleteFederateCmd("F", 1)(*exec);
  ASSERT_EQ(conn->sentOf<DtResignMsg>(DtResignMsgKind).size(), 1u);
  EXPECT_EQ(conn->sentOf<DtResignMsg>(DtResignMsgKind)[0]->resignReason(), 4u);
  // The deleted federate is gone at once: no command reaches it any more.
  DtChangeRidParamCmd("F", 1, "RTI_notifyLevel", "2")(*exec);
  // The sent list was not cleared, so the count of 1 is the earlier change.
  EXPECT_EQ(conn->sentOf<DtTransferRidParamsMsg>(DtTransferRidParamsMsgKind).size(), 1u);
  // Equality holds across different federations and handles, but not across command classes.
  EXPECT_TRUE(DtDeleteFederateCmd("F", 1) == DtDeleteFederateCmd("G", 2));
  EXPECT_FALSE(DtDeleteFederateCmd("F", 1) == DtExitCmd());
}
