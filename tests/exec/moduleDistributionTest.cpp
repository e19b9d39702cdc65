#include <QOR/qzutil/qzFilename.h>
#include <QOR/rtisupport/RIDparams.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "connectMgr.h"
#include "exec.h"
#include "execFileTable.h"
#include "execTestUtil.h"
#include "fedExec.h"
#include "fomClassMgr.h"
#include "msgFactory.h"
#include "rawRtiClient.h"
#include "rtiMessageForwarder.h"
#include "rtiMsgs.h"
#include "tempDir.h"
#include "virERASupport.h"

// FOM module distribution end to end: a forwarder's LAN hub on loopback, the executive connected to it as the
// dorazad, and federates that speak the protocol raw.

using exectest::crcOf;
using exectest::readData;

namespace {

// A module of more than one block: the file with a comment that pads it past 65000 bytes.
std::string bigModule(char const* name, std::size_t size) {
  std::string text = readData(name);
  std::string padding = "<!-- ";
  while (text.size() + padding.size() + 4 < size) padding += static_cast<char>('a' + padding.size() % 26);
  padding += " -->";
  return text.insert(text.find('\n') + 1, padding + "\n");
}

template <class Msg>
std::unique_ptr<Msg> decodeAs(std::vector<unsigned char> const& bytes) {
  if (bytes.empty()) return nullptr;
  std::unique_ptr<DtRtiMsg> m = DtDfltMsgFactory().decode(bytes.data(), bytes.size(), nullptr);
  return std::unique_ptr<Msg>(dynamic_cast<Msg*>(m.release()));
}

bool sendMsg(RawRtiClient& c, DtRtiMsg const& m) {
  return c.send(reinterpret_cast<char const*>(m.bytes()), m.length());
}

// A federate of the test: its connection to the hub and the handle the hub gave it.
struct Federate {
  explicit Federate(unsigned short port) : client(port) {
    auto connect = client.readKind(DtConnectMsgKind);
    handle = connect.size() >= 28 ? RawRtiClient::u32At(connect, 24) : 0;
  }
  // Marks a FOM module block for the executive (kind 138) as this federate's, of the module and federation given.
  void address(DtFomModuleDistExecMsg& b, std::string const& name, unsigned long fedEx,
               char const* federation = "Fed1") const {
    b.setFedEx(static_cast<int>(fedEx));
    b.setFomModuleName(name.c_str());
    b.setFullFedExName(federation);
    b.setSourceID(handle);
  }
  // Sends the module as FOM module blocks for the executive.
  void upload(std::string const& name, std::string const& data, unsigned long fedEx, char const* federation = "Fed1") {
    unsigned blocks = static_cast<unsigned>((data.size() + 64999) / 65000);
    for (unsigned i = 0; i < blocks; ++i) {
      DtFomModuleDistExecMsg b;
      address(b, name, fedEx, federation);
      b.setDestination(0);
      std::string part = data.substr(i * 65000ul, 65000);
      b.setBlock(static_cast<unsigned short>(blocks), static_cast<unsigned short>(i),
                 static_cast<unsigned short>(part.size()), part.data());
      sendMsg(client, b);
    }
  }
  // The blocks addressed to this federate, put together; empty when they do not all arrive in time.
  std::string download(std::string const& name) {
    std::vector<std::string> parts;
    std::size_t got = 0;
    for (int i = 0; i < 100; ++i) {
      auto b = decodeAs<DtFomModuleDistributionMsg>(client.readKind(DtFomModuleDistributionMsgKind, 5000));
      if (!b) break;
      if (b->destination() != handle || b->fomModuleName().string() != name) continue;
      parts.resize(b->numFomModuleBlocks());
      if (b->seqNum() >= parts.size() || !parts[b->seqNum()].empty()) continue;
      parts[b->seqNum()].assign(b->readFomModuleBlock(), b->blockSize());
      if (++got == parts.size()) break;
    }
    if (got == 0 || got != parts.size()) return {};
    std::string joined;
    for (auto const& p : parts) joined += p;
    return joined;
  }
  std::unique_ptr<DtJoinResponseMsg> join(std::string const& name, std::vector<QORRti::DtString> const& modules,
                                          std::vector<unsigned> const& crcs) {
    DtJoinMsg j;
    j.set(handle, 7, "T", "Fed1", name.c_str(), "host", modules, 4, 0, crcs);
    sendMsg(client, j);
    for (int i = 0; i < 20; ++i) {
      auto r = decodeAs<DtJoinResponseMsg>(client.readKind(DtJoinResponseMsgKind, 8000));
      if (!r) return nullptr;
      if (r->destinationID() == handle) return r;
    }
    return nullptr;
  }

  RawRtiClient client;
  unsigned handle = 0;
};

std::vector<QORRti::DtString> modulesOf(DtJoinResponseMsg const& answer) {
  std::vector<QORRti::DtString> names;
  answer.getFomModuleNames(names);
  return names;
}

class ModuleDistribution : public ::testing::Test {
 protected:
  void SetUp() override {
    hubParams = std::make_unique<DtRIDParameters>();
    hubParams->setTcpForwarderAddr("127.0.0.1");
    hubParams->setTcpPort(RawRtiClient::freeLoopbackPort());
    hub = std::make_unique<DtRtiMsgForwarder>(3, hubParams.get());
    hub->init();
    hub->applyRegisteredFilters();
    port = hub->listeningPort();
    hubThread = std::thread([this] {
      for (int i = 0; i < 60000 && !stop; ++i) {
        hub->service(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    params = exectest::forwarderParams(port);
    params->setResponseInterval(2.0f);
    params->setDistributeFedFile(1);
    params->setFomModuleMerging(1);
    params->setCrcCheckFedFile(1);
    adjust(*params);
    try {
      dorazad = std::make_unique<DtDorAzad>(params.get(), nullptr, false, DtRtiConnectionInfoDataPair());
    } catch (QORRti::DtException const& e) {
      ADD_FAILURE() << e;
      return;
    }
    // The executive runs on a thread of its own; the test looks at it only once that thread has ended.
    execThread = std::thread([this] {
      for (int i = 0; i < 60000 && !stopExec; ++i) {
        dorazad->tick(false);
        dorazad->wait(0.001);
      }
    });
  }
  void TearDown() override {
    stopExec = true;
    if (execThread.joinable()) execThread.join();
    dorazad.reset();
    stop = true;
    if (hubThread.joinable()) hubThread.join();
    hub.reset();
  }
  // The executive's settings before it starts.
  virtual void adjust(DtRIDParameters&) {}
  void stopExecutive() {
    stopExec = true;
    if (execThread.joinable()) execThread.join();
  }

  // Creates Fed1 with one module that the executive lacks: it asks the creator, which uploads it. With the MIM
  // as MOM module, the MIM is the one the executive's library carries and is not asked for.
  void createWithUploadedModule(Federate& creator, std::string const& name, std::string const& data,
                                bool withMim = false) {
    std::vector<char> mim;
    if (withMim) {
      ASSERT_TRUE(DtReadLocalModule("HLAstandardMIM.xml", mim));
    }
    DtCreateMsg create;
    create.set(creator.handle, withMim ? crcOf(std::string(mim.begin(), mim.end())) : 0, "Fed1", {crcOf(data)}, 3,
               {name.c_str()}, withMim ? "HLAstandardMIM.xml" : "", "HLAfloat64Time");
    ASSERT_TRUE(sendMsg(creator.client, create));
    auto request = decodeAs<DtFomModuleRequestMsg>(creator.client.readKind(DtFomModuleRequestMsgKind, 8000));
    ASSERT_NE(request, nullptr) << "the executive asks the creator for the module";
    EXPECT_EQ(request->destinationID(), creator.handle);
    std::vector<QORRti::DtString> names;
    request->getFomModuleNames(names);
    EXPECT_EQ(names, std::vector<QORRti::DtString>{name.c_str()});
    fedEx = request->fedExHandle();
    creator.upload(name, data, fedEx);
    auto answer = decodeAs<DtCreateResponseMsg>(creator.client.readKind(DtCreateResponseMsgKind, 8000));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->destinationID(), creator.handle);
    EXPECT_EQ(answer->responseFlag(), 0u) << answer->errorString().string();
  }

  // The creator's create is answered, as a success.
  void expectCreated(Federate& creator) {
    auto answer = decodeAs<DtCreateResponseMsg>(creator.client.readKind(DtCreateResponseMsgKind, 8000));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer->responseFlag(), 0u) << answer->errorString().string();
  }

  // Joins with a module the executive lacks: it asks the joiner, which uploads it; the answer after the merge.
  std::unique_ptr<DtJoinResponseMsg> joinBringing(Federate& joiner, char const* federate, char const* module,
                                                  std::string const& data) {
    DtJoinMsg j;
    j.set(joiner.handle, 3, "T", "Fed1", federate, "host", {module}, 4, 0, {crcOf(data)});
    if (!sendMsg(joiner.client, j)) return nullptr;
    // The hub shows every federate every request: the joiner waits for the one addressed to it.
    std::unique_ptr<DtFomModuleRequestMsg> request;
    for (int i = 0; i < 5 && !request; ++i) {
      request = decodeAs<DtFomModuleRequestMsg>(joiner.client.readKind(DtFomModuleRequestMsgKind, 8000));
      if (!request) break;
      if (request->destinationID() != joiner.handle) request.reset();
    }
    if (!request) {
      ADD_FAILURE() << "the executive did not ask the joiner for " << module;
      return nullptr;
    }
    std::vector<QORRti::DtString> asked;
    request->getFomModuleNames(asked);
    EXPECT_EQ(asked, std::vector<QORRti::DtString>{module});
    joiner.upload(module, data, fedEx);
    for (int i = 0; i < 10; ++i) {
      auto r = decodeAs<DtJoinResponseMsg>(joiner.client.readKind(DtJoinResponseMsgKind, 8000));
      if (!r) break;
      if (r->destinationID() == joiner.handle && r->errorValue() != 14) return r;
    }
    return nullptr;
  }

  NotifyStateGuard notify;
  std::unique_ptr<DtRIDParameters> hubParams, params;
  std::unique_ptr<DtRtiMsgForwarder> hub;
  unsigned short port = 0;
  std::thread hubThread, execThread;
  std::atomic<bool> stop{false}, stopExec{false};
  std::unique_ptr<DtDorAzad> dorazad;
  unsigned long fedEx = 0;
};

}  // namespace

TEST_F(ModuleDistribution, CreatorUploadsAndAJoinerLackingTheModuleGetsItInBlocks) {
  ASSERT_NE(dorazad, nullptr);
  std::string module = bigModule("vehicles.xml", 140000);
  Federate creator(port), joiner(port);
  ASSERT_NE(creator.handle, 0u);
  createWithUploadedModule(creator, "ExecfomVehicles.xml", module);

  auto accepted = joiner.join("A", {"ExecfomVehicles.xml"}, {crcOf(module)});
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->errorValue(), 0u) << accepted->errorString().string();
  EXPECT_NE(accepted->federateHandleToUse(), 0u);

  // The joiner lacks the file and asks the executive for it, naming it with a path of its own.
  DtFomModuleRequestMsg ask;
  ask.set(joiner.handle, 0, "Fed1", {"/federate/side/ExecfomVehicles.xml"});
  ask.setFedEx(static_cast<int>(fedEx));
  ASSERT_TRUE(sendMsg(joiner.client, ask));
  std::string got = joiner.download("ExecfomVehicles.xml");
  EXPECT_EQ(got.size(), module.size());
  EXPECT_TRUE(got == module) << "the module arrives byte for byte";

  stopExecutive();
  DtFedExec* exec = dorazad->fedExec("Fed1");
  ASSERT_NE(exec, nullptr);
  EXPECT_TRUE(exec->fullyCreated());
  ASSERT_NE(exec->fom(), nullptr);
  EXPECT_NE(const_cast<DtFomClassMgr*>(exec->fom())->classByName("Vehicle"), nullptr);
}

TEST_F(ModuleDistribution, AJoinerWithAnotherCrcIsRefusedWithTheModuleName) {
  ASSERT_NE(dorazad, nullptr);
  std::string module = readData("vehicles.xml");
  Federate creator(port), joiner(port);
  createWithUploadedModule(creator, "ExecfomVehicles.xml", module);
  CaptureNotify info(QORRti::DtInfo, 2);
  // The refusal names the modules the join would have brought: the federation's own is not one of them.
  std::string const trucks = readData("trucks.xml");
  auto refused =
      joiner.join("B", {"ExecfomVehicles.xml", "ExecfomTrucks.xml"}, {crcOf(module) + 1, crcOf(trucks)});
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->errorValue(), 6u);
  EXPECT_EQ(refused->errorString().string(),
            std::string("Fed File ExecfomVehicles.xml does not match the CRC in the dorazad\n"));
  EXPECT_EQ(modulesOf(*refused), std::vector<QORRti::DtString>{"ExecfomTrucks.xml"});
  EXPECT_NE(info.all().find("dorazad and joining federate have mismatched CRC values for Fed File \n"),
            std::string::npos)
      << info.all();
}

TEST_F(ModuleDistribution, BadBlocksAreRefusedAndTheGoodOnesStillMakeTheModule) {
  ASSERT_NE(dorazad, nullptr);
  std::string module = readData("vehicles.xml");
  Federate creator(port);
  DtCreateMsg create;
  create.set(creator.handle, 0, "Fed1", {crcOf(module)}, 3, {"ExecfomVehicles.xml"}, "", "HLAfloat64Time");
  ASSERT_TRUE(sendMsg(creator.client, create));
  auto request = decodeAs<DtFomModuleRequestMsg>(creator.client.readKind(DtFomModuleRequestMsgKind, 8000));
  ASSERT_NE(request, nullptr);
  fedEx = request->fedExHandle();
  CaptureNotify warn(QORRti::DtWarn);
  // A block far beyond the module's block count, one for a name that names no file, then the real module.
  DtFomModuleDistExecMsg bad;
  creator.address(bad, "ExecfomVehicles.xml", fedEx);
  bad.setBlock(1, 0, 3, "xyz");
  bad.setSequenceNum(4000);
  ASSERT_TRUE(sendMsg(creator.client, bad));
  bad.setSequenceNum(0);
  bad.setFomModuleName("..");
  ASSERT_TRUE(sendMsg(creator.client, bad));
  creator.upload("ExecfomVehicles.xml", module, fedEx);
  ASSERT_NO_FATAL_FAILURE(expectCreated(creator));
  stopExecutive();
  DtFedExec* exec = dorazad->fedExec("Fed1");
  ASSERT_NE(exec, nullptr);
  auto const& files = exec->fileInfos();
  ASSERT_EQ(files.count("ExecfomVehicles.xml"), 1u);
  EXPECT_EQ(std::string(files.at("ExecfomVehicles.xml")->data, files.at("ExecfomVehicles.xml")->size), module);
  EXPECT_NE(warn.all().find("outside the module's block count"), std::string::npos) << warn.all();
  EXPECT_NE(warn.all().find("names no file"), std::string::npos) << warn.all();
}

TEST_F(ModuleDistribution, AJoinModuleIsFetchedFromTheJoinerMergedAndAnnounced) {
  ASSERT_NE(dorazad, nullptr);
  std::string vehicles = readData("vehicles.xml"), trucks = readData("trucks.xml");
  Federate creator(port), joiner(port);
  createWithUploadedModule(creator, "ExecfomVehicles.xml", vehicles, true);

  auto answer = joinBringing(joiner, "Trucker", "ExecfomTrucks.xml", trucks);
  auto classes = creator.client.readKind(DtNewFomClassesMsgKind, 8000);
  EXPECT_FALSE(classes.empty()) << "the joined federates learn of the new classes";
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->errorValue(), 0u) << answer->errorString().string();
  std::vector<QORRti::DtString> modules;
  answer->getFomModuleNames(modules);
  EXPECT_EQ(modules, (std::vector<QORRti::DtString>{"ExecfomVehicles.xml", "ExecfomTrucks.xml"}));
  stopExecutive();
  DtFedExec* exec = dorazad->fedExec("Fed1");
  ASSERT_NE(exec, nullptr);
  ASSERT_NE(exec->fom(), nullptr);
  EXPECT_NE(const_cast<DtFomClassMgr*>(exec->fom())->classByName("Vehicle.Truck"), nullptr);
}

TEST_F(ModuleDistribution, AFederateRejoiningOnItsConnectionWithAnotherModuleIsAnsweredAfterTheMerge) {
  ASSERT_NE(dorazad, nullptr);
  std::string vehicles = readData("vehicles.xml"), trucks = readData("trucks.xml");
  Federate creator(port), joiner(port);
  createWithUploadedModule(creator, "ExecfomVehicles.xml", vehicles, true);
  auto first = joinBringing(joiner, "Trucker", "ExecfomTrucks.xml", trucks);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->errorValue(), 0u) << first->errorString().string();
  DtJoinConfirmMsg confirm;
  confirm.set(joiner.handle, 0);
  confirm.setFedEx(static_cast<int>(fedEx));
  ASSERT_TRUE(sendMsg(joiner.client, confirm));
  DtResignMsg resign;
  resign.setResignAction(3);
  resign.setResignReason(0);
  resign.setFederateHandle(first->federateHandleToUse());
  resign.setFedEx(static_cast<int>(fedEx));
  ASSERT_TRUE(sendMsg(joiner.client, resign));
  // The same connection joins again, bringing a module of its own once more.
  auto second = joinBringing(joiner, "Trucker", "ExecfomShips.xml", readData("ships.xml"));
  ASSERT_NE(second, nullptr) << "the second join is answered";
  EXPECT_EQ(second->errorValue(), 0u) << second->errorString().string();
  EXPECT_NE(second->federateHandleToUse(), first->federateHandleToUse()) << "handles are never reused";
}

namespace {
// The vehicles module under another name, its Vehicle class no longer the one the federation has.
std::string conflictingVehicles() {
  std::string text = readData("vehicles.xml");
  text.replace(text.find("<name>Vehicles</name>"), 21, "<name>Rogue</name>");
  std::size_t at = text.find("<transportation>HLAbestEffort</transportation>");
  text.replace(at, 46, "<transportation>HLAreliable</transportation>");
  return text;
}

// The module request addressed to the federate, or null when none comes.
std::unique_ptr<DtFomModuleRequestMsg> requestFor(Federate& f, int millis = 8000) {
  for (int i = 0; i < 10; ++i) {
    auto request = decodeAs<DtFomModuleRequestMsg>(f.client.readKind(DtFomModuleRequestMsgKind, millis));
    if (!request) return nullptr;
    if (request->destinationID() == f.handle) return request;
  }
  return nullptr;
}


bool names(std::vector<QORRti::DtString> const& list, char const* name) {
  for (auto const& n : list)
    if (n == name) return true;
  return false;
}
}  // namespace

// A joined federate's merged module is the federation's: its classes stay in the model when its connection is lost
// for good, so the module stays on the list that later joiners get.
TEST_F(ModuleDistribution, AJoinedFederatesModuleOutlivesItsLostConnection) {
  ASSERT_NE(dorazad, nullptr);
  std::string vehicles = readData("vehicles.xml"), trucks = readData("trucks.xml");
  Federate creator(port), late(port);
  auto joiner = std::make_unique<Federate>(port);
  createWithUploadedModule(creator, "ExecfomVehicles.xml", vehicles, true);
  auto first = joinBringing(*joiner, "Trucker", "ExecfomTrucks.xml", trucks);
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->errorValue(), 0u) << first->errorString().string();
  DtJoinConfirmMsg confirm;
  confirm.set(joiner->handle, 0);
  confirm.setFedEx(static_cast<int>(fedEx));
  confirm.setFederateHandle(first->federateHandleToUse());
  ASSERT_TRUE(sendMsg(joiner->client, confirm));
  // The hub passes the confirm on before it reports the connection lost.
  unsigned long const trucker = first->federateHandleToUse();
  joiner.reset();
  // The executive resigns the federate of the lost connection: its Resign reaches every connection.
  bool resigned = false;
  for (int i = 0; i < 20 && !resigned; ++i) {
    auto r = decodeAs<DtResignMsg>(creator.client.readKind(DtResignMsgKind, 8000));
    if (!r) break;
    resigned = r->federateHandle() == trucker;
  }
  ASSERT_TRUE(resigned) << "the federate of the lost connection is resigned";
  auto answer = late.join("Late", {}, {});
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->errorValue(), 0u) << answer->errorString().string();
  EXPECT_EQ(modulesOf(*answer), (std::vector<QORRti::DtString>{"ExecfomVehicles.xml", "ExecfomTrucks.xml"}));
  stopExecutive();
  DtFedExec* exec = dorazad->fedExec("Fed1");
  ASSERT_NE(exec, nullptr);
  EXPECT_EQ(exec->fomModules(), (std::vector<QORRti::DtString>{"ExecfomVehicles.xml", "ExecfomTrucks.xml"}));
  ASSERT_NE(exec->fom(), nullptr);
  EXPECT_NE(const_cast<DtFomClassMgr*>(exec->fom())->classByName("Vehicle.Truck"), nullptr);
}

// A joiner's module belongs to the federation only once it is merged: a joiner accepted while another one's module
// is still on its way, and every joiner after that module was refused, never hears of it; a later joiner may bring
// a module of the refused one's name.
TEST_F(ModuleDistribution, ARefusedJoinersModuleNeverReachesTheOtherJoiners) {
  ASSERT_NE(dorazad, nullptr);
  std::string const vehicles = readData("vehicles.xml"), rogue = conflictingVehicles();
  Federate creator(port), bad(port), early(port), late(port), again(port);
  createWithUploadedModule(creator, "ExecfomVehicles.xml", vehicles, true);

  DtJoinMsg j;
  j.set(bad.handle, 3, "T", "Fed1", "Rogue", "host", {"ExecfomRogue.xml"}, 4, 0, {crcOf(rogue)});
  ASSERT_TRUE(sendMsg(bad.client, j));
  ASSERT_NE(requestFor(bad), nullptr) << "the executive asks the joiner for its module";

  // While the module is on its way, another federate joins.
  auto first = early.join("Early", {}, {});
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->errorValue(), 0u) << first->errorString().string();
  EXPECT_FALSE(names(modulesOf(*first), "ExecfomRogue.xml")) << "a module not yet merged was handed out";

  bad.upload("ExecfomRogue.xml", rogue, fedEx);
  std::unique_ptr<DtJoinResponseMsg> refused;
  for (int i = 0; i < 10 && !refused; ++i) {
    auto r = decodeAs<DtJoinResponseMsg>(bad.client.readKind(DtJoinResponseMsgKind, 8000));
    if (!r) break;
    if (r->destinationID() == bad.handle) refused = std::move(r);
  }
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->errorValue(), 6u) << "the conflicting module is refused";

  auto second = late.join("Late", {}, {});
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->errorValue(), 0u) << second->errorString().string();
  EXPECT_EQ(modulesOf(*second), (std::vector<QORRti::DtString>{"ExecfomVehicles.xml"}));
  // Network testing is switched on until the assistant turns it off; that federates may test is the RID's.
  EXPECT_TRUE(second->networkTestEnabled());
  EXPECT_EQ(second->allowNetworkTest(), params->enableNetworkTesting() != 0);

  // The refused module's name and checksum went with it.
  auto third = joinBringing(again, "Again", "ExecfomRogue.xml", readData("trucks.xml"));
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->errorValue(), 0u) << third->errorString().string();
  EXPECT_EQ(modulesOf(*third), (std::vector<QORRti::DtString>{"ExecfomVehicles.xml", "ExecfomRogue.xml"}));
}

// A join whose modules do not merge is refused with code 6 and the merge's words for every module that does not.
TEST_F(ModuleDistribution, AJoinRefusedForItsModulesNamesEachOneThatDoesNotMerge) {
  ASSERT_NE(dorazad, nullptr);
  std::string const vehicles = readData("vehicles.xml"), rogue = conflictingVehicles();
  Federate creator(port), bad(port);
  createWithUploadedModule(creator, "ExecfomVehicles.xml", vehicles, true);
  std::vector<QORRti::DtString> const modules{"ExecfomRogue.xml", "ExecfomRogue2.xml"};
  DtJoinMsg j;
  j.set(bad.handle, 3, "T", "Fed1", "Rogue", "host", modules, 4, 0, {crcOf(rogue), crcOf(rogue)});
  ASSERT_TRUE(sendMsg(bad.client, j));
  auto request = requestFor(bad);
  ASSERT_NE(request, nullptr) << "the executive asks the joiner for its modules";
  std::vector<QORRti::DtString> asked;
  request->getFomModuleNames(asked);
  EXPECT_EQ(asked, modules);
  for (auto const& module : modules) bad.upload(module.stdString(), rogue, fedEx);
  std::unique_ptr<DtJoinResponseMsg> refused;
  for (int i = 0; i < 10 && !refused; ++i) {
    auto r = decodeAs<DtJoinResponseMsg>(bad.client.readKind(DtJoinResponseMsgKind, 8000));
    if (!r) break;
    if (r->destinationID() == bad.handle && r->errorValue() != 14) refused = std::move(r);
  }
  ASSERT_NE(refused, nullptr);
  EXPECT_EQ(refused->errorValue(), 6u);
  for (auto const& module : modules)
    EXPECT_NE(refused->errorString().stdString().find("Error merging FOM module " + module.stdString() +
                                                      " for federation Fed1, Merge reports\n"),
              std::string::npos)
        << module.string() << "\n"
        << refused->errorString().string();
}

// The executive keeps only module blocks it asked the sender for, and no module beyond its size limit.
TEST_F(ModuleDistribution, BlocksNobodyAskedForAreNotKept) {
  ASSERT_NE(dorazad, nullptr);
  std::string const module = readData("vehicles.xml");
  Federate creator(port), stranger(port);
  DtCreateMsg create;
  create.set(creator.handle, 0, "Fed1", {crcOf(module)}, 3, {"ExecfomVehicles.xml"}, "", "HLAfloat64Time");
  ASSERT_TRUE(sendMsg(creator.client, create));
  auto request = requestFor(creator);
  ASSERT_NE(request, nullptr);
  fedEx = request->fedExHandle();
  CaptureNotify warn(QORRti::DtWarn);
  // Another federate sends the asked module, the creator one that was never asked for, and a block that claims
  // a module larger than any the executive takes.
  stranger.upload("ExecfomVehicles.xml", "<objectModel/>", fedEx);
  creator.upload("ExecfomUnasked.xml", module, fedEx);
  DtFomModuleDistExecMsg huge;
  creator.address(huge, "ExecfomVehicles.xml", fedEx);
  huge.setDestination(0);
  std::string const block(DtFomModuleBlockSize, 'x');
  huge.setBlock(60000, 0, static_cast<unsigned short>(block.size()), block.data());
  ASSERT_TRUE(sendMsg(creator.client, huge));
  creator.upload("ExecfomVehicles.xml", module, fedEx);
  ASSERT_NO_FATAL_FAILURE(expectCreated(creator));
  stopExecutive();
  DtFedExec* exec = dorazad->fedExec("Fed1");
  ASSERT_NE(exec, nullptr);
  auto const& files = exec->fileInfos();
  EXPECT_EQ(files.count("ExecfomUnasked.xml"), 0u) << "an unasked module was kept";
  ASSERT_EQ(files.count("ExecfomVehicles.xml"), 1u);
  EXPECT_EQ(std::string(files.at("ExecfomVehicles.xml")->data, files.at("ExecfomVehicles.xml")->size), module)
      << "the module is the asked federate's";
  EXPECT_NE(warn.all().find("FOM module \"ExecfomUnasked.xml\" from " + std::to_string(creator.handle) +
                            " refused: the dorazad did not ask that federate for it."),
            std::string::npos)
      << warn.all();
  EXPECT_NE(warn.all().find("FOM module \"ExecfomVehicles.xml\" from " + std::to_string(stranger.handle) +
                            " refused: the dorazad did not ask that federate for it."),
            std::string::npos)
      << warn.all();
  EXPECT_NE(warn.all().find(
                "refused: its module would take more than the 1032 blocks (67080000 bytes) a FOM module may have."),
            std::string::npos)
      << warn.all();
}

// A module list longer than one request can carry goes in several requests; a name no request can carry fails the
// creation at once, and the federation goes.
TEST_F(ModuleDistribution, ModuleListsTravelInAsManyRequestsAsTheyNeed) {
  ASSERT_NE(dorazad, nullptr);
  std::string const module = readData("vehicles.xml");
  std::vector<QORRti::DtString> modules;
  for (char c : std::string("abcd")) modules.push_back(("ExecfomVehicles" + std::string(100, c) + ".xml").c_str());
  Federate creator(port);
  std::vector<char> mim;
  ASSERT_TRUE(DtReadLocalModule("HLAstandardMIM.xml", mim));
  DtCreateMsg create;
  create.set(creator.handle, crcOf(std::string(mim.begin(), mim.end())), "Fed1",
             std::vector<unsigned>(modules.size(), crcOf(module)), 3, modules, "HLAstandardMIM.xml", "HLAfloat64Time");
  ASSERT_TRUE(sendMsg(creator.client, create));
  std::vector<QORRti::DtString> asked;
  for (int i = 0; i < 4 && asked.size() < modules.size(); ++i) {
    auto request = requestFor(creator);
    if (!request) break;
    fedEx = request->fedExHandle();
    EXPECT_LE(request->fomModuleNameSize(), 255u);
    request->getFomModuleNames(asked);
  }
  EXPECT_EQ(asked, modules) << "every module is asked for, in order";
  for (auto const& name : modules) creator.upload(name.string(), module, fedEx);
  ASSERT_NO_FATAL_FAILURE(expectCreated(creator));

  // 255 bytes of name do not fit the request's one-byte size with the name's zero byte.
  std::string const longest = std::string(251, 'n') + ".xml";
  DtCreateMsg other;
  other.set(creator.handle, 0, "Fed2", {crcOf(module)}, 3, {longest.c_str()}, "", "HLAfloat64Time");
  ASSERT_TRUE(sendMsg(creator.client, other));
  std::unique_ptr<DtCreateResponseMsg> refused;
  for (int i = 0; i < 5 && !refused; ++i) {
    refused = decodeAs<DtCreateResponseMsg>(creator.client.readKind(DtCreateResponseMsgKind, 8000));
    if (!refused) break;
  }
  ASSERT_NE(refused, nullptr) << "the creation is answered, not left to time out";
  EXPECT_EQ(refused->responseFlag(), 2u);
  EXPECT_EQ(refused->errorString().string(),
            "FOM modules for federation Fed2 cannot be requested: the FOM module name " + longest +
                " is longer than the 254 bytes a FOM module request carries\n");
  // A joiner bringing such a module is answered at once, and may join again without it.
  Federate joiner(port);
  DtJoinMsg join;
  join.set(joiner.handle, 3, "T", "Fed1", "Long", "host", {longest.c_str()}, 4, 0, {crcOf(module)});
  ASSERT_TRUE(sendMsg(joiner.client, join));
  std::unique_ptr<DtJoinResponseMsg> answered;
  for (int i = 0; i < 10 && !answered; ++i) {
    auto r = decodeAs<DtJoinResponseMsg>(joiner.client.readKind(DtJoinResponseMsgKind, 8000));
    if (!r) break;
    if (r->destinationID() == joiner.handle) answered = std::move(r);
  }
  ASSERT_NE(answered, nullptr) << "the join is answered, not left to time out";
  EXPECT_EQ(answered->errorValue(), 4u);
  EXPECT_EQ(answered->errorString().string(),
            "FOM modules for federation Fed1 cannot be requested: the FOM module name " + longest +
                " is longer than the 254 bytes a FOM module request carries\n");
  auto rejoined = joiner.join("Long", {}, {});
  ASSERT_NE(rejoined, nullptr);
  EXPECT_EQ(rejoined->errorValue(), 0u) << rejoined->errorString().string();
  EXPECT_FALSE(names(modulesOf(*rejoined), longest.c_str()));

  // The refused federation is gone: the name can be created again.
  DtCreateMsg retry;
  retry.set(creator.handle, 0, "Fed2", {crcOf(module)}, 3, {"ExecfomVehicles.xml"}, "", "HLAfloat64Time");
  ASSERT_TRUE(sendMsg(creator.client, retry));
  auto retried = requestFor(creator);
  ASSERT_NE(retried, nullptr) << "the executive asks for the module of the new creation";
  unsigned long const fed1 = fedEx;
  fedEx = retried->fedExHandle();
  EXPECT_NE(fedEx, fed1);
  creator.upload("ExecfomVehicles.xml", module, fedEx, "Fed2");
  auto created = decodeAs<DtCreateResponseMsg>(creator.client.readKind(DtCreateResponseMsgKind, 8000));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->responseFlag(), 0u) << created->errorString().string();
}

namespace {

// A creation that waits for its module, a join from another connection while it waits, then the creator's
// upload: good, or of another content than its CRC said; then the same join again.
struct JoinWhileCreatingCase {
  char const* name;
  bool goodUpload;
  unsigned answerAfterCreation;
};

void PrintTo(JoinWhileCreatingCase const& c, std::ostream* out) { *out << c.name; }

class JoinWhileCreating : public ModuleDistribution, public ::testing::WithParamInterface<JoinWhileCreatingCase> {};

// The joiner's answer to its request, past the warnings (14) and the answers of other connections.
std::unique_ptr<DtJoinResponseMsg> joinAnswer(Federate& joiner) {
  for (int i = 0; i < 20; ++i) {
    auto answer = decodeAs<DtJoinResponseMsg>(joiner.client.readKind(DtJoinResponseMsgKind, 8000));
    if (!answer) return nullptr;
    if (answer->destinationID() == joiner.handle && answer->errorValue() != 14) return answer;
  }
  return nullptr;
}

}  // namespace

// A join while the federation is still being created is refused at once as such (15), and the joiner asks again:
// once the creation ended the federation takes the join, and once it failed there is no such federation (1).
TEST_P(JoinWhileCreating, IsRefusedAsStillBeingCreatedThenAnsweredByTheCreationsEnd) {
  JoinWhileCreatingCase const c = GetParam();
  ASSERT_NE(dorazad, nullptr);
  std::string module = readData("vehicles.xml");
  Federate creator(port), joiner(port);
  DtCreateMsg create;
  create.set(creator.handle, 0, "Fed1", {crcOf(module)}, 3, {"ExecfomVehicles.xml"}, "", "HLAfloat64Time");
  ASSERT_TRUE(sendMsg(creator.client, create));
  auto request = decodeAs<DtFomModuleRequestMsg>(creator.client.readKind(DtFomModuleRequestMsgKind, 8000));
  ASSERT_NE(request, nullptr) << "the creation waits for the creator's module";
  fedEx = request->fedExHandle();

  DtJoinMsg join;
  join.set(joiner.handle, 5, "T", "Fed1", "Early", "host", {}, 4, 0, {});
  ASSERT_TRUE(sendMsg(joiner.client, join));
  // The executive answers a connection's requests in order: the refusal comes ahead of the list's answer.
  DtListFederationsMsg list;
  list.setDestinationID(joiner.handle);
  ASSERT_TRUE(sendMsg(joiner.client, list));
  std::unique_ptr<DtJoinResponseMsg> early;
  for (int i = 0; i < 20 && !early; ++i) {
    std::vector<unsigned char> m = joiner.client.read(8000);
    ASSERT_FALSE(m.empty()) << "no answer to the list request";
    ASSERT_NE(m[5], DtReportFederationsMsgKind) << "the join while creating was not answered at once";
    if (m[5] == DtJoinResponseMsgKind) early = decodeAs<DtJoinResponseMsg>(m);
    if (early && (early->destinationID() != joiner.handle || early->errorValue() == 14)) early.reset();
  }
  ASSERT_NE(early, nullptr) << "the join while creating was not answered";
  EXPECT_EQ(early->errorValue(), 15u) << early->errorString().string();
  EXPECT_EQ(early->requestID(), 5u);

  std::string uploaded = module;
  if (!c.goodUpload) uploaded.insert(uploaded.find('\n') + 1, "<!-- not what the CRC vouched for -->\n");
  creator.upload("ExecfomVehicles.xml", uploaded, fedEx);
  auto created = decodeAs<DtCreateResponseMsg>(creator.client.readKind(DtCreateResponseMsgKind, 8000));
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->responseFlag() == 0, c.goodUpload) << created->errorString().string();

  join.set(joiner.handle, 6, "T", "Fed1", "Early", "host", {}, 4, 0, {});
  ASSERT_TRUE(sendMsg(joiner.client, join));
  auto answer = joinAnswer(joiner);
  ASSERT_NE(answer, nullptr) << "the join after the creation was not answered";
  EXPECT_EQ(answer->errorValue(), c.answerAfterCreation) << answer->errorString().string();
  EXPECT_EQ(answer->requestID(), 6u);
  if (c.goodUpload) {
    EXPECT_EQ(answer->federateName().string(), std::string("Early"));
    EXPECT_NE(answer->federateHandleToUse(), 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Creations, JoinWhileCreating,
                         ::testing::Values(JoinWhileCreatingCase{"created", true, 0u},
                                           JoinWhileCreatingCase{"creation failed", false, 1u}));

// A module request is answered only with modules of the federation it names: the creator's and the merged
// joiners' modules, whether the dorazad holds them from an upload or from its own disk, and the standard MIM.
// Any other name, though a file of that base name lies where the dorazad finds modules, is refused with a
// warning, and none of its bytes go out.
TEST_F(ModuleDistribution, AModuleRequestIsServedOnlyWithTheFederationsOwnModules) {
  ASSERT_NE(dorazad, nullptr);
  QorTest::TempDir disk("exec-own-disk");
  std::string const vehicles = readData("vehicles.xml"), ships = readData("ships.xml");
  disk.file("ExecfomShips.xml", ships);
  disk.file("secret.xml", "<objectModel>not for federates</objectModel>\n");
  disk.file("ExecfomOther.xml", readData("trucks.xml"));
  ::setenv("RTI_CONFIG", disk.path().c_str(), 1);
  struct Unset {
    ~Unset() { ::unsetenv("RTI_CONFIG"); }
  } unset;
  CaptureNotify warnings(QORRti::DtWarn, 1);

  Federate creator(port), joiner(port);
  ASSERT_NE(creator.handle, 0u);
  // Ships lies on the dorazad's disk; vehicles it asks the creator for; the MIM is the one its library carries.
  std::vector<char> mim;
  ASSERT_TRUE(DtReadLocalModule("HLAstandardMIM.xml", mim));
  DtCreateMsg create;
  create.set(creator.handle, crcOf(std::string(mim.begin(), mim.end())), "Fed1", {crcOf(vehicles), crcOf(ships)}, 3,
             {"ExecfomVehicles.xml", "ExecfomShips.xml"}, "HLAstandardMIM.xml", "HLAfloat64Time");
  ASSERT_TRUE(sendMsg(creator.client, create));
  auto request = decodeAs<DtFomModuleRequestMsg>(creator.client.readKind(DtFomModuleRequestMsgKind, 8000));
  ASSERT_NE(request, nullptr) << "the executive asks the creator for the module it lacks";
  std::vector<QORRti::DtString> asked;
  request->getFomModuleNames(asked);
  EXPECT_EQ(asked, std::vector<QORRti::DtString>{"ExecfomVehicles.xml"});
  fedEx = request->fedExHandle();
  creator.upload("ExecfomVehicles.xml", vehicles, fedEx);
  expectCreated(creator);
  auto accepted = joiner.join("A", {"ExecfomVehicles.xml"}, {crcOf(vehicles)});
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->errorValue(), 0u) << accepted->errorString().string();

  struct Ask {
    char const* name;    // as the federate names it
    char const* served;  // the module's name in the blocks, or null when refused
  };
  Ask const asks[] = {
      {"secret.xml", nullptr},
      {"../secret.xml", nullptr},
      {"/etc/passwd", nullptr},
      {"ExecfomOther.xml", nullptr},
      {"ExecfomVehicles.xml", "ExecfomVehicles.xml"},
      {"/federate/side/ExecfomShips.xml", "ExecfomShips.xml"},
      {"HLAstandardMIM.xml", "HLAstandardMIM.xml"},
  };
  for (Ask const& ask : asks) {
    DtFomModuleRequestMsg message;
    message.set(joiner.handle, 0, "Fed1", {ask.name});
    message.setFedEx(static_cast<int>(fedEx));
    ASSERT_TRUE(sendMsg(joiner.client, message));
  }
  // The answers come in the order asked: once the last module is whole, every block sent has arrived.
  std::map<std::string, std::map<unsigned, std::string>> blocks;
  std::map<std::string, unsigned> counts;
  auto const whole = [&](std::string const& name) {
    return counts.count(name) != 0 && blocks[name].size() == counts[name];
  };
  for (int i = 0; i < 200 && !whole("HLAstandardMIM.xml"); ++i) {
    auto b = decodeAs<DtFomModuleDistributionMsg>(joiner.client.readKind(DtFomModuleDistributionMsgKind, 5000));
    if (!b) break;
    if (b->destination() != joiner.handle) continue;
    std::string const name = b->fomModuleName().string();
    counts[name] = b->numFomModuleBlocks();
    blocks[name][b->seqNum()].assign(b->readFomModuleBlock(), b->blockSize());
  }
  auto const text = [&](std::string const& name) {
    std::string joined;
    for (auto const& part : blocks[name]) joined += part.second;
    return joined;
  };
  for (Ask const& ask : asks) {
    SCOPED_TRACE(ask.name);
    if (ask.served) {
      EXPECT_TRUE(whole(ask.served)) << "the federation's module is served";
    } else {
      std::string const base = QORRti::DtFilename::stripPath(QORRti::DtFilename(ask.name)).string();
      EXPECT_EQ(0u, blocks.count(base)) << "no byte of a file outside the federation goes out";
      EXPECT_NE(std::string::npos, warnings.text().find(std::string("\"") + ask.name + "\"")) << warnings.text();
    }
  }
  EXPECT_EQ(vehicles, text("ExecfomVehicles.xml"));
  EXPECT_EQ(ships, text("ExecfomShips.xml"));
  EXPECT_NE(std::string::npos, warnings.text().find("is not a module of federation Fed1")) << warnings.text();
}

namespace {

// A federation's object model and a joiner's module in the two families' formats: the HLA 1.3 FED form and the
// 1516-2010 XML form, each with a class of its own under the roots of its format.
std::string fedModule(char const* federation, char const* cls) {
  return std::string("(FED\n  (Federation ") + federation + ")\n  (FEDversion v1.3)\n"
         "  (spaces\n    (space Road\n      (dimension Distance)))\n"
         "  (objects\n    (class ObjectRoot\n      (attribute privilegeToDelete reliable timestamp)\n"
         "      (class RTIprivate)\n      (class " + cls + "\n        (attribute size reliable timestamp))))\n"
         "  (interactions\n    (class InteractionRoot reliable receive\n      (class RTIprivate reliable receive))))\n";
}

std::string xmlModule(char const* name, char const* cls) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n"
                     "  <modelIdentification>\n    <name>") + name + "</name>\n  </modelIdentification>\n"
         "  <objects>\n    <objectClass>\n      <name>HLAobjectRoot</name>\n      <objectClass>\n"
         "        <name>" + cls + "</name>\n        <attribute>\n          <name>size</name>\n"
         "          <transportation>HLAreliable</transportation>\n          <order>TimeStamp</order>\n"
         "        </attribute>\n      </objectClass>\n    </objectClass>\n  </objects>\n</objectModel>\n";
}

// The same in the 1516-2000 form, the names as attributes.
std::string xml2000Module(char const* name, char const* cls) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<objectModel name=\"") + name +
         "\" type=\"FOM\">\n  <objects>\n    <objectClass name=\"HLAobjectRoot\">\n      <objectClass name=\"" + cls +
         "\">\n        <attribute name=\"size\" transportation=\"HLAreliable\" order=\"TimeStamp\"/>\n"
         "      </objectClass>\n    </objectClass>\n  </objects>\n</objectModel>\n";
}

enum class Format { Fed, Xml2010, Xml2000 };

// A module of the format, with the class given, and its file name.
std::string moduleText(Format f, char const* name, char const* cls) {
  if (f == Format::Fed) return fedModule("Fed1", cls);
  return f == Format::Xml2010 ? xmlModule(name, cls) : xml2000Module(name, cls);
}
std::string moduleFile(Format f, char const* name) {
  return std::string("Execfom") + name + (f == Format::Fed ? ".fed" : f == Format::Xml2010 ? ".xml" : "2000.xml");
}

struct FormatCase {
  char const* name;
  // The federation's model: a 1516-2010 one with the MIM, or a 1516-2000 or HLA 1.3 one alone.
  Format federation;
  Format module;
  bool interop;
  // The join's error code: 0 merged, 6 refused as unreadable.
  unsigned code;
};

void PrintTo(FormatCase const& c, std::ostream* out) { *out << c.name; }

class JoinModuleFormat : public ModuleDistribution, public ::testing::WithParamInterface<FormatCase> {
 protected:
  void adjust(DtRIDParameters& p) override { p.setExtend13and1516interop(GetParam().interop ? 1 : 0); }
};

}  // namespace

// A join module is read as the federation's model is: a module of the other family's format is refused as
// unreadable and leaves the federation as it was, unless the 1.3/1516 interoperation joins both families in one
// federation. The XML forms are read by either XML reader.
TEST_P(JoinModuleFormat, AModuleOfAnotherFormatJoinsOnlyWithTheInteroperation) {
  ASSERT_NE(dorazad, nullptr);
  FormatCase const c = GetParam();
  bool const withMim = c.federation == Format::Xml2010;
  std::string const own = moduleFile(c.federation, "Vehicles"), joining = moduleFile(c.module, "Boats");
  Federate creator(port), joiner(port);
  createWithUploadedModule(creator, own, moduleText(c.federation, "Vehicles", "Vehicle"), withMim);

  auto answer = joinBringing(joiner, "Sailor", joining.c_str(), moduleText(c.module, "Boats", "Boat"));
  ASSERT_NE(answer, nullptr);
  std::string const error = answer->errorString().string();
  EXPECT_EQ(answer->errorValue(), c.code) << error;
  std::vector<QORRti::DtString> expected{own.c_str()};
  if (c.code == 0) {
    expected.push_back(joining.c_str());
  } else {
    EXPECT_NE(error.find("Could not open FOM module " + joining + " for federation Fed1"), std::string::npos) << error;
  }
  stopExecutive();
  DtFedExec* exec = dorazad->fedExec("Fed1");
  ASSERT_NE(exec, nullptr);
  EXPECT_EQ(exec->fomModules(), expected);
  ASSERT_NE(exec->fom(), nullptr);
  DtFomClassMgr* model = const_cast<DtFomClassMgr*>(exec->fom());
  EXPECT_EQ(model->classByName("Boat") != nullptr, c.code == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, JoinModuleFormat,
    ::testing::Values(FormatCase{"XmlIntoXml", Format::Xml2010, Format::Xml2010, false, 0u},
                      FormatCase{"FedIntoFed", Format::Fed, Format::Fed, false, 0u},
                      FormatCase{"Xml2000IntoXml", Format::Xml2010, Format::Xml2000, false, 0u},
                      FormatCase{"XmlIntoXml2000", Format::Xml2000, Format::Xml2010, false, 0u},
                      FormatCase{"FedIntoXml2000", Format::Xml2000, Format::Fed, false, 6u},
                      FormatCase{"FedIntoXml", Format::Xml2010, Format::Fed, false, 6u},
                      FormatCase{"XmlIntoFed", Format::Fed, Format::Xml2010, false, 6u},
                      FormatCase{"FedIntoXmlInterop", Format::Xml2010, Format::Fed, true, 0u},
                      FormatCase{"XmlIntoFedInterop", Format::Fed, Format::Xml2010, true, 0u},
                      FormatCase{"Xml2000IntoFedInterop", Format::Fed, Format::Xml2000, true, 0u}),
    [](::testing::TestParamInfo<FormatCase> const& info) { return std::string(info.param.name); });

// The readers' own trace of a module (each class read) is kept quiet for the modules of a creation and of every
// join, unless the FED dump is asked for.
class ModuleReading : public ModuleDistribution, public ::testing::WithParamInterface<bool> {
 protected:
  void adjust(DtRIDParameters& p) override { p.setDumpFed(GetParam() ? 1 : 0); }
};

TEST_P(ModuleReading, ModulesAreReadQuietlyUnlessTheFedDumpIsAsked) {
  ASSERT_NE(dorazad, nullptr);
  bool const dump = GetParam();
  Federate creator(port), joiner(port);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  createWithUploadedModule(creator, "ExecfomVehicles.xml", xmlModule("Vehicles", "Vehicle"), true);
  auto answer = joinBringing(joiner, "Sailor", "ExecfomBoats.xml", xmlModule("Boats", "Boat"));
  ASSERT_NE(answer, nullptr);
  EXPECT_EQ(answer->errorValue(), 0u) << answer->errorString().string();
  stopExecutive();
  std::string const text = verbose.all();
  EXPECT_EQ(text.find("Vehicle, Base: ") != std::string::npos, dump) << "the creation's module";
  EXPECT_EQ(text.find("Boat, Base: ") != std::string::npos, dump) << "the join's module";
  // What the executive itself does with the modules is told at the caller's level either way.
  EXPECT_NE(text.find("DtFedExec: Fed File arrived at FedEx.\n"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(FedDump, ModuleReading, ::testing::Bool(), [](::testing::TestParamInfo<bool> const& info) {
  return std::string(info.param ? "Dumped" : "Quiet");
});

// The verbose log says what the executive does with modules: it asks a federate for the files it lacks, and it
// passes over a join module that the federation has already.
TEST_F(ModuleDistribution, TheVerboseLogTellsTheModuleRequestAndTheJoinModuleAlreadyPresent) {
  ASSERT_NE(dorazad, nullptr);
  std::string const module = readData("vehicles.xml");
  Federate creator(port), joiner(port);
  CaptureNotify verbose(QORRti::DtVerbose, 3);
  createWithUploadedModule(creator, "ExecfomVehicles.xml", module);
  auto accepted = joiner.join("A", {"ExecfomVehicles.xml"}, {crcOf(module)});
  ASSERT_NE(accepted, nullptr);
  EXPECT_EQ(accepted->errorValue(), 0u) << accepted->errorString().string();
  stopExecutive();
  std::string const text = verbose.all();
  for (char const* line : {"DtFedExec::processFedFileRequestMsg: Requesting Fed File...\n",
                           "DtFedEx: cannot add Join Fom Module ExecfomVehicles.xml,\n"
                           "\ta module of that name already exists in this federation\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "missing from\n" << text;
}
