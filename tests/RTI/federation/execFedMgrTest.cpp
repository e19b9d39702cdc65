// The federate manager that works through the dorazad, against a scripted dorazad: a connection manager
// without sockets whose script answers each message the manager sends with the messages the dorazad would.
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzInetAddr.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "runInChild.h"
#include "standardExceptionText.h"
#include "tempDir.h"
#include "DtToWString.h"
#include "callbackRecorder.h"
#include "connectMgr.h"
#include "execFedMgr.h"
#include "fedHandleSet.h"
#include "fileDistributor.h"
#include "fomClassMgr.h"
#include "handleHelper.h"
#include "joinedConnectionMgr.h"
#include "rtiMsgs.h"
#include "rtiTemplateMsg.h"
#include "virERASupport.h"

namespace {

// Answers are addressed by this number. The scripts use other destinations, such as theConnection
// + 1 or + 5, for answers that belong to somebody else.
unsigned long const theConnection = 0x10007;
unsigned long const theDorazad = 0x10001;

// The manager's waits run through tick(), so answers arrive only while it waits or a test ticks by
// hand. chatter makes each tick bring an unrelated message, later with laterTicks holds messages
// back until some ticks after the script ran, and ticks counts the calls so that a test can tell
// where they fell between sends.
class ScriptedConnMgr : public QorTest::JoinedConnectionMgr {
 public:
  explicit ScriptedConnMgr(DtRIDParameters* params) : JoinedConnectionMgr(params, theConnection) {}
  bool tick() override {
    ++ticks;
    // A peer that keeps talking without answering: every tick has work.
    if (chatter) inbox.emplace_back(create(DtAliveMsgKind));
    // What the peer sends only some ticks after its answer.
    if (!later.empty() && laterTicks-- <= 0) {
      // The countdown runs only while something is held back, and the test is made before the
      // decrement: with laterTicks 3 the first three ticks see 3, 2 and 1, and the fourth sees 0
      // and releases everything. Clearing the list afterwards makes this happen once.
      for (auto& message : later) inbox.push_back(std::move(message));
      later.clear();
    }
    return JoinedConnectionMgr::tick();
  }

  template <class Msg>
  Msg* make(DtRtiMsgKind kind) {
    // The cast is unchecked: the kind has to be the one whose class is Msg. The pointer is raw,
    // and the caller has to hand it on, to answer(), to the later list or to a unique_ptr as in
    // blockOf().
    return static_cast<Msg*>(create(kind));
  }

  bool chatter = false;
  int ticks = 0;
  std::vector<std::unique_ptr<DtRtiMsg>> later;
  int laterTicks = 0;
};

std::string const theVehicles = QOR_TEST_DATA_DIR "/vehicles.xml";

// Binary mode keeps the bytes as they are, which the comparison with sent blocks needs. A file
// that cannot be opened gives an empty string, not an error.
std::string fileText(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The vehicles FOM grown past one block by a comment.
std::string bigVehicles() {
  // 70000 characters of comment take the file past the 65000 bytes of one block, so it travels in
  // two. Put before <objects>, the comment leaves the model's content unchanged, and the class
  // Vehicle can still be found after a merge.
  std::string text = fileText(theVehicles);
  std::size_t const at = text.find("<objects>");
  return text.substr(0, at) + "<!-- " + std::string(70000, 'x') + " -->\n" + text.substr(at);
}

using QorTest::whatOf;

// Each test gets a manager, built on a connection and parameters that it refers to by raw pointer.
// Tests needing other settings call build() again, which replaces the connection too: a script or
// ambassador set earlier is gone, so it has to be set after the last build().
class ExecFedMgr : public ::testing::Test {
 protected:
  void SetUp() override { build(""); }
  void TearDown() override {
    // The manager goes first, while the connection it was given still exists; build() keeps the
    // same order.
    mgr.reset();
    conn.reset();
  }
  void build(std::string const& extra) {
    mgr.reset();
    conn.reset();
    // Each build writes a file of its own, numbered by count. The response interval of 0.2 seconds
    // keeps the cases that wait for a time-out short, and the extra settings come last, after the
    // defaults.
    std::string const rid = dir.file("fed" + std::to_string(++count) + ".rid",
                                     "(setqb RTI_useDorAzad 1)\n(setqb RTI_responseInterval 0.2)\n"
                                     "(setqb RTI_notifyLevel 1)\n(setqb RTI_dumpFed 0)\n" +
                                         extra);
    params.reset(new DtRIDParameters(QORRti::DtFilename(rid.c_str())));
    conn.reset(new ScriptedConnMgr(params.get()));
    mgr.reset(new DtDorAzadFederateMgr(params.get(), nullptr, conn.get(), nullptr));
    // Both sides need each other, so the connection learns of the manager as soon as it exists and
    // before init(), which can already send and wait, as it does for the RID consistency check.
    conn->setFederateMgr(mgr.get());
    mgr->init();
  }

  DtCreateResponseMsg* createResponse(unsigned long destination, unsigned long flag, char const* text = "") {
    auto* reply = conn->make<DtCreateResponseMsg>(DtCreateResponseMsgKind);
    reply->set(destination, static_cast<DtCreateResponseFlag>(flag), text);
    return reply;
  }
  // An accepting join response for the request, naming the modules the federation was created with.
  DtJoinResponseMsg* joinResponse(DtJoinMsg const& join, unsigned long error, std::vector<QORRti::DtString> modules) {
    auto* reply = conn->make<DtJoinResponseMsg>(DtJoinResponseMsgKind);
    // The destination and request number are copied from the join, since the manager passes over
    // responses to another request.
    reply->setDestinationID(join.sourceID());
    reply->setRequestID(join.requestID());
    reply->setErrorValue(error);
    // An accepted federate is number 3 of execution 2, which makes the full handle 0x20003, (2 <<
    // 16) | 3; a refusal carries 0 for both. Tests rely on these two numbers.
    reply->setFederateHandleToUse(error == 0 ? 3 : 0);
    reply->setFedexHandleToUse(error == 0 ? 2 : 0);
    reply->setFederateName(join.federateName().isEmpty() ? QORRti::DtString("Federate3") : join.federateName());
    reply->setFullFedExName(join.fullFedExName());
    reply->setTimeImplName("HLAfloat64Time");
    reply->setMomModuleName("HLAstandardMIM.xml");
    reply->setfomModuleNames(modules);
    std::map<QORRti::DtString, unsigned long> known{{"other", 1}};
    reply->setFederateNamesAndHandles(known);
    return reply;
  }
  // Blocks of a module as the dorazad sends them to the federate.
  std::vector<DtFomModuleDistributionMsg*> blocks(std::string const& name, std::string const& data,
                                                  char const* federation) {
    std::vector<DtFomModuleDistributionMsg*> out;
    unsigned int const size = static_cast<unsigned int>(data.size());
    // Rounds up: with blocks of 65000 bytes, 65000 bytes make one block, 65001 make two and an
    // empty file makes none.
    unsigned int const count = (size + DtFileDistributor::theBlockSize - 1) / DtFileDistributor::theBlockSize;
    for (unsigned int i = 0; i < count; ++i) {
      auto* block = conn->make<DtFomModuleDistributionMsg>(DtFomModuleDistributionMsgKind);
      unsigned int const offset = i * DtFileDistributor::theBlockSize;
      // The last block carries what is left. For 130000 bytes that is 130000 - 65000 = 65000, a
      // full block, so an exact multiple does not end in an empty one.
      unsigned int const length = i + 1 == count ? size - offset : DtFileDistributor::theBlockSize;
      block->setFedEx(2);
      block->setFomModuleName(name.c_str());
      block->setFullFedExName(federation);
      block->setDestination(3);
      block->setSourceID(0);
      block->setBlock(static_cast<unsigned short>(count), static_cast<unsigned short>(i),
                      static_cast<unsigned short>(length), data.data() + offset);
      out.push_back(block);
    }
    return out;
  }

  // Members are destroyed in reverse order, so the parameters outlive the connection and the
  // manager that point to them, and the directory goes last.
  QorTest::TempDir dir{"execfedmgr"};
  int count = 0;
  std::unique_ptr<DtRIDParameters> params;
  std::unique_ptr<ScriptedConnMgr> conn;
  std::unique_ptr<DtDorAzadFederateMgr> mgr;
};

// One connection and manager serve all the answers. whatOf() turns the outcome of a call into
// text: the exception's name, two spaces and its message, or "no exception". Flags 2 and 6 lead to
// the same exception, and the texts for 1, 3 and 7 do not use the one the dorazad sent.
TEST_F(ExecFedMgr, CreateSendsBaseNamesAndCrcsAndMapsEveryAnswer) {
  struct Case {
    long flag;  // -1: no answer; -2: an answer for another connection only
    std::wstring expected;
  };
  Case const cases[] = {
      {0, L"no exception"},
      {1, L"FederationExecutionAlreadyExists  Roads"},
      {2, L"ErrorReadingFDD  bad fom"},
      {6, L"ErrorReadingFDD  bad fom"},
      {5, L"InconsistentFDD  bad fom"},
      {3, L"CouldNotCreateLogicalTimeFactory  Could not create federation Roads:  Could not create time factory."},
      {7,
       L"RTIinternalError  Could not create federation because maximum number of federations created.  Try "
       L"restarting dorazad."},
      {-1, L"RTIinternalError  Could not create federation Roads:  no response from dorazad."},
      {-2, L"RTIinternalError  Could not create federation Roads:  no response from dorazad."},
  };
  for (Case const& c : cases) {
    conn->sent.clear();
    conn->script = [&](DtRtiMsg const& m) {
      // For -1 the script stays silent and the wait has to run out. For -2 it sends a success,
      // flag 0, to theConnection + 1, which must be passed over, so both end in the same
      // exception.
      if (m.msgKind() != DtCreateMsgKind || c.flag == -1) return;
      conn->answer(
          createResponse(c.flag == -2 ? theConnection + 1 : theConnection, c.flag < 0 ? 0 : c.flag, "bad fom"));
    };
    EXPECT_EQ(c.expected, whatOf([&] {
                mgr->createFederationExecution("Roads", "HLAfloat64Time", {theVehicles.c_str()}, nullptr);
              }))
        << c.flag;
    auto creates = conn->sentOf<DtCreateMsg>(DtCreateMsgKind);
    ASSERT_EQ(1u, creates.size());
    std::vector<QORRti::DtString> names;
    std::vector<unsigned int> crcs;
    creates[0]->getFomModuleNames(names);
    creates[0]->getCRCsOfFedFiles(crcs);
    EXPECT_EQ(std::vector<QORRti::DtString>{"vehicles.xml"}, names) << "only the base name travels";
    ASSERT_EQ(1u, crcs.size());
    EXPECT_NE(0u, crcs[0]);
    EXPECT_EQ(QORRti::DtString("HLAstandardMIM.xml"), creates[0]->MOMmoduleName());
    EXPECT_EQ(QORRti::DtString("HLAfloat64Time"), creates[0]->timeImplName());
    EXPECT_EQ(theConnection, creates[0]->sourceID());
  }
}

TEST_F(ExecFedMgr, CreateRefusalsSendNothing) {
  // The switch named is the distribution while merging is on, else merging.
  build("(setqb RTI_distributeFedFile 0)\n(setqb RTI_fomModuleMerging 0)\n");
  // The same file named twice already counts as several modules. Each build() starts from the
  // defaults again, so the second one has merging switched on.
  EXPECT_EQ(L"RTIinternalError  Cannot specify multiple FOM modules when RTI_fomModuleMergingis disabled", whatOf([&] {
              mgr->createFederationExecution("Roads", "", {theVehicles.c_str(), theVehicles.c_str()}, nullptr);
            }));
  build("(setqb RTI_distributeFedFile 0)\n");
  EXPECT_EQ(L"RTIinternalError  Cannot specify multiple FOM modules when RTI_distributeFedFileis disabled", whatOf([&] {
              mgr->createFederationExecution("Roads", "", {theVehicles.c_str(), theVehicles.c_str()}, nullptr);
            }));
  EXPECT_EQ(L"RTIinternalError  Passed NULL executionName string to createFederationExecution",
            whatOf([&] { mgr->createFederationExecution(nullptr, "", {theVehicles.c_str()}, nullptr); }));
  EXPECT_EQ(0u, whatOf([&] {
                  mgr->createFederationExecution("Roads", "", {"/no/such/module.xml"}, nullptr);
                }).find(L"CouldNotOpenFDD"));
  EXPECT_TRUE(conn->sent.empty());
}

// A module file travels on request, and a request carries each name in a field of one byte: a name that could
// never be asked for is refused before anything is sent, not left to time out.
TEST_F(ExecFedMgr, NamesNoModuleRequestCanCarryAreRefusedAtOnce) {
  // 251 letters and .xml make 255 bytes, one more than the limit and still a legal file name on
  // Linux, so the file can exist; 250 letters and .xml make 254, which fits.
  std::string const longName = std::string(251, 'm') + ".xml";
  std::string const longest = dir.file(longName, fileText(theVehicles));
  std::string const fits = dir.file(std::string(250, 'f') + ".xml", fileText(theVehicles));
  std::string const federation(255, 'F');
  std::wstring const moduleText = L"RTIinternalError  QOR RTI: the FOM module file name " +
                                  QORRti::DtToWString(longName.c_str()) +
                                  L" is longer than the 254 bytes a FOM module request carries.";
  std::wstring const federationText = L"RTIinternalError  QOR RTI: the federation name " +
                                      QORRti::DtToWString(federation.c_str()) +
                                      L" has 255 characters; a federation name has at most 254.";
  CaptureNotify quiet(QORRti::DtWarn, 1);
  // The long name is refused wherever it turns up: second in the module list, as the MIM, or as a
  // module of a join. The files exist, so it is the length and not a missing file that is
  // reported.
  EXPECT_EQ(moduleText, whatOf([&] {
              mgr->createFederationExecution("Roads", "", {theVehicles.c_str(), longest.c_str()}, nullptr);
            }));
  EXPECT_EQ(moduleText,
            whatOf([&] { mgr->createFederationExecution("Roads", "", {theVehicles.c_str()}, longest.c_str()); }));
  EXPECT_EQ(federationText,
            whatOf([&] { mgr->createFederationExecution(federation.c_str(), "", {theVehicles.c_str()}, nullptr); }));
  EXPECT_EQ(moduleText, whatOf([&] { mgr->joinFederationExecution("j", "Driver", "Roads", {longest.c_str()}); }));
  EXPECT_EQ(federationText, whatOf([&] { mgr->joinFederationExecution("j", "Driver", federation.c_str(), {}); }));
  EXPECT_TRUE(conn->sent.empty()) << "nothing went to the dorazad";
  // 254 bytes still travel.
  conn->script = [&](DtRtiMsg const& m) {
    if (m.msgKind() == DtCreateMsgKind) conn->answer(createResponse(theConnection, 0));
  };
  EXPECT_EQ(L"no exception", whatOf([&] { mgr->createFederationExecution("Roads", "", {fits.c_str()}, nullptr); }));
}

// A module that is there but may not be read is told apart from a missing one; the MIM is reported as a MIM that
// could not be opened. Run by an unprivileged user, since root reads every file.
TEST_F(ExecFedMgr, AModuleThatMayNotBeReadIsToldApartFromAMissingOne) {
  std::string const readable = dir.file("fleet.xml", fileText(theVehicles));
  std::string const locked = dir.file("locked.xml", fileText(theVehicles));
  ASSERT_EQ(0, ::chmod(locked.c_str(), 0));
  // The directory has to be open to other users, or the child could not reach either file and the
  // readable module would fail too.
  ASSERT_EQ(0, ::chmod(dir.path().c_str(), 0755));
  QorTest::ChildResult const result = QorTest::runInChild([&] {
    // Giving up root cannot be undone, hence the child process. The group has to be changed first,
    // as setgid() fails once the user is no longer root. Started by an ordinary user, the child
    // changes nothing; exit code 77 reports that root could not be given up, and the test is
    // skipped.
    if (::getuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 77;
    CaptureNotify quiet(QORRti::DtWarn, 1);
    std::wstring const module = whatOf([&] {
      mgr->createFederationExecution("Roads", "", {readable.c_str(), locked.c_str()}, nullptr);
    });
    std::wstring const mim =
        whatOf([&] { mgr->createFederationExecution("Roads", "", {readable.c_str()}, locked.c_str()); });
    std::wstring const joined = whatOf([&] { mgr->joinFederationExecution("j", "Driver", "Roads", {locked.c_str()}); });
    std::wstring const wantModule =
        L"ErrorReadingFDD  Error reading FDD File, no Read Permissions: " + QORRti::DtToWString(locked.c_str()) + L".";
    std::wstring const wantMim = L"CouldNotOpenMIM  Failed to open FDD file: " + QORRti::DtToWString(locked.c_str());
    std::printf("%ls\n%ls\n%ls\n", module.c_str(), mim.c_str(), joined.c_str());
    // The child works on a copy of the connection, so the check that nothing was sent has to be
    // made here; the parent only sees the exit code and the printed texts.
    return module == wantModule && mim == wantMim && joined == wantModule && conn->sent.empty() ? 0 : 1;
  });
  if (result.exited && result.exitCode == 77) GTEST_SKIP() << "no unprivileged user to run as";
  EXPECT_TRUE(result.exited && result.exitCode == 0) << result.output;
}

// A MIM that cannot be used is reported as a MIM with the reader's own text, not with the text of the module
// exception in front of it.
TEST_F(ExecFedMgr, AMimThatCannotBeUsedIsReportedAsTheMimWithTheReadersText) {
  std::string const vehicles = fileText(theVehicles);
  // The tag takes 9 characters, so the cut falls 3 characters behind it and leaves the elements
  // unclosed.
  std::string const broken = dir.file("brokenMim.xml", vehicles.substr(0, vehicles.find("<objects>") + 12));
  std::string const missing = dir.path() + "/noSuchMim.xml";
  // A stray table passes a module's default reading; a MIM is read as strictly as the standard MIM.
  std::string mimText = fileText(DtVirERASupport::getStandardMimPath().c_str());
  // Inserted before the last closing tag, the table leaves the file well-formed, so it is refused
  // for its content and not for its syntax.
  mimText.insert(mimText.rfind("</objectModel>"), "<strayTable/>\n");
  std::string const stray = dir.file("strayMim.xml", mimText);
  struct Case {
    std::string mim;
    std::wstring lead;
  } const cases[] = {
      {missing, L"CouldNotOpenMIM  Failed to open FDD file: " + QORRti::DtToWString(missing.c_str())},
      {broken, L"ErrorReadingMIM  Invalid FDD file: " + QORRti::DtToWString(broken.c_str()) + L"."},
      {stray, L"ErrorReadingMIM  Invalid FDD file: " + QORRti::DtToWString(stray.c_str()) + L"."},
  };
  CaptureNotify quiet(QORRti::DtWarn, 1);
  for (Case const& c : cases) {
    std::wstring const what = whatOf(
        [&] { mgr->createFederationExecution("Roads", "", {theVehicles.c_str()}, c.mim.c_str()); });
    EXPECT_EQ(0u, what.find(c.lead)) << what;
    // An exception's name is followed by two spaces, so this finds a module exception such as
    // ErrorReadingFDD in the text, but not the reader's words "FDD file", which have one.
    EXPECT_EQ(std::wstring::npos, what.find(L"FDD  ")) << what;
  }
  EXPECT_TRUE(conn->sent.empty());
}

// A federation's own MIM is no module: it travels as the MOM module only, never in the module list.
TEST_F(ExecFedMgr, AnOwnMimIsNotSortedIntoTheModules) {
  build("(setqb RTI_fomModuleSorting 1)\n");
  // The copy has the content of the standard MIM and a name of its own, so the MOM module name
  // below shows that the given file was used.
  std::string const mim = dir.file("ownMim.xml", fileText(DtVirERASupport::getStandardMimPath().c_str()));
  conn->script = [&](DtRtiMsg const& m) {
    if (m.msgKind() == DtCreateMsgKind) conn->answer(createResponse(theConnection, 0));
  };
  for (int round = 0; round < 2; ++round) {  // the second create takes the MIM from the cache
    conn->sent.clear();
    EXPECT_EQ(L"no exception", whatOf([&] {
                mgr->createFederationExecution(round ? "Roads2" : "Roads", "", {theVehicles.c_str()}, mim.c_str());
              }));
    auto creates = conn->sentOf<DtCreateMsg>(DtCreateMsgKind);
    ASSERT_EQ(1u, creates.size());
    std::vector<QORRti::DtString> names;
    creates[0]->getFomModuleNames(names);
    EXPECT_EQ(std::vector<QORRti::DtString>{"vehicles.xml"}, names) << "round " << round;
    EXPECT_EQ(QORRti::DtString("ownMim.xml"), creates[0]->MOMmoduleName());
  }
}

// The script plays the dorazad's side of a create that needs the file: it answers the create with
// a request, and the success follows only when the last block has come in. The create call must
// therefore serve the request while it waits.
TEST_F(ExecFedMgr, TheDorazadGetsTheCreatorsModuleInBlocksAndOnlyModulesTheCreatorNamed) {
  std::string const big = dir.file("bigVehicles.xml", bigVehicles());
  conn->script = [&](DtRtiMsg const& m) {
    if (m.msgKind() == DtCreateMsgKind) {
      auto* request = conn->make<DtFomModuleRequestMsg>(DtFomModuleRequestMsgKind);
      // The first name is no module of the creator and gets no block. The second matches the
      // creator's file by its base name alone, so the creator's own bigVehicles.xml is sent and
      // the path is not followed.
      request->set(0, theConnection, "Big", {"/etc/passwd", "../elsewhere/bigVehicles.xml"});
      conn->answer(request);
    }
    // Blocks are numbered from 0, so of two blocks the one with number 1 is the last: 1 + 1 = 2.
    if (m.msgKind() == DtFomModuleDistExecMsgKind &&
        static_cast<DtFomModuleDistributionMsg const&>(m).seqNum() + 1 ==
            static_cast<DtFomModuleDistributionMsg const&>(m).numFomModuleBlocks())
      conn->answer(createResponse(theConnection, 0));
  };
  mgr->createFederationExecution("Big", "HLAfloat64Time", {big.c_str()}, nullptr);
  auto uploaded = conn->sentOf<DtFomModuleDistributionMsg>(DtFomModuleDistExecMsgKind);
  ASSERT_EQ(2u, uploaded.size()) << "70 kB travel in two blocks";
  std::string joined;
  for (auto const* block : uploaded) {
    EXPECT_EQ(QORRti::DtString("bigVehicles.xml"), block->fomModuleName());
    EXPECT_EQ(0u, block->destination()) << "blocks of the creator go to the dorazad";
    joined.append(block->readFomModuleBlock(), block->blockSize());
  }
  EXPECT_EQ(DtFileDistributor::theBlockSize, uploaded[0]->blockSize());
  EXPECT_EQ(fileText(big), joined);
}

TEST_F(ExecFedMgr, AJoinerWithoutTheModuleGetsItFromTheDorazadInBlocks) {
  std::string const data = bigVehicles();
  std::vector<QORRti::DtString> requested;
  conn->script = [&](DtRtiMsg const& m) {
    // The accepted join names a module this federate lacks, with a path in front. The manager then
    // asks for it, and the script sends the blocks in reply to that request.
    if (m.msgKind() == DtJoinMsgKind)
      conn->answer(joinResponse(static_cast<DtJoinMsg const&>(m), 0, {"../../outside/remoteFleet.xml"}));
    if (m.msgKind() != DtFomModuleRequestMsgKind) return;
    static_cast<DtFomModuleRequestMsg const&>(m).getFomModuleNames(requested);
    std::vector<DtFomModuleDistributionMsg*> parts = blocks("remoteFleet.xml", data, "Fleet");
    // A block beyond the count, the blocks out of order and one twice: only the real ones count, once.
    auto* bogus = conn->make<DtFomModuleDistributionMsg>(DtFomModuleDistributionMsgKind);
    bogus->setFomModuleName("remoteFleet.xml");
    bogus->setFullFedExName("Fleet");
    bogus->setDestination(3);
    bogus->setBlock(2, 7, 10, "0123456789");
    conn->answer(bogus);
    conn->answer(parts[1]);
    conn->answer(static_cast<DtFomModuleDistributionMsg*>(parts[1]->clone(true)));
    conn->answer(parts[0]);
  };
  rti1516e::FederateHandle const handle = mgr->joinFederationExecution("j", "Driver", "Fleet", {});
  EXPECT_EQ(0x20003u, rti1516e::makeFederateHandleImpl(handle));
  EXPECT_EQ(std::vector<QORRti::DtString>{"remoteFleet.xml"}, requested) << "the name from the wire is a base name";
  ASSERT_NE(nullptr, mgr->fom());
  EXPECT_NE(nullptr, mgr->fom()->classByName("Vehicle")) << "the received module is merged";
  auto confirms = conn->sentOf<DtJoinConfirmMsg>(DtJoinConfirmMsgKind);
  ASSERT_EQ(1u, confirms.size());
  EXPECT_EQ(0u, confirms[0]->errorCode());
  EXPECT_EQ(1u, mgr->getFederateHandleFromName("other")) << "the response names the federates already joined";
  EXPECT_EQ(QORRti::DtString("j"), mgr->getFederateNameFromHandle(3));
  std::ifstream nothing("../../outside/remoteFleet.xml");
  EXPECT_FALSE(nothing.good());
}

// With every module file taken from the dorazad, the MIM the federation names is pulled as well, first, though
// this federate has it.
TEST_F(ExecFedMgr, WithFullDistributionTheJoinPullsTheMimAndEveryModule) {
  build("(setqb RTI_fullFedFileDistribution 1)\n");
  std::string const data = fileText(theVehicles);
  std::string const mim = fileText(DtVirERASupport::getStandardMimPath().c_str());
  ASSERT_FALSE(mim.empty());
  std::vector<QORRti::DtString> requested;
  conn->script = [&](DtRtiMsg const& m) {
    if (m.msgKind() == DtJoinMsgKind)
      conn->answer(joinResponse(static_cast<DtJoinMsg const&>(m), 0, {"remoteFleet.xml"}));
    if (m.msgKind() != DtFomModuleRequestMsgKind) return;
    std::vector<QORRti::DtString> names;
    static_cast<DtFomModuleRequestMsg const&>(m).getFomModuleNames(names);
    // The requested names are gathered over all requests, so the check of their order holds
    // whether the manager asks in one message or in several.
    for (QORRti::DtString const& name : names) {
      requested.push_back(name);
      for (DtFomModuleDistributionMsg* block :
           blocks(name.c_str(), name == QORRti::DtString("HLAstandardMIM.xml") ? mim : data, "Fleet"))
        conn->answer(block);
    }
  };
  mgr->joinFederationExecution("j", "Driver", "Fleet", {});
  EXPECT_EQ((std::vector<QORRti::DtString>{"HLAstandardMIM.xml", "remoteFleet.xml"}), requested);
  ASSERT_NE(nullptr, mgr->fom());
  EXPECT_NE(nullptr, mgr->fom()->classByName("Vehicle"));
}

// With join modules named in the settings the dorazad may ask for them after its answer: the join waits for that
// request and serves it before it returns.
TEST_F(ExecFedMgr, WithJoinModulesInTheSettingsTheJoinServesARequestThatFollowsTheAnswer) {
  // The same file is given three times: as a join module in the settings, as an argument of the
  // join and by name in the answer.
  std::string const module = dir.file("joinFleet.xml", fileText(theVehicles));
  build("(RTI-addJoinFomModule \"" + module + "\")\n");
  conn->script = [&](DtRtiMsg const& m) {
    if (m.msgKind() != DtJoinMsgKind) return;
    conn->answer(joinResponse(static_cast<DtJoinMsg const&>(m), 0, {"joinFleet.xml"}));
    auto* request = conn->make<DtFomModuleRequestMsg>(DtFomModuleRequestMsgKind);
    request->set(0, theConnection, "Fleet", {"joinFleet.xml"});
    // Held back until the fourth tick that follows, so that the accepting answer comes first; a
    // join that returned on that answer alone would leave the request unserved.
    conn->later.emplace_back(request);
    conn->laterTicks = 3;
  };
  mgr->joinFederationExecution("j", "Driver", "Fleet", {module.c_str()});
  EXPECT_TRUE(mgr->isJoined());
  auto uploaded = conn->sentOf<DtFomModuleDistributionMsg>(DtFomModuleDistExecMsgKind);
  ASSERT_EQ(1u, uploaded.size()) << "the request that came after the answer is served";
  EXPECT_EQ(QORRti::DtString("joinFleet.xml"), uploaded[0]->fomModuleName());
}

// The script ignores the request for the module, so the pull runs out of time. The join fails
// after it was accepted, which is why the dorazad has to be told by a confirmation, and the
// federate handle goes back to 0.
TEST_F(ExecFedMgr, AModuleThatNeverArrivesFailsTheJoinWithConfirmationTwo) {
  conn->script = [&](DtRtiMsg const& m) {
    if (m.msgKind() == DtJoinMsgKind) conn->answer(joinResponse(static_cast<DtJoinMsg const&>(m), 0, {"lost.xml"}));
  };
  std::wstring const what = whatOf([&] { mgr->joinFederationExecution("j", "Driver", "Fleet", {}); });
  EXPECT_EQ(0u, what.find(L"RTIinternalError  Join failed to process FDD\n")) << what;
  // The pull's time-out leaves the module unreadable to the merge, which names it.
  EXPECT_NE(std::wstring::npos, what.find(L"Error merging FOM lost.xml. ")) << what;
  auto confirms = conn->sentOf<DtJoinConfirmMsg>(DtJoinConfirmMsgKind);
  ASSERT_EQ(1u, confirms.size());
  EXPECT_EQ(2u, confirms[0]->errorCode());
  EXPECT_EQ(0u, mgr->federateHandle());
  EXPECT_FALSE(mgr->isJoined());
}

// A name the standard does not give is a Java-backed time; without a Java machine there is no factory. The
// machine's start is tried in a child, never in the test program.
TEST_F(ExecFedMgr, ATimeFactoryThatCannotBeMadeFailsTheJoinWithConfirmationOne) {
  conn->script = [&](DtRtiMsg const& m) {
    if (m.msgKind() != DtJoinMsgKind) return;
    // The standard MIM is the only module, so the modules can be settled without a pull and the
    // time factory is what fails.
    DtJoinResponseMsg* reply = joinResponse(static_cast<DtJoinMsg const&>(m), 0, {"HLAstandardMIM.xml"});
    reply->setTimeImplName("NoSuchTime");
    conn->answer(reply);
  };
  // A Java machine refuses to start with an option it does not know, so JAVA_TOOL_OPTIONS gives
  // the same outcome with or without Java installed. Environment and machine belong to the child
  // process and end with it.
  QorTest::ChildResult const r = QorTest::runInChild(
      [&] {
        ::setenv("JAVA_TOOL_OPTIONS", "-XX:+QorNoSuchOption", 1);
        ::unsetenv("RTI_JAVA_TIME_CLASS");
        ::unsetenv("RTI_JAVA_TIME_INTERVAL_CLASS");
        std::wstring const what = whatOf([&] { mgr->joinFederationExecution("j", "Driver", "Fleet", {}); });
        auto confirms = conn->sentOf<DtJoinConfirmMsg>(DtJoinConfirmMsgKind);
        // Results leave the child as one line of text, since its objects are out of the parent's
        // reach. The 99 stands for no confirmation at all and keeps confirms[0] from being read
        // when the list is empty.
        std::cout << "join: " << std::string(what.begin(), what.end()) << "|confirms: " << confirms.size()
                  << "|code: " << (confirms.empty() ? 99u : confirms[0]->errorCode())
                  << "|handle: " << mgr->federateHandle() << std::endl;
        return 0;
      },
      120);
  EXPECT_EQ(0, r.exitCode) << r.output;
  EXPECT_NE(std::string::npos,
            r.output.find("join: CouldNotCreateLogicalTimeFactory  |confirms: 1|code: 1|handle: 0\n"))
      << r.output;
}

TEST_F(ExecFedMgr, JoinRefusalsMapToTheirExceptions) {
  struct Case {
    long error;  // -1: no answer
    std::wstring expected;
  };
  Case const cases[] = {
      {1, L"FederationExecutionDoesNotExist  Fleet"},
      {2, L"SaveInProgress  "},
      {3, L"RestoreInProgress  "},
      {4, L"RTIinternalError  Join before Fed. dist. complete."},
      {5, L"RTIinternalError  Maximum number of federates has been exceeded. Increase maximum and restart dorazad."},
      {6, L"InconsistentFDD  Error Merging Fom Modules."},
      {11, L"FederateNameAlreadyInUse  Federate name is already in use."},
      {15, L"RTIinternalError  Federate could not join federation: Timed out waiting for create to complete."},
      {99, L"RTIinternalError  Unknown join response error"},
      {-1, L"RTIinternalError  Federate could not join federation: the LRC received no response from dorazad."},
  };
  for (Case const& c : cases) {
    conn->sent.clear();
    conn->script = [&](DtRtiMsg const& m) {
      if (m.msgKind() == DtJoinMsgKind && c.error >= 0)
        conn->answer(joinResponse(static_cast<DtJoinMsg const&>(m), static_cast<unsigned long>(c.error), {}));
    };
    EXPECT_EQ(c.expected, whatOf([&] { mgr->joinFederationExecution("j", "Driver", "Fleet", {}); })) << c.error;
    EXPECT_FALSE(mgr->isJoined());
    // Only a missing answer is confirmed (code 3); a refusal is final.
    EXPECT_EQ(c.error == -1 ? 1u : 0u, conn->sentOf<DtJoinConfirmMsg>(DtJoinConfirmMsgKind).size()) << c.error;
    // Error 15 means that the federation is still being created, so the join is sent again until
    // the time is up.
    if (c.error == 15) {
      EXPECT_LT(1u, conn->sentOf<DtJoinMsg>(DtJoinMsgKind).size()) << "resent while creating";
    }
  }
}

// A join first told the federation is still being created and then refused on its retry reports that refusal,
// not a time-out of the create.
TEST_F(ExecFedMgr, ARetryAfterStillCreatingReportsTheRetrysOwnRefusal) {
  struct Case {
    unsigned long retryAnswer;
    std::wstring expected;
  };
  Case const cases[] = {
      {1, L"FederationExecutionDoesNotExist  Fleet"},
      {11, L"FederateNameAlreadyInUse  Federate name is already in use."},
      {15, L"RTIinternalError  Federate could not join federation: Timed out waiting for create to complete."},
  };
  for (Case const& c : cases) {
    conn->sent.clear();
    int joins = 0;
    conn->script = [&](DtRtiMsg const& m) {
      if (m.msgKind() != DtJoinMsgKind) return;
      // The count is raised after the comparison: the first join gets 15 and each later one the
      // case's own answer. With 15 again each time, the wait ends in the time-out text.
      unsigned long const error = joins++ == 0 ? 15ul : c.retryAnswer;
      conn->answer(joinResponse(static_cast<DtJoinMsg const&>(m), error, {}));
    };
    EXPECT_EQ(c.expected, whatOf([&] { mgr->joinFederationExecution("j", "Driver", "Fleet", {}); }))
        << c.retryAnswer;
    EXPECT_LE(2, joins) << c.retryAnswer;
    EXPECT_FALSE(mgr->isJoined());
  }
}

TEST_F(ExecFedMgr, ResignWaitsForTheDorazadsAnswer) {
  struct Case {
    long answer;  // -1: none
    std::wstring expected;
  };
  Case const cases[] = {
      {0, L"no exception"},
      {1,
       L"RTIinternalError  QOR RTI: the federate has resigned, but its resignation failed on the way: "
       L"RTIinternalError  "},
      {-1,
       L"RTIinternalError  QOR RTI: the federate has resigned, but its resignation failed on the way: "
       L"RTIinternalError  Could not resign federation execution:  no response from dorazad."},
  };
  for (Case const& c : cases) {
    // A new manager and connection for each case, so the message counts below start at zero and
    // the script has to be installed again.
    build("(setqb RTI_resignResponseEnabled 1)\n(setqb RTI_distributeFedFile 0)\n");
    std::string const fed = dir.file("Fleet.xml", fileText(theVehicles));
    conn->script = [&](DtRtiMsg const& m) {
      if (m.msgKind() == DtJoinMsgKind) conn->answer(joinResponse(static_cast<DtJoinMsg const&>(m), 0, {fed.c_str()}));
      if (m.msgKind() == DtResignMsgKind && c.answer >= 0) {
        auto* reply = conn->make<DtResignRespMsg>(DtResignRespMsgKind);
        reply->setFederateHandle(3);
        // The case's number becomes the response byte: 0 is success, and 1 is a refusal without
        // text, so the inner part of the exception ends after its name.
        reply->setResignResponse(static_cast<unsigned char>(c.answer));
        conn->answer(reply);
      }
    };
    mgr->joinFederationExecution("j", "Driver", "Fleet", {fed.c_str()});
    ASSERT_TRUE(mgr->isJoined());
    EXPECT_EQ(c.expected, whatOf([&] { mgr->resignFederationExecution(rti1516e::NO_ACTION); })) << c.answer;
    ASSERT_EQ(1u, conn->sentOf<DtResignMsg>(DtResignMsgKind).size());
    EXPECT_EQ(5u, conn->sentOf<DtResignMsg>(DtResignMsgKind)[0]->resignReason()) << "a response is asked for";
    // Its managers are gone by the time the dorazad answers: a refused or unanswered resignation still ends
    // resigned here, and says so.
    EXPECT_FALSE(mgr->isJoined()) << c.answer;
  }
}

TEST_F(ExecFedMgr, NameReservationWaitEndsOnlyWithTheAnswerForThisFederate) {
  std::string const fed = dir.file("Fleet.xml", fileText(theVehicles));
  build("(setqb RTI_distributeFedFile 0)\n");
  conn->script = [&](DtRtiMsg const& m) {
    if (m.msgKind() == DtJoinMsgKind) conn->answer(joinResponse(static_cast<DtJoinMsg const&>(m), 0, {fed.c_str()}));
  };
  mgr->joinFederationExecution("j", "Driver", "Fleet", {fed.c_str()});
  struct Case {
    unsigned long requester;
    unsigned long result;
    int state;  // 0: the wait times out
  };
  // Requester, result and expected state: result 1 gives state 1 and result 0 gives state 2. The
  // answer for federate 4 is passed over, so the wait times out, and the state 2 left by the case
  // before must not show through.
  Case const cases[] = {{3, 1, 1}, {3, 0, 2}, {4, 1, 0}};
  for (Case const& c : cases) {
    auto* reply = conn->make<DtNameReservedMsg>(DtNameReservedMsgKind);
    reply->setRequestingFederate(c.requester);
    reply->setObjectName("A");
    reply->setResult(c.result);
    conn->answer(reply);
    std::wstring const what = whatOf([&] { mgr->waitForReserveNameResponse(true); });
    EXPECT_EQ(c.state, mgr->reserveNameAnswer()) << c.requester;
    EXPECT_EQ(c.state == 0 ? L"RTIinternalError  Could not register object name:  no response from dorazad."
                           : L"no exception",
              what);
  }
}

// A joined manager (federate 3 of execution 2) whose callbacks are recorded, and synchronization point
// messages as the dorazad sends them.
class ExecFedMgrSync : public ExecFedMgr {
 protected:
  // Overrides the base version and so calls build() itself. The join's own messages are cleared at
  // the end, which lets the tests count synchronization messages from zero.
  void SetUp() override {
    build("(setqb RTI_distributeFedFile 0)\n");
    std::string const fed = dir.file("Fleet.xml", fileText(theVehicles));
    // The path is captured by value because the script outlives this function and runs again on
    // later messages.
    conn->script = [this, fed](DtRtiMsg const& m) {
      if (m.msgKind() == DtJoinMsgKind) conn->answer(joinResponse(static_cast<DtJoinMsg const&>(m), 0, {fed.c_str()}));
    };
    conn->setFederateAmbassador(&recorder);
    mgr->joinFederationExecution("j", "Driver", "Fleet", {fed.c_str()});
    ASSERT_TRUE(mgr->isJoined());
    conn->sent.clear();
  }
  // Delivers one message of the dorazad through a tick and the post-tick step; the callbacks it caused.
  std::vector<std::wstring> deliver(unsigned kind, unsigned long federate, unsigned status, char const* label,
                                    std::vector<unsigned long> const& federates = {},
                                    std::vector<unsigned long> const& failed = {}, std::string const& tag = "",
                                    int fedEx = 2) {
    // Kinds as the tests use them: 0 registration, 1 achieved, 2 achieved without success, 3
    // synchronized, 4 announcement, 5 registration succeeded, 6 registration failed. Federates are
    // given by local number, and an empty set means the whole federation. fedEx 2 is the execution
    // joined in SetUp(), so another number plays a foreign federation.
    auto* m = conn->make<DtSyncPointMsg>(DtSyncPointMsgKind);
    m->setFedEx(fedEx);
    m->setSyncMsgKind(kind);
    m->setFederateId(federate);
    m->setSyncPointStatus(status);
    m->setSyncPointName(label);
    if (!tag.empty()) m->setTag(rti1516e::VariableLengthData(tag.data(), tag.size()));
    DtFederateHandleSet named, unsuccessful;
    // The mask leaves the local number, the lower 16 bits, so a full handle such as 131074 may be
    // given as well: 131074 & 0xFFFF is 2.
    for (unsigned long f : federates) named.add(f & 0xFFFFu);
    for (unsigned long f : failed) unsuccessful.add(f & 0xFFFFu);
    m->setFederates(&named);
    m->setUnsuccessfulFederates(&unsuccessful);
    conn->answer(m);
    return ticked();
  }
  std::vector<std::wstring> ticked() {
    // The lines are cleared first, so the result holds just what this round caused. posttick()
    // belongs to it, as a registration refused locally is reported at the end of a tick.
    recorder.lines.clear();
    conn->tick();
    mgr->posttick();
    return recorder.lines;
  }
  std::vector<DtSyncPointMsg const*> sentSync() const { return conn->sentOf<DtSyncPointMsg>(DtSyncPointMsgKind); }

  // Members of the derived class are destroyed before those of the base, but TearDown() has by
  // then removed the manager and the connection that point here.
  CallbackRecorder recorder;
};

using Lines = std::vector<std::wstring>;

TEST_F(ExecFedMgrSync, EachMessageOfTheDorazadBecomesItsCallbackForTheFederatesConcerned) {
  // The steps share one manager and depend on their order: P stays announced until it is
  // synchronized and can only then be announced again, and R has to be announced before the step
  // that synchronizes others. Moving a step changes what the ones after it see.
  struct Step {
    char const* what;
    std::function<Lines()> run;
    Lines expected;
  } const steps[] = {
      {"an announcement for everybody, with its tag",
       [&] { return deliver(4, 0, 0, "P", {}, {}, "t"); },
       {L"announceSynchronizationPoint \"P\" vld:116."}},
      {"announced again: no second callback", [&] { return deliver(4, 0, 0, "P", {}, {}, "t"); }, {}},
      {"an announcement for others only",
       [&] {
         return deliver(4, 0, 0, "Q", {1, 4});
       },
       {}},
      {"an announcement for a set with this federate, without a tag",
       [&] {
         return deliver(4, 0, 0, "R", {3, 4});
       },
       {L"announceSynchronizationPoint \"R\" vld:"}},
      {"an announcement of another federation", [&] { return deliver(4, 0, 0, "Z", {}, {}, "", 5); }, {}},
      {"registration succeeded for another federate", [&] { return deliver(5, 4, 0, "X"); }, {}},
      {"registration succeeded for this one",
       [&] { return deliver(5, 3, 0, "X"); },
       {L"synchronizationPointRegistrationSucceeded \"X\""}},
      {"registration failed for another federate", [&] { return deliver(6, 4, 2, "X"); }, {}},
      {"status 2: a member not joined",
       [&] { return deliver(6, 3, 2, "X"); },
       {L"synchronizationPointRegistrationFailed \"X\" e1"}},
      {"status 1: the label not unique",
       [&] { return deliver(6, 3, 1, "X"); },
       {L"synchronizationPointRegistrationFailed \"X\" e0"}},
      {"any other status reads as the label not unique",
       [&] { return deliver(6, 3, 5, "X"); },
       {L"synchronizationPointRegistrationFailed \"X\" e0"}},
      {"synchronized for a set without this federate",
       [&] {
         // Federate 3 is not in the set, so R stays announced, which the check of the labels after
         // the loop confirms.
         return deliver(3, 0, 0, "R", {1, 4});
       },
       {}},
      {"synchronized for everybody, federate 2 unsuccessful",
       [&] { return deliver(3, 0, 0, "P", {}, {2}); },
       {L"federationSynchronized \"P\" {131074,}"}},
      {"after synchronization the label is announced anew",
       [&] { return deliver(4, 0, 0, "P"); },
       {L"announceSynchronizationPoint \"P\" vld:"}},
      {"a registration and a successful achievement sent to the dorazad pass unnoticed",
       [&] {
         Lines all;
         for (unsigned kind : {0u, 1u})
           for (auto const& line : deliver(kind, 4, 0, "P")) all.push_back(line);
         return all;
       },
       {}},
  };
  for (Step const& step : steps) {
    // Warnings are captured per step, so a message that is passed over must also be passed over
    // silently.
    CaptureNotify warn(QORRti::DtWarn, 1);
    EXPECT_EQ(step.expected, step.run()) << step.what;
    EXPECT_EQ("", warn.text()) << step.what;
  }
  EXPECT_EQ((std::set<QORRti::DtString>{"P", "R"}), mgr->labelsAnnounced());
  // Every other kind, an unsuccessful achievement (2) among them, is warned of and leads to nothing.
  for (unsigned kind : {2u, 7u}) {
    CaptureNotify warn(QORRti::DtWarn, 1);
    EXPECT_EQ(Lines{}, deliver(kind, 4, 0, "P")) << kind;
    EXPECT_EQ("Synchronization Point Message kind used is not defined.\n", warn.text()) << kind;
  }
}

// Without module merging the federate keeps no module contents: the MOM reports its one FED file with a text
// saying so instead of nothing.
TEST_F(ExecFedMgrSync, WithoutDistributionTheFedFileIsTheModuleWithoutContents) {
  std::vector<std::wstring> const& names = mgr->fomModuleNames();
  ASSERT_EQ(1u, names.size());
  EXPECT_EQ(L"Fleet.xml", names[0].substr(names[0].size() - 9)) << names[0];
  ASSERT_NE(nullptr, mgr->fomModuleData(0));
  EXPECT_STREQ("fomModuleMerging must be enabled to get module contents", mgr->fomModuleData(0));
}

TEST_F(ExecFedMgrSync, ServicesSendOneMessageEachAndNeverWait) {
  rti1516e::VariableLengthData const tag("tg", 2);
  mgr->registerFederationSynchronizationPoint("A", tag);
  DtFederateHandleSet federates(2, 0);
  federates.add(1);
  federates.add(3);
  mgr->registerFederationSynchronizationPoint("B", rti1516e::VariableLengthData(), federates);
  ASSERT_EQ(2u, sentSync().size());
  struct Expected {
    unsigned kind;
    char const* label;
    std::string tag;
    std::vector<unsigned int> federates;
  } const expected[] = {{0, "A", "tg", {}}, {0, "B", "", {1, 3}}};
  for (std::size_t i = 0; i < 2; ++i) {
    DtSyncPointMsg const& m = *sentSync()[i];
    EXPECT_EQ(expected[i].kind, m.syncMsgKind());
    // federateId is the plain local number, while federateHandle can carry the execution in its
    // upper bits and is masked before the comparison.
    EXPECT_EQ(3u, m.federateId()) << "the registering federate's own number";
    EXPECT_EQ(0u, m.syncPointStatus());
    EXPECT_EQ(QORRti::DtString(expected[i].label), m.syncPointName());
    EXPECT_EQ(expected[i].tag, std::string(static_cast<char const*>(m.tag().data()), m.tag().size()));
    std::vector<unsigned int> named;
    m.federateNumbers(named);
    EXPECT_EQ(expected[i].federates, named);
    EXPECT_EQ(3u, m.federateHandle() & 0xFFFF) << "stamped with the sender";
  }
  conn->sent.clear();

  // Only an announced label can be achieved; every report is sent, and the label stays announced.
  EXPECT_EQ(L"SynchronizationPointLabelNotAnnounced  ", whatOf([&] { mgr->synchronizationPointAchieved("A", true); }));
  EXPECT_TRUE(sentSync().empty());
  deliver(4, 0, 0, "A");
  // Success picks the message kind: false gives 2 and true gives 1. A report does not remove the
  // label, which goes only with kind 3 below.
  mgr->synchronizationPointAchieved("A", false);
  mgr->synchronizationPointAchieved("A", true);
  ASSERT_EQ(2u, sentSync().size());
  EXPECT_EQ(2u, sentSync()[0]->syncMsgKind()) << "unsuccessfully";
  EXPECT_EQ(1u, sentSync()[1]->syncMsgKind());
  EXPECT_EQ(QORRti::DtString("A"), sentSync()[1]->syncPointName());
  EXPECT_EQ(0u, sentSync()[1]->tagFieldSize());
  EXPECT_EQ(0u, sentSync()[1]->numFederates());
  deliver(3, 0, 0, "A");
  EXPECT_EQ(L"SynchronizationPointLabelNotAnnounced  ", whatOf([&] { mgr->synchronizationPointAchieved("A", true); }))
      << "no longer announced once synchronized";
}

// An announced label is known here to be taken, so the refusal is decided locally and kept until
// the tick ends. Only one such refusal is kept: the one for B replaces that for A, and the second
// tick shows that a reported refusal is forgotten.
TEST_F(ExecFedMgrSync, RegisteringAnAnnouncedLabelFailsAtTheEndOfTheNextTickWithoutAskingTheDorazad) {
  deliver(4, 0, 0, "A");
  deliver(4, 0, 0, "B");
  conn->sent.clear();
  mgr->registerFederationSynchronizationPoint("A", rti1516e::VariableLengthData());
  mgr->registerFederationSynchronizationPoint("B", rti1516e::VariableLengthData());
  EXPECT_TRUE(sentSync().empty());
  EXPECT_EQ(Lines{L"synchronizationPointRegistrationFailed \"B\" e0"}, ticked()) << "one failure, the last label";
  EXPECT_EQ(Lines{}, ticked());
}

TEST_F(ExecFedMgrSync, ALabelTagOrSetTooLongForTheWireIsRefusedClearlyAndNothingIsSent) {
  // 300 bytes are more than the message can carry for a label, and below for a tag. The refusal
  // comes as an exception from the call itself, and the text is compared only at its start.
  std::string const longLabel(300, 'L');
  std::wstring const what =
      whatOf([&] { mgr->registerFederationSynchronizationPoint(longLabel.c_str(), rti1516e::VariableLengthData()); });
  EXPECT_EQ(0u, what.find(L"RTIinternalError  QOR RTI: synchronization point \"LLL"))
      << std::string(what.begin(), what.end());
  std::string const longTag(300, 't');
  EXPECT_EQ(0u, whatOf([&] {
                  mgr->registerFederationSynchronizationPoint("T", rti1516e::VariableLengthData(longTag.data(), 300));
                }).find(L"RTIinternalError  QOR RTI: synchronization point \"T\" cannot be sent: "));
  EXPECT_TRUE(sentSync().empty());
}

TEST_F(ExecFedMgrSync, ResignationForgetsTheAnnouncedLabels) {
  deliver(4, 0, 0, "A");
  ASSERT_EQ(1u, mgr->labelsAnnounced().size());
  mgr->resignFederationExecution(rti1516e::NO_ACTION);
  EXPECT_TRUE(mgr->labelsAnnounced().empty());
  // The message is still for execution 2, the one that was left; without a handler it leads to no
  // callback.
  EXPECT_EQ(Lines{}, deliver(4, 0, 0, "B")) << "the handler went with the federation";
}

// The assistant's link as the join response finds it: the name it is told, and what it holds when it sends.
class NameRecordingClient : public DtStewardLrcClient {
 public:
  NameRecordingClient() : DtStewardLrcClient(0) {}
  bool isConnected() const override { return true; }
  bool isDisabled() const override { return false; }
  bool sendMsg(DtAssistantMsg const&) override { return true; }
  void updateFederateName(QORRti::DtString const& name) override {
    // Noted before the base class is called, so that a report sent from within that call already
    // carries the new name.
    myName = name.c_str();
    DtStewardLrcClient::updateFederateName(name);
  }
  // Each report is recorded with the name held at that moment, so one sent before the name is
  // updated shows the old name.
  void sendClientInfo() override { sentNames.push_back(myName); }
  std::vector<std::string> sentNames;

 private:
  std::string myName;
};

// The join response gives the federate its name (a federate that named none gets the dorazad's): the assistant
// is told that name with the response, before anything else of the join.
TEST_F(ExecFedMgr, TheAssistantIsToldTheNameTheJoinResponseGives) {
  auto client = std::make_shared<NameRecordingClient>();
  // The old manager has to be gone before a new one is built on the same connection; reset(new
  // ...) alone would build the new one first.
  mgr.reset();
  mgr.reset(new DtDorAzadFederateMgr(params.get(), nullptr, conn.get(), client));
  conn->setFederateMgr(mgr.get());
  mgr->init();
  std::size_t sentBeforeTheResponse = 0;
  conn->script = [&](DtRtiMsg const& m) {
    if (m.msgKind() != DtJoinMsgKind) return;
    // The number of reports so far is also the index of the first one after the response, which
    // the check below uses.
    sentBeforeTheResponse = client->sentNames.size();
    conn->answer(joinResponse(static_cast<DtJoinMsg const&>(m), 0, {"HLAstandardMIM.xml"}));
  };
  mgr->joinFederationExecution(nullptr, "Driver", "Fleet", {});
  ASSERT_TRUE(mgr->isJoined());
  ASSERT_GT(client->sentNames.size(), sentBeforeTheResponse);
  EXPECT_EQ("Federate3", client->sentNames[sentBeforeTheResponse]) << "the first report after the response";
  mgr->resignFederationExecution(rti1516e::NO_ACTION);
}

TEST_F(ExecFedMgr, JoinResponsesOfOthersWarningsAndTheDesignationAreTold) {
  conn->script = [&](DtRtiMsg const& m) {
    if (m.msgKind() != DtJoinMsgKind) return;
    auto const& join = static_cast<DtJoinMsg const&>(m);
    DtJoinResponseMsg* stale = joinResponse(join, 0, {"HLAstandardMIM.xml"});
    // Accepting and complete but for the request number, which is one too high, so that number
    // alone must rule it out.
    stale->setRequestID(join.requestID() + 1);
    conn->answer(stale);
    // Error value 14 is a warning: its text is told and the wait goes on for the real answer.
    DtJoinResponseMsg* warning = joinResponse(join, 14, {});
    warning->setErrorString("CRC differs\n");
    conn->answer(warning);
    conn->answer(joinResponse(join, 0, {"HLAstandardMIM.xml"}));
  };
  mgr->joinFederationExecution("j", "Driver", "Fleet", {});
  EXPECT_TRUE(mgr->isJoined()) << "a response to another request and a warning do not end the join";
  EXPECT_EQ(1u, conn->sentOf<DtJoinMsg>(DtJoinMsgKind).size());
  // A later federate's response keeps the names current; the designation names this federate only.
  DtJoinResponseMsg* later = conn->make<DtJoinResponseMsg>(DtJoinResponseMsgKind);
  // Addressed to another connection, this response cannot answer the join, but it belongs to
  // execution 2 and so adds "late" as federate 8. It is delivered by the first tick in the loop
  // below.
  later->setDestinationID(theConnection + 5);
  later->setFedexHandleToUse(2);
  later->setFederateHandleToUse(8);
  later->setFederateName("late");
  conn->answer(later);
  struct Case {
    unsigned long designated;
    bool mine;
  };
  // 8 comes first, to show that being told of another designated federate does not count; 3 is
  // this federate.
  for (Case const c : {Case{8, false}, Case{3, true}}) {
    auto* designation = conn->make<DtDesignatedFederateMsg>(DtDesignatedFederateMsgKind);
    designation->setDesignatedFederate(c.designated);
    conn->answer(designation);
    conn->tick();
    EXPECT_EQ(c.mine, mgr->isDesignatedFederate()) << c.designated;
  }
  EXPECT_EQ(8u, mgr->getFederateHandleFromName("late"));
}

TEST_F(ExecFedMgr, AFederateAcceptedJustBeforeThisOneIsKnownByName) {
  // Its confirmation had not reached the dorazad when this join was answered, so the answer's list lacks it.
  conn->script = [&](DtRtiMsg const& m) {
    if (m.msgKind() != DtJoinMsgKind) return;
    auto const& join = static_cast<DtJoinMsg const&>(m);
    struct Other {
      unsigned long fedEx, handle, error;
      char const* name;
    };
    // Just the first of the four may be kept: execution 7 is another federation, error 11 is a
    // refusal, and number 1 belongs to "other" in the dorazad's list. They arrive before this
    // federate's own answer, which is what tells it that its execution is 2, so the choice can be
    // made only once that answer is in.
    for (Other const o :
         {Other{2, 5, 0, "early"}, Other{7, 6, 0, "elsewhere"}, Other{2, 9, 11, "refused"}, Other{2, 1, 0, "stale"}}) {
      auto* other = conn->make<DtJoinResponseMsg>(DtJoinResponseMsgKind);
      other->setDestinationID(theConnection + 5);
      other->setFedexHandleToUse(o.fedEx);
      other->setFederateHandleToUse(o.handle);
      other->setErrorValue(o.error);
      other->setFederateName(o.name);
      conn->answer(other);
    }
    conn->answer(joinResponse(join, 0, {"HLAstandardMIM.xml"}));
  };
  mgr->joinFederationExecution("j", "Driver", "Fleet", {});
  ASSERT_TRUE(mgr->isJoined());
  EXPECT_EQ(5u, mgr->getFederateHandleFromName("early"));
  EXPECT_STREQ("early", mgr->getFederateNameFromHandle(5).c_str());
  EXPECT_EQ(1u, mgr->getFederateHandleFromName("other")) << "the dorazad's list wins over an earlier answer";
  for (char const* unknown : {"elsewhere", "refused", "stale"})
    EXPECT_THROW(mgr->getFederateHandleFromName(unknown), rti1516e::NameNotFound) << unknown;
}

// The descriptors this process has open.
int openDescriptors() {
  int count = 0;
  // Entries starting with a dot are the directory's own. The descriptor that opendir() itself uses
  // is counted as well, in each call alike, so it cancels out when two results are compared.
  if (DIR* fds = ::opendir("/proc/self/fd")) {
    while (dirent* entry = ::readdir(fds))
      if (entry->d_name[0] != '.') ++count;
    ::closedir(fds);
  }
  return count;
}

// A module is available when this federate has it: the standard MIM is the file beside the programs, read and held
// as any other module file is, once.
TEST_F(ExecFedMgr, TheStandardMimIsAvailableAsItsFileBesideThePrograms) {
  ASSERT_TRUE(QORRti::DtFilename(DtVirERASupport::getStandardMimPath()).exists());
  // The counts are taken around single calls: the first isFomAvailable() opens the file and keeps
  // it open, the second finds the record and opens nothing.
  int const before = openDescriptors();
  EXPECT_TRUE(mgr->isFomAvailable("HLAstandardMIM.xml"));
  EXPECT_EQ(before + 1, openDescriptors()) << "the MIM's file is held for its record";
  EXPECT_TRUE(mgr->isFomAvailable("HLAstandardMIM.xml"));
  EXPECT_EQ(before + 1, openDescriptors()) << "and read once";
  std::vector<QORRti::DtString> unknown;
  mgr->populateWithUnknownFoms(unknown, {"HLAstandardMIM.xml", "noSuchModule.xml"});
  EXPECT_EQ(std::vector<QORRti::DtString>{"noSuchModule.xml"}, unknown);
}

TEST_F(ExecFedMgr, APeerThatTalksButNeverAnswersEndsEveryWaitWithinItsBound) {
  struct Case {
    char const* service;
    std::function<void()> call;
    std::wstring expected;
  };
  Case const cases[] = {
      {"create", [&] { mgr->createFederationExecution("Roads", "HLAfloat64Time", {theVehicles.c_str()}, nullptr); },
       L"RTIinternalError  Could not create federation Roads:  no response from dorazad."},
      {"join", [&] { mgr->joinFederationExecution("j", "Driver", "Roads", {}); },
       L"RTIinternalError  Federate could not join federation: the LRC received no response from dorazad."},
      {"reserve", [&] { mgr->waitForReserveNameResponse(true); },
       L"RTIinternalError  Could not register object name:  no response from dorazad."},
  };
  // From here each tick brings a message, so a wait that measured only idle time would go on
  // without end.
  conn->chatter = true;
  for (Case const& c : cases) {
    // With an interval of 0.2 seconds the bound is 10 * 0.2 + 1 = 3 seconds, so 8 leaves room for
    // a slow machine. The steady clock is not disturbed when the system time is set.
    auto const start = std::chrono::steady_clock::now();
    EXPECT_EQ(c.expected, whatOf(c.call)) << c.service;
    double const seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(seconds, 8.0) << c.service << ": 10 response intervals and a second, with room";
  }
}

// The dorazad's RID parameters for the consistency check, sent to the given requester.
class RidPeer {
 public:
  // The connection is held as a reference to a pointer and read at each call, so the peer can be
  // made before the pointer is set; the pointer variable has to outlive the peer.
  RidPeer(ScriptedConnMgr*& conn, unsigned long destination, std::string text)
      : myConn(conn), myDestination(destination), myText(std::move(text)) {}
  void operator()(DtRtiMsg const& m) const {
    if (m.msgKind() != DtRidTestRequestMsgKind) return;
    auto* reply = myConn->make<DtTransferRidParamsMsg>(DtTransferRidParamsMsgKind);
    reply->setDestinationID(myDestination);
    reply->writeRidTestBlock(myText.c_str(), static_cast<unsigned int>(myText.size()));
    myConn->answer(reply);
  }

 private:
  ScriptedConnMgr*& myConn;
  unsigned long myDestination;
  std::string myText;
};

// Level 0 leaves the federate's own parameters alone, level 1 takes over a listed one that
// differs, and level 2 refuses to start. An answer counts when it is addressed to this connection
// or to 0xFFFFFFFF; the one for 0x999 changes nothing.
TEST(ExecFedMgrRid, ConsistencyCheckAdoptsOnlyTheListedParameters) {
  QorTest::TempDir dir("execfedrid");
  std::string const marker = dir.file("ran");
  // A listed parameter that differs and one the federate does not list.
  std::string const differing = "(setqb RTI_timeMgmt 0) (setqb RTI_catchFedAmbExceptions 0)";
  struct Case {
    int level;
    unsigned long destination;
    std::string text;
    bool adopted;
    std::wstring refusal;  // the start of what init throws, empty for nothing
  };
  Case const cases[] = {
      {1, theConnection, differing, true, L""},
      {1, 0xFFFFFFFFul, differing, true, L""},
      {1, 0x999, differing, false, L""},
      {2, theConnection, differing, false, L"RTIinternalError  The following Rid Parameters are inconsistent"},
      {0, theConnection, differing, false, L""},
      {1, theConnection, "(setqb RTI_timeMgmt 0) (system \"touch " + marker + "\")", false,
       L"FederateInternalError  Unknown RID parameter in RID Response"},
  };
  for (Case const& c : cases) {
    std::string const rid = dir.file("r.rid",
                                     "(setqb RTI_useDorAzad 1)\n(setqb RTI_responseInterval 0.1)\n"
                                     "(setqb RTI_notifyLevel 1)\n(setqb RTI_timeMgmt 1)\n"
                                     "(setqb RTI_ridConsistencyChecking " +
                                         std::to_string(c.level) + ")\n");
    DtRIDParameters params{QORRti::DtFilename(rid.c_str())};
    ScriptedConnMgr* raw = nullptr;
    ScriptedConnMgr conn(&params);
    raw = &conn;
    conn.script = RidPeer(raw, c.destination, c.text);
    DtDorAzadFederateMgr mgr(&params, nullptr, &conn, nullptr);
    conn.setFederateMgr(&mgr);
    std::wstring const what = whatOf([&] { mgr.init(); });
    if (c.refusal.empty()) {
      EXPECT_EQ(L"no exception", what) << c.level << " " << c.destination;
    } else {
      EXPECT_EQ(0u, what.find(c.refusal)) << what;
    }
    // The RID file sets timeMgmt to 1 and the peer's text sets it to 0, so 0 here means that the
    // peer's value was taken. In the last case the unknown command stops the adoption of the whole
    // text, the valid setting in front of it included.
    EXPECT_EQ(c.adopted ? 0 : 1, params.timeMgmt()) << c.level << " " << c.destination;
    EXPECT_EQ(1, params.catchFedAmbExceptions()) << "a parameter the federate does not list stays its own";
    EXPECT_FALSE(std::ifstream(marker).good()) << "peer text runs no command";
    // mgr is declared after conn and so destroyed first; the link is cut before that, so the
    // connection is not left with a pointer to it.
    conn.setFederateMgr(nullptr);
  }
}

}  // namespace

namespace {

// One block as it arrives: the fields the acceptance rules look at.
std::unique_ptr<DtFomModuleDistributionMsg> blockOf(ScriptedConnMgr& conn, char const* federation, unsigned long source,
                                                    unsigned long destination, unsigned short count,
                                                    unsigned short sequence, std::string const& bytes) {
  std::unique_ptr<DtFomModuleDistributionMsg> block(
      conn.make<DtFomModuleDistributionMsg>(DtFomModuleDistributionMsgKind));
  block->setFomModuleName("m.xml");
  block->setFullFedExName(federation);
  block->setSourceID(source);
  block->setDestination(destination);
  block->setBlock(count, sequence, static_cast<unsigned short>(bytes.size()), bytes.data());
  return block;
}

class FileDistributor : public ::testing::Test {
 protected:
  QorTest::TempDir dir{"filedist"};
  // Initialised in the order of declaration: the directory is needed for the RID file, and the
  // parameters for the connection.
  std::unique_ptr<DtRIDParameters> params{new DtRIDParameters(
      QORRti::DtFilename(dir.file("d.rid", "(setqb RTI_notifyLevel 1)\n(setqb RTI_responseInterval 0.2)\n").c_str()))};
  ScriptedConnMgr conn{params.get()};
};

TEST_F(FileDistributor, FilesTravelInBlocksOfAtMost65000Bytes) {
  struct Case {
    unsigned int size;
    std::size_t blocks;
    unsigned long last;
  };
  // An LRC's connection (kind 138 to the dorazad) is ticked once between two blocks, and not after the last. The
  // dorazad's (kind 110) is not ticked: it pushes from inside a federation execution's tick.
  DtDorAzadFederateMgr lrc(params.get(), nullptr, &conn, nullptr);
  for (bool const fromLrc : {true, false}) {
    conn.setFederateMgr(fromLrc ? &lrc : nullptr);
    DtRtiMsgKind const kind = fromLrc ? DtFomModuleDistExecMsgKind : DtFomModuleDistributionMsgKind;
    std::vector<int> ticksAtSend;
    // Runs at each send and notes how many ticks had passed by then, which shows where the ticks
    // fall between blocks.
    conn.script = [&](DtRtiMsg const&) { ticksAtSend.push_back(conn.ticks); };
    // Sizes on and beside the limit: exact multiples must not end in an empty block, and 65001
    // leaves a last block of 1 byte.
    for (Case const c : {Case{65000, 1, 65000}, Case{130000, 2, 65000}, Case{195000, 3, 65000}, Case{65001, 2, 1},
                         Case{1, 1, 1}}) {
      conn.sent.clear();
      ticksAtSend.clear();
      conn.ticks = 0;
      std::string const data(c.size, 'd');
      DtFileDistributor distributor(2, 3, "F");
      ASSERT_TRUE(distributor.pushFedFile(&conn, "m.xml", c.size, data.data(), 0));
      auto sent = conn.sentOf<DtFomModuleDistributionMsg>(kind);
      ASSERT_EQ(c.blocks, sent.size()) << c.size << " " << fromLrc;
      EXPECT_EQ(c.last, sent.back()->blockSize()) << c.size;
      EXPECT_EQ(c.blocks, sent.back()->numFomModuleBlocks());
      EXPECT_EQ(c.blocks - 1, sent.back()->seqNum());
      std::vector<int> between;
      // For three blocks from an LRC the ticks seen at the sends are 0, 1 and 2, and the total
      // stays at 2; from the dorazad each send sees 0.
      for (std::size_t i = 0; i < c.blocks; ++i) between.push_back(fromLrc ? static_cast<int>(i) : 0);
      EXPECT_EQ(between, ticksAtSend) << c.size << " " << fromLrc;
      EXPECT_EQ(fromLrc ? static_cast<int>(c.blocks) - 1 : 0, conn.ticks) << c.size << " " << fromLrc;
    }
    // The script refers to ticksAtSend, which ends with this round of the loop.
    conn.script = nullptr;
  }
  conn.setFederateMgr(nullptr);
  conn.sent.clear();
  conn.ticks = 0;
  DtFileDistributor distributor(2, 3, "F");
  EXPECT_TRUE(distributor.pushFedFile(&conn, "m.xml", 0, "", 0)) << "an empty file is sent, as no block at all";
  EXPECT_TRUE(conn.sentOf<DtFomModuleDistributionMsg>(DtFomModuleDistributionMsgKind).empty());
  EXPECT_EQ(0, conn.ticks);
}

TEST_F(FileDistributor, BlocksAreTakenOnlyFromTheFederationForThisEnd) {
  struct Case {
    unsigned int own;
    char const* federation;
    unsigned long source;
    unsigned long destination;
    bool taken;
  };
  Case const cases[] = {
      {5, "F", 0, 5, true},   // from the dorazad to this federate
      {5, "F", 0, 7, true},   // to another federate of the federation
      {5, "F", 0, 0, false},  // meant for the dorazad
      {5, "F", 5, 7, false},  // this federate's own block
      {5, "G", 0, 5, false},  // another federation
      {0, "F", 5, 0, true},   // the dorazad's end takes what is sent to it
      {0, "F", 5, 7, false},  // and nothing addressed to a federate
  };
  // Number 0 is the dorazad's end. A federate's end, here 5, takes blocks of its federation that
  // are for some federate and not sent by itself; the dorazad's end takes just those addressed to
  // 0. Each case has a new distributor and a file of one block, so taking the block also completes
  // the file.
  for (Case const& c : cases) {
    DtFileDistributor distributor(2, c.own, "F");
    bool complete = false;
    EXPECT_EQ(c.taken,
              distributor.fileReceived(*blockOf(conn, c.federation, c.source, c.destination, 1, 0, "x"), complete))
        << c.own << " " << c.federation << " " << c.source << " " << c.destination;
    EXPECT_EQ(c.taken, complete);
  }
}

TEST_F(FileDistributor, BlocksArePlacedBySequenceAndCheckedAgainstTheirFile) {
  DtFileDistributor distributor(2, 5, "F");
  // A block other than the last has to be full, so block 0 of 2 is refused with 5 bytes and taken
  // with 65000.
  std::string const first(DtFileDistributor::theBlockSize, 'a');
  bool complete = false;
  // Refused before anything is written: a sequence number beyond the count, a short block that is not the last.
  EXPECT_FALSE(distributor.fileReceived(*blockOf(conn, "F", 0, 5, 2, 2, "zz"), complete));
  EXPECT_FALSE(distributor.fileReceived(*blockOf(conn, "F", 0, 5, 2, 0, "short"), complete));
  EXPECT_FALSE(distributor.fileReceived(*blockOf(conn, "F", 0, 5, 2, 1, ""), complete)) << "an empty last block";
  // The last block comes first. It can be placed without the others, since each earlier block is
  // full and its offset follows from its number: 1 * 65000.
  EXPECT_TRUE(distributor.fileReceived(*blockOf(conn, "F", 0, 5, 2, 1, "tail"), complete));
  EXPECT_FALSE(complete);
  // A repeat is accepted but not counted again; counted, it would complete a file of two blocks
  // whose first is missing.
  EXPECT_TRUE(distributor.fileReceived(*blockOf(conn, "F", 0, 5, 2, 1, "tail"), complete)) << "a repeat is no error";
  EXPECT_FALSE(complete);
  EXPECT_FALSE(distributor.fedFileReady("m.xml"));
  EXPECT_EQ(nullptr, distributor.takeFedFile("m.xml")) << "an incomplete file is not handed out";
  EXPECT_TRUE(distributor.fileReceived(*blockOf(conn, "F", 0, 5, 2, 0, first), complete));
  EXPECT_TRUE(complete) << "the last missing block completes the file, whatever its number";
  // An empty list names nothing that could be missing, while one unknown name is enough to make
  // the answer false.
  EXPECT_TRUE(distributor.fedFilesReady({}));
  EXPECT_FALSE(distributor.fedFilesReady({"m.xml", "unknown.xml"}));
}

}  // namespace
