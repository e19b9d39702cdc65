// Save and restore through the dorazad on the federate's side, against a scripted dorazad: a connection manager
// without sockets, a joined federate manager and a federate ambassador that records its callbacks. The
// sub-managers' packets are left out through the manager's component steps, so that the conversation and the
// federate manager's own packet are what is tested here.
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <RTI/time/HLAfloat64Time.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "callbackRecorder.h"
#include "captureNotify.h"
#include "connectMgr.h"
#include "execFedMgr.h"
#include "joinedConnectionMgr.h"
#include "rtiMsgs.h"
#include "rtiSaveFile.h"
#include "standardExceptionText.h"
#include "statusLists.h"
#include "tempDir.h"

namespace {

unsigned long const theConnection = 0x10007;

// The tests use it in two directions. What the manager sends is kept in sent and shown to script,
// which may put a reply in inbox; deliver() puts a message of the dorazad there unasked.
class ScriptedConnMgr : public QorTest::JoinedConnectionMgr {
 public:
  explicit ScriptedConnMgr(DtRIDParameters* params) : JoinedConnectionMgr(params, theConnection) {}
  // The cast is unchecked, so Msg must be the class that belongs to the kind. The 2 is the fedex
  // handle that the join reply in build() gives the federate.
  template <class Msg>
  Msg* make(DtRtiMsgKind kind) {
    auto* m = static_cast<Msg*>(create(kind));
    m->setFedEx(2);
    return m;
  }
  // A message of the dorazad, delivered at once.
  void deliver(DtRtiMsg* message) {
    inbox.emplace_back(message);
    tick();
  }
  // Lists the names of the waiting messages and leaves the list as it was. All are taken out
  // before the first is put back, since putting them back in the same loop would never let it end.
  // The cast holds because the tests add only DtReserveNameMsg messages.
  std::vector<std::string> pendingNames() {
    std::vector<DtRtiMsg*> taken;
    while (DtRtiMsg* m = nextPendingMsg()) taken.push_back(m);
    std::vector<std::string> names;
    for (DtRtiMsg* m : taken) {
      names.push_back(static_cast<DtReserveNameMsg const*>(m)->objectName().string());
      addPendingMsg(m);
    }
    return names;
  }
};

// The manager with its sub-managers' packets left out, or made to fail after its own packet.
class FederateMgr : public DtDorAzadFederateMgr {
 public:
  using DtDorAzadFederateMgr::DtDorAzadFederateMgr;
  // The own packet is written before the failure is reported, so a save made to fail leaves a file
  // that has already been begun.
  bool saveLRC(DtRtiSaveFile& file) override {
    if (!file.isOk()) return DtDorAzadFederateMgr::saveLRC(file);  // fails at the file, as it says
    return save(file) && !failAfterOwnPacket;
  }
  // As in saveLRC, the failure comes only after the manager's own packet has been read, so the
  // manager has to go back to its earlier state and not merely stay in it.
  bool restoreComponents(DtRtiSaveFile& file) override { return file.isOk() && restore(file) && !failAfterOwnPacket; }
  bool failAfterOwnPacket = false;
};

using QorTest::whatOf;

// Gives each test a federate "j" joined to "Fleet" with handle 3, and helpers that speak for the
// dorazad. A test plays a conversation by mixing these helpers with calls on mgr, then looks at
// conn->sent for what went out, at callbacks.lines for what the federate was told, and at the
// files in dir.
class SaveRestoreLrc : public ::testing::Test {
 protected:
  void SetUp() override {
    // The snapshots a restore keeps go to a directory the test can look into.
    std::filesystem::create_directory(snapshots);
    // The text is copied before setenv runs, which may invalidate the pointer that getenv
    // returned.
    char const* old = std::getenv("TMPDIR");
    oldTmpdir = old ? old : "";
    ::setenv("TMPDIR", snapshots.c_str(), 1);
    build("");
  }
  // The manager goes before the connection manager it points to. TMPDIR belongs to the whole
  // process and so has to be put back for later tests; one that was empty is unset, as oldTmpdir
  // does not tell the two apart.
  void TearDown() override {
    mgr.reset();
    conn.reset();
    if (oldTmpdir.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", oldTmpdir.c_str(), 1);
  }
  bool noSnapshotLeft() const { return std::filesystem::is_empty(snapshots); }
  // Replaces the federate by a newly joined one; a test may call it again to change settings. The
  // extra text stands last in the RID file, so a setting repeated there replaces the one above it,
  // as the test with the missing save directory needs. Files saved earlier stay in dir.
  void build(std::string const& extra) {
    mgr.reset();
    conn.reset();
    std::string const rid = dir.file("fed" + std::to_string(++count) + ".rid",
                                     "(setqb RTI_useDorAzad 1)\n(setqb RTI_responseInterval 0.2)\n"
                                     "(setqb RTI_notifyLevel 1)\n(setqb RTI_dumpFed 0)\n"
                                     "(setq RTI_saveRestoreDirectory \"" +
                                         dir.path() + "\")\n" + extra);
    // The old parameters are freed here, when both managers that were given them are already gone.
    params.reset(new DtRIDParameters(QORRti::DtFilename(rid.c_str())));
    conn.reset(new ScriptedConnMgr(params.get()));
    mgr.reset(new FederateMgr(params.get(), nullptr, conn.get(), nullptr));
    conn->setFederateMgr(mgr.get());
    mgr->init();
    conn->setFederateAmbassador(&callbacks);
    // Answers the join request while joinFederationExecution waits for it. The reply repeats the
    // request's source and number, which tie it to that request.
    conn->script = [this](DtRtiMsg const& m) {
      if (m.msgKind() != DtJoinMsgKind) return;
      auto const& join = static_cast<DtJoinMsg const&>(m);
      auto* reply = conn->make<DtJoinResponseMsg>(DtJoinResponseMsgKind);
      // Replaces the 2 set by make(): the federate learns its fedex handle only from this reply.
      reply->setFedEx(0);
      reply->setDestinationID(join.sourceID());
      reply->setRequestID(join.requestID());
      // The tests count on this 3: in file names such as L-Fleet-Driver-3.sav, and as the address
      // of answers meant for this federate.
      reply->setFederateHandleToUse(3);
      reply->setFedexHandleToUse(2);
      reply->setFederateName("j");
      reply->setFullFedExName(join.fullFedExName());
      reply->setTimeImplName("HLAfloat64Time");
      reply->setMomModuleName("HLAstandardMIM.xml");
      reply->setfomModuleNames({"HLAstandardMIM.xml"});
      conn->inbox.emplace_back(reply);
    };
    // The text of an exception is kept so that a failed join can say why. The assertion below
    // leaves build() only, not a test that called it.
    std::wstring const joined = whatOf([&] { mgr->joinFederationExecution("j", "Driver", "Fleet", {}); });
    ASSERT_TRUE(mgr->isJoined()) << std::string(joined.begin(), joined.end());
    conn->script = nullptr;
    // Drops the messages of the join, so that a test counts just its own.
    conn->sent.clear();
  }

  void saveInitiate(char const* label) {
    auto* m = conn->make<DtSaveInitiateMsg>(DtSaveInitiateMsgKind);
    m->setLabel(label);
    conn->deliver(m);
  }
  // Result 0 means the federation saved; the tests use other numbers for the reasons it did not.
  void saveFinished(unsigned result) {
    auto* m = conn->make<DtSaveFinishedMsg>(DtSaveFinishedMsgKind);
    m->setResult(result);
    conn->deliver(m);
  }
  void restoreBegins(char const* label) {
    auto* m = conn->make<DtRestoreMsg>(DtRestoreMsgKind);
    m->setLabel(label);
    conn->deliver(m);
  }
  // The old handle says which federate is meant, the new one which saved file it takes over. With
  // (3, 5) this federate reads the file ending in -5.sav and becomes 5; (4, 4) is not for it.
  void restoreInitiate(unsigned oldHandle, unsigned newHandle) {
    auto* m = conn->make<DtRestoreInitiateMsg>(DtRestoreInitiateMsgKind);
    m->setOldHandle(oldHandle);
    m->setNewHandle(newHandle);
    conn->deliver(m);
  }
  // Result 0 makes the restore final; another one takes the federate back to its state of before.
  void restoreEnd(unsigned result) {
    auto* m = conn->make<DtRestoreEndMsg>(DtRestoreEndMsgKind);
    m->setResult(result);
    conn->deliver(m);
  }
  // A whole save of the label by this federate.
  void saveAll(char const* label) {
    // The order matters: completing is refused before the save has begun, and the file gets its
    // final name only when the dorazad reports that the federation saved.
    saveInitiate(label);
    mgr->federateSaveBegun();
    mgr->federateSaveComplete();
    saveFinished(0);
  }
  // The label is used as given, so a caller must pass it already escaped, as in "..%2Fup".
  std::string fileOf(std::string const& label, unsigned handle) const {
    return dir.path() + "/" + label + "-Fleet-Driver-" + std::to_string(handle) + ".sav";
  }
  // One entry for each answer sent since conn->sent was last cleared; an empty list means that no
  // answer went out.
  std::vector<bool> restoreCompletes() const {
    std::vector<bool> out;
    for (auto const* m : conn->sentOf<DtRestoreCompleteMsg>(DtRestoreCompleteMsgKind))
      out.push_back(m->successIndicator());
    return out;
  }
  // Compares only the start of each line, so a callback can be looked for with or without its
  // arguments.
  bool called(std::string const& name) const {
    std::wstring const wide(name.begin(), name.end());
    for (auto const& line : callbacks.lines)
      if (line.compare(0, wide.size(), wide) == 0) return true;
    return false;
  }
  // The transport decides the kind of packet the message is saved as: 15 if reliable, 16 if best
  // effort.
  void addPending(char const* name, bool reliable) {
    auto* m = static_cast<DtReserveNameMsg*>(conn->create(DtReserveNameMsgKind));
    m->setObjectName(name);
    m->setTransportType(reliable ? QORRti::DtReliable : QORRti::DtBestEffort);
    conn->addPendingMsg(m);
  }

  // The order of the members matters. The path of snapshots is made from dir, and destruction runs
  // backwards, so mgr goes before conn, and both before the params and callbacks they point to.
  QorTest::TempDir dir{"saverestorelrc"};
  std::string const snapshots = dir.file("tmp");
  std::string oldTmpdir;
  int count = 0;
  CallbackRecorder callbacks;
  std::unique_ptr<DtRIDParameters> params;
  std::unique_ptr<ScriptedConnMgr> conn;
  std::unique_ptr<FederateMgr> mgr;
};

TEST_F(SaveRestoreLrc, AnImmediateSaveRequestWaitsForTheDorazadsAnswer) {
  struct Case {
    int answer;  // -1: none; -2: an answer to another federate only
    std::wstring expected;
  };
  Case const cases[] = {
      {1, L"no exception"},
      {0, L"SaveInProgress  "},
      {-1, L"RTIinternalError  Could not request save L:  Could not connect to dorazad."},
      {-2, L"RTIinternalError  Could not request save L:  Could not connect to dorazad."},
  };
  // The manager stays the same through all the cases, so the numbers run from 1 to 4, counting
  // also the requests that failed.
  unsigned id = 0;
  for (Case const& c : cases) {
    conn->sent.clear();
    // Without an answer the request ends after the response interval, which build() sets to 0.2 to
    // keep these cases short.
    conn->script = [&](DtRtiMsg const& m) {
      if (m.msgKind() != DtSaveRequestMsgKind || c.answer == -1) return;
      auto const& request = static_cast<DtSaveRequestMsg const&>(m);
      auto* reply = conn->make<DtSaveResponseMsg>(DtSaveResponseMsgKind);
      reply->setRequestingFederate(c.answer == -2 ? 4 : 3);
      reply->setRequestID(request.requestID());
      // The answer to federate 4 says yes, so a manager that did not look at the addressee would
      // take it as its own and report no exception.
      reply->setResponseFlag(c.answer < 0 ? 1 : static_cast<unsigned>(c.answer));
      conn->inbox.emplace_back(reply);
    };
    EXPECT_EQ(c.expected, whatOf([&] { mgr->requestFederationSave("L", nullptr); })) << c.answer;
    auto requests = conn->sentOf<DtSaveRequestMsg>(DtSaveRequestMsgKind);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ(++id, requests[0]->requestID()) << "every request has a number of its own";
    EXPECT_EQ("L", std::string(requests[0]->label()));
  }
  // The script refers to the loop's c and must not outlive it.
  conn->script = nullptr;
  conn->sent.clear();
  rti1516e::HLAfloat64Time const at(5.0);
  // Nobody answers any more, so a request that waited would end in the RTIinternalError seen
  // above.
  mgr->requestFederationSave("T", &at);
  EXPECT_EQ(1u, conn->sentOf<DtSaveRequestTsoMsg>(DtSaveRequestTsoMsgKind).size()) << "a timed request returns at once";
}

TEST_F(SaveRestoreLrc, TheSaveConversationWritesTheFederatesFileUnderTheLabelOfTheSave) {
  saveInitiate("L");
  EXPECT_TRUE(called("initiateFederateSave \"L\""));
  EXPECT_TRUE(mgr->saveInitiated());
  // The save counts as in progress from its initiation, before the federate has begun its part.
  EXPECT_EQ(L"SaveInProgress  ", whatOf([&] { mgr->testSaveProgress(); }));
  {
    CaptureNotify warn(QORRti::DtWarn, 1);
    saveInitiate("M");
    EXPECT_EQ("", warn.text()) << "a second initiation is passed over without a word";
  }
  EXPECT_EQ(1u, callbacks.lines.size()) << "a second initiation is not told again and keeps the label";
  EXPECT_EQ(L"SaveNotInitiated  Save not begun", whatOf([&] { mgr->federateSaveComplete(); }));
  // The refused call must not have told the dorazad anything.
  EXPECT_TRUE(conn->sent.empty());
  mgr->federateSaveBegun();
  EXPECT_EQ(1u, conn->sentOf<DtSaveBegunMsg>(DtSaveBegunMsgKind).size());
  mgr->federateSaveComplete();
  auto completes = conn->sentOf<DtSaveCompleteMsg>(DtSaveCompleteMsgKind);
  ASSERT_EQ(1u, completes.size());
  EXPECT_TRUE(completes[0]->successIndicator());
  EXPECT_EQ("L", std::string(completes[0]->label()));
  // The part is written whole beside the file and put in place once the federation saved.
  EXPECT_TRUE(std::filesystem::exists(fileOf("L", 3) + ".part"));
  EXPECT_FALSE(std::filesystem::exists(fileOf("L", 3)));
  // The passed-over initiation must not have given its label to the file.
  EXPECT_FALSE(std::filesystem::exists(fileOf("M", 3)));
  saveFinished(0);
  EXPECT_TRUE(std::filesystem::exists(fileOf("L", 3)));
  EXPECT_FALSE(std::filesystem::exists(fileOf("L", 3) + ".part"));
  EXPECT_TRUE(called("federationSaved"));
  EXPECT_FALSE(mgr->saveInitiated());
  EXPECT_FALSE(conn->saveInProgress()) << "held messages flow again";
  EXPECT_EQ(L"no exception", whatOf([&] { mgr->testSaveProgress(); }));
  EXPECT_EQ(QORRti::DtString("L"), mgr->lastSaveLabel());
}

// The reason is the result less one: 2 gives e1 and 6 gives e5. Result 1 and the unknown 9 both
// give e0.
TEST_F(SaveRestoreLrc, EverySaveResultReachesTheFederateAsItsReason) {
  struct Case {
    unsigned result;
    char const* line;
  };
  Case const cases[] = {{2, "federationNotSaved e1"}, {3, "federationNotSaved e2"}, {4, "federationNotSaved e3"},
                        {5, "federationNotSaved e4"}, {6, "federationNotSaved e5"}, {1, "federationNotSaved e0"},
                        {9, "federationNotSaved e0"}};
  for (Case const& c : cases) {
    callbacks.lines.clear();
    saveInitiate("L");
    // The end arrives though the federate has not begun its part, as when another federate fails
    // first. The next pass can start a save only if this one was fully ended.
    saveFinished(c.result);
    ASSERT_EQ(2u, callbacks.lines.size()) << c.result;
    EXPECT_EQ(std::wstring(c.line, c.line + std::strlen(c.line)), callbacks.lines[1]) << c.result;
    EXPECT_FALSE(conn->saveInProgress());
  }
}

TEST_F(SaveRestoreLrc, AFailedSaveKeepsAnEarlierGoodFileOfTheLabelAndSaysSo) {
  // Stands for the file of an earlier save. The failing save writes to the .part file beside it,
  // so this text must survive.
  QorTest::TempDir::writeFile(fileOf("L", 3), "good");
  CaptureNotify warnings(QORRti::DtWarn);
  mgr->failAfterOwnPacket = true;
  saveInitiate("L");
  mgr->federateSaveBegun();
  mgr->federateSaveComplete();
  auto completes = conn->sentOf<DtSaveCompleteMsg>(DtSaveCompleteMsgKind);
  ASSERT_EQ(1u, completes.size());
  EXPECT_FALSE(completes[0]->successIndicator());
  std::ifstream in(fileOf("L", 3));
  std::string text;
  in >> text;
  EXPECT_EQ("good", text);
  EXPECT_FALSE(std::filesystem::exists(fileOf("L", 3) + ".part"));
  EXPECT_TRUE(warnings.contains("Failed to save L to file")) << warnings.text();
  saveFinished(2);
  // A save directory that is not there fails at the file.
  build("(setq RTI_saveRestoreDirectory \"" + dir.path() + "/missing\")\n");
  CaptureNotify more(QORRti::DtWarn);
  saveInitiate("L");
  mgr->federateSaveBegun();
  mgr->federateSaveComplete();
  // The text comes from the real saveLRC, to which the test's class passes a file that is not
  // open.
  EXPECT_TRUE(more.contains("Failure while saving component open file.\n")) << more.text();
  // The rebuilt connection manager starts with an empty list, so the failed save above is not
  // counted.
  ASSERT_EQ(1u, conn->sentOf<DtSaveCompleteMsg>(DtSaveCompleteMsgKind).size());
  EXPECT_FALSE(conn->sentOf<DtSaveCompleteMsg>(DtSaveCompleteMsgKind)[0]->successIndicator());
}

TEST_F(SaveRestoreLrc, MessagesWaitingAtTheSaveAreSavedKeptAndHandedOnAfterTheRestore) {
  build("(setqb RTI_saveTransientMessages 1)\n");
  addPending("one", true);
  addPending("two", false);
  addPending("three", true);
  saveAll("L");
  EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), conn->pendingNames()) << "the save takes none away";
  {
    DtRtiSaveFile file(QORRti::DtString(fileOf("L", 3).c_str()), true);
    unsigned char const* head = file.readNextPacket();
    ASSERT_NE(nullptr, head);
    EXPECT_EQ(1u, DtRtiSaveFile::packetKind(head));
    // The packet starts with five big-endian numbers of 4 bytes: length, kind, federate handle,
    // length of the labels and, at offset 16, how many message packets follow.
    unsigned char const* count = head + 16;
    EXPECT_EQ(3u, (unsigned(count[0]) << 24) | (unsigned(count[1]) << 16) | (unsigned(count[2]) << 8) | count[3]);
    // The kinds follow the order in which the messages were added: one, two, three.
    for (unsigned kind : {15u, 16u, 15u}) {
      unsigned char const* packet = file.readNextPacket();
      ASSERT_NE(nullptr, packet);
      EXPECT_EQ(kind, DtRtiSaveFile::packetKind(packet)) << "reliable 15, best effort 16";
    }
  }
  // With the list emptied, the three names can come back only from the file. "later" waits when
  // the restore starts and has to be gone after it.
  conn->emptyPendingMsgList();
  addPending("later", true);
  restoreBegins("L");
  EXPECT_TRUE(called("federationRestoreBegun"));
  auto begun = conn->sentOf<DtRestoreBegunMsg>(DtRestoreBegunMsgKind);
  ASSERT_EQ(1u, begun.size());
  EXPECT_EQ(0u, begun[0]->responseFlag());
  EXPECT_EQ(L"RestoreInProgress  ", whatOf([&] { mgr->testSaveProgress(); }));
  restoreInitiate(3, 3);
  EXPECT_TRUE(called("initiateFederateRestore \"L\" \"j\""));
  EXPECT_TRUE(mgr->restoreInitiated());
  mgr->federateRestoreComplete();
  EXPECT_EQ(std::vector<bool>{true}, restoreCompletes());
  restoreEnd(0);
  EXPECT_TRUE(called("federationRestored"));
  EXPECT_FALSE(conn->restoreInProgress());
  EXPECT_EQ((std::vector<std::string>{"one", "two", "three"}), conn->pendingNames())
      << "what waited at the save is processed after the restore; what waited meanwhile belongs to the state left";
}

// Only reply 0 leaves the request standing, and 1 to 3 all end it with the same callback. The last
// case, a reply to federate 4, must tell this federate nothing.
TEST_F(SaveRestoreLrc, RestoreRepliesTellTheRequesterAndARefusalEndsTheRequest) {
  struct Case {
    unsigned reply;
    unsigned long destination;
    char const* line;  // null: nothing
  };
  Case const cases[] = {{0, 3, "requestFederationRestoreSucceeded \"R\""},
                        {1, 3, "requestFederationRestoreFailed \"R\""},
                        {2, 3, "requestFederationRestoreFailed \"R\""},
                        {3, 3, "requestFederationRestoreFailed \"R\""},
                        {0, 4, nullptr}};
  for (Case const& c : cases) {
    callbacks.lines.clear();
    mgr->requestFederationRestore("R");
    EXPECT_TRUE(mgr->restoreRequested());
    auto* reply = conn->make<DtRestoreReplyMsg>(DtRestoreReplyMsgKind);
    reply->setDestinationID(c.destination);
    reply->setReply(c.reply);
    reply->setLabel("R");
    conn->deliver(reply);
    if (!c.line) {
      EXPECT_TRUE(callbacks.lines.empty());
      continue;
    }
    ASSERT_EQ(1u, callbacks.lines.size()) << c.reply;
    EXPECT_EQ(std::wstring(c.line, c.line + std::strlen(c.line)), callbacks.lines[0]);
    EXPECT_EQ(c.reply == 0, mgr->restoreRequested()) << c.reply;
  }
  // One for each case: the request after the first case goes out too, although the one before it
  // still stands.
  EXPECT_EQ(5u, conn->sentOf<DtRestoreRequestMsg>(DtRestoreRequestMsgKind).size());
}

TEST_F(SaveRestoreLrc, ARestoreThatCannotBeReadLeavesTheFederateAsItWasAndSaysSo) {
  saveAll("L");
  // All the cases run inside this one restore, so a failed attempt must leave the manager able to
  // take the next initiation.
  restoreBegins("L");
  restoreInitiate(4, 4);
  EXPECT_TRUE(restoreCompletes().empty()) << "another federate's initiation";
  struct Case {
    char const* what;
    std::function<void()> prepare;
    char const* warning;
  };
  Case const cases[] = {
      {"no file", [] {}, "Failed restore of component open file\n"},
      {"a packet of another kind",
       [&] {
         DtRtiSaveFile file(QORRti::DtString(fileOf("L", 7).c_str()), false);
         // Its length of 20 is right; only the kind, 2 instead of 1, is wrong.
         unsigned char packet[20] = {0, 0, 0, 20, 0, 0, 0, 2};
         file.writePacket(packet, sizeof packet);
       },
       "FedMgr received an incorrect save packet, restore aborted\n"},
      {"labels running past the packet",
       [&] {
         DtRtiSaveFile file(QORRti::DtString(fileOf("L", 7).c_str()), false);
         // The labels are announced as 5 bytes, but 24 less the 20 bytes before them leaves 4.
         unsigned char packet[24] = {0, 0, 0, 24, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0, 5, 0, 0, 0, 0, 'a', 'b', 'c', 'd'};
         file.writePacket(packet, sizeof packet);
       },
       "FedMgr received an incorrect save packet, restore aborted\n"},
      {"a component refuses its packet", [&] { mgr->failAfterOwnPacket = true; }, "keeps its state"},
  };
  for (Case const& c : cases) {
    std::filesystem::remove(fileOf("L", 7));
    // The copy is a good file, so the manager's own packet is read and the failure comes after it.
    // The flag is never reset, which is why this case has to be the last.
    if (std::string(c.what) == "a component refuses its packet")
      std::filesystem::copy_file(fileOf("L", 3), fileOf("L", 7));
    c.prepare();
    conn->sent.clear();
    CaptureNotify warnings(QORRti::DtWarn);
    restoreInitiate(3, 7);
    EXPECT_TRUE(warnings.contains(c.warning)) << c.what << ": " << warnings.text();
    EXPECT_EQ(std::vector<bool>{false}, restoreCompletes()) << c.what;
    EXPECT_EQ(3u, mgr->federateHandle()) << c.what;
    EXPECT_FALSE(mgr->restoreInitiated()) << c.what;
    EXPECT_FALSE(called("initiateFederateRestore")) << c.what;
    // A failed attempt removes its snapshot at once, without waiting for the federation's end of
    // the restore.
    EXPECT_TRUE(noSnapshotLeft()) << c.what;
  }
}

TEST_F(SaveRestoreLrc, TheFederationsEndOfTheRestoreDecidesTheHandle) {
  for (unsigned result : {0u, 2u, 4u}) {
    // Each pass needs a new federate of handle 3, as a restore that succeeds leaves the old one
    // with handle 5.
    build("");
    saveAll("L");
    // The saved federate of handle 5: its file carries that handle.
    {
      DtRtiSaveFile file(QORRti::DtString(fileOf("L", 5).c_str()), false);
      // The smallest packet the manager accepts: length 20, kind 1, handle 5, then no labels and
      // no waiting messages.
      unsigned char packet[20] = {0, 0, 0, 20, 0, 0, 0, 1, 0, 0, 0, 5};
      file.writePacket(packet, sizeof packet);
    }
    callbacks.lines.clear();
    restoreBegins("L");
    restoreInitiate(3, 5);
    // The new handle holds as soon as the file is read, before the federation has decided.
    EXPECT_EQ(5u, mgr->federateHandle()) << result;
    EXPECT_FALSE(noSnapshotLeft()) << "the state of before is kept until the federation has restored";
    restoreEnd(result);
    if (result == 0) {
      EXPECT_EQ(5u, mgr->federateHandle());
      // The manager and the connection manager each keep the handle, and the two must change
      // together.
      EXPECT_EQ(5u, conn->fedHandle());
      EXPECT_TRUE(called("federationRestored"));
    } else {
      EXPECT_EQ(3u, mgr->federateHandle()) << "the handle of before comes back";
      EXPECT_EQ(3u, conn->fedHandle());
      // The reason is again the result less one: 2 gives e1, 4 gives e3.
      std::wstring const line = L"federationNotRestored e" + std::to_wstring(result - 1);
      EXPECT_EQ(line, callbacks.lines.back());
    }
    EXPECT_TRUE(noSnapshotLeft()) << "the snapshot goes with the end of the restore";
  }
}

TEST_F(SaveRestoreLrc, ALabelFromAnotherFederateNamesAFileInsideTheSaveDirectory) {
  QORRti::DtString name;
  // Slash, backslash and percent become %2F, %5C and %25. The percent sign has to be escaped as
  // well, or the labels "a/b" and "a%2Fb" would share a file. The dots can stay, since without a
  // separator they lead to no other directory.
  mgr->getSaveFileName("../up/x\\y%", 3, name, true);
  EXPECT_EQ(dir.path() + "/..%2Fup%2Fx%5Cy%25-Fleet-Driver-3.sav", std::string(name.c_str()));
  saveAll("../up");
  EXPECT_TRUE(std::filesystem::exists(fileOf("..%2Fup", 3)));
  // This is where the label would have led with its slash left in place.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.path()).parent_path() / "up-Fleet-Driver-3.sav"));
}

TEST_F(SaveRestoreLrc, StatusAnswersReachTheFederateThatAsked) {
  mgr->queryFederationSaveStatus();
  mgr->queryFederationRestoreStatus();
  EXPECT_EQ(1u, conn->sentOf<DtQuerySaveStatusMsg>(DtQuerySaveStatusMsgKind).size());
  EXPECT_EQ(1u, conn->sentOf<DtQueryRestoreStatusMsg>(DtQueryRestoreStatusMsgKind).size());
  // The answer for federate 4 comes first, so one wrongly passed on would show up as an additional
  // line.
  for (unsigned long requester : {4ul, 3ul}) {
    auto* save = conn->make<DtSaveStatusMsg>(DtSaveStatusMsgKind);
    save->set(requester, saveList({{3, 2}, {4, 3}}));
    conn->deliver(save);
    auto* restore = conn->make<DtRestoreStatusMsg>(DtRestoreStatusMsgKind);
    // The last number of each entry is the status: the 4 of federate 3 is the e4 looked for below.
    restore->set(requester, restoreList({{3, 5, 4}, {4, 4, 0}}));
    conn->deliver(restore);
  }
  ASSERT_EQ(2u, callbacks.lines.size()) << "the answers to federate 4 are not for this federate";
  EXPECT_EQ(0u, callbacks.lines[0].find(L"federationSaveStatusResponse"));
  EXPECT_NE(std::wstring::npos, callbacks.lines[0].find(L"e2")) << callbacks.lines[0];
  EXPECT_NE(std::wstring::npos, callbacks.lines[0].find(L"e3")) << callbacks.lines[0];
  EXPECT_EQ(0u, callbacks.lines[1].find(L"federationRestoreStatusResponse"));
  EXPECT_NE(std::wstring::npos, callbacks.lines[1].find(L"e4")) << callbacks.lines[1];
}

// Both messages are dropped with a warning before they change anything: the federate hears of
// neither, and no save counts as initiated.
TEST_F(SaveRestoreLrc, WithSaveAndRestoreSwitchedOffTheDorazadsMessagesAreDropped) {
  build("(setqb RTI_enableSaveRestoreWhenUsingDorazad 0)\n");
  CaptureNotify warnings(QORRti::DtWarn);
  saveInitiate("L");
  restoreBegins("L");
  EXPECT_TRUE(callbacks.lines.empty());
  EXPECT_FALSE(mgr->saveInitiated());
  EXPECT_TRUE(warnings.contains("Received a Save Initiate message with save/restore service disabled.\n"));
  EXPECT_TRUE(warnings.contains("Received a Restore message with save/restore service disabled.\n"));
}

}  // namespace
