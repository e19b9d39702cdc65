#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/Exception.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "captureNotify.h"
#include "fedHandleSet.h"
#include "fomClassMgr.h"
#include "objectModelTestUtil.h"
#include "simpleFedMgr.h"
#include "tempDir.h"
#include "virERASupport.h"

namespace {

// Every service that needs a coordinator is refused with its text; only some keep the final newline.
TEST(SimpleFederateMgr, RefusesTheServicesThatNeedTheDorazad) {
  DtSimpleFederateMgr mgr(nullptr, nullptr, nullptr, nullptr);
  rti1516e::VariableLengthData tag;
  struct Case {
    char const* service;
    std::function<void()> call;
    bool newline;
  };
  Case const cases[] = {
      {"listFederationExecutions", [&] { mgr.listFederationExecutions(); }, true},
      {"registerFederationSynchronizationPoint", [&] { mgr.registerFederationSynchronizationPoint("p", tag); }, true},
      {"registerFederationSynchronizationPoint",
       [&] { mgr.registerFederationSynchronizationPoint("p", tag, DtFederateHandleSet(1, 0)); }, true},
      {"synchronizationPointAcheived", [&] { mgr.synchronizationPointAchieved("p", true); }, false},
      {"requestFederationSave", [&] { mgr.requestFederationSave("s", nullptr); }, false},
      {"queryFederationSaveStatus", [&] { mgr.queryFederationSaveStatus(); }, true},
      {"queryFederationRestoreStatus", [&] { mgr.queryFederationRestoreStatus(); }, false},
      {"abortFederationSave", [&] { mgr.abortFederationSave(); }, false},
      {"abortFederationRestore", [&] { mgr.abortFederationRestore(); }, false},
      {"federateSaveBegun", [&] { mgr.federateSaveBegun(); }, false},
      {"federateSaveComplete", [&] { mgr.federateSaveComplete(); }, false},
      {"federateSaveNotComplete", [&] { mgr.federateSaveNotComplete(); }, false},
      {"requestFederationRestore", [&] { mgr.requestFederationRestore("s"); }, false},
      {"federateRestoreComplete", [&] { mgr.federateRestoreComplete(); }, false},
      {"federateRestoreNotComplete", [&] { mgr.federateRestoreNotComplete(); }, false},
  };
  for (Case const& c : cases) {
    std::string const text = std::string("QOR RTI: ") + c.service + " can only be called when using the dorazad.\n";
    std::string const carried = c.newline ? text : text.substr(0, text.size() - 1);
    CaptureNotify warned(QORRti::DtWarn, 1);
    try {
      c.call();
      ADD_FAILURE() << c.service << " was not refused";
    } catch (rti1516e::RTIinternalError const& e) {
      EXPECT_EQ(L"RTIinternalError  " + std::wstring(carried.begin(), carried.end()), e.what()) << c.service;
    }
    // The warning keeps its newline in every case.
    EXPECT_EQ(warned.text(), text) << c.service;
  }
  EXPECT_NO_THROW(mgr.testSaveProgress());
  EXPECT_FALSE(mgr.isJoined());
}

// The LRC's link to the assistant, connected or not as the test says, noting when the close was sent.
class ClosingClient : public DtStewardLrcClient {
 public:
  explicit ClosingClient(bool connected) : DtStewardLrcClient(0), myConnected(connected) {}
  bool isConnected() const override { return myConnected; }
  void sendClose() override {
    ++closes;
    closedAt = std::chrono::steady_clock::now();
  }
  int closes = 0;
  std::chrono::steady_clock::time_point closedAt;

 private:
  bool myConnected;
};

// A manager going away closes the assistant link, also one that never joined, and then gives a connected
// assistant a second to read the close; a link that never reached an assistant sends nothing and keeps no
// federate's exit waiting.
TEST(SimpleFederateMgr, GoingAwayClosesTheAssistantLinkAndWaitsOnlyForAConnectedOne) {
  ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
  for (bool connected : {true, false}) {
    SCOPED_TRACE(connected ? "connected" : "not connected");
    auto client = std::make_shared<ClosingClient>(connected);
    auto mgr = std::make_unique<DtSimpleFederateMgr>(nullptr, nullptr, nullptr, client);
    mgr.reset();
    auto const done = std::chrono::steady_clock::now();
    ASSERT_EQ(1, client->closes);
    double const waited = std::chrono::duration<double>(done - client->closedAt).count();
    if (connected)
      EXPECT_GE(waited, 1.0);
    else
      EXPECT_LT(waited, 1.0);
  }
}

TEST(SimpleFederateMgr, AddsEachModuleOnce) {
  std::vector<QORRti::DtString> list{"a.xml", "b.xml"};
  DtSimpleFederateMgr::addNonDuplicateFoms(list, {"b.xml", "c.xml", "c.xml", "a.xml"});
  ASSERT_EQ(3u, list.size());
  EXPECT_EQ(QORRti::DtString("c.xml"), list[2]);
}

// A 1516-2010 module of one object class below the root, with what the tail adds after the classes.
std::string moduleWith(char const* className, char const* tail = "") {
  return std::string(
             "<?xml version=\"1.0\"?><objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">"
             "<modelIdentification><name>") +
         className +
         "s</name></modelIdentification><objects><objectClass><name>HLAobjectRoot</name><attribute>"
         "<name>HLAprivilegeToDeleteObject</name><transportation>HLAreliable</transportation><order>TimeStamp</order>"
         "</attribute><objectClass><name>" +
         className +
         "</name><sharing>PublishSubscribe</sharing><attribute><name>speed</name>"
         "<transportation>HLAbestEffort</transportation><order>Receive</order></attribute></objectClass>"
         "</objectClass></objects>" +
         tail + "</objectModel>";
}

// A manager without connection whose create parses the modules it is given; merges are called on it directly.
class SimpleMerge : public ::testing::Test {
 protected:
  void make(std::string const& rid = "") {
    myRid = omtest::ridFrom(myDir, rid);
    myMgr = std::make_unique<DtSimpleFederateMgr>(myRid.get(), nullptr, nullptr, nullptr);
  }
  void create(std::vector<std::string> const& files, char const* federation = "F") {
    std::vector<QORRti::DtString> modules;
    for (std::string const& f : files) modules.push_back(f.c_str());
    myMgr->createFederationExecution(federation, "HLAfloat64Time", modules, nullptr);
  }
  std::wstring mergeRefusal(std::vector<std::string> const& files) {
    std::vector<QORRti::DtString> names;
    for (std::string const& f : files) names.push_back(f.c_str());
    return omtest::whatOf<rti1516e::Exception>([&] { myMgr->mergeFomModules(names); });
  }
  bool hasClass(char const* name) { return myMgr->fom() && myMgr->fom()->classByName(name); }

  omtest::PopupRecorder recorder;
  QorTest::TempDir myDir;
  std::unique_ptr<DtRIDParameters> myRid;
  std::unique_ptr<DtSimpleFederateMgr> myMgr;
};

std::string const theMim = "HLAstandardMIM.xml";

// The modules parsed by the create are merged in list order; the MIM goes by its own name and is reported by the
// standard path, another module by its name; the federation's modules keep their contents for the MOM.
TEST_F(SimpleMerge, MergesTheParsedModulesAndNamesEachOneMergedIntoTheFirst) {
  std::string const cars = myDir.file("cars.xml", moduleWith("Car"));
  std::string const boats = myDir.file("boats.xml", moduleWith("Boat"));
  make();
  CaptureNotify seen({&QORRti::DtVerbose, &QORRti::DtInfo, &QORRti::DtWarn}, 3);
  create({cars, boats});
  myMgr->mergeFomModules({cars.c_str(), theMim.c_str(), boats.c_str()});
  EXPECT_TRUE(hasClass("Car"));
  EXPECT_TRUE(hasClass("Boat"));
  EXPECT_TRUE(hasClass("HLAmanager.HLAfederate"));
  std::string const said = seen.text();
  EXPECT_EQ(said.find("Merging module " + cars), std::string::npos) << said;
  EXPECT_NE(said.find(std::string("Merging module ") + DtVirERASupport::getStandardMimPath().c_str() + "\n"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("Merging module " + boats + "\n"), std::string::npos) << said;
  std::vector<std::wstring> const& names = myMgr->fomModuleNames();
  EXPECT_EQ(names, (std::vector<std::wstring>{L"cars.xml", L"HLAstandardMIM.xml", L"boats.xml"}));
  ASSERT_NE(myMgr->fomModuleData(0), nullptr);
  EXPECT_NE(std::string(myMgr->fomModuleData(0)).find("<name>Car</name>"), std::string::npos);
}

// No file is read by the merge: a module the create did not parse is refused, and so, with the CRC check, is one
// whose file changed since. Without the check the parsed module stands.
TEST_F(SimpleMerge, AModuleNotParsedOrChangedUnderTheCrcCheckIsRefusedAndLeavesNoFom) {
  struct Case {
    char const* what;
    char const* rid;
    bool parsed, changed, refused;
  } const cases[] = {
      {"never parsed", "", false, false, true},
      {"changed, unchecked", "", true, true, false},
      {"changed, checked", "(setqb RTI_crcCheckFedFile 1)\n", true, true, true},
      {"unchanged, checked", "(setqb RTI_crcCheckFedFile 1)\n", true, false, false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    std::string const cars = myDir.file("cars.xml", moduleWith("Car"));
    make(c.rid);
    CaptureNotify quiet(QORRti::DtWarn, 1);
    create(c.parsed ? std::vector<std::string>{cars} : std::vector<std::string>{});
    if (c.changed) myDir.file("cars.xml", moduleWith("Boat"));
    std::wstring const got = mergeRefusal({theMim, cars});
    if (c.refused) {
      EXPECT_EQ(got, L"ErrorReadingFDD  Error merging FOM " + std::wstring(cars.begin(), cars.end()) + L". ");
      EXPECT_EQ(myMgr->fom(), nullptr);
    } else {
      EXPECT_EQ(got, L"no exception");
      EXPECT_TRUE(hasClass("Car"));
      EXPECT_FALSE(hasClass("Boat"));
    }
  }
}

namespace {
// A FOM class manager whose merges answer that the module was present already.
class AlreadyPresentFom : public DtFomClassMgr {
 public:
  using DtFomClassMgr::DtFomClassMgr;
  DtFomClassMgr* clone() const override { return new AlreadyPresentFom(*this); }
  int mergeTarget(QORRti::DtFedTarget const& other) override {
    DtFomClassMgr::mergeTarget(other);
    return QORRti::DtFomMergeAlreadyPresent;
  }
};
DtFomClassMgr* createAlreadyPresentFom(DtRIDParameters* params) { return new AlreadyPresentFom(params); }
}  // namespace

// A module that cannot be merged is a reading error while every merge before it succeeded, an inconsistency once
// one found its module present; a merge that conflicts is an inconsistency with its reason; nothing to merge is
// a reading error.
TEST_F(SimpleMerge, WhatARefusedMergeThrowsDependsOnTheMergesBeforeIt) {
  std::string const cars = myDir.file("cars.xml", moduleWith("Car",
                                                             "<dimensions><dimension><name>Range</name>"
                                                             "<upperBound>100</upperBound><value>[0..5)</value>"
                                                             "</dimension></dimensions>"));
  std::string const rival =
      myDir.file("rival.xml", moduleWith("Car",
                                         "<dimensions><dimension><name>Range</name><upperBound>50</upperBound>"
                                         "<value>[0..5)</value></dimension></dimensions>"));
  std::string const absent = myDir.file("absent.xml", moduleWith("Boat"));
  make();
  CaptureNotify quiet(QORRti::DtWarn, 1);
  // Each its own federation: together they are refused at the create.
  create({cars});
  create({rival}, "R");

  EXPECT_EQ(mergeRefusal({cars, absent.c_str()}),
            L"ErrorReadingFDD  Error merging FOM " + std::wstring(absent.begin(), absent.end()) + L". ");
  std::wstring const conflict = mergeRefusal({theMim, cars, rival});
  EXPECT_EQ(conflict.rfind(L"InconsistentFDD  Error merging FOM " + std::wstring(rival.begin(), rival.end()) +
                               L". Failed merging dimensions. ",
                           0),
            0u)
      << conflict;
  EXPECT_EQ(myMgr->fom(), nullptr);
  EXPECT_EQ(mergeRefusal({}).rfind(L"ErrorReadingFDD  ", 0), 0u);

  DtFomClassMgr::setCreatorFunction(&createAlreadyPresentFom);
  struct Restore {
    ~Restore() { DtFomClassMgr::setCreatorFunction(nullptr); }
  } restore;
  make();
  create({cars});
  EXPECT_EQ(mergeRefusal({theMim, cars, absent}),
            L"InconsistentFDD  Error merging FOM " + std::wstring(absent.begin(), absent.end()) + L". ");
  EXPECT_EQ(myMgr->fom(), nullptr);
}

// A manager that notes each file its create has read through the federate manager's test read.
class ReadNotingMgr : public DtSimpleFederateMgr {
 public:
  using DtSimpleFederateMgr::DtSimpleFederateMgr;
  std::vector<std::string> read;

 protected:
  void testReadFedFile(QORRti::DtString fileName, QORRti::DtString executionName) override {
    read.push_back(std::string(fileName.c_str()) + " for " + executionName.c_str());
    DtSimpleFederateMgr::testReadFedFile(fileName, executionName);
  }
};

// The create reads its first module, then the MIM (the standard one from its path unless one is given), then the
// other modules that are not empty, each through the manager's test read.
TEST_F(SimpleMerge, TheCreateReadsTheFirstModuleThenTheMimThenTheOthers) {
  std::string const cars = myDir.file("cars.xml", moduleWith("Car"));
  std::string const boats = myDir.file("boats.xml", moduleWith("Boat"));
  std::string const mim = myDir.file("ownMim.xml", moduleWith("Plane"));
  myRid = omtest::ridFrom(myDir, "");
  ReadNotingMgr mgr(myRid.get(), nullptr, nullptr, nullptr);
  CaptureNotify quiet(QORRti::DtWarn, 1);
  mgr.createFederationExecution("F", "HLAfloat64Time", {cars.c_str(), "", boats.c_str()}, nullptr);
  EXPECT_EQ(mgr.read, (std::vector<std::string>{cars + " for F",
                                                std::string(DtVirERASupport::getStandardMimPath().c_str()) + " for F",
                                                boats + " for F"}));
  mgr.read.clear();
  mgr.createFederationExecution("G", "HLAfloat64Time", {cars.c_str()}, mim.c_str());
  EXPECT_EQ(mgr.read, (std::vector<std::string>{cars + " for G", mim + " for G"}));
}

}  // namespace
