// FOM modules handed out through the dorazad program and the hubrelay it starts, to federates written to the
// standard API in processes of their own, inside a private network namespace.
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "captureNotify.h"
#include "privateNetns.h"
#include "standardExceptionText.h"
#include "tempDir.h"
#include "dorazadFederation.h"

namespace {

using namespace daztest;
using QorTest::whatOf;

std::wstring wide(std::string const& text) { return std::wstring(text.begin(), text.end()); }

// The vehicles module under the model name given, with a comment that makes it the size asked for.
std::string vehiclesNamed(std::string const& model, std::size_t size = 0) {
  std::string text = QorTest::readFile(QOR_TEST_DATA_DIR "/vehicles.xml");
  text.replace(text.find("<name>Vehicles</name>"), 21, "<name>" + model + "</name>");
  std::size_t const at = text.find("<objects>");
  if (text.size() < size) text.insert(at, "<!-- " + std::string(size - text.size(), 'x') + " -->\n");
  return text;
}

// A module list whose names need more than the 255 bytes one module request has for them travels in several
// requests: the creator's create and a joiner's join end at once, and the joiner merges every module. Reading the
// MIM the library carries says nothing about file handles.
TEST(FomModuleFederation, AModuleListLongerThanOneRequestTravels) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-long-list");
    ASSERT_EQ(0, ::mkdir(dir.file("creator").c_str(), 0700));
    std::vector<std::wstring> modules;
    for (char c : std::string("abc")) {
      std::string const name = "creator/fleet" + std::string(110, c) + ".xml";
      modules.push_back(wide(dir.file(name, vehiclesNamed(std::string("Fleet") + c))));
    }
    DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    // The creator serves the requests on the thread of its create, or beside it on the receive thread.
    for (int model : {0, 3}) {
      SCOPED_TRACE("processing model " + std::to_string(model));
      std::string const settings = "(setqb RTI_processingModel " + std::to_string(model) + ")\n";
      std::wstring const federation = L"Fleet" + std::to_wstring(model);
      ChildFederate creator(creatorJoining(federation, modules, settings));
      long long step = 0;
      ASSERT_TRUE(creator.read(step, 30000)) << "the create did not end\n" << dorazad.stop();
      ASSERT_EQ(1, step);
      ASSERT_TRUE(creator.read(step, 30000)) << "the creator did not join";
      ASSERT_EQ(2, step);

      rti1516e::NullFederateAmbassador federate;
      auto rti = connected(federate, true, settings);
      std::wstring failure;
      std::string warnings;
      {
        CaptureNotify warn(QORRti::DtWarn);
        failure = whatOf([&] { rti->joinFederationExecution(L"joiner", L"Driver", federation); });
        warnings = warn.all();
      }
      EXPECT_EQ(L"no exception", failure) << "\ndorazad:\n" << dorazad.log();
      if (failure == L"no exception") {
        EXPECT_NO_THROW(rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle"));
        rti->resignFederationExecution(rti1516e::NO_ACTION);
      }
      EXPECT_EQ(std::string::npos, warnings.find("FileHandle")) << warnings;
      creator.say('q');
      EXPECT_EQ(0, creator.finish());
      destroyOnceResigned(*rti, federation);
      rti->disconnect();
    }
  });
}

// An empty name among the additional modules of a join names no file: the join fails as one that cannot open a
// module, before anything reaches the dorazad, also in the process that created the federation and knows its FED
// file. The federate then joins without it.
TEST(FomModuleFederation, AnEmptyAdditionalModuleNameCannotBeOpened) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-empty-module");
    std::wstring const fleet = wide(dir.file("fleet.xml", vehiclesNamed("Fleet")));
    DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    std::wstring const federation = L"EmptyModule";
    rti1516e::NullFederateAmbassador federate;
    auto rti = connected(federate, true);
    rti->createFederationExecution(federation, fleet);
    std::wstring failure;
    {
      CaptureNotify quiet(QORRti::DtWarn);
      failure = whatOf([&] { rti->joinFederationExecution(L"joiner", L"Driver", federation, {L""}); });
    }
    EXPECT_EQ(L"CouldNotOpenFDD  Failed to open FDD file: ", failure) << "\ndorazad:\n" << dorazad.log();
    EXPECT_EQ(L"no exception", whatOf([&] { rti->joinFederationExecution(L"joiner", L"Driver", federation); }));
    EXPECT_NO_THROW(rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle"));
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    EXPECT_EQ(L"no exception", whatOf([&] { rti->destroyFederationExecution(federation); }))
        << "the refused join left nothing behind at the dorazad";
    rti->disconnect();
  });
}

// A federate that joins while another joiner's module is still on its way, and is then refused as inconsistent,
// joins with the federation's modules alone: the refused module never reaches it. The joiners start a little
// apart, so that some of them join while the refused module travels.
TEST(FomModuleFederation, JoinersBesideARefusedModuleJoinWithoutIt) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-concurrent-joins");
    ASSERT_EQ(0, ::mkdir(dir.file("creator").c_str(), 0700));
    ASSERT_EQ(0, ::mkdir(dir.file("rogue").c_str(), 0700));
    std::wstring const fleet = wide(dir.file("creator/fleet.xml", vehiclesNamed("Fleet")));
    // The rogue module redefines the federation's class with another transportation and is large, so that it
    // takes a while to arrive.
    std::string rogueText = vehiclesNamed("Rogue", 3000000);
    std::size_t const at = rogueText.find("<transportation>HLAbestEffort</transportation>");
    ASSERT_NE(std::string::npos, at);
    rogueText.replace(at, 46, "<transportation>HLAreliable</transportation>");
    std::wstring const rogue = wide(dir.file("rogue/rogue.xml", rogueText));
    DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate creator([&](ChildFederate& self) {
      rti1516e::NullFederateAmbassador federate;
      auto rti = connected(federate, true);
      rti->createFederationExecution(L"Fleet", fleet);
      rti->joinFederationExecution(L"creator", L"Driver", L"Fleet");
      self.report(1);
      if (self.awaitWord() != 'q') return 3;
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      rti->disconnect();
      return 0;
    });
    long long step = 0;
    ASSERT_TRUE(creator.read(step, 30000)) << "the creator did not join\n" << dorazad.stop();

    // A joiner connects, reports, waits for the word and joins: 0 joined (or, for the rogue, refused), else 1.
    auto joiner = [&](std::wstring const& name, std::vector<std::wstring> const& own) {
      return std::make_unique<ChildFederate>([&, name, own](ChildFederate& self) {
        rti1516e::NullFederateAmbassador federate;
        auto rti = connected(federate, true);
        self.report(1);
        if (self.awaitWord() != 'g') return 3;
        std::wstring const failure = whatOf([&] { rti->joinFederationExecution(name, L"Driver", L"Fleet", own); });
        bool const rogueOne = !own.empty();
        if (rogueOne != (failure != L"no exception")) {
          std::fprintf(stderr, "%ls: %ls\n", name.c_str(), failure.c_str());
          return 1;
        }
        if (!rogueOne) {
          rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
          if (self.awaitWord() != 'q') return 3;
          rti->resignFederationExecution(rti1516e::NO_ACTION);
        }
        rti->disconnect();
        return 0;
      });
    };
    std::unique_ptr<ChildFederate> bad = joiner(L"rogue", {rogue});
    std::vector<std::unique_ptr<ChildFederate>> good;
    for (int i = 0; i < 4; ++i) good.push_back(joiner(L"joiner" + std::to_wstring(i), {}));
    ASSERT_TRUE(bad->read(step, 30000));
    for (auto& g : good) ASSERT_TRUE(g->read(step, 30000));
    bad->say('g');
    int const delays[] = {0, 40, 80, 160};
    for (std::size_t i = 0; i < good.size(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(delays[i]));
      good[i]->say('g');
    }
    EXPECT_EQ(0, bad->finish(40.0)) << "the rogue module was not refused";
    for (auto& g : good) g->say('q');
    for (auto& g : good)
      EXPECT_EQ(0, g->finish(40.0)) << "a joiner beside the rogue one did not join\n" << dorazad.log();
    creator.say('q');
    EXPECT_EQ(0, creator.finish());
  });
}

}  // namespace
