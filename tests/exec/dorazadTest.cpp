/*
 * Drives the DtDorAzad executive inside the test process through a fake connection manager, so no
 * network traffic is needed. A test writes a RID, starts the executive, hands it messages as if
 * received and then reads the answers the manager has kept in its sent list. A federate counts as
 * joined only after two steps, a join that is accepted and a confirmation from the same
 * connection, and several tests stop between the two on purpose. Time-outs are shortened through
 * the RID and passed with real sleeps and explicit ticks. Cases that raise a signal or end the
 * process run in a child.
 */
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <set>
#include <string>
#include <thread>

#include "captureNotify.h"
#include "destroyRequestTail.h"
#include "execTestUtil.h"
#include "fedExec.h"
#include "fedTimeFactory.h"
#include "forwarderFaultManager.h"
#include "metadataDestList.h"
#include "runInChild.h"

using namespace exectest;

namespace {

// An executive whose no-federation period can be short.
class ShortDorAzad : public DtDorAzad {
 public:
  using DtDorAzad::DtDorAzad;
  // The auto-exit tests wait in run() for this period to pass, so it is set in fractions of a
  // second or a few seconds.
  void shortenNoFederationPeriod(double seconds) { setNoFederationPeriod(seconds); }
};

// The executive, its parameters and its fake manager belong to one test. The helpers go through
// mgr and dorazad, so they may be used only after start(), or after a test has set mgr itself.
class DorAzadTest : public ::testing::Test {
 protected:
  // The extra RID lines are appended to the plain RID. The ASSERT below leaves only this function
  // when it fails, not the test that called it.
  void start(std::string const& extra = "") {
    params = ridFrom(dir, plainRid() + extra);
    dorazad = std::make_unique<ShortDorAzad>(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
    // The manager is made while the executive is constructed, so it can be looked up only now. The
    // fixture holds it as a plain pointer and does not own it.
    mgr = FakeConnMgr::last();
    ASSERT_NE(mgr, nullptr);
  }

  // The cast is unchecked: kind must be the one that belongs to Msg, or the setters would work on
  // an object of another type. Tests that need only the kind use DtRtiMsg itself as Msg.
  template <class Msg>
  std::unique_ptr<Msg> make(DtRtiMsgKind kind) {
    return std::unique_ptr<Msg>(static_cast<Msg*>(mgr->create(kind)));
  }

  // Both handler tables, as the connection manager hands a received message to them.
  void deliver(DtRtiMsg const& msg) {
    mgr->processMsg(msg);
    mgr->momProcessMsg(msg);
  }

  // The default source is connection 0x30001, which is where the create's answer is addressed.
  void create(std::string const& name, unsigned long source = 0x30001, std::vector<unsigned int> crcs = {},
              std::vector<QORRti::DtString> modules = {}) {
    sendCreate(*mgr, name, source, crcs, modules);
  }

  // Builds the request without a tail, so it carries neither a connection nor a request number,
  // and its answer has none either.
  void destroy(std::string const& name) {
    auto msg = make<DtDestroyMsg>(DtDestroyMsgKind);
    msg->setFullFedExName(name.c_str());
    deliver(*msg);
  }

  // Only asks to join. The federate stays pending until confirm() is called with the same source.
  void join(std::string const& fed, std::string const& federate, unsigned long source, unsigned short request = 1,
            std::vector<QORRti::DtString> modules = {}, std::vector<unsigned int> crcs = {}) {
    sendJoin(*mgr, fed, federate, source, request, modules, crcs);
  }

  // The federation must exist, because the result of fedExec is used unchecked. Code 0 completes
  // the join; the tests pass 1 or 2 for a joiner that failed, whose handle is then not given out
  // again.
  void confirm(std::string const& fed, unsigned long source, unsigned long code = 0) {
    sendConfirm(*mgr, dorazad->fedExec(fed.c_str())->fedExHandle(), source, code);
  }

  // Collected anew at each call, so back() is the answer to the latest join. The pointers refer to
  // messages the manager holds and must not be used after mgr->sent.clear().
  std::vector<DtJoinResponseMsg const*> joinResponses() const {
    return mgr->sentOf<DtJoinResponseMsg>(DtJoinResponseMsgKind);
  }

  // The forwarder the executive is connected to answers the pings sent to it since the last call.
  void answerPings() {
    auto pings = mgr->sentOf<DtForwarderPingMsg>(DtForwarderPingMsgKind);
    // Starts after the pings already answered, since the sent list keeps the old ones. A test that
    // clears mgr->sent must set pingsAnswered back to 0, or new pings would be passed over until
    // the list outgrows the old count.
    for (std::size_t i = pingsAnswered; i < pings.size(); ++i) {
      auto answer = make<DtForwarderPingMsg>(DtForwarderPingMsgKind);
      answer->setDestination(pings[i]->destination());
      // Status 1 reports the forwarder as present. Status 2, used in the fault manager's test,
      // reports it as not found and gets its federates disconnected.
      answer->setPingStatus(1);
      deliver(*answer);
    }
    pingsAnswered = pings.size();
  }

  // Members are destroyed in reverse order: the executive goes first, then the parameters it was
  // given by pointer, then the directory, and the scope of the fake managers last. Moving dorazad
  // above params would leave it with freed parameters while it shuts down.
  FakeConnMgrScope scope;
  NotifyStateGuard notify;
  std::size_t pingsAnswered = 0;
  QorTest::TempDir dir{"exec"};
  std::unique_ptr<DtRIDParameters> params;
  std::unique_ptr<ShortDorAzad> dorazad;
  FakeConnMgr* mgr = nullptr;
};

}  // namespace

TEST_F(DorAzadTest, RefusesToStartWhenTheRidDisablesTheDorazad) {
  params = ridFrom(dir, "(setqb RTI_useDorAzad 0)\n");
  // Written out with try and catch because the reason is in a second exception nested in the
  // first, and both texts are compared.
  try {
    DtDorAzad exec(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
    FAIL() << "constructed";
  } catch (QORRti::DtException const& e) {
    EXPECT_STREQ(e.message(), "DtException: Failed to construct DtDorAzad: ");
    ASSERT_NE(e.lastException(), nullptr);
    EXPECT_STREQ(e.lastException()->message(), "DtException: dorazad: RTI_useDorAzad is disabled in the rid file.");
  }
  EXPECT_EQ(FakeConnMgr::last(), nullptr) << "no connection manager is made before the check";
}

TEST_F(DorAzadTest, CreateAndDestroyAnswerWithTheirFlags) {
  start();
  // Set up before the first create, so that the refusals of the whole test are captured in one
  // text.
  CaptureNotify info(QORRti::DtInfo, 2);
  create("Fed1");
  create("Fed1");
  auto created = mgr->sentOf<DtCreateResponseMsg>(DtCreateResponseMsgKind);
  ASSERT_EQ(created.size(), 2u);
  // Create answers 0 for a new federation and 1 for a name already taken. Destroy answers 0 when
  // done, 1 when there is no such federation and 2 when federates are still in it.
  EXPECT_EQ(created[0]->responseFlag(), 0u);
  EXPECT_EQ(created[0]->destinationID(), 0x30001u);
  EXPECT_EQ(created[1]->responseFlag(), 1u);
  ASSERT_NE(dorazad->fedExec("Fed1"), nullptr);
  EXPECT_EQ(dorazad->fedExec("Fed1")->fedExHandle(), 1u);

  join("Fed1", "A", 0x30002);
  confirm("Fed1", 0x30002);
  destroy("Fed1");
  destroy("Nope");
  auto destroyed = mgr->sentOf<DtDestroyResponseMsg>(DtDestroyResponseMsgKind);
  ASSERT_EQ(destroyed.size(), 2u);
  EXPECT_EQ(destroyed[0]->responseFlag(), 2u);
  EXPECT_EQ(destroyed[1]->responseFlag(), 1u);
  EXPECT_TRUE(dorazad->exists("Fed1"));
  // Each refusal is told to the information stream.
  for (char const* said : {"Could not create federation Fed1, because it already exists.\n",
                           "Tried to destroy federation Fed1, but it has federates joined.\n",
                           "Tried to destroy federation Nope, but it does not exist.\n"})
    EXPECT_NE(info.text().find(said), std::string::npos) << said << "in\n" << info.text();

  // Called directly with both flags set, this removes the federation although A is still joined,
  // where the message above was refused with 2. It still sends a destroy answer, with flag 0.
  dorazad->destroyFederationByName("Fed1", true, true);
  EXPECT_FALSE(dorazad->exists("Fed1"));
  EXPECT_EQ(mgr->sentOf<DtDestroyResponseMsg>(DtDestroyResponseMsgKind).back()->responseFlag(), 0u);
  // Handles are never reused: the next federation gets 2.
  create("Fed1");
  EXPECT_EQ(dorazad->fedExec("Fed1")->fedExHandle(), 2u);
}

// Every federate hears every destroy answer: one carries back the requester's connection and request number,
// so that only its requester takes it; a request without them is answered as before. A federation with a
// federate accepted but not yet confirmed is not destroyed from under it.
TEST_F(DorAzadTest, ANumberedDestroyIsAnsweredWithItsNumber) {
  start();
  create("Fed1");
  create("Fed2");
  join("Fed1", "A", 0x30002);
  // The tail holds the requester's connection, its request number and a whole name, left empty
  // here because the names fit the fixed field.
  auto numbered = [&](char const* name, unsigned int request) {
    auto msg = make<DtDestroyMsg>(DtDestroyMsgKind);
    msg->setFullFedExName(name);
    DtDestroyRequestTail::append(*msg, DtDestroyRequestTail::theRequestAt, {0x30005, request, ""});
    deliver(*msg);
  };
  numbered("Fed1", 7);
  numbered("Fed2", 8);
  numbered("Fed2", 9);
  destroy("Fed2");
  auto destroyed = mgr->sentOf<DtDestroyResponseMsg>(DtDestroyResponseMsgKind);
  ASSERT_EQ(destroyed.size(), 4u);
  // Fed1 has a pending joiner, so request 7 gets 2. Request 8 removes Fed2 and gets 0, request 9
  // no longer finds it and gets 1, and so does the plain destroy. There are only three request
  // numbers because the fourth answer leaves the loop before they are read.
  unsigned const flags[] = {2, 0, 1, 1}, requests[] = {7, 8, 9};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(destroyed[i]->responseFlag(), flags[i]) << i;
    DtDestroyRequestTail::Tail tail;
    bool const carried = DtDestroyRequestTail::read(*destroyed[i], DtDestroyRequestTail::theAnswerAt, tail);
    if (i == 3) {
      EXPECT_FALSE(carried) << "a request without a number gets the plain answer";
      EXPECT_EQ(destroyed[i]->length(), 92);
      continue;
    }
    ASSERT_TRUE(carried) << i;
    EXPECT_EQ(tail.connection, 0x30005u) << i;
    EXPECT_EQ(tail.request, requests[i]) << i;
  }
  EXPECT_TRUE(dorazad->exists("Fed1")) << "its joiner is accepted, not yet confirmed";
  // Confirming does not change the outcome: a pending joiner and a joined federate both hold the
  // federation, so the answer is 2 again.
  confirm("Fed1", 0x30002);
  destroy("Fed1");
  EXPECT_EQ(mgr->sentOf<DtDestroyResponseMsg>(DtDestroyResponseMsgKind).back()->responseFlag(), 2u);
}

// The fixed name field of a destroy keeps 63 characters: the whole name follows the request's number, and the
// answer carries it back. A whole name that does not begin with the fixed field's text is taken for none.
TEST_F(DorAzadTest, ADestroyCarriesTheWholeNameOfALongFederation) {
  start();
  // The names are 63, 200 and 254 characters long and agree in their first 63. The fixed field
  // therefore reads the same for all three, and only the whole name in the tail can tell them
  // apart.
  std::string const shared(63, 's'), longer = shared + std::string(137, 'l'), longest = shared + std::string(191, 'x');
  for (std::string const& name : {shared, longer, longest}) create(name.c_str());
  struct Case {
    std::string fixed, whole;
    unsigned flag;
    std::string answered;
  };
  // The first row destroys the 200-character federation and the second finds it gone. In the
  // third, 70 times 'o' does not begin with the fixed field's 63 times 's', so the fixed text is
  // taken as the name and the 63-character federation goes. The fourth destroys the longest, so
  // none is left at the end.
  std::vector<Case> const cases = {
      {longer, longer, 0, longer},
      {longer, longer, 1, longer},
      {longer, std::string(70, 'o'), 0, shared},
      {longest, longest, 0, longest},
  };
  unsigned int request = 0;
  for (Case const& c : cases) {
    SCOPED_TRACE(std::to_string(c.whole.size()) + " characters, answered as " + std::to_string(c.answered.size()));
    auto msg = make<DtDestroyMsg>(DtDestroyMsgKind);
    msg->setFullFedExName(c.fixed.c_str());
    DtDestroyRequestTail::append(*msg, DtDestroyRequestTail::theRequestAt, {0x30005, ++request, c.whole.c_str()});
    deliver(*msg);
    auto const answer = mgr->sentOf<DtDestroyResponseMsg>(DtDestroyResponseMsgKind).back();
    EXPECT_EQ(answer->responseFlag(), c.flag);
    // Whatever name was acted on, the answer's fixed field holds the same 63 characters. The
    // difference shows only in the tail.
    EXPECT_EQ(answer->fullFedExName().string(), shared);
    DtDestroyRequestTail::Tail tail;
    ASSERT_TRUE(DtDestroyRequestTail::read(*answer, DtDestroyRequestTail::theAnswerAt, tail, answer->fullFedExName()));
    EXPECT_EQ(tail.request, request);
    EXPECT_EQ(std::string(tail.name.string()), c.answered);
  }
  EXPECT_FALSE(dorazad->exists(shared.c_str()));
  EXPECT_FALSE(dorazad->exists(longer.c_str()));
  EXPECT_FALSE(dorazad->exists(longest.c_str()));
}

TEST_F(DorAzadTest, ListReportsEveryFederationWithItsTimeImplementation) {
  start();
  // Created in the order B, A but expected as A, B: the report follows the names, not the order of
  // creation.
  create("B");
  create("A");
  auto list = make<DtListFederationsMsg>(DtListFederationsMsgKind);
  list->setDestinationID(0x30009);
  deliver(*list);
  auto reports = mgr->sentOf<DtReportFederationsMsg>(DtReportFederationsMsgKind);
  ASSERT_EQ(reports.size(), 1u);
  std::vector<QORRti::DtString> names, impls;
  reports[0]->getFederationNames(names);
  reports[0]->getTimeImplementationNames(impls);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_STREQ(names[0].string(), "A");
  EXPECT_STREQ(names[1].string(), "B");
  ASSERT_EQ(impls.size(), 2u);
  EXPECT_STREQ(impls[0].string(), "HLAfloat64Time");
  EXPECT_EQ(reports[0]->destinationID(), 0x30009u);
}

TEST_F(DorAzadTest, JoinOfAMissingFederationIsRefusedWithCodeOne) {
  start();
  CaptureNotify info(QORRti::DtInfo, 2);
  // Request number 7 differs from the helper's default of 1, so an answer that did not copy it
  // from the join would be noticed.
  join("Fed9", "A", 0x30002, 7);
  auto answers = joinResponses();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]->errorValue(), 1u);
  EXPECT_EQ(answers[0]->requestID(), 7u);
  EXPECT_EQ(answers[0]->destinationID(), 0x30002u);
  EXPECT_STREQ(answers[0]->errorString().string(), "Tried to join federation Fed9, but it does not exist.\n");
  EXPECT_NE(info.text().find("Tried to join federation Fed9, but it does not exist.\n"), std::string::npos);
}

TEST_F(DorAzadTest, JoinRefusalsComeInTheirOrder) {
  start();
  create("F");
  DtFedExec* exec = dorazad->fedExec("F");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  // Each row lifts the condition that decided the row before. The first has a save, a restore, an
  // unfinished creation and a taken name all at once, and the save wins with 2. Without it the
  // restore gives 3, then the unfinished creation 15, then the taken name 11. The last two rows
  // have nothing against them and are accepted.
  struct Case {
    bool save, restore, created;
    char const* name;
    unsigned long code;
  } const cases[] = {
      {true, true, false, "A", 2},   {false, true, false, "A", 3}, {false, false, false, "A", 15},
      {false, false, true, "A", 11}, {false, false, true, "", 0},  {false, false, true, "B", 0},
  };
  unsigned long source = 0x30010;
  for (auto const& c : cases) {
    // The states are set directly on the federation, so no save or restore has to be run to reach
    // them. All three are set for every row, so nothing carries over from the row before.
    exec->setSaveInitiated(c.save);
    exec->setRestoreInProgress(c.restore);
    exec->setFullyCreated(c.created);
    std::size_t const before = joinResponses().size();
    join("F", c.name, ++source);
    // Every refusal, "still being created" included, is the join's answer at once.
    ASSERT_EQ(joinResponses().size(), before + 1) << c.name << c.save << c.restore << c.created;
    EXPECT_EQ(joinResponses().back()->errorValue(), c.code) << c.name << c.save << c.restore << c.created;
  }
}

TEST_F(DorAzadTest, HandlesGrowAndEmptyNamesBecomeFederatePlusHandle) {
  start();
  create("F");
  join("F", "", 0x30002);
  ASSERT_EQ(joinResponses().size(), 1u);
  EXPECT_EQ(joinResponses()[0]->federateHandleToUse(), 1u);
  EXPECT_STREQ(joinResponses()[0]->federateName().string(), "Federate1");
  confirm("F", 0x30002, 2);  // the joiner failed: its handle is gone for good
  join("F", "", 0x30003);
  // The failed joiner used up handle 1, so this one gets 2 and its made-up name follows the
  // handle: Federate2.
  EXPECT_EQ(joinResponses().back()->federateHandleToUse(), 2u);
  confirm("F", 0x30003);
  DtFederate* federate = dorazad->fedExec("F")->getFederate(2);
  ASSERT_NE(federate, nullptr);
  EXPECT_STREQ(federate->getName(), "Federate2");
  // A made-up name does not count as a name. The description then starts at the quoted part, where
  // that of a named federate begins with its name, as in: A ("T" 1).
  EXPECT_FALSE(federate->isNamed());
  EXPECT_EQ(federate->getDescription()[0], '"');
}

TEST_F(DorAzadTest, UnconfirmedJoinIsResentSixTimesOneSliceApart) {
  start("(setqb RTI_responseInterval 0.05)\n");
  create("F");
  join("F", "A", 0x30002);
  DtFedExec* exec = dorazad->fedExec("F");
  // Sixty sleeps of 5 ms take at least 300 ms, six times the response interval of 50 ms. That is
  // far below the 120 seconds the record is kept, so the join must still be pending afterwards.
  for (int i = 0; i < 60; ++i) {
    QORRti::DtSleep(0.005);
    exec->tick();
  }
  // One answer and six resends; the record then waits 120 seconds before it is dropped.
  EXPECT_EQ(joinResponses().size(), 7u);
  EXPECT_EQ(exec->pendingJoins(), 1u);
  // A resend repeats the answer already given. If it took a new handle, one slow joiner would use
  // up seven.
  for (auto const* r : joinResponses()) EXPECT_EQ(r->federateHandleToUse(), 1u);
}

TEST_F(DorAzadTest, FirstConfirmNamesTheDesignatedFederateAndEveryConfirmSendsLbts) {
  start();
  create("F");
  join("F", "A", 0x30002);
  join("F", "B", 0x30003);
  confirm("F", 0x30002);
  confirm("F", 0x30003);
  auto designated = mgr->sentOf<DtDesignatedFederateMsg>(DtDesignatedFederateMsgKind);
  ASSERT_EQ(designated.size(), 1u);
  EXPECT_EQ(designated[0]->designatedFederate(), 1u);
  // Counted by kind through the base type, as nothing inside the message is looked at. Two
  // confirmations give two of them, while the designated federate is announced once.
  EXPECT_EQ(mgr->sentOf<DtRtiMsg>(DtLbtsMsgKind).size(), 2u);
  EXPECT_EQ(dorazad->fedExec("F")->numFederates(), 2u);
}

// The names and handles of the federation's federates go only to 1516-2010 joiners; an HLA 1.3 or a 1516-2000
// joiner, acceptance or refusal, gets none.
TEST_F(DorAzadTest, OnlyA1516e2010JoinerIsToldTheFederatesNames) {
  start();
  create("F");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  struct Case {
    unsigned int version;
    std::string name;  // "A" is taken: refused with 11
    bool named;
  };
  // Version 4 is the joiner that is told the names. Each version appears once accepted and once
  // refused for the taken name A, which shows that the version alone decides and not the outcome.
  Case const cases[] = {{1, "B", false}, {3, "C", false}, {4, "D", true},
                        {1, "A", false}, {3, "A", false}, {4, "A", true}};
  unsigned long source = 0x30010;
  for (Case const& c : cases) {
    SCOPED_TRACE("version " + std::to_string(c.version) + " joiner " + c.name);
    sendJoin(*mgr, "F", c.name, source++, 1, {}, {}, c.version);
    DtJoinResponseMsg const* answer = joinResponses().back();
    EXPECT_EQ(answer->errorValue(), c.name == "A" ? 11u : 0u);
    std::map<QORRti::DtString, unsigned long> names;
    answer->getFederateNamesAndHandles(names);
    // Only A is looked for: B and C were accepted in earlier rows without being confirmed, and
    // such federates are listed as well.
    if (c.named)
      EXPECT_EQ(names.count("A"), 1u);
    else
      EXPECT_TRUE(names.empty());
  }
}

TEST_F(DorAzadTest, AJoinerIsToldOfFederatesAcceptedBeforeItEvenWhenTheyHaveNotConfirmed) {
  start();
  create("F");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  join("F", "B", 0x30003);  // accepted, its confirmation still on its way
  join("F", "C", 0x30004);
  auto responses = joinResponses();
  ASSERT_EQ(3u, responses.size());
  std::map<QORRti::DtString, unsigned long> names;
  responses.back()->getFederateNamesAndHandles(names);
  // C gets handle 3 but is not in its own answer, which lists only those accepted before it.
  EXPECT_EQ((std::map<QORRti::DtString, unsigned long>{{"A", 1}, {"B", 2}}), names);
  // Once B confirms, it is named as any joined federate; a refused C is not.
  confirm("F", 0x30003);
  // A code other than 0 ends C's pending join, so D, who comes after, must not be told of it.
  confirm("F", 0x30004, 1);
  join("F", "D", 0x30005);
  // Emptied so that the second comparison cannot be met by entries left from the first answer.
  names.clear();
  joinResponses().back()->getFederateNamesAndHandles(names);
  EXPECT_EQ((std::map<QORRti::DtString, unsigned long>{{"A", 1}, {"B", 2}}), names);
}

TEST_F(DorAzadTest, CrcMismatchAndShortCrcListsAreRefused) {
  start("(setqb RTI_crcCheckFedFile 1)\n");
  create("F", 0x30001, {11u}, {"Mod.xml"});
  // The federation was created with CRC 11 for Mod.xml. A joiner with 12 is refused with 6, and so
  // is one that names two modules but brings a CRC for only one. The name A can be tried again
  // each time, since a refused join does not take it.
  join("F", "A", 0x30002, 1, {"Mod.xml"}, {12u});
  ASSERT_EQ(joinResponses().size(), 1u);
  EXPECT_EQ(joinResponses()[0]->errorValue(), 6u);
  EXPECT_STREQ(joinResponses()[0]->errorString().string(), "Fed File Mod.xml does not match the CRC in the dorazad\n");
  join("F", "A", 0x30003, 1, {"Mod.xml", "Other.xml"}, {11u});
  EXPECT_EQ(joinResponses().back()->errorValue(), 6u);
  join("F", "A", 0x30004, 1, {"Mod.xml"}, {11u});
  EXPECT_EQ(joinResponses().back()->errorValue(), 0u);
  EXPECT_EQ(joinResponses().back()->crcOfFedFile(), 11u);
}

TEST_F(DorAzadTest, SilentFederateIsResignedOnce) {
  start("(setqb RTI_enableFederateHeartbeat 1)\n(setqb RTI_federateTimeoutInterval 0.02)\n");
  create("F");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  CaptureNotify warn(QORRti::DtWarn, 2);
  DtFedExec* exec = dorazad->fedExec("F");
  // The forwarder answers, so the silence is the federate's own; some ticks more show it is resigned once.
  int after = 0;
  for (int i = 0; i < 400 && after < 40; ++i) {
    QORRti::DtSleep(0.005);
    exec->tick();
    // Without these answers the silence would be put down to the forwarder and the federate would
    // stay, as in ASilentFederateStaysWhileItsForwarderIsSilentToo.
    answerPings();
    if (!mgr->sentOf<DtResignMsg>(DtResignMsgKind).empty()) ++after;
  }
  auto resigns = mgr->sentOf<DtResignMsg>(DtResignMsgKind);
  ASSERT_EQ(resigns.size(), 1u);
  EXPECT_EQ(resigns[0]->resignAction(), 3u);
  // The reason tells what led to the resign: 1 for a silent federate here, and in other tests 2
  // for a dropped connection, 3 for a full queue and 4 for a delete from the console.
  EXPECT_EQ(resigns[0]->resignReason(), 1u);
  EXPECT_EQ(resigns[0]->federateHandle(), 1u);
  EXPECT_NE(warn.text().find("Lost contact with A (\"T\" 1) in federation F.\n"), std::string::npos);
  // The federate is out at once, not only when a copy of the Resign comes back; such a copy is harmless.
  EXPECT_EQ(exec->numFederates(), 0u);
  deliver(*resigns[0]);
  EXPECT_EQ(exec->numFederates(), 0u);
}

TEST_F(DorAzadTest, AliveRefreshesOnlyTheFederateOfItsOwnExecution) {
  start("(setqb RTI_enableFederateHeartbeat 1)\n(setqb RTI_federateTimeoutInterval 100)\n");
  create("F");
  create("G");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  join("G", "B", 0x30003);
  confirm("G", 0x30003);
  // Handles are counted per federation, so A in F and B in G both have handle 1. Only the
  // federation number in the message tells them apart, and an executive that went by the handle
  // alone would refresh the wrong one.
  double fBefore = dorazad->fedExec("F")->getFederate(1)->federateHeartbeat();
  double gBefore = dorazad->fedExec("G")->getFederate(1)->federateHeartbeat();
  auto alive = make<DtAliveMsg>(DtAliveMsgKind);
  alive->setFederateHandle(1);
  alive->setFedEx(static_cast<int>(dorazad->fedExec("G")->fedExHandle()));
  deliver(*alive);
  EXPECT_EQ(dorazad->fedExec("F")->getFederate(1)->federateHeartbeat(), fBefore);
  EXPECT_NE(dorazad->fedExec("G")->getFederate(1)->federateHeartbeat(), gBefore);
}

TEST_F(DorAzadTest, NamesAreReservedOnceAndReleasedOnlyByTheirHolder) {
  start();
  create("F");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  join("F", "B", 0x30003);
  confirm("F", 0x30003);
  int handle = static_cast<int>(dorazad->fedExec("F")->fedExHandle());
  // The names reserved are object names. That "A" is also the name of a federate plays no part;
  // the holder is known by its federate handle.
  auto reserve = [&](unsigned long federate, char const* name) {
    auto msg = make<DtReserveNameMsg>(DtReserveNameMsgKind);
    msg->setObjectName(name);
    msg->setFederateHandle(federate);
    msg->setFedEx(handle);
    deliver(*msg);
  };
  reserve(1, "A");
  reserve(2, "A");
  auto single = mgr->sentOf<DtNameReservedMsg>(DtNameReservedMsgKind);
  ASSERT_EQ(single.size(), 2u);
  EXPECT_EQ(single[0]->result(), 1u);
  EXPECT_EQ(single[1]->result(), 0u);

  auto multi = make<DtReserveMultiNameMsg>(DtReserveMultiNameMsgKind);
  multi->setObjectNames(std::set<std::wstring>{L"A", L"B"});
  multi->setFederateHandle(2);
  multi->setFedEx(handle);
  deliver(*multi);
  // A request that can be met only in part is answered with two messages: first the names granted,
  // with result 1, then those refused, with result 0. Federate 2 gets B, while A is held by
  // federate 1.
  auto answers = mgr->sentOf<DtMultiNameReservedMsg>(DtMultiNameReservedMsgKind);
  ASSERT_EQ(answers.size(), 2u);
  std::set<std::wstring> names;
  answers[0]->getObjectNames(names);
  EXPECT_EQ(answers[0]->result(), 1u);
  EXPECT_EQ(names, (std::set<std::wstring>{L"B"}));
  // The assignment in the argument empties the set before it is filled, so B from the first answer
  // cannot remain in it.
  answers[1]->getObjectNames(names = {});
  EXPECT_EQ(answers[1]->result(), 0u);
  EXPECT_EQ(names, (std::set<std::wstring>{L"A"}));

  // Federate 2 does not hold "A": its release leaves the name taken.
  auto release = make<DtReleaseMultiNameMsg>(DtReleaseMultiNameMsgKind);
  release->setObjectNames(std::set<std::wstring>{L"A"});
  release->setFederateHandle(2);
  release->setFedEx(handle);
  deliver(*release);
  EXPECT_EQ(dorazad->fedExec("F")->reservedNames().count("A"), 1u);
  // The same message, now in the holder's name, frees the reservation. Only the federate handle
  // differs from the release that had no effect.
  release->setFederateHandle(1);
  deliver(*release);
  EXPECT_EQ(dorazad->fedExec("F")->reservedNames().count("A"), 0u);
}

// A federate falls silent while the forwarder the executive is connected to answers no ping either: the
// forwarder is the one that is silent. The federate stays, and the executive says whom it waits for, once; an
// answer long in coming restarts the federate's clock, and only a federate that stays silent while the forwarder
// answers is resigned.
TEST_F(DorAzadTest, ASilentFederateStaysWhileItsForwarderIsSilentToo) {
  start("(setqb RTI_enableFederateHeartbeat 1)\n(setqb RTI_federateTimeoutInterval 0.05)\n");
  create("F");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  CaptureNotify warn(QORRti::DtWarn, 2);
  DtFedExec* exec = dorazad->fedExec("F");
  auto const began = std::chrono::steady_clock::now();
  // At least 300 ms pass, six federate time-outs, and no ping is answered meanwhile. A federate
  // judged by its own silence alone would be gone well before the end.
  for (int i = 0; i < 60; ++i) {
    QORRti::DtSleep(0.005);
    exec->tick();
  }
  double const elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  EXPECT_TRUE(mgr->sentOf<DtResignMsg>(DtResignMsgKind).empty());
  EXPECT_EQ(exec->numFederates(), 1u);
  // The forwarder is asked again now and then (every half time-out, 25 ms), not at every tick; a loaded machine
  // stretches the ticks, so the bound is the time they took.
  auto pings = mgr->sentOf<DtForwarderPingMsg>(DtForwarderPingMsgKind);
  ASSERT_GE(pings.size(), 1u);
  // After exactly 0.3 s the bound would be 0.3 / 0.025 + 1 = 13 pings, against 60 ticks.
  EXPECT_LE(static_cast<double>(pings.size()), elapsed / 0.025 + 1) << elapsed << " s";
  for (auto const* ping : pings) EXPECT_EQ(ping->destination(), dorazad->faultManager()->ownForwarder());
  std::string const said = warn.text();
  auto const at = said.find("The hubrelay this dorazad is connected to (forwarder ");
  EXPECT_NE(at, std::string::npos) << said;
  EXPECT_EQ(said.find("The hubrelay this dorazad", at + 1), std::string::npos) << "said once\n" << said;

  // Read before the answers go in, so that a clock restarted by them cannot stand earlier than
  // this.
  double const before = QORRti::DtClock().absRealTime();
  // None has been answered so far, so this one call answers all the pings gathered during the
  // silence.
  answerPings();
  EXPECT_GE(exec->getFederate(1)->federateHeartbeat(), before) << "the clock restarts when the forwarder is back";
  for (int i = 0; i < 400 && mgr->sentOf<DtResignMsg>(DtResignMsgKind).empty(); ++i) {
    QORRti::DtSleep(0.005);
    exec->tick();
    answerPings();
  }
  auto resigns = mgr->sentOf<DtResignMsg>(DtResignMsgKind);
  ASSERT_EQ(resigns.size(), 1u);
  EXPECT_EQ(resigns[0]->resignReason(), 1u);
  EXPECT_EQ(exec->numFederates(), 0u);
}

TEST_F(DorAzadTest, FaultManagerResignsAForwarderThatIsNotFound) {
  start();
  DtForwarderFaultManager* faults = dorazad->faultManager();
  ASSERT_NE(faults, nullptr);
  create("F");
  // The forwarder's number is the upper part of the connection handle, above its low 16 bits:
  // 0x30001 and 0x30002 are behind forwarder 3, 0x50001 behind forwarder 5. None of these joins is
  // confirmed, so being accepted is enough to be attached.
  join("F", "A", 0x30001);
  join("F", "B", 0x30002);
  join("F", "C", 0x50001);
  // A join asked again (one refused while its federation was still being created) attaches nobody twice.
  join("F", "B", 0x30002);
  // A reference to the manager's own table, not a copy, so the check further down sees forwarder 3
  // removed from it.
  auto const& attached = faults->attachedFederates();
  ASSERT_EQ(attached.size(), 2u);
  EXPECT_EQ(attached.at(3), (std::vector<unsigned long>{0x30001, 0x30002}));
  EXPECT_EQ(attached.at(5), (std::vector<unsigned long>{0x50001}));

  // Leaves only what follows to be counted. Pointers taken from the list earlier are no longer
  // valid.
  mgr->sent.clear();
  // Losing the connection resigns nobody yet. Each forwarder with attached federates is pinged
  // first, and the status in the answer decides.
  deliver(*make<DtRtiMsg>(DtForwarderConnectionLostMsgKind));
  auto pings = mgr->sentOf<DtForwarderPingMsg>(DtForwarderPingMsgKind);
  ASSERT_EQ(pings.size(), 2u);
  EXPECT_EQ(pings[0]->destination(), 3u);
  EXPECT_EQ(pings[1]->destination(), 5u);

  mgr->sent.clear();
  auto answer = make<DtForwarderPingMsg>(DtForwarderPingMsgKind);
  answer->setDestination(3);
  answer->setPingStatus(2);
  deliver(*answer);
  // The second copy finds forwarder 3 already removed and does nothing, so there is still one
  // forwarder resign and one disconnect for each of its two federates.
  deliver(*answer);
  EXPECT_EQ(mgr->sentOf<DtRtiMsg>(DtForwarderResignMsgKind).size(), 1u);
  auto disconnects = mgr->sentOf<DtDisconnectMsg>(DtDisconnectMsgKind);
  ASSERT_EQ(disconnects.size(), 2u);
  EXPECT_EQ(disconnects[0]->connectionHandle(), 0x30001u);
  EXPECT_EQ(disconnects[1]->connectionHandle(), 0x30002u);
  EXPECT_EQ(attached.count(3), 0u);
  // The executive drops the federates behind the resigned forwarder itself: its own disconnects never come
  // back to it, and those federates would otherwise hold the federation's time for good.
  EXPECT_EQ(dorazad->droppedConnections().count(0x30001), 1u);
  EXPECT_EQ(dorazad->droppedConnections().count(0x30002), 1u);
  EXPECT_EQ(dorazad->droppedConnections().count(0x50001), 0u);
}

TEST_F(DorAzadTest, QueueFullAndReconnectActOnlyForTheirOwnConnection) {
  start("(setqb RTI_reconnectEnabled 1)\n");
  create("F");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  join("F", "B", 0x30003);
  confirm("F", 0x30003);
  int handle = static_cast<int>(dorazad->fedExec("F")->fedExHandle());
  auto full = make<DtQueueFullMsg>(DtQueueFullMsgKind);
  full->setFedEx(handle);
  full->setFederateHandle(2);
  // Handle and connection must belong together. Here the handle is federate 2's but the connection
  // is not, so the message is ignored; with 0x30003 it is acted on.
  full->setConnectionHandle(0x30002);  // federate 1's connection
  deliver(*full);
  EXPECT_TRUE(mgr->sentOf<DtResignMsg>(DtResignMsgKind).empty());
  full->setConnectionHandle(0x30003);
  deliver(*full);
  auto resigns = mgr->sentOf<DtResignMsg>(DtResignMsgKind);
  ASSERT_EQ(resigns.size(), 1u);
  EXPECT_EQ(resigns[0]->federateHandle(), 2u);
  EXPECT_EQ(resigns[0]->resignReason(), 3u);

  // A reconnect naming federate 1 from a connection that never dropped moves nothing.
  auto reconnect = make<DtReconnectMsg>(DtReconnectMsgKind);
  reconnect->set(0x30003, 0x30099, 1, DtReconnectMsg::DtReconnectRequest);
  reconnect->setFedEx(handle);
  deliver(*reconnect);
  EXPECT_EQ(dorazad->fedExec("F")->getFederate(1)->getConnectionHandle(), 0x30002u);
  // After federate 1's own connection dropped, its reconnect is accepted.
  auto drop = make<DtDisconnectMsg>(DtDisconnectMsgKind);
  // With reconnecting enabled the drop is only noted: federate 1 stays in the federation, and its
  // connection waits in droppedConnections for a reconnect.
  drop->setConnectionHandle(0x30002);
  deliver(*drop);
  EXPECT_EQ(dorazad->droppedConnections().count(0x30002), 1u);
  // The first argument is the connection that was lost, the second the one that replaces it. It is
  // accepted now because 0x30002 is federate 1's connection and is noted as dropped; accepting it
  // also removes the note, so the federate is not resigned later.
  reconnect->set(0x30002, 0x30099, 1, DtReconnectMsg::DtReconnectRequest);
  deliver(*reconnect);
  EXPECT_EQ(dorazad->fedExec("F")->getFederate(1)->getConnectionHandle(), 0x30099u);
  EXPECT_EQ(dorazad->droppedConnections().count(0x30002), 0u);
}

TEST_F(DorAzadTest, DroppedConnectionIsResignedAtItsDeadline) {
  start();
  create("F");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  auto drop = make<DtDisconnectMsg>(DtDisconnectMsgKind);
  drop->setConnectionHandle(0x30002);
  // Taken while the connection is still up, as the expected text below is built from it.
  std::string const description = dorazad->fedExec("F")->getFederate(1)->getDescription();
  {
    CaptureNotify info(QORRti::DtInfo, 3);
    deliver(*drop);
    // The description is repeated after a quote mark on the second line.
    std::string const said = "Dropped connection #" + std::to_string(0x30002) + " to " + description +
                             " in federation F.\n\"" + description + " will be resigned in 0 seconds at time: ";
    EXPECT_NE(info.text().find(said), std::string::npos) << info.text();
  }
  // The grace period is 0 seconds, so the deadline is the moment of the drop. The short sleep puts
  // the next tick clearly past it.
  QORRti::DtSleep(0.01);
  // The executive itself keeps the dropped connections, so its own tick is needed here; the other
  // time-out tests tick only the federation.
  dorazad->tick(true);
  auto resigns = mgr->sentOf<DtResignMsg>(DtResignMsgKind);
  ASSERT_EQ(resigns.size(), 1u);
  EXPECT_EQ(resigns[0]->resignReason(), 2u);
  EXPECT_TRUE(dorazad->droppedConnections().empty());
  // The resigned federate no longer holds the federation up.
  EXPECT_EQ(dorazad->fedExec("F")->numFederates(), 0u);
}

TEST_F(DorAzadTest, AMessageHandlerThatThrowsDoesNotEndTheTick) {
  start();
  // It captures nothing, so it converts to a plain function pointer, and the same pointer and data
  // are given again to remove it.
  auto thrower = [](DtRtiMsg const&, void*) { throw QORRti::DtException("DtException: bad message"); };
  mgr->addMsgCallback(DtDestroyMsgKind, thrower, nullptr, false);
  auto msg = make<DtDestroyMsg>(DtDestroyMsgKind);
  msg->setFullFedExName("X");
  // Queued rather than delivered directly, so that the handler runs inside tick(), whose handling
  // of the exception is what is tested. The inbox takes over ownership.
  mgr->inbox.emplace_back(msg.release());
  CaptureNotify warn(QORRti::DtWarn, 2);
  EXPECT_NO_THROW(dorazad->tick(true));
  EXPECT_NE(warn.text().find("bad message"), std::string::npos);
  mgr->removeMsgCallback(DtDestroyMsgKind, thrower, nullptr, false);
}

TEST_F(DorAzadTest, AutoExitEndsRunWithoutAFederation) {
  params = ridFrom(dir, plainRid());
  // The third argument turns on the automatic exit, which start() leaves off; hence an executive
  // of its own.
  ShortDorAzad exec(params.get(), nullptr, true, DtRtiConnectionInfoDataPair());
  exec.shortenNoFederationPeriod(0.05);
  CaptureNotify warn(QORRti::DtWarn, 2);
  exec.run();
  // The whole text is compared, so any other warning would fail the test too. The message says 30
  // seconds although the period was set to 0.05.
  EXPECT_EQ(warn.text(), "dorazad: No federation created in 30 second period..  Exiting....\n");
}

TEST_F(DorAzadTest, AutoExitEndsRunWhenTheLastFederationIsGone) {
  start();
  dorazad.reset();
  params = ridFrom(dir, plainRid());
  ShortDorAzad exec(params.get(), nullptr, true, DtRtiConnectionInfoDataPair());
  // The pointer must be moved to the new executive's manager, or create() would reach the one of
  // the executive just removed.
  mgr = FakeConnMgr::last();
  exec.shortenNoFederationPeriod(5.0);
  create("F");
  // The destroy arrives after a pass has seen the federation.
  struct Later {
    // Handed to the callback through its data pointer, since a callback is a plain function and
    // cannot capture.
    FakeConnMgr* mgr;
    int passes = 0;
  } later{mgr};
  auto queueDestroy = [](void* data) {
    auto* l = static_cast<Later*>(data);
    // Pass 1 only lets the loop see the federation. Pass 2 queues the destroy, and from pass 3 on
    // nothing more is queued.
    if (++l->passes != 2) return;
    auto* msg = static_cast<DtDestroyMsg*>(l->mgr->create(DtDestroyMsgKind));
    msg->setFullFedExName("F");
    l->mgr->inbox.emplace_back(msg);
  };
  // An interval of 0 runs the callback in every pass, so the number of calls equals the number of
  // passes.
  exec.addTickCallback(queueDestroy, &later, 0.0);
  exec.run();
  // The pass after the one that queued the destroy takes it and ends the loop.
  EXPECT_EQ(later.passes, 3);
  EXPECT_FALSE(exec.exists("F"));
}

TEST_F(DorAzadTest, TickCallbacksRunAtTheirInterval) {
  start();
  int calls = 0;
  auto fn = [](void* data) { ++*static_cast<int*>(data); };
  dorazad->addTickCallback(fn, &calls, 5.0);
  // The first tick calls the function at once, without waiting for the interval to pass. The
  // second comes well within the 5 seconds and does not, so the count stays at 1.
  dorazad->tick(false);
  dorazad->tick(false);
  EXPECT_EQ(calls, 1);
  dorazad->removeTickCallback(fn, &calls);
  dorazad->tick(false);
  EXPECT_EQ(calls, 1);
}

TEST_F(DorAzadTest, SigintEndsRunWithItsMessage) {
  // Run in a child because the signal handling and the flag for a caught signal belong to the
  // whole process and would otherwise reach the tests that follow.
  auto result = QorTest::runInChild(
      [this] {
        start();
        auto raise = [](void*) { std::raise(SIGINT); };
        // The first pass calls it at once whatever the interval, so the signal arrives while run()
        // is in its loop.
        dorazad->addTickCallback(raise, nullptr, 100.0);
        dorazad->run();
        return DtDorAzad::shutdownSignalCaught() ? 0 : 1;
      },
      20);
  EXPECT_TRUE(result.exited);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_NE(result.output.find("QOR dorazad caught signal 2\nExiting...\n"), std::string::npos) << result.output;
}

TEST_F(DorAzadTest, AnotherVersionIsFatal) {
  start();
  // The matching version must simply return. It is checked in this process, whereas the mismatch
  // below ends the process and needs a child.
  dorazad->checkVersion("4.6.1 HLA 1516-2010");
  auto result = QorTest::runInChild(
      [this] {
        dorazad->checkVersion("4.5 HLA 1516-2010");
        return 0;
      },
      20);
  // Both an exit with another code and an end by a signal count as fatal; only a normal return
  // with 0 fails.
  EXPECT_FALSE(result.exited && result.exitCode == 0);
  EXPECT_NE(result.output.find("Version mismatch in the RTI Library\n"), std::string::npos) << result.output;
}

TEST_F(DorAzadTest, ForwarderCommandLineComesFromTheParameters) {
  start();
  EXPECT_NE(std::string(dorazad->hubrelayProgram().string()).find("/../bin/hubrelay"), std::string::npos);
  auto args = dorazad->hubrelayArguments(params.get());
  ASSERT_GE(args.size(), 2u);
  EXPECT_STREQ(args[0].string(), "-R");
  EXPECT_NE(std::string(args[1].string()).find(".rid"), std::string::npos);
  // Only the switches are gathered, in the order given, so the comparison also fixes their order.
  // Their values are passed over because they do not begin with a dash.
  std::vector<std::string> options;
  for (auto const& a : args)
    if (a.string()[0] == '-') options.push_back(a.string());
  EXPECT_EQ(options, (std::vector<std::string>{"-R", "-t", "-T", "-A", "-P", "-N", "-D", "-M"}));
  // A connection taken from the RID names no forwarder port: the hubrelay is given the RID's, never 0.
  auto d = std::find_if(args.begin(), args.end(), [](QORRti::DtString const& a) { return a == "-D"; });
  ASSERT_NE(d, args.end());
  // A switch at the very end would have no value, and reading the next element would run past the
  // list.
  ASSERT_NE(d + 1, args.end());
  EXPECT_EQ(std::string((d + 1)->string()), std::to_string(params->distributedForwarderPort()));
  EXPECT_NE(params->distributedForwarderPort(), 0);
}

TEST_F(DorAzadTest, ConsoleDeleteParsesAndResigns) {
  start();
  unsigned int handle = 9;
  QORRti::DtString name("keep");
  // Text that is not a delete command leaves both results as they were, which is why they are
  // given recognisable values first.
  dorazad->parseDeleteCommand("nothing", handle, name);
  EXPECT_EQ(handle, 9u);
  EXPECT_STREQ(name.string(), "keep");
  // 65538 is 0x10002, a handle that does not fit in 16 bits, so it would come out as 2 if it were
  // cut short.
  dorazad->parseDeleteCommand("delete 65538 Fed1", handle, name);
  EXPECT_EQ(handle, 65538u);
  EXPECT_STREQ(name.string(), "Fed1");
  // There is no federation yet, so nothing can be found. The later refusals are for a handle
  // nobody has and for a federation that does not exist.
  EXPECT_FALSE(dorazad->deleteFederate(1, ""));
  create("F");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  EXPECT_FALSE(dorazad->deleteFederate(0, ""));
  EXPECT_FALSE(dorazad->deleteFederate(1, "G"));
  EXPECT_TRUE(dorazad->deleteFederate(1, ""));
  EXPECT_EQ(mgr->sentOf<DtResignMsg>(DtResignMsgKind).back()->resignReason(), 4u);
}

TEST_F(DorAzadTest, TimeTrafficTravelsReliablyWhateverTheInternalTransport) {
  start();  // internal messages best effort
  // The test rests on this: if internal messages went reliably anyway, the time messages could not
  // be told from the rest.
  ASSERT_EQ(mgr->internalTransportType(), QORRti::DtBestEffort);
  create("F");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  auto msg = make<DtEnableRegulationMsg>(DtEnableRegulationMsgKind);
  // Time and lookahead come from the federation's own factory, so they are of the time type it
  // works with.
  DtLogicalTimeFactory* factory = dorazad->fedExec("F")->fedTimeFactory();
  msg->setTime(*factory->makeInitial());
  msg->setLookahead(*factory->makeEpsilon());
  msg->setFedEx(static_cast<int>(dorazad->fedExec("F")->fedExHandle()));
  msg->setFederateHandle(1);
  deliver(*msg);
  std::set<DtRtiMsgKind> reliable, other;
  // The manager notes a transport for each message it sends, at the same index. The reliable set
  // is compared as a whole, so a further kind sent reliably would fail as well.
  for (std::size_t i = 0; i < mgr->sent.size(); ++i)
    (mgr->transports[i] == QORRti::DtReliable ? reliable : other).insert(mgr->sent[i]->msgKind());
  EXPECT_EQ(reliable, (std::set<DtRtiMsgKind>{DtLbtsMsgKind, DtRegulationEnabledMsgKind}));
  EXPECT_TRUE(other.count(DtDesignatedFederateMsgKind)) << "the rest keeps the internal transport";
}

TEST_F(DorAzadTest, HandlesPassOverDestinationSlotsStillHeldAndAFullTableRefusesWithCodeFive) {
  // Four destination slots: a federate's slot is its handle modulo four.
  unsigned const saved = DtRtiMtdDestinationList::getMaxDestinations();
  start("(setqb RTI_internalMsgSmartForwardingWhenUsingDorazad 1)\n(setqb RTI_maxNumFederates 4)\n");
  DtRtiMtdDestinationList::setMaxDestinations(4);
  create("F");
  // Returns the handle in the latest answer without confirming, so each caller decides whether the
  // joiner stays pending.
  auto handleOf = [&](unsigned long source) {
    join("F", "", source);
    return joinResponses().back()->federateHandleToUse();
  };
  EXPECT_EQ(handleOf(0x30002), 1u);
  confirm("F", 0x30002);
  EXPECT_EQ(handleOf(0x30003), 2u);
  confirm("F", 0x30003);
  EXPECT_EQ(handleOf(0x30004), 3u);  // pending: its slot is held too
  EXPECT_EQ(handleOf(0x30005), 4u);
  confirm("F", 0x30005);
  join("F", "", 0x30006);
  EXPECT_EQ(joinResponses().back()->errorValue(), 5u) << "every slot is held";
  confirm("F", 0x30004, 2);  // the pending joiner failed: its slot is free again, its handle is not
  // Handle modulo four: 5 gives slot 1 and 6 gives slot 2, both held, while 7 gives slot 3, just
  // freed by the failed joiner.
  EXPECT_EQ(handleOf(0x30007), 7u) << "5 and 6 fall on the slots of 1 and 2, still joined";
  DtFedExec* exec = dorazad->fedExec("F");
  EXPECT_TRUE(exec->resignFederate(2, QORRti::DtDeleteObjectsThanDivest, 0));
  EXPECT_EQ(handleOf(0x30008), 10u) << "8 and 9 fall on the slots of 4 and 1; 2's slot is free again";
  // An insertion fails if the slot is already in the set, that is, if two federates share one.
  std::set<unsigned long> slots;
  for (auto const& entry : exec->federates()) EXPECT_TRUE(slots.insert(entry.first % 4).second) << entry.first;
  DtRtiMtdDestinationList::setMaxDestinations(saved);
}

// However a save or a restore ends, every federate gets a whole federate time-out from that moment on: the time
// spent saving or restoring never counts against it.
TEST_F(DorAzadTest, TheEndOfASaveOrARestoreGivesEveryFederateAWholeTimeoutMore) {
  start(
      "(setqb RTI_enableFederateHeartbeat 1)\n(setqb RTI_federateTimeoutInterval 100)\n(setq "
      "RTI_saveRestoreDirectory \"" +
      dir.path() + "/\")\n");
  create("F");
  join("F", "A", 0x30002);
  confirm("F", 0x30002);
  join("F", "B", 0x30003);
  confirm("F", 0x30003);
  DtFedExec* exec = dorazad->fedExec("F");
  ASSERT_EQ(exec->numFederates(), 2u);
  // Marks a message with its sender and federation and returns the same object, so it can be used
  // within a call. A message made in that same expression lives until deliver() has returned.
  auto stamped = [&](DtRtiMsg& msg, unsigned long federate) -> DtRtiMsg& {
    msg.setFederateHandle(federate);
    msg.setFedEx(static_cast<int>(exec->fedExHandle()));
    return msg;
  };
  auto requestSave = [&](char const* label) {
    auto request = make<DtSaveRequestMsg>(DtSaveRequestMsgKind);
    request->setLabel(label);
    request->setRequestID(1);
    deliver(stamped(*request, 1));
  };
  struct Case {
    char const* how;
    std::function<void()> end;
  };
  Case const cases[] = {
      {"a save aborted",
       [&] {
         requestSave("L");
         deliver(stamped(*make<DtRtiMsg>(DtAbortSaveMsgKind), 2));
       }},
      {"a save completed",
       [&] {
         requestSave("L");
         // Both federates must report before the save is over; the check below expects a single
         // end message for it.
         for (unsigned long federate : {1ul, 2ul}) {
           auto done = make<DtSaveCompleteMsg>(DtSaveCompleteMsgKind);
           done->setSuccessIndicator(true);
           deliver(stamped(*done, federate));
         }
       }},
      {"a restore aborted",
       [&] {
         // Asks for label L, under which the case before has completed a save, so the order of the
         // cases should be kept.
         auto request = make<DtRestoreRequestMsg>(DtRestoreRequestMsgKind);
         request->setLabel("L");
         deliver(stamped(*request, 1));
         ASSERT_TRUE(exec->restoreInProgress());
         deliver(stamped(*make<DtRtiMsg>(DtAbortRestoreMsgKind), 2));
       }},
  };
  QORRti::DtClock clock;
  clock.init();
  for (Case const& c : cases) {
    // Each case must yield exactly one end message, so those of the cases before are cleared away.
    mgr->sent.clear();
    c.end();
    // The expected kind is chosen by looking for the word "save" in the description, so changing
    // that text can change what is checked.
    ASSERT_EQ(mgr->sentOf<DtRtiMsg>(std::string(c.how).find("save") != std::string::npos ? DtSaveFinishedMsgKind
                                                                                         : DtRestoreEndMsgKind)
                  .size(),
              1u)
        << c.how;
    // The heartbeat value lies ahead of the present. With a time-out of 100 seconds a fresh one is
    // about 100 ahead, and asking for more than 50 leaves room for a slow machine. Both federates
    // are checked, not only the one whose message ended it.
    for (unsigned long federate : {1ul, 2ul})
      EXPECT_GT(exec->getFederate(federate)->federateHeartbeat(), clock.absRealTime() + 50)
          << c.how << ", federate " << federate;
  }
}
