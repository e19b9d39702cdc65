/*
 * Tests of how the executive gathers FOM module files that federates send in blocks, and how it
 * hands files back to them. The first tests call a DtFileDistributor directly, to see which blocks
 * it refuses and how it cuts a file for sending. The fixture tests drive a
 * DtAsyncFileDistributorRunnable: prototype changes and commands are posted to it, a step runs
 * them on the test's own thread, and the queued events are read back and told apart by class.
 * Later tests start a real thread on the runnable to check stopping, exceptions and wake-ups. A
 * block holds 65000 bytes unless it is the last one.
 */
#include <QOR/qzutil/qzThreadedObject.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "asynchronousFileDistributor.h"
#include "captureNotify.h"
#include "execTestUtil.h"
#include "fedExec.h"

using namespace exectest;

namespace {

char const* const theFed = "Fed1";

// Makes test data in which a misplaced block shows. The letters repeat after 26 bytes and 65000 is
// 26 * 2500, so without the i / 65000 term all full blocks would be equal. With it each block is
// one letter further on: byte 0 is 'a', byte 65000 is 'b'.
std::string pattern(std::size_t size) {
  std::string s(size, '\0');
  for (std::size_t i = 0; i < size; ++i) s[i] = static_cast<char>('a' + (i * 7 + i / 65000) % 26);
  return s;
}

// A block as a federate sends it to the executive (kind 138).
std::unique_ptr<DtFomModuleDistributionMsg> block(std::string const& name, std::string const& data, unsigned blocks,
                                                  unsigned seq, unsigned long source = 0x30001,
                                                  unsigned long destination = 0, char const* fed = theFed) {
  auto m = std::make_unique<DtFomModuleDistExecMsg>();
  m->setFomModuleName(name.c_str());
  m->setFullFedExName(fed);
  m->setSourceID(source);
  m->setDestination(destination);
  // The block count, the sequence number and the size all go into 16 bits. A full block of 65000
  // bytes fits below 65535; longer data would have its size cut without notice.
  m->setBlock(static_cast<unsigned short>(blocks), static_cast<unsigned short>(seq),
              static_cast<unsigned short>(data.size()), data.data());
  return m;
}

// A null record gives an empty string, so this cannot tell a missing file from an empty one. Where
// that matters, compare the record itself with nullptr.
std::string contentsOf(DtExecFileRecord const& r) { return r ? std::string(r->data, r->size) : std::string(); }

// Sets RTI_CONFIG for a scope: the directory where the executive's module files are looked for.
struct ConfigDir {
  // The slash is added because the directory is given without one. The variable has to stay set
  // until the step that looks for the files has run; afterwards it is unset, not put back to an
  // earlier value.
  explicit ConfigDir(std::string const& dir) { ::setenv("RTI_CONFIG", (dir + "/").c_str(), 1); }
  ~ConfigDir() { ::unsetenv("RTI_CONFIG"); }
};

}  // namespace

TEST(ExecFileTable, BlocksAreCheckedBeforeAnythingIsKept) {
  struct Case {
    char const* what;
    std::string name;
    unsigned blocks, seq;
    std::size_t size;
    char const* report;
  } const cases[] = {
      {"sequence number at the block count", "Mod.xml", 2, 2, 10, "outside the module's block count"},
      {"sequence number far beyond", "Mod.xml", 1, 900, 10, "outside the module's block count"},
      {"no blocks at all", "Mod.xml", 0, 0, 10, "outside the module's block count"},
      {"short block before the last", "Mod.xml", 2, 0, 100, "does not fit its place"},
      {"empty last block", "Mod.xml", 1, 0, 0, "does not fit its place"},
      {"name that names no file", "..", 1, 0, 10, "names no file"},
      {"empty name", "", 1, 0, 10, "names no file"},
      {"more blocks than a module may have", "Mod.xml", 1033, 0, 65000,
       "would take more than the 1032 blocks (67080000 bytes) a FOM module may have"},
  };
  // Each case gets its own table and its own capture, so a count of 0 files and the expected
  // report belong to that one block. The limit case asks for 1033 blocks of 65000 bytes, 67145000
  // in all, one block above the 67080000 allowed, and is refused on its first block although that
  // block itself is full.
  for (auto const& c : cases) {
    DtFileDistributor table(1, 0, theFed);
    CaptureNotify warn(QORRti::DtWarn, 2);
    bool complete = false;
    EXPECT_FALSE(table.fileReceived(*block(c.name, pattern(c.size), c.blocks, c.seq), complete)) << c.what;
    EXPECT_FALSE(complete) << c.what;
    EXPECT_EQ(table.numFiles(), 0u) << c.what;
    EXPECT_NE(warn.all().find(c.report), std::string::npos) << c.what << ": " << warn.all();
  }
  // A later block that claims another block count than the module's first one is refused.
  DtFileDistributor table(1, 0, theFed);
  CaptureNotify warn(QORRti::DtWarn, 2);
  bool complete = false;
  std::string data = pattern(65010);
  // The table used alone takes this block without a request for the file. The tests that go
  // through the runnable have to ask for the file first.
  ASSERT_TRUE(table.fileReceived(*block("Mod.xml", data.substr(0, 65000), 2, 0), complete));
  // Sequence number 2 is valid for 3 blocks, and 10 bytes are a valid size for the last of them.
  // The disagreement with the 2 blocks announced before is thus the one reason left to refuse it.
  EXPECT_FALSE(table.fileReceived(*block("Mod.xml", data.substr(0, 10), 3, 2), complete));
  EXPECT_NE(warn.all().find("another block count"), std::string::npos) << warn.all();
  EXPECT_FALSE(complete);
  EXPECT_FALSE(table.fedFileReady("Mod.xml"));
}

TEST(ExecFileTable, OnlyBlocksForTheExecutiveOfThisFederationAreTaken) {
  struct Case {
    char const* what;
    unsigned long source, destination;
    char const* fed;
  } const cases[] = {
      {"another federation", 0x30001, 0, "Other"},
      {"the executive's own block", 0, 0, theFed},
      {"a block for a federate", 0x30001, 0x30002, theFed},
  };
  // The block is a valid one-byte file in a single block, and each case changes one thing about
  // it: the federation name, the source, or the destination. A refusal therefore comes from the
  // addressing and not from the block checks.
  for (auto const& c : cases) {
    DtFileDistributor table(1, 0, theFed);
    bool complete = false;
    EXPECT_FALSE(table.fileReceived(*block("Mod.xml", "x", 1, 0, c.source, c.destination, c.fed), complete)) << c.what;
    EXPECT_EQ(table.numFiles(), 0u) << c.what;
  }
}

// A size that is an exact multiple of 65000 must not be followed by an empty block: 130000 bytes
// give two messages, 65001 give 65000 and 1. An empty file sends no message at all. Source 0 marks
// the messages as the executive's own, which the table refuses when they come back to it, and the
// handle 7 is the one the table was built with.
TEST(ExecFileTable, PushCutsAFileIntoFullBlocksAndARest) {
  QorTest::TempDir dir("exec-dist");
  auto params = ridFrom(dir, plainRid());
  struct Case {
    std::size_t size;
    std::vector<unsigned> blockSizes;
  } const cases[] = {{130000, {65000, 65000}}, {65001, {65000, 1}}, {5, {5}}, {0, {}}};
  for (auto const& c : cases) {
    FakeConnMgr mgr(params.get());
    DtFileDistributor table(7, 0, theFed);
    std::string data = pattern(c.size);
    table.pushFedFile(&mgr, "Mod.xml", static_cast<unsigned>(c.size), data.data(), 0x30002);
    auto sent = mgr.sentOf<DtFomModuleDistributionMsg>(DtFomModuleDistributionMsgKind);
    ASSERT_EQ(sent.size(), c.blockSizes.size()) << c.size;
    std::string joined;
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i]->blockSize(), c.blockSizes[i]);
      EXPECT_EQ(sent[i]->seqNum(), i);
      EXPECT_EQ(sent[i]->numFomModuleBlocks(), c.blockSizes.size());
      EXPECT_EQ(sent[i]->destination(), 0x30002u);
      EXPECT_EQ(sent[i]->sourceID(), 0u);
      EXPECT_EQ(sent[i]->fedExHandle(), 7u);
      EXPECT_EQ(sent[i]->fomModuleName().string(), std::string("Mod.xml"));
      joined.append(sent[i]->readFomModuleBlock(), sent[i]->blockSize());
    }
    EXPECT_EQ(joined, data) << c.size;
  }
}

namespace {

// A distributor whose steps the test runs by hand on its own thread.
class DistributorTest : public ::testing::Test {
 protected:
  // The order follows what each object is built from: the manager needs the parameters, the
  // executive needs both as raw pointers, and the runnable needs the executive.
  void SetUp() override {
    params = ridFrom(dir, plainRid());
    mgr = std::make_unique<FakeConnMgr>(params.get());
    exec.reset(
        DtFedExec::create(mgr.get(), {}, theFed, "HLAfloat64Time", QORRti::DtFomType1516e, "", {}, 1, params.get(), 0));
    runnable = DtAsyncFileDistributorRunnable::create(exec.get());
  }
  // Runs what is queued for the thread: change requests, then every command.
  void step() {
    // Change requests go first, so a prototype registered before a step is in place for all
    // commands of that step, even those posted before it. Tests rely on this when they register
    // and post and then step once.
    runnable->processInternalCommands();
    while (runnable->executeCommand()) {
    }
  }
  // Empties the result queue and gives the caller ownership of the events, in the order they were
  // queued. Some tests call it and drop the answer, to get rid of events from an earlier step.
  std::vector<std::unique_ptr<DtDistributorThreadEvent>> results() {
    std::vector<std::unique_ptr<DtDistributorThreadEvent>> out;
    while (auto e = runnable->getNextEvent()) out.push_back(std::move(e));
    return out;
  }

  // The order of these members matters, since they are destroyed from the last to the first: the
  // runnable lets go before the executive it was created with, and the executive goes before the
  // manager and the parameters it was given as raw pointers.
  NotifyStateGuard notify;
  QorTest::TempDir dir{"exec-dist"};
  std::unique_ptr<DtRIDParameters> params;
  std::unique_ptr<FakeConnMgr> mgr;
  std::unique_ptr<DtFedExec> exec;
  std::shared_ptr<DtAsyncFileDistributorRunnable> runnable;
};

// Gives null when the event is of another class, which the tests use to tell the events apart; a
// derived class matches too. The pointer is borrowed, so the vector from results() has to outlive
// it.
template <class Event>
Event const* as(std::unique_ptr<DtDistributorThreadEvent> const& e) {
  return dynamic_cast<Event const*>(e.get());
}

}  // namespace

// The executive's table is the file distributor's; the distributor thread marks a file complete when its last
// missing block arrives.
TEST_F(DistributorTest, BlocksInAnyOrderMakeTheFileByteForByte) {
  // The request event and the get-file command come before any block, because the runnable does
  // not keep blocks of a file nobody asked for. The events they produce are then thrown away.
  runnable->registerFedFileRequestsEvent(DtFedFileRequestMsgEvent(exec.get()));
  step();
  runnable->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(std::vector<QORRti::DtString>{"Mod.xml"}, 0x30001));
  step();
  results();
  std::string data = pattern(2 * 65000 + 10);
  // The module name from the wire is reduced to its base name.
  std::string name = "/some/federate/dir/Mod.xml";
  // The 130010 bytes make three blocks of 65000, 65000 and 10. The last one comes first, so the
  // file cannot be put together by appending, and it is ready once number 1 fills the gap.
  runnable->processFileReceived(*block(name, data.substr(130000), 3, 2));
  runnable->processFileReceived(*block(name, data.substr(0, 65000), 3, 0));
  runnable->processFileReceived(*block(name, data.substr(0, 65000), 3, 0));
  EXPECT_FALSE(runnable->fedFileReady("Mod.xml")) << "a repeated block completes nothing";
  runnable->processFileReceived(*block(name, data.substr(65000, 65000), 3, 1));
  EXPECT_TRUE(runnable->fedFileReady("Mod.xml"));
  EXPECT_EQ(contentsOf(runnable->takeFedFile("Mod.xml")), data);
  // A block repeated after the file is complete changes nothing.
  bool complete = false;
  // The repeated block is accepted, but complete stays false because that flag reports the one
  // block that finishes a file. Its data is deliberately that of block 0, one letter off from the
  // real block 1, so overwriting would show below. The second take also shows that taking a file
  // leaves it in the table.
  EXPECT_TRUE(runnable->fileReceived(*block(name, pattern(65000), 3, 1), complete));
  EXPECT_FALSE(complete);
  EXPECT_EQ(contentsOf(runnable->takeFedFile("Mod.xml")), data);
}

// A list holds at most one prototype of a class: registering the same class twice leaves one,
// while two different classes stand side by side. The last argument of a change request tells
// adding (true) from removing (false), and the second of the two removals finds nothing and does
// no harm.
TEST_F(DistributorTest, ChangeRequestsReplaceAndRemovePrototypesOfOneClass) {
  using R = DtDistribFunctorChangeRequest;
  runnable->registerFedFileRequestsEvent(DtFedFileRequestMsgEvent(exec.get()));
  runnable->registerFedFileRequestsEvent(DtFedFileRequestMsgEvent(exec.get()));
  runnable->registerPushFedFileToFederatesEvent(DtPushFedFileToFederatesEvent(exec.get()));
  runnable->registerPushFedFileToFederatesEvent(DtPushFedFileToSingleFederateEvent(exec.get()));
  step();
  EXPECT_EQ(runnable->numPrototypes(R::FedFileRequests), 1u);
  EXPECT_EQ(runnable->numPrototypes(R::PushFedFileToFederates), 2u);
  for (int i = 0; i < 2; ++i)
    runnable->postInternalCommand(std::make_unique<R>(R::FedFileRequests, DtFedFileRequestMsgEvent(exec.get()), false));
  step();
  EXPECT_EQ(runnable->numPrototypes(R::FedFileRequests), 0u);
  CaptureNotify warn(QORRti::DtWarn, 2);
  // List number 9 does not exist, and a get-file command does not belong in the internal queue.
  // Both are reported and leave the lists as they were.
  runnable->postInternalCommand(std::make_unique<R>(9, DtFedFileRequestMsgEvent(exec.get()), true));
  runnable->postInternalCommand(std::make_unique<DtGetFileFromDistributorCmd>(std::vector<QORRti::DtString>{}, 1));
  step();
  EXPECT_NE(warn.all().find("Unrecognized Event Functor Change Request\n"), std::string::npos) << warn.all();
  EXPECT_NE(warn.all().find("DtAsyncFileDistributorThread: Received unknown internal command: "), std::string::npos);
  for (int list = 0; list < R::NumEventLists; ++list)
    EXPECT_EQ(runnable->numPrototypes(list), list == R::PushFedFileToFederates ? 2u : 0u) << list;
}

TEST_F(DistributorTest, GetFileCommandAsksTheFederateOnlyWithARegisteredEvent) {
  std::vector<QORRti::DtString> names{"A.xml", "B.xml"};
  runnable->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(names, 0x30004));
  step();
  auto first = results();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NE(as<DtGetFileFromDistributorCmd>(first[0]), nullptr) << "the command itself comes back";

  runnable->registerFedFileRequestsEvent(DtFedFileRequestMsgEvent(exec.get()));
  runnable->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(names, 0x30004));
  step();
  auto second = results();
  // The request made from the prototype is queued while the command runs, and the command itself
  // comes back after it, so the request is first. It carries the names and the federate handle of
  // the command.
  ASSERT_EQ(second.size(), 2u);
  auto const* request = as<DtFedFileRequestMsgEvent>(second[0]);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->names(), names);
  EXPECT_EQ(request->federateHandle(), 0x30004u);
  EXPECT_NE(as<DtGetFileFromDistributorCmd>(second[1]), nullptr);
}

TEST_F(DistributorTest, RequestedModulesArePushedInOrderFromTheConfigurationDirectoryByBaseName) {
  // Only the base name of a request is looked up in this directory. "/elsewhere/A.xml" finds A.xml
  // and "x/../C.xml" finds C.xml, while "sub/Secret.xml" becomes Secret.xml, which is not at the
  // top level and so cannot be opened. ".." leaves no name at all. B.xml is longer than a block
  // but still arrives as one event.
  ConfigDir config(dir.path());
  std::string a = dir.file("A.xml", "alpha"), b = dir.file("B.xml", pattern(70000)), c = dir.file("C.xml", "gamma");
  ::mkdir(dir.file("sub").c_str(), 0700);
  dir.file("sub/Secret.xml", "secret");
  runnable->registerPushFedFileToFederatesEvent(DtPushFedFileToFederatesEvent(exec.get()));
  runnable->registerPushFedFileToFederatesEvent(DtPushFedFileToSingleFederateEvent(exec.get()));
  step();
  auto request = std::make_unique<DtFomModuleRequestMsg>();
  request->set(0x30009, 0, theFed, {"/elsewhere/A.xml", "B.xml", "x/../C.xml", "sub/Secret.xml", ".."});
  CaptureNotify warn(QORRti::DtWarn, 2);
  runnable->postCommand(std::make_unique<DtFomModuleRequestMsgCmd>(0x30009, *request));
  step();
  std::vector<std::pair<std::string, std::string>> pushed;
  for (auto const& e : results()) {
    if (auto const* push = as<DtPushFedFileToSingleFederateEvent>(e)) {
      EXPECT_EQ(push->federateHandle(), 0x30009u);
      pushed.emplace_back(push->name().string(), std::string(push->data(), push->size()));
    }
  }
  std::vector<std::pair<std::string, std::string>> expected{
      {"A.xml", "alpha"}, {"B.xml", pattern(70000)}, {"C.xml", "gamma"}};
  EXPECT_EQ(pushed, expected) << "a directory in a requested name never reaches the file system";
  EXPECT_NE(warn.all().find("could not open fed file: Secret.xml"), std::string::npos) << warn.all();
  EXPECT_NE(warn.all().find("names no file"), std::string::npos) << warn.all();

  // A request for another federation or for a federate is not this distributor's.
  request->set(0x30009, 0x30001, theFed, {"A.xml"});
  // A.xml exists and the prototypes are still registered, so the destination 0x30001 instead of 0
  // is what keeps the file from being pushed.
  runnable->postCommand(std::make_unique<DtFomModuleRequestMsgCmd>(0x30009, *request));
  step();
  for (auto const& e : results()) EXPECT_EQ(as<DtPushFedFileToSingleFederateEvent>(e), nullptr);
}

TEST_F(DistributorTest, ACompletedFileArrivesOnceAndIsTakenOver) {
  runnable->registerRequestedModulesArrivedEvent(DtRequestedModulesArrivedEvent(exec.get()));
  // The module is asked of its sender first: blocks nobody asked for are not kept.
  runnable->registerFedFileRequestsEvent(DtFedFileRequestMsgEvent(exec.get()));
  runnable->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(std::vector<QORRti::DtString>{"M.xml"}, 0x30001));
  // 65005 bytes make a full block and a rest of 5. The rest is posted twice below, and the repeat
  // must not announce the file a second time.
  std::string data = pattern(65005);
  runnable->postCommand(std::make_unique<DtDistributionMsgCmd>(0x30001, *block("M.xml", data.substr(0, 65000), 2, 0)));
  runnable->postCommand(std::make_unique<DtDistributionMsgCmd>(0x30001, *block("M.xml", data.substr(65000), 2, 1)));
  runnable->postCommand(std::make_unique<DtDistributionMsgCmd>(0x30001, *block("M.xml", data.substr(65000), 2, 1)));
  // Without a take-file prototype nothing is taken; with one, missing files come back with a null record.
  runnable->postCommand(DtFedexTakeFileCmd::createNamesOnlyTakeFileEvent(exec.get(), {"M.xml"}));
  step();
  int arrived = 0;
  for (auto const& e : results()) {
    if (auto const* a = as<DtRequestedModulesArrivedEvent>(e)) {
      ++arrived;
      EXPECT_EQ(a->names(), std::vector<QORRti::DtString>{"M.xml"});
    }
    EXPECT_EQ(as<DtFedExTakeFileEvent>(e), nullptr);
  }
  EXPECT_EQ(arrived, 1);

  // The file is still there, since the earlier take command had no prototype to work with and took
  // nothing. The answer has an entry for each name asked for, so a missing file can be told by its
  // null record.
  runnable->registerTakeFileEvent(DtFedExTakeFileEvent(exec.get()));
  runnable->postCommand(DtFedexTakeFileCmd::createNamesOnlyTakeFileEvent(exec.get(), {"M.xml", "Missing.xml"}));
  step();
  DtFedExTakeFileEvent const* taken = nullptr;
  // The events are kept in a named vector because taken points into it until the end of the test.
  auto out = results();
  for (auto const& e : out)
    if (as<DtFedExTakeFileEvent>(e)) taken = as<DtFedExTakeFileEvent>(e);
  ASSERT_NE(taken, nullptr);
  ASSERT_EQ(taken->files().size(), 2u);
  EXPECT_EQ(contentsOf(taken->files().at("M.xml")), data);
  EXPECT_EQ(taken->files().at("Missing.xml"), nullptr);
}

namespace {
// A received-block prototype that notes each block it is handed, in a list its clones share.
struct SeenBlocks : DtFileReceivedEvent {
  SeenBlocks(DtFedExec* exec, std::shared_ptr<std::vector<unsigned>> seen)
      : DtFileReceivedEvent(exec), seen(std::move(seen)) {}
  // The copy has to be a SeenBlocks with the same list, or blocks handed to a copy would not reach
  // the test.
  std::unique_ptr<DtDistributorThreadEvent> clone() const override {
    return std::make_unique<SeenBlocks>(fedExec(), seen);
  }
  using DtFileReceivedEvent::operator();
  // The using-declaration above keeps the base's other call operators visible, which this overload
  // would otherwise hide.
  void operator()(DtFomModuleDistributionMsg const& msg) override {
    DtFileReceivedEvent::operator()(msg);
    seen->push_back(msg.seqNum());
  }
  std::shared_ptr<std::vector<unsigned>> seen;
};
}  // namespace

// The received-block prototypes see every block the table takes, and none of them reaches the front end, where it
// would post its block again; a block nobody asked for reaches none of them.
TEST_F(DistributorTest, ReceivedBlockPrototypesSeeEachTakenBlockOnTheThreadOnly) {
  using R = DtDistribFunctorChangeRequest;
  auto seen = std::make_shared<std::vector<unsigned>>();
  runnable->postInternalCommand(std::make_unique<R>(R::FileReceived, SeenBlocks(exec.get(), seen), true));
  runnable->postInternalCommand(std::make_unique<R>(R::FileReceived, SeenBlocks(exec.get(), seen), true));
  runnable->registerFedFileRequestsEvent(DtFedFileRequestMsgEvent(exec.get()));
  step();
  EXPECT_EQ(runnable->numPrototypes(R::FileReceived), 1u);
  std::string const data = pattern(65005);
  CaptureNotify warn(QORRti::DtWarn, 2);
  // Block 0 is posted before the file is asked for and is lost, so it has to come again after
  // block 1 to complete the file. That gives the order 1, 0. If the second registration had added
  // another prototype, the list would read 1, 1, 0, 0.
  runnable->postCommand(std::make_unique<DtDistributionMsgCmd>(0x30001, *block("M.xml", data.substr(0, 65000), 2, 0)));
  runnable->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(std::vector<QORRti::DtString>{"M.xml"}, 0x30001));
  runnable->postCommand(std::make_unique<DtDistributionMsgCmd>(0x30001, *block("M.xml", data.substr(65000), 2, 1)));
  runnable->postCommand(std::make_unique<DtDistributionMsgCmd>(0x30001, *block("M.xml", data.substr(0, 65000), 2, 0)));
  step();
  EXPECT_EQ(*seen, (std::vector<unsigned>{1, 0})) << "the unasked first block is refused before the prototypes";
  for (auto const& e : results()) EXPECT_EQ(as<DtFileReceivedEvent>(e), nullptr);
}

namespace {
struct ThrowingCmd : DtFedExecDistribFunctor {
  std::unique_ptr<DtDistributorThreadEvent> clone() const override { return std::make_unique<ThrowingCmd>(); }
  void operator()(DtAsyncFileDistributorRunnable&) override { throw std::runtime_error("boom"); }
};
}  // namespace

TEST_F(DistributorTest, ACommandThatThrowsEndsTheThreadWithItsReportAndTheExitEventLast) {
  QORRti::DtThreadedObject thread(runnable);
  // No module arrives in this test, so an event of this class in the results can only be the exit
  // event. The handler and the commands are all set before the thread starts, which makes the
  // order of the results predictable.
  runnable->setOnExitHandler(DtRequestedModulesArrivedEvent(exec.get()));
  runnable->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(std::vector<QORRti::DtString>{}, 1));
  runnable->postCommand(std::make_unique<ThrowingCmd>());
  runnable->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(std::vector<QORRti::DtString>{}, 2));
  CaptureNotify fatal(QORRti::DtFatal, 2);
  thread.start();
  // Waits for at most about 5 seconds (500 times 10 ms), so a thread that hangs fails the test
  // instead of blocking it.
  for (int i = 0; i < 500 && !runnable->finished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(runnable->finished());
  thread.stop(true);
  auto out = results();
  // The throwing command does not come back itself, and the one posted after it neither runs nor
  // comes back.
  ASSERT_EQ(out.size(), 2u) << "the command before the throwing one, then the exit event";
  EXPECT_EQ(as<DtGetFileFromDistributorCmd>(out[0])->federateHandle(), 1u);
  EXPECT_NE(as<DtRequestedModulesArrivedEvent>(out[1]), nullptr);
  EXPECT_NE(fatal.all().find("Distributor caught std::exception: boom\nExiting..."), std::string::npos) << fatal.all();
}

namespace {
// Asks the thread to stop while it runs, as the thread object's stop does.
struct StoppingCmd : DtFedExecDistribFunctor {
  std::unique_ptr<DtDistributorThreadEvent> clone() const override { return std::make_unique<StoppingCmd>(); }
  // This runs on the distributor thread itself, so the request can only be noted here; the loop
  // acts on it after the commands in hand.
  void operator()(DtAsyncFileDistributorRunnable& runnable) override { runnable.requestStop(); }
};
}  // namespace

// A stop finishes the iteration in hand: every command pending in it still runs and comes back, and only then does
// the thread leave its loop, queueing the exit event last.
TEST_F(DistributorTest, AStopAskedDuringAnIterationLetsItsPendingCommandsRunFirst) {
  QORRti::DtThreadedObject thread(runnable);
  runnable->setOnExitHandler(DtRequestedModulesArrivedEvent(exec.get()));
  // All three commands are posted before the start, so they are pending together in the first
  // iteration. Posted later, the last one might miss the iteration that sees the stop.
  runnable->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(std::vector<QORRti::DtString>{}, 1));
  runnable->postCommand(std::make_unique<StoppingCmd>());
  runnable->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(std::vector<QORRti::DtString>{}, 2));
  thread.start();
  for (int i = 0; i < 500 && !runnable->finished(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(runnable->finished());
  thread.stop(true);
  auto out = results();
  ASSERT_EQ(out.size(), 4u) << "the three commands of the iteration, then the exit event";
  EXPECT_EQ(as<DtGetFileFromDistributorCmd>(out[0])->federateHandle(), 1u);
  EXPECT_NE(as<StoppingCmd>(out[1]), nullptr);
  ASSERT_NE(as<DtGetFileFromDistributorCmd>(out[2]), nullptr);
  EXPECT_EQ(as<DtGetFileFromDistributorCmd>(out[2])->federateHandle(), 2u);
  EXPECT_NE(as<DtRequestedModulesArrivedEvent>(out[3]), nullptr);
}

TEST_F(DistributorTest, DestructionWaitsOnlyForAThreadThatRuns) {
  auto start = std::chrono::steady_clock::now();
  runnable.reset();  // never started: nothing to wait for
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));

  auto running = DtAsyncFileDistributorRunnable::create(exec.get());
  auto thread = std::make_unique<QORRti::DtThreadedObject>(running);
  thread->start();
  for (int i = 0; i < 200 && !running->started(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The clock is read again so that the wait for the thread to start does not count. The thread
  // object is released before the runnable, and finished() has to be asked while the test still
  // holds it.
  start = std::chrono::steady_clock::now();
  thread->stop(true);
  thread.reset();
  EXPECT_TRUE(running->finished());
  running.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

// The running thread sleeps until work is posted, and its answer wakes the executive's wait through the results
// descriptor at once; once drained the descriptor stays quiet until the next answer.
TEST_F(DistributorTest, AnAnswerOfTheRunningThreadMakesTheFrontEndsWaitDescriptorReadable) {
  int const fd = DtAsyncFileDistributorRunnable::resultsReadyDescriptor();
  ASSERT_GE(fd, 0);
  // poll returns the number of ready descriptors, so 1 means readable and 0 means the time ran
  // out. With 0 milliseconds it only looks and does not wait.
  auto readable = [fd](int millis) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, millis) == 1;
  };
  QORRti::DtThreadedObject thread(runnable);
  thread.start();
  for (int i = 0; i < 400 && !runnable->started(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(runnable->started());
  // The descriptor comes from a static function and is not tied to one runnable, so a signal may
  // be left over from earlier work. It is drained first, or the check below could fail without any
  // answer.
  DtAsyncFileDistributorRunnable::drainResultsReady();
  EXPECT_FALSE(readable(0)) << "nothing answered yet";
  for (unsigned long federate : {7ul, 8ul}) {
    runnable->postCommand(std::make_unique<DtGetFileFromDistributorCmd>(std::vector<QORRti::DtString>{}, federate));
    ASSERT_TRUE(readable(10000)) << "the answer to the command for federate " << federate << " woke nobody";
    // Draining comes before reading the results. An answer queued in between then leaves the
    // descriptor readable, whereas the other order could wipe out its signal and leave the answer
    // unnoticed. The second round shows that a drained descriptor can be signalled again.
    DtAsyncFileDistributorRunnable::drainResultsReady();
    auto out = results();
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(as<DtGetFileFromDistributorCmd>(out[0])->federateHandle(), federate);
    EXPECT_FALSE(readable(0)) << "drained, the descriptor waits for the next answer";
  }
  // The thread has no work left and is asleep, so the request to stop must also wake it.
  runnable->requestStop();
  EXPECT_TRUE(runnable->awaitFinished(10.0));
  thread.stop(true);
}
