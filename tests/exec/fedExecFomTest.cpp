/*
 * Plays the federates' part towards a federation executive whose connection manager has no
 * sockets: creates, joins, module blocks, destroys, status queries and ownership hand-overs go in
 * through processMsg, and the tests read the answers from the messages the manager kept. Some
 * answers are there as soon as processMsg returns, while creations that read or fetch modules need
 * ticks first, which tickUntil supplies. FomExecTest runs with module distribution and an accepted
 * hand-shake, HandOverTest with neither. The manager belongs to one executive and is found through
 * a static pointer, so an executive has to be built before messages can be handed to it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "asynchronousFileDistributor.h"
#include "captureNotify.h"
#include "execTestUtil.h"
#include "fedExec.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "interactionClassInfo.h"
#include "objectModelModes.h"
#include "parsedFomCache.h"
#include "virERASupport.h"

using namespace exectest;

namespace {

// An executive over the fake connection manager with module distribution on; module files are looked for in the
// test's own directory.
class FomExecTest : public ::testing::Test {
 protected:
  // The hand-shake verdict and RTI_CONFIG belong to the process, not to the fixture, so both are
  // put back here; otherwise the next test would start with this one's answer and directory.
  ~FomExecTest() override {
    // The executive goes first, while the settings it was started under still hold.
    dorazad.reset();
    FakeConnMgr::handshakeVerdict() = -1;
    ::unsetenv("RTI_CONFIG");
  }
  // Called from the test body instead of SetUp, so that a test can write its module files first
  // and pass RID lines of its own. A failed assertion in here ends start alone, not the test that
  // called it.
  void start(std::string const& extra = "") {
    // The verdict has to stand before the executive is built, because the fake manager looks at it
    // at the moment a hand-shake request is sent; at -1 the request would get no reply.
    FakeConnMgr::handshakeVerdict() = 1;
    ::setenv("RTI_CONFIG", (dir.path() + "/").c_str(), 1);
    // The extra lines come last, so a setting repeated there replaces the one above it: a test
    // that passes a response interval of 60 gets 60, not 0.5.
    params = ridFrom(dir,
                     "(setqb RTI_useDorAzad 1)\n(setqb RTI_internalMsgReliableWhenUsingDorazad 1)\n"
                     "(setqb RTI_mcastDiscoveryEnabled 0)\n(setqb RTI_responseInterval 0.5)\n"
                     "(setqb RTI_distributeFedFile 1)\n(setqb RTI_crcCheckFedFile 1)\n(setqb RTI_notifyLevel 1)\n" +
                         extra);
    dorazad = std::make_unique<DtDorAzad>(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
    // The manager is made while the executive is constructed and records itself in last(), so the
    // pointer can be fetched only after that. It is borrowed, and nothing here deletes it.
    mgr = FakeConnMgr::last();
    ASSERT_NE(mgr, nullptr);
  }
  // Hands over a create for federation F as connection 0x30001 would send it; answers and module
  // requests are then expected to go to that number. The MOM module and its CRC travel apart from
  // the FOM modules and theirs, and fomType is 3 except for the 1516-2000 FDDs, which pass 2.
  void create(std::vector<QORRti::DtString> const& modules, std::vector<unsigned> const& crcs,
              QORRti::DtString const& mom = "", unsigned momCrc = 0, unsigned fomType = 3) {
    std::unique_ptr<DtCreateMsg> msg(static_cast<DtCreateMsg*>(mgr->create(DtCreateMsgKind)));
    msg->set(0x30001, momCrc, "F", crcs, fomType, modules, mom, "HLAfloat64Time");
    mgr->processMsg(*msg);
  }
  // Ticks the executive until messages of the kind were sent, at most a few seconds.
  template <class Msg>
  std::vector<Msg const*> tickUntil(DtRtiMsgKind kind, std::size_t count = 1) {
    // The count covers everything of that kind still in sent, including messages from before the
    // call. With 300 rounds of 10 ms the wait ends after about three seconds, and then fewer
    // messages than asked for may come back, so callers check the size.
    for (int i = 0; i < 300 && mgr->sentOf<Msg>(kind).size() < count; ++i) {
      dorazad->tick(false);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return mgr->sentOf<Msg>(kind);
  }

  // Members are destroyed in reverse order, so the executive goes before the parameters it was
  // given a pointer to, then the directory, and the creator function is reset last. Keep that
  // order when adding members.
  FakeConnMgrScope scope;
  NotifyStateGuard notify;
  QorTest::TempDir dir{"exec-fom"};
  std::unique_ptr<DtRIDParameters> params;
  std::unique_ptr<DtDorAzad> dorazad;
  FakeConnMgr* mgr = nullptr;
};

}  // namespace

// Each of these creates is refused within processMsg, before any tick and before any module is
// asked for. In the last case the wrong CRC for Local.xml is the right one for the MOM module, so
// a check that pooled all CRCs of the request would let the file through.
TEST_F(FomExecTest, CreateIsRefusedWhenItsModuleCrcsCannotVouchForItsFiles) {
  std::string local = readData("vehicles.xml");
  dir.file("Local.xml", local);
  struct Case {
    char const* what;
    std::vector<QORRti::DtString> modules;
    std::vector<unsigned> crcs;
    QORRti::DtString mom;
    unsigned momCrc;
    char const* text;
  } const cases[] = {
      {"fewer CRCs than modules",
       {"Local.xml", "Other.xml"},
       {crcOf(local)},
       "",
       0,
       "Create request carries fewer FOM module CRCs than FOM modules\n"},
      {"a local file of another CRC",
       {"Local.xml"},
       {crcOf(local) + 1},
       "",
       0,
       "CRC mismatch with Local File Local.xml\n"},
      // The MOM module's CRC vouches only for the MOM module.
      {"a local file whose CRC is only the MOM module's",
       {"Local.xml"},
       {crcOf(local) + 1},
       "Mom.xml",
       crcOf(local),
       "CRC mismatch with Local File Local.xml\n"},
  };
  start();
  for (auto const& c : cases) {
    // Dropping the earlier answers lets the size check below count this case's answer alone.
    mgr->sent.clear();
    // The reason for the refusal is an info line, which the notify level 1 set by start would hold
    // back; level 3 lets it through.
    CaptureNotify info(QORRti::DtInfo, 3);
    create(c.modules, c.crcs, c.mom, c.momCrc);
    auto answers = mgr->sentOf<DtCreateResponseMsg>(DtCreateResponseMsgKind);
    ASSERT_EQ(answers.size(), 1u) << c.what;
    // The create answers in these tests carry 0 for success, 2 for modules that fail their CRC,
    // cannot be read or do not arrive, 5 for modules that do not merge, and 6 for an FDD that
    // leaves out a required setting.
    EXPECT_EQ(answers[0]->responseFlag(), 2u) << c.what;
    EXPECT_NE(answers[0]->errorString().stdString().find(c.text), std::string::npos)
        << c.what << ": " << answers[0]->errorString().string();
    // Nothing may remain of the refused federation, since the next case creates F again.
    EXPECT_FALSE(dorazad->exists("F")) << c.what;
    EXPECT_NE(info.all().find("Could not create federation F because of CRC Mismatch in FOM files\n"),
              std::string::npos)
        << c.what;
  }
}

// With distribution on but not full, a file found locally whose CRC matches the creator's is used
// as it is, so the creation completes without a single module request.
TEST_F(FomExecTest, ALocalFileWithItsCrcIsReadWithoutAskingTheCreator) {
  std::string local = readData("vehicles.xml");
  dir.file("Local.xml", local);
  start();
  create({"Local.xml"}, {crcOf(local)});
  auto answers = tickUntil<DtCreateResponseMsg>(DtCreateResponseMsgKind);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]->responseFlag(), 0u) << answers[0]->errorString().string();
  EXPECT_EQ(answers[0]->destinationID(), 0x30001u);
  EXPECT_TRUE(mgr->sentOf<DtFomModuleRequestMsg>(DtFomModuleRequestMsgKind).empty());
  DtFedExec* exec = dorazad->fedExec("F");
  ASSERT_NE(exec, nullptr);
  EXPECT_TRUE(exec->fullyCreated());
  // The modules an execution has read are kept under the names the create gave them.
  ASSERT_EQ(exec->fileInfos().count("Local.xml"), 1u);
}

// A join that brings no module of its own is accepted at once; the join-ready step then answers it again, as it
// answers every join it has not answered yet, with the same handle and the federation's modules.
TEST_F(FomExecTest, AJoinWithoutModulesIsAcceptedAtOnceAndAgainByTheJoinReadyStep) {
  std::string local = readData("vehicles.xml");
  dir.file("Local.xml", local);
  // A response slice of 12 s: no resend comes between these ticks, however loaded the machine.
  start("(setqb RTI_responseInterval 60)\n");
  create({"Local.xml"}, {crcOf(local)});
  ASSERT_EQ(tickUntil<DtCreateResponseMsg>(DtCreateResponseMsgKind).size(), 1u);
  // Confirms that the 60 replaced the fixture's 0.5; with the short interval a resend could slip
  // in and spoil the counts below.
  ASSERT_DOUBLE_EQ(params->responseInterval(), 60.0);
  sendJoin(*mgr, "F", "A", 0x30002);
  auto accepted = mgr->sentOf<DtJoinResponseMsg>(DtJoinResponseMsgKind);
  // No tick has run since the join, so this first acceptance was sent from within processMsg.
  ASSERT_EQ(accepted.size(), 1u);
  // The count of 2 includes the acceptance already seen, so this waits for one more.
  accepted = tickUntil<DtJoinResponseMsg>(DtJoinResponseMsgKind, 2);
  ASSERT_EQ(accepted.size(), 2u);
  for (DtJoinResponseMsg const* answer : accepted) {
    EXPECT_EQ(answer->errorValue(), 0u) << answer->errorString().string();
    // Both answers must name the same handle, 1 for the federation's first federate: a second
    // handle would mean that the join was counted twice.
    EXPECT_EQ(answer->federateHandleToUse(), 1u);
    std::vector<QORRti::DtString> modules;
    answer->getFomModuleNames(modules);
    EXPECT_EQ(modules, std::vector<QORRti::DtString>{"Local.xml"});
  }
  // Answered now: further ticks within the response slice send nothing more.
  dorazad->tick(false);
  EXPECT_EQ(mgr->sentOf<DtJoinResponseMsg>(DtJoinResponseMsgKind).size(), 2u);
}

// Under full distribution the creator is asked even for Local.xml, which is on disk with a
// matching CRC. One request names the FOM modules in the create's order and the MOM module after
// them.
TEST_F(FomExecTest, FullDistributionAsksForEveryModuleAndTheMomModule) {
  std::string local = readData("vehicles.xml");
  dir.file("Local.xml", local);
  start("(setqb RTI_fullFedFileDistribution 1)\n");
  // The CRCs 5 and 6 are arbitrary: no bytes for Far.xml or Mom.xml are handed over, so nothing is
  // compared with them.
  create({"Local.xml", "Far.xml"}, {crcOf(local), 5}, "Mom.xml", 6);
  auto requests = tickUntil<DtFomModuleRequestMsg>(DtFomModuleRequestMsgKind);
  ASSERT_EQ(requests.size(), 1u);
  std::vector<QORRti::DtString> names;
  requests[0]->getFomModuleNames(names);
  EXPECT_EQ(names, (std::vector<QORRti::DtString>{"Local.xml", "Far.xml", "Mom.xml"}));
  EXPECT_EQ(requests[0]->destinationID(), 0x30001u);
  // The executive sends as 0, which is also the destination a creator's block has to carry to
  // reach it.
  EXPECT_EQ(requests[0]->sourceID(), 0u);
  EXPECT_TRUE(mgr->sentOf<DtCreateResponseMsg>(DtCreateResponseMsgKind).empty()) << "the creation waits";
}

// While a module is outstanding, the execution exists but is not fully created and owns a
// distributor, and removing it then has to end that distributor as well.
TEST_F(FomExecTest, DestroyingAFederationWhileItsModulesAreFetchedStopsItsDistributor) {
  start();
  create({"Far.xml"}, {5});
  ASSERT_FALSE(tickUntil<DtFomModuleRequestMsg>(DtFomModuleRequestMsgKind).empty());
  DtFedExec* exec = dorazad->fedExec("F");
  ASSERT_NE(exec, nullptr);
  ASSERT_NE(exec->distributor(), nullptr);
  EXPECT_FALSE(exec->fullyCreated());
  auto start = std::chrono::steady_clock::now();
  dorazad->destroyFederationByName("F", false, true);
  EXPECT_FALSE(dorazad->exists("F"));
  // Far.xml is never delivered here, so it has to be the destroy itself that ends the fetch, and
  // it has to do so within two seconds.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// A federate's destroy of a federation whose creator still hands its modules over is told that it does not
// exist (yet): the creation goes on and its creator gets its answer.
TEST_F(FomExecTest, ADestroyDuringTheCreationLeavesItToItsCreator) {
  start();
  create({"Far.xml"}, {5});
  ASSERT_FALSE(tickUntil<DtFomModuleRequestMsg>(DtFomModuleRequestMsgKind).empty());
  std::unique_ptr<DtDestroyMsg> destroy(static_cast<DtDestroyMsg*>(mgr->create(DtDestroyMsgKind)));
  destroy->setFullFedExName("F");
  mgr->processMsg(*destroy);
  auto answers = mgr->sentOf<DtDestroyResponseMsg>(DtDestroyResponseMsgKind);
  ASSERT_EQ(answers.size(), 1u);
  // Flag 1 tells the asker that there is no such federation, although the execution is already
  // held under its name.
  EXPECT_EQ(answers[0]->responseFlag(), 1u);
  ASSERT_TRUE(dorazad->exists("F"));
  EXPECT_FALSE(dorazad->fedExec("F")->fullyCreated());
  EXPECT_TRUE(mgr->sentOf<DtCreateResponseMsg>(DtCreateResponseMsgKind).empty()) << "the creation goes on";
}

// The module's one block goes out four times. The first three are each wrong in one respect and
// must leave no trace; the last is right and must complete the module, which shows that the
// earlier ones were dropped for the field that differed and not for their content.
TEST_F(FomExecTest, BlocksAndRequestsAreTakenOnlyWhenMeantForTheExecution) {
  start();
  // The announced CRC fits the payload, so the failure at the end comes from reading it as a FOM
  // and not from the CRC check.
  create({"Far.xml"}, {crcOf("payload")});
  ASSERT_FALSE(tickUntil<DtFomModuleRequestMsg>(DtFomModuleRequestMsgKind).empty());
  std::string data = "payload";
  DtFedExec* exec = dorazad->fedExec("F");
  // One block carries the whole module. The execution's handle is right in every call; only
  // source, destination and federation name vary.
  auto send = [&](unsigned long source, unsigned long destination, char const* fed) {
    DtFomModuleDistExecMsg b;
    b.setFedEx(static_cast<int>(exec->fedExHandle()));
    b.setFomModuleName("Far.xml");
    b.setFullFedExName(fed);
    b.setSourceID(source);
    b.setDestination(destination);
    b.setBlock(1, 0, static_cast<unsigned short>(data.size()), data.data());
    mgr->processMsg(b);
  };
  // Each row changes a single field of the accepted call, which has source 0x30001, destination 0
  // and federation F.
  struct Case {
    char const* what;
    unsigned long source, destination;
    char const* fed;
  } const ignored[] = {
      {"a block of the executive's own", 0, 0, "F"},
      {"a block for a federate", 0x30001, 0x30002, "F"},
      {"a block for another federation", 0x30001, 0, "G"},
  };
  for (auto const& c : ignored) {
    send(c.source, c.destination, c.fed);
    // About 300 ms of ticks give a wrongly taken block the time to show up in fileInfos; a check
    // made at once could pass too early.
    for (int i = 0; i < 30; ++i) {
      dorazad->tick(false);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(exec->fileInfos().count("Far.xml"), 0u) << c.what;
  }
  EXPECT_TRUE(mgr->sentOf<DtCreateResponseMsg>(DtCreateResponseMsgKind).empty());
  // The creator's block completes the module; it is not a FOM, so the creation fails and the federation goes. The
  // reading says so on the warning stream when the FED dump lifts its quiet.
  params->setDumpFed(1);
  CaptureNotify warn(QORRti::DtWarn, 2);
  send(0x30001, 0, "F");
  auto answers = tickUntil<DtCreateResponseMsg>(DtCreateResponseMsgKind);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]->responseFlag(), 2u);
  EXPECT_NE(answers[0]->errorString().stdString().find("Received bad fed file for federation F"), std::string::npos)
      << answers[0]->errorString().string();
  EXPECT_NE(warn.text().find("DtFedExec:: Received bad fed file for federation F, FedReader reports\n"),
            std::string::npos)
      << warn.text();
  // The answer goes out before the federation is removed, so a few more ticks are needed here. The
  // exec pointer must not be used after them.
  for (int i = 0; i < 5; ++i) dorazad->tick(false);
  EXPECT_FALSE(dorazad->exists("F"));
}

namespace {

// Federates joined to a federation without module distribution.
class HandOverTest : public ::testing::Test {
 protected:
  // No ticks are needed: the create brings no modules, so the execution can be looked up as soon
  // as sendCreate returns.
  void SetUp() override {
    params = ridFrom(dir, plainRid());
    dorazad = std::make_unique<DtDorAzad>(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
    mgr = FakeConnMgr::last();
    sendCreate(*mgr, "F");
    exec = dorazad->fedExec("F");
  }
  // A join is completed by the federate's confirmation, which has to name the execution. Handles
  // follow the order of joining, so in the tests below A is 1, B is 2 and C is 3.
  void joinFederate(std::string const& name, unsigned long source) {
    sendJoin(*mgr, "F", name, source);
    sendConfirm(*mgr, exec->fedExHandle(), source);
  }
  // Sends what a resigning federate sends to have its attributes placed elsewhere: kind 13 with
  // recipient 0, leaving the choice to the executive. Object 77 is an arbitrary number that must
  // come out unchanged.
  void giveAway(unsigned long sender) {
    DtOwnershipMsg m;
    m.setOwnerMsgKind(13);
    m.setRecipientFederate(0);
    m.setObjHandle(77);
    m.setFederateHandle(sender);
    m.setFedEx(static_cast<int>(exec->fedExHandle()));
    mgr->processMsg(m);
  }

  FakeConnMgrScope scope;
  NotifyStateGuard notify;
  QorTest::TempDir dir{"exec-own"};
  std::unique_ptr<DtRIDParameters> params;
  std::unique_ptr<DtDorAzad> dorazad;
  FakeConnMgr* mgr = nullptr;
  // Borrowed from the executive and valid while federation F exists; no test of this fixture
  // destroys it.
  DtFedExec* exec = nullptr;
};

}  // namespace

// The executive fills in the recipient and passes the message on, and the sender must never be
// chosen. With A alone there is nobody to choose, so a warning takes the place of a message.
TEST_F(HandOverTest, AttributesOfAResigningFederateGoToAnotherFederate) {
  CaptureNotify warn(QORRti::DtWarn, 2);
  joinFederate("A", 0x30001);
  giveAway(1);
  EXPECT_TRUE(mgr->sentOf<DtOwnershipMsg>(DtOwnershipMsgKind).empty());
  EXPECT_NE(warn.all().find("Unable to give away attributes no more federates in federation\n"), std::string::npos);
  joinFederate("B", 0x30002);
  joinFederate("C", 0x30003);
  struct Case {
    // The expected recipient is the lowest handle that is not the sender's: 1 gives to 2, while 2
    // and 3 both give to 1.
    unsigned long sender, recipient;
  } const cases[] = {{1, 2}, {2, 1}, {3, 1}};
  for (auto const& c : cases) {
    mgr->sent.clear();
    giveAway(c.sender);
    auto sent = mgr->sentOf<DtOwnershipMsg>(DtOwnershipMsgKind);
    ASSERT_EQ(sent.size(), 1u) << c.sender;
    EXPECT_EQ(sent[0]->recipientFederate(), c.recipient) << c.sender;
    EXPECT_EQ(sent[0]->objHandle(), 77u);
    EXPECT_EQ(sent[0]->fedExHandle(), exec->fedExHandle());
  }
  // A hand-over that names a federate the execution does not have is not passed on.
  mgr->sent.clear();
  giveAway(9);
  EXPECT_TRUE(mgr->sentOf<DtOwnershipMsg>(DtOwnershipMsgKind).empty());
  // Other ownership messages are not the executive's.
  mgr->sent.clear();
  // Sender and execution are valid here, so the kind alone decides that nothing is sent.
  DtOwnershipMsg other;
  other.setOwnerMsgKind(3);
  other.setFederateHandle(1);
  other.setFedEx(static_cast<int>(exec->fedExHandle()));
  mgr->processMsg(other);
  EXPECT_TRUE(mgr->sentOf<DtOwnershipMsg>(DtOwnershipMsgKind).empty());
}

// The two queries come from different federates, so an answer that named the wrong asker would be
// noticed. Both are answered within processMsg.
TEST_F(HandOverTest, StatusQueriesListEveryFederateWithoutASaveOrRestore) {
  joinFederate("A", 0x30001);
  joinFederate("B", 0x30002);
  DtQuerySaveStatusMsg save;
  save.setFederateHandle(2);
  save.setFedEx(static_cast<int>(exec->fedExHandle()));
  mgr->processMsg(save);
  DtQueryRestoreStatusMsg restore;
  restore.setFederateHandle(1);
  restore.setFedEx(static_cast<int>(exec->fedExHandle()));
  mgr->processMsg(restore);
  auto saves = mgr->sentOf<DtSaveStatusMsg>(DtSaveStatusMsgKind);
  auto restores = mgr->sentOf<DtRestoreStatusMsg>(DtRestoreStatusMsgKind);
  ASSERT_EQ(saves.size(), 1u);
  ASSERT_EQ(restores.size(), 1u);
  EXPECT_EQ(saves[0]->requestingFederate(), 2u);
  EXPECT_EQ(restores[0]->requestingFederate(), 1u);
  rti1516e::FederateHandleSaveStatusPairVector const& saveList = saves[0]->saveStatus();
  rti1516e::FederateRestoreStatusVector const& restoreList = restores[0]->restoreStatus();
  // A federate's full handle holds the execution's handle above the low 16 bits and the federate's
  // own number in them: in execution 1 the two federates are 0x10001 and 0x10002.
  unsigned long base = exec->fedExHandle() << 16;
  ASSERT_EQ(saveList.size(), 2u);
  ASSERT_EQ(restoreList.size(), 2u);
  for (unsigned long i = 0; i < 2; ++i) {
    EXPECT_EQ(rti1516e::makeFederateHandleImpl(saveList[i].first), base | (i + 1));
    EXPECT_EQ(saveList[i].second, rti1516e::NO_SAVE_IN_PROGRESS);
    EXPECT_EQ(rti1516e::makeFederateHandleImpl(restoreList[i].preRestoreHandle), base | (i + 1));
    // Without a restore no federate changes its handle, so the handles before and after are equal.
    EXPECT_EQ(rti1516e::makeFederateHandleImpl(restoreList[i].postRestoreHandle), base | (i + 1));
    EXPECT_EQ(restoreList[i].status, rti1516e::NO_RESTORE_IN_PROGRESS);
  }
}

// The creator never sends Far.xml. The interval of 0.01 brings the limit down to 0.4 seconds, well
// within the three seconds tickUntil waits, and the answer lists the modules still missing.
TEST_F(FomExecTest, ACreationWhoseModulesNeverArriveFailsInBoundedTime) {
  start("(setqb RTI_responseInterval 0.01)\n");
  CaptureNotify warn(QORRti::DtWarn, 2);
  create({"Far.xml"}, {5});
  auto answers = tickUntil<DtCreateResponseMsg>(DtCreateResponseMsgKind);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]->responseFlag(), 2u);
  EXPECT_EQ(answers[0]->errorString().stdString(),
            "FOM modules for federation F did not arrive within 0.4 seconds:\n\tFar.xml\n");
  EXPECT_NE(warn.all().find("did not arrive within 0.4 seconds"), std::string::npos) << warn.all();
  // The failed execution is still there when its answer is sent; the next tick removes it.
  dorazad->tick(false);
  EXPECT_FALSE(dorazad->exists("F"));
}

// No MIM file is written to the test's directory, so its bytes come from the library. The CRC
// announced is taken from those same bytes, and the creator is not asked for the module.
TEST_F(FomExecTest, TheStandardMimIsTheLibrarysWhenNoFileOfItIsThere) {
  std::string local = readData("vehicles.xml");
  dir.file("Local.xml", local);
  start();
  std::vector<char> mim;
  ASSERT_TRUE(DtReadLocalModule("HLAstandardMIM.xml", mim));
  std::string mimText(mim.begin(), mim.end());
  create({"Local.xml"}, {crcOf(local)}, "HLAstandardMIM.xml", crcOf(mimText));
  auto answers = tickUntil<DtCreateResponseMsg>(DtCreateResponseMsgKind);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]->responseFlag(), 0u) << answers[0]->errorString().string();
  EXPECT_TRUE(mgr->sentOf<DtFomModuleRequestMsg>(DtFomModuleRequestMsgKind).empty());
  DtFedExec* exec = dorazad->fedExec("F");
  ASSERT_NE(exec, nullptr);
  ASSERT_NE(exec->fom(), nullptr);
  // The cast serves lookups only; the executive still owns the model and nothing is changed
  // through this pointer.
  auto* fom = const_cast<DtFomClassMgr*>(exec->fom());
  // One class from the MIM and one from Local.xml show that both went into the model.
  EXPECT_NE(fom->classByName("HLAmanager.HLAfederate"), nullptr);
  EXPECT_NE(fom->classByName("Vehicle"), nullptr);
}

TEST_F(FomExecTest, AnUploadedModuleAnswersToTheCrcItsCreatorAnnounced) {
  start();
  std::string module = readData("vehicles.xml");
  std::string altered = module;
  // Exchanging one letter keeps the length and the XML structure, so the CRC is what gives the
  // change away.
  altered[altered.find("Vehicle")] = 'W';
  create({"Far.xml"}, {crcOf(module)});
  ASSERT_FALSE(tickUntil<DtFomModuleRequestMsg>(DtFomModuleRequestMsgKind).empty());
  DtFomModuleDistExecMsg b;
  b.setFomModuleName("Far.xml");
  b.setFullFedExName("F");
  b.setSourceID(0x30001);
  // The length is passed as an unsigned short, so the module must stay below 65536 bytes to fit
  // into one block.
  b.setBlock(1, 0, static_cast<unsigned short>(altered.size()), altered.data());
  CaptureNotify warn(QORRti::DtWarn, 2);
  mgr->processMsg(b);
  auto answers = tickUntil<DtCreateResponseMsg>(DtCreateResponseMsgKind);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]->responseFlag(), 2u);
  EXPECT_NE(answers[0]->errorString().stdString().find("CRC mismatch with Far.xml\n"), std::string::npos)
      << answers[0]->errorString().string();
}

// Without distribution the executive does not look for the files: A.xml and B.xml do not exist and
// the CRCs are made up, yet two CRCs for two modules are accepted. The number of CRCs is still
// checked.
TEST(CreateWithoutDistribution, AShorterCrcListIsRefusedToo) {
  FakeConnMgrScope scope;
  NotifyStateGuard notify;
  QorTest::TempDir dir("exec-crc");
  auto params = ridFrom(dir, plainRid());
  DtDorAzad dorazad(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
  FakeConnMgr* mgr = FakeConnMgr::last();
  CaptureNotify info(QORRti::DtInfo, 3);
  sendCreate(*mgr, "F", 0x30001, {1u}, {"A.xml", "B.xml"});
  auto answers = mgr->sentOf<DtCreateResponseMsg>(DtCreateResponseMsgKind);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]->responseFlag(), 2u);
  EXPECT_FALSE(dorazad.exists("F"));
  sendCreate(*mgr, "F", 0x30001, {1u, 2u}, {"A.xml", "B.xml"});
  // The refusal is still in the list, so the newest answer is the one to look at.
  EXPECT_EQ(mgr->sentOf<DtCreateResponseMsg>(DtCreateResponseMsgKind).back()->responseFlag(), 0u);
  EXPECT_EQ(dorazad.fedExec("F")->fedExHandle(), 1u) << "a refused create uses no handle";
}

// Builds the same model twice, once through a creation and once through the cache a federate uses,
// and compares the handles class by class. A difference would make executive and federate mean
// different classes by the same number.
TEST_F(FomExecTest, TheFederationsModelCarriesTheLatencyTestClassWithTheHandlesAMergingFederateGives) {
  std::string vehicles = readData("vehicles.xml"), trucks = readData("trucks.xml");
  dir.file("Local.xml", vehicles);
  dir.file("Trucks.xml", trucks);
  start();
  std::vector<char> mim;
  ASSERT_TRUE(DtReadLocalModule("HLAstandardMIM.xml", mim));
  create({"Local.xml", "Trucks.xml"}, {crcOf(vehicles), crcOf(trucks)}, "HLAstandardMIM.xml",
         crcOf(std::string(mim.begin(), mim.end())));
  auto answers = tickUntil<DtCreateResponseMsg>(DtCreateResponseMsgKind);
  ASSERT_EQ(answers.size(), 1u);
  ASSERT_EQ(answers[0]->responseFlag(), 0u) << answers[0]->errorString().string();
  auto* fom = const_cast<DtFomClassMgr*>(dorazad->fedExec("F")->fom());
  ASSERT_NE(fom, nullptr);
  DtInteractionClassInfo* root = fom->interactionRootClass();
  ASSERT_NE(root, nullptr);
  DtInteractionClassInfo* test = fom->interactionByName("---testLatency");
  ASSERT_NE(test, nullptr) << "the federation's object model has no latency-test class";
  EXPECT_EQ(test->baseClass(), root);
  EXPECT_STREQ(test->name().c_str(), (std::string(root->name().c_str()) + ".---testLatency").c_str());
  ASSERT_EQ(test->numParameters(), 3u);
  // Handles are collected in a set, so two names that led to the same handle would leave fewer
  // than three entries.
  std::set<unsigned long> parameters;
  for (char const* name : {"HLAtargetFederate", "HLAtestId", "HLATestInteractionPayload"})
    parameters.insert(test->paramHandle(name));
  EXPECT_EQ(parameters.size(), 3u) << "the three parameters are not all there";

  // A federate of the federation merges the same modules: every interaction class has the handle the
  // executive gives it, so that the classes the executive announces later are numbered alike.
  DtParsedFomCache cache(params.get());
  // Has to be set before the merge; without the latency-test class the federate's model would not
  // match the executive's.
  cache.setAddsTestClass(true);
  // The modules are the ones the executive was given, with the MIM at the head of the list and
  // named again as the MIM.
  cache.mergeFomModules({QORRti::DtString("HLAstandardMIM.xml"), QORRti::DtString(dir.file("Local.xml").c_str()),
                         QORRti::DtString(dir.file("Trucks.xml").c_str())},
                        "HLAstandardMIM.xml");
  std::unique_ptr<DtFomClassMgr> federate = cache.takeFom();
  ASSERT_NE(federate, nullptr);
  EXPECT_EQ(federate->numInteractions(), fom->numInteractions());
  for (unsigned long h = 0; h < fom->numInteractions(); ++h) {
    DtInteractionClassInfo const* mine = fom->interactionByHandle(h);
    // A handle below the count may have no class, and such gaps are passed over.
    if (!mine) continue;
    DtInteractionClassInfo* theirs = federate->interactionByName(mine->name().c_str());
    ASSERT_NE(theirs, nullptr) << mine->name().c_str();
    EXPECT_EQ(theirs->handle(), h) << mine->name().c_str();
  }
}

// A 1516-2000 FDD is the whole object model: the MIM its creator names is not merged into it, so that a root
// declared its own way is the FDD's; what it leaves open is refused as it would be at a join.
TEST_F(FomExecTest, A2000FddStandsAloneAtCreation) {
  using namespace modeltest;
  struct Case {
    char const* what;
    std::string text;
    unsigned flag;
  };
  Case const cases[] = {
      {"its own privilege to delete",
       fdd2000(R"(<attribute name="HLAprivilegeToDeleteObject" transportation="HLAbestEffort" order="Receive")"
               R"( ownership="NoTransfer" sharing="Neither"/>)",
               theSpeed2000, theHonk2000),
       0},
      {"an attribute of the root",
       fdd2000(thePrivilege2000 + R"(<attribute name="owner" transportation="HLAreliable" order="Receive"/>)",
               theSpeed2000, theHonk2000),
       0},
      {"an attribute without transportation",
       fdd2000(thePrivilege2000, R"(<attribute name="speed" order="Receive"/>)", theHonk2000), 6},
  };
  start();
  std::vector<char> mim;
  ASSERT_TRUE(DtReadLocalModule("HLAstandardMIM.xml", mim));
  std::string const mimText(mim.begin(), mim.end());
  for (Case const& c : cases) {
    // Each case overwrites the same file, so the CRC has to be taken afresh from the case's text.
    dir.file("Modes2000.xml", c.text);
    mgr->sent.clear();
    mgr->transports.clear();
    create({"Modes2000.xml"}, {crcOf(c.text)}, "HLAstandardMIM.xml", crcOf(mimText), 2);
    auto answers = tickUntil<DtCreateResponseMsg>(DtCreateResponseMsgKind);
    ASSERT_EQ(answers.size(), 1u) << c.what;
    EXPECT_EQ(answers[0]->responseFlag(), c.flag) << c.what << ": " << answers[0]->errorString().string();
    DtFedExec* exec = dorazad->fedExec("F");
    if (c.flag == 0) {
      ASSERT_NE(exec, nullptr) << c.what;
      auto* fom = const_cast<DtFomClassMgr*>(exec->fom());
      ASSERT_NE(fom, nullptr) << c.what;
      // The create names the MIM with a valid CRC, so the absence of this class shows that it was
      // left out on purpose and not for want of the file.
      EXPECT_EQ(fom->classByName("HLAmanager.HLAfederate"), nullptr) << c.what << ": the MIM was merged";
      EXPECT_NE(fom->classByName("Car"), nullptr) << c.what;
    }
    // Frees the name F for the next case. After a refusal no further tick has removed the
    // execution, so the destroy is made for both outcomes.
    dorazad->destroyFederationByName("F", false, true);
  }
}

// Every creation reads the modules it is given, whatever an earlier creation read: the same files give the same
// object model, a module with something to say says it at each creation where the notify level lets it (the FED
// dump is on, so that the reading is not kept quiet), also after creations that read it at a level where it said
// nothing, and a module of the same name with other bytes gives its own model.
TEST_F(FomExecTest, EachCreationGetsTheModelAndTheWordsOfItsOwnModules) {
  std::string const vehicles = readData("vehicles.xml");
  // Changes the first occurrence only. If the text is not found, the test is marked as failed and
  // the module is returned unchanged.
  auto replaced = [&](std::string text, std::string const& from, std::string const& to) {
    std::size_t const at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  std::string const wagons = replaced(vehicles, "<name>Vehicle</name>", "<name>Wagon</name>");
  // The 12 is the length of the closing tag, so the cut takes out the first attribute element
  // whole; the warning text below shows that it is the root's privilege to delete.
  std::size_t const from = vehicles.find("<attribute>"), to = vehicles.find("</attribute>") + 12;
  std::string const noisy = vehicles.substr(0, from) + vehicles.substr(to);
  char const missing[] = "ObjectRoot class missing privilegeToDeleteObject";
  struct Case {
    char const* what;
    std::string const* module;
    int level;  // the notify level of the creation: 1 says nothing of the module, 3 the info lines
    char const* present;
    char const* absent;
    bool says;
  };
  // The order of the rows matters. Wagons stands between two readings of vehicles to catch a model
  // reused by name alone, and the module without its privilege is read quietly twice before it is
  // told, to catch words lost because an earlier reading kept silent.
  Case const cases[] = {
      {"vehicles", &vehicles, 1, "Vehicle", "Wagon", false},
      {"vehicles again", &vehicles, 1, "Vehicle", "Wagon", false},
      {"wagons under the same name", &wagons, 1, "Wagon", "Vehicle", false},
      {"vehicles once more", &vehicles, 1, "Vehicle", "Wagon", false},
      {"a root without its privilege, quietly", &noisy, 1, "Vehicle", "Wagon", false},
      {"a root without its privilege, quietly again", &noisy, 1, "Vehicle", "Wagon", false},
      {"a root without its privilege, told", &noisy, 3, "Vehicle", "Wagon", true},
      {"a root without its privilege, told again", &noisy, 3, "Vehicle", "Wagon", true},
  };
  start("(setqb RTI_dumpFed 1)\n");
  std::vector<char> mim;
  ASSERT_TRUE(DtReadLocalModule("HLAstandardMIM.xml", mim));
  std::string const mimText(mim.begin(), mim.end());
  // Zero stands for not yet recorded: the first case fills these in and the later ones are
  // compared with them.
  std::uint64_t firstHandle = 0, firstFederate = 0;
  unsigned long firstInteractions = 0;
  for (Case const& c : cases) {
    dir.file("Local.xml", *c.module);
    mgr->sent.clear();
    mgr->transports.clear();
    std::string said;
    {
      // The capture lasts for this block only, so its text is copied to said before it ends and
      // each case hears only its own creation.
      CaptureNotify info(QORRti::DtInfo, c.level);
      create({"Local.xml"}, {crcOf(*c.module)}, "HLAstandardMIM.xml", crcOf(mimText));
      auto answers = tickUntil<DtCreateResponseMsg>(DtCreateResponseMsgKind);
      ASSERT_EQ(answers.size(), 1u) << c.what;
      ASSERT_EQ(answers[0]->responseFlag(), 0u) << c.what << ": " << answers[0]->errorString().string();
      said = info.text();
    }
    EXPECT_EQ(said.find(missing) != std::string::npos, c.says) << c.what << ": " << said;
    auto* fom = const_cast<DtFomClassMgr*>(dorazad->fedExec("F")->fom());
    ASSERT_NE(fom, nullptr) << c.what;
    auto* present = fom->classByName(c.present);
    ASSERT_NE(present, nullptr) << c.what;
    EXPECT_EQ(fom->classByName(c.absent), nullptr) << c.what;
    auto* federate = fom->classByName("HLAmanager.HLAfederate");
    ASSERT_NE(federate, nullptr) << c.what;
    if (firstHandle == 0) {
      firstHandle = present->handle();
      firstFederate = federate->handle();
      firstInteractions = fom->numInteractions();
    }
    // Wagon takes the place of Vehicle and the noisy module loses an attribute but no class, so
    // the handles have to be the same in every case.
    EXPECT_EQ(present->handle(), firstHandle) << c.what;
    EXPECT_EQ(federate->handle(), firstFederate) << c.what;
    EXPECT_EQ(fom->numInteractions(), firstInteractions) << c.what;
    dorazad->destroyFederationByName("F", false, true);
  }
}

namespace {

// A module that redefines a class of another module of the creation: the two never merge.
std::string conflictingVehicles(std::string text) {
  // The 21 is the length of the name element being replaced. Both texts must occur in the module,
  // since replace throws when given the position of a failed find.
  text.replace(text.find("<name>Vehicles</name>"), 21, "<name>Rogue</name>");
  std::string const bestEffort = "<transportation>HLAbestEffort</transportation>";
  text.replace(text.find(bestEffort), bestEffort.size(), "<transportation>HLAreliable</transportation>");
  return text;
}

}  // namespace

// A creation whose modules do not merge is answered with flag 5 and the merge's words for every module that does
// not merge, which the executive also writes to the warning stream.
TEST_F(FomExecTest, ACreationWhoseModulesDoNotMergeIsRefusedAndSaysWhy) {
  // Both rogue files hold the same text under two names. Each conflicts with Vehicles.xml, so
  // finding both in the answer shows that the merge goes on after its first failure.
  std::string const vehicles = readData("vehicles.xml"), rogue = conflictingVehicles(vehicles);
  start();
  dir.file("Vehicles.xml", vehicles);
  dir.file("Rogue.xml", rogue);
  dir.file("Rogue2.xml", rogue);
  CaptureNotify warn(QORRti::DtWarn, 2);
  // All three CRCs are right, so the modules pass the CRC check and the refusal comes from merging
  // them.
  create({"Vehicles.xml", "Rogue.xml", "Rogue2.xml"}, {crcOf(vehicles), crcOf(rogue), crcOf(rogue)});
  auto answers = tickUntil<DtCreateResponseMsg>(DtCreateResponseMsgKind);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]->responseFlag(), 5u) << answers[0]->errorString().string();
  for (char const* module : {"Rogue.xml", "Rogue2.xml"}) {
    std::string const text = std::string("Failed to merge ") + module + " in federation F\nFedTarget reports\n";
    EXPECT_NE(answers[0]->errorString().stdString().find(text), std::string::npos)
        << module << "\n"
        << answers[0]->errorString().string();
    EXPECT_NE(warn.text().find(text), std::string::npos) << module << "\n" << warn.text();
  }
  // The warning stream puts the class name in front of the words that the answer carries without
  // it.
  EXPECT_NE(warn.text().find("DtFedExec:: Failed to merge Rogue.xml"), std::string::npos) << warn.text();
}
