// Federations through the dorazad program and the hubrelay it starts, driven through the standard API by
// federates in processes of their own, inside a private network namespace.
#include <QOR/qzutil/qzInetAddr.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "privateNetns.h"
#include "runInChild.h"
#include "standardExceptionText.h"
#include "tempDir.h"
#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "connectMgr.h"
#include "dorazadFederation.h"
#include "execFedMgr.h"
#include "handleHelper.h"
#include "rtiMsgs.h"

namespace {

using namespace daztest;
using QorTest::whatOf;

// Reserves one name through the dorazad as the object manager would, and waits for the answer as the federate
// manager does: 1 reserved, 2 taken.
int reserveThroughDorazad(rti1516e::RTIambassador& rti, char const* name) {
  auto* fm =
      dynamic_cast<DtDorAzadFederateMgr*>(dynamic_cast<DtRTIambassador&>(rti).getImplementation()->nakedFedMgr());
  if (!fm) return -1;
  DtConnectionMgr* cm = fm->connectMgr();
  auto* message = static_cast<DtReserveNameMsg*>(cm->create(DtReserveNameMsgKind));
  message->setRequestingFederate(fm->federateHandle());
  message->setObjectName(name);
  cm->sendStampedAndDelete(message, cm->internalTransportType(),
                           QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
  fm->waitForReserveNameResponse(true);
  return fm->reserveNameAnswer();
}

class Reports : public ListReports {
 public:
  void objectInstanceNameReservationSucceeded(std::wstring const& name) override { reserved.push_back(name); }
  void objectInstanceNameReservationFailed(std::wstring const& name) override { refused.push_back(name); }
  std::vector<std::wstring> reserved, refused;
};

TEST(DorazadFederation, CreateJoinListReserveResignDestroy) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-fed");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    // The second federate creates the federation; the first finds it exists.
    ChildFederate second([](ChildFederate& self) {
      rti1516e::NullFederateAmbassador federate;
      auto rti = connected(federate);
      rti->createFederationExecution(L"Roads", theVehicles);
      self.report(static_cast<long long>(handleValue(rti->joinFederationExecution(L"b", L"Driver", L"Roads"))));
      if (self.awaitWord() != 'r') return 3;
      self.report(reserveThroughDorazad(*rti, "A"));
      if (self.awaitWord() != 'q') return 4;
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      rti->disconnect();
      return 0;
    });
    long long theirs = 0;
    ASSERT_TRUE(second.read(theirs)) << "the second federate did not join in time";

    Reports federate;
    auto rti = connected(federate);
    EXPECT_TRUE(startsWith(whatOf([&] { rti->createFederationExecution(L"Roads", theVehicles); }),
                           L"FederationExecutionAlreadyExists"));
    unsigned long long const mine = handleValue(rti->joinFederationExecution(L"a", L"Driver", L"Roads", {theVehicles}));
    // Both handles carry the execution handle the dorazad gave and distinct federate numbers.
    EXPECT_NE(0u, mine >> 16);
    EXPECT_EQ(mine >> 16, static_cast<unsigned long long>(theirs) >> 16);
    EXPECT_NE(mine & 0xFFFF, static_cast<unsigned long long>(theirs) & 0xFFFF);
    EXPECT_EQ(L"b", rti->getFederateName(rti->getFederateHandle(L"b")));
    EXPECT_EQ(static_cast<unsigned long long>(theirs), handleValue(rti->getFederateHandle(L"b")))
        << "the join response names the federates already joined";

    rti->listFederationExecutions();
    for (int i = 0; i < 100 && federate.reports.empty(); ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
    ASSERT_EQ(1u, federate.reports.size());
    ASSERT_EQ(1u, federate.reports.front().size());
    EXPECT_EQ(L"Roads", federate.reports.front().front().federationExecutionName);
    EXPECT_EQ(L"HLAfloat64Time", federate.reports.front().front().logicalTimeImplementationName);

    EXPECT_EQ(1, reserveThroughDorazad(*rti, "A"));
    second.say('r');
    long long answer = 0;
    ASSERT_TRUE(second.read(answer));
    EXPECT_EQ(2, answer) << "a name reserved by another federate is refused";
    // The wait gave no callback: the reservation of A is told at the next evoke.
    for (int i = 0; i < 100 && federate.reserved.empty(); ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
    EXPECT_EQ(std::vector<std::wstring>{L"A"}, federate.reserved);
    // The standard service goes through the dorazad too: its answer comes back as the callback.
    federate.reserved.clear();
    federate.refused.clear();
    rti->reserveObjectInstanceName(L"C");
    for (int i = 0; i < 100 && federate.reserved.empty(); ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
    EXPECT_EQ(std::vector<std::wstring>{L"C"}, federate.reserved);
    rti->reserveObjectInstanceName(L"A");
    for (int i = 0; i < 100 && federate.refused.empty(); ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
    EXPECT_EQ(std::vector<std::wstring>{L"A"}, federate.refused) << "already reserved through the dorazad";

    EXPECT_TRUE(startsWith(whatOf([&] { rti->destroyFederationExecution(L"Roads"); }), L"FederatesCurrentlyJoined"));
    second.say('q');
    EXPECT_EQ(0, second.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    EXPECT_TRUE(startsWith(whatOf([&] { rti->resignFederationExecution(rti1516e::NO_ACTION); }),
                           L"FederateNotExecutionMember"));
    rti->destroyFederationExecution(L"Roads");
    // Both name the federation asked for.
    EXPECT_EQ(L"FederationExecutionDoesNotExist  Roads", whatOf([&] { rti->destroyFederationExecution(L"Roads"); }));
    EXPECT_EQ(L"FederationExecutionDoesNotExist  Fed9", whatOf([&] {
                rti->joinFederationExecution(L"Driver", L"Fed9", std::vector<std::wstring>{theVehicles});
              }));
    rti->disconnect();
    // The dorazad started the hubrelay itself and, told it is ready, ends it on its way out.
    bool hubrelayGone = false;
    dorazad.stop(&hubrelayGone);
    EXPECT_TRUE(hubrelayGone) << "the dorazad did not end the hubrelay it started";
  });
}

// Counts what arrives of a numbered stream of reflections and of interactions: how many, whether each came right
// after the one before, and whether every one came reliably.
class SequenceReader : public daztest::DiscoveringFederate {
 public:
  struct Stream {
    long long count = 0;
    bool inOrder = true;
    bool reliable = true;
    // A missing value counts as out of order.
    template <class Map, class Handle>
    void take(Map const& values, Handle const& handle, rti1516e::TransportationType transport) {
      auto const value = values.find(handle);
      std::uint32_t serial = 0;
      if (value == values.end() || value->second.size() != sizeof serial) {
        inOrder = false;
      } else {
        std::memcpy(&serial, value->second.data(), sizeof serial);
        if (serial != count) inOrder = false;
      }
      if (transport != rti1516e::RELIABLE) reliable = false;
      ++count;
    }
  };
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const&, rti1516e::OrderType,
                              rti1516e::TransportationType transport, rti1516e::SupplementalReflectInfo) override {
    updates.take(values, position, transport);
  }
  void receiveInteraction(rti1516e::InteractionClassHandle, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const&, rti1516e::OrderType,
                          rti1516e::TransportationType transport, rti1516e::SupplementalReceiveInfo) override {
    interactions.take(values, target, transport);
  }
  rti1516e::AttributeHandle position;
  rti1516e::ParameterHandle target;
  Stream updates, interactions;
};

rti1516e::VariableLengthData serialValue(std::uint32_t serial) {
  rti1516e::VariableLengthData value;
  value.setData(&serial, sizeof serial);
  return value;
}

// Updates of a reliable attribute and reliable interactions, each numbered, interleaved from one federate to the
// other through the dorazad's hubrelay: every one arrives, in the order sent, reported as reliable.
TEST(DorazadFederation, ReliableUpdatesAndInteractionsArriveCompleteAndInOrder) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-exchange");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    long long const total = 200;
    // Reports: 1 once subscribed, 2 once the sender's object is discovered, then the two counts and a flag word.
    ChildFederate reader([&](ChildFederate& self) {
      SequenceReader federate;
      auto rti = connected(federate);
      rti->createFederationExecution(L"Stream", theVehicles);
      rti->joinFederationExecution(L"reader", L"Driver", L"Stream");
      rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
      federate.position = rti->getAttributeHandle(vehicle, L"position");
      rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
      federate.target = rti->getParameterHandle(fire, L"target");
      rti->subscribeObjectClassAttributes(vehicle, {federate.position});
      rti->subscribeInteractionClass(fire);
      self.report(1);
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
      while (!federate.discovered && std::chrono::steady_clock::now() < deadline)
        rti->evokeMultipleCallbacks(0.01, 0.1);
      if (!federate.discovered) return 3;
      self.report(2);
      while ((federate.updates.count < total || federate.interactions.count < total) &&
             std::chrono::steady_clock::now() < deadline)
        rti->evokeMultipleCallbacks(0.01, 0.1);
      // A little longer: nothing beyond the numbers sent may come either.
      for (int i = 0; i < 5; ++i) rti->evokeMultipleCallbacks(0.01, 0.05);
      self.report(federate.updates.count);
      self.report(federate.interactions.count);
      self.report((federate.updates.inOrder ? 1 : 0) | (federate.updates.reliable ? 2 : 0) |
                  (federate.interactions.inOrder ? 4 : 0) | (federate.interactions.reliable ? 8 : 0));
      if (self.awaitWord() != 'q') return 4;
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      rti->disconnect();
      return 0;
    });
    long long step = 0;
    ASSERT_TRUE(reader.read(step, 30000)) << "the reader did not subscribe in time\n" << dorazad.stop();
    ASSERT_EQ(1, step);

    rti1516e::NullFederateAmbassador federate;
    auto rti = connected(federate);
    rti->joinFederationExecution(L"writer", L"Driver", L"Stream", {theVehicles});
    rti1516e::ObjectClassHandle const vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle");
    rti1516e::AttributeHandle const position = rti->getAttributeHandle(vehicle, L"position");
    rti1516e::InteractionClassHandle const fire = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire");
    rti1516e::ParameterHandle const target = rti->getParameterHandle(fire, L"target");
    rti->publishObjectClassAttributes(vehicle, {position});
    rti->publishInteractionClass(fire);
    rti1516e::ObjectInstanceHandle const car = rti->registerObjectInstance(vehicle);
    for (int i = 0; i < 100 && !reader.read(step, 50); ++i) rti->evokeMultipleCallbacks(0.01, 0.05);
    ASSERT_EQ(2, step) << "the reader did not discover the writer's object in time";

    for (std::uint32_t serial = 0; serial < total; ++serial) {
      rti->updateAttributeValues(car, {{position, serialValue(serial)}}, rti1516e::VariableLengthData());
      rti->sendInteraction(fire, {{target, serialValue(serial)}}, rti1516e::VariableLengthData());
    }
    long long updates = -1, interactions = -1, flags = 0;
    bool answered = false;
    for (int i = 0; i < 400 && !answered; ++i) {
      rti->evokeMultipleCallbacks(0.01, 0.05);
      answered = reader.read(updates, 50);
    }
    ASSERT_TRUE(answered) << "the reader did not report in time";
    ASSERT_TRUE(reader.read(interactions) && reader.read(flags));
    EXPECT_EQ(total, updates) << "reflections delivered";
    EXPECT_EQ(total, interactions) << "interactions delivered";
    EXPECT_TRUE(flags & 1) << "the reflections came out of order";
    EXPECT_TRUE(flags & 2) << "a reflection was not reported reliable";
    EXPECT_TRUE(flags & 4) << "the interactions came out of order";
    EXPECT_TRUE(flags & 8) << "an interaction was not reported reliable";
    reader.say('q');
    EXPECT_EQ(0, reader.finish());
    rti->deleteObjectInstance(car, rti1516e::VariableLengthData());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    EXPECT_NO_THROW(rti->destroyFederationExecution(L"Stream"));
    rti->disconnect();
  });
}

TEST(DorazadFederation, KilledFederateIsResignedByTheDorazadAndTheOtherGoesOn) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-kill");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate doomed([](ChildFederate& self) {
      rti1516e::NullFederateAmbassador federate;
      auto rti = connected(federate);
      rti->createFederationExecution(L"Crash", theVehicles);
      rti->joinFederationExecution(L"doomed", L"Driver", L"Crash");
      self.report(1);
      for (;;) rti->evokeCallback(0.1);
      return 0;
    });
    long long joined = 0;
    ASSERT_TRUE(doomed.read(joined));
    Reports federate;
    auto rti = connected(federate);
    rti->joinFederationExecution(L"survivor", L"Driver", L"Crash", {theVehicles});
    EXPECT_NO_THROW(rti->getFederateHandle(L"doomed"));
    doomed.kill();
    EXPECT_EQ(-1, doomed.finish(5.0));
    // The dorazad resigns the federate it lost; its Resign reaches the survivor, which forgets the name.
    bool forgotten = false;
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!forgotten && std::chrono::steady_clock::now() < deadline) {
      rti->evokeMultipleCallbacks(0.05, 0.2);
      forgotten = startsWith(whatOf([&] { rti->getFederateHandle(L"doomed"); }), L"NameNotFound");
    }
    EXPECT_TRUE(forgotten) << "the killed federate was not resigned within the bound";
    rti->listFederationExecutions();
    for (int i = 0; i < 100 && federate.reports.empty(); ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
    EXPECT_EQ(1u, federate.reports.size()) << "the survivor goes on talking to the dorazad";
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    // The resigned federate no longer counts as joined.
    EXPECT_NO_THROW(rti->destroyFederationExecution(L"Crash"));
    rti->disconnect();
  });
}

// The hubrelay the dorazad starts reports its start on a pipe that is its standard error; once it serves, its
// standard descriptors are /dev/null, and no connection (the dorazad's first) lands on one of them.
TEST(DorazadFederation, TheHubrelayItStartsKeepsItsStandardDescriptorsOnDevNull) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-fds");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    rti1516e::NullFederateAmbassador federate;
    auto rti = connected(federate);
    rti->createFederationExecution(L"Descriptors", theVehicles);
    rti->joinFederationExecution(L"one", L"Driver", L"Descriptors");
    pid_t const hubrelay = dorazad.hubrelayPid();
    for (int fd = 0; fd < 3; ++fd) {
      char target[256] = {};
      std::string const link = "/proc/" + std::to_string(hubrelay) + "/fd/" + std::to_string(fd);
      ssize_t const n = ::readlink(link.c_str(), target, sizeof target - 1);
      EXPECT_EQ(n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string("(closed)"), "/dev/null")
          << "descriptor " << fd;
    }
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->destroyFederationExecution(L"Descriptors");
    rti->disconnect();
  });
}

// The creator names a module the dorazad does not have; the dorazad asks the creator for it, and a joiner that
// names no module file at all gets it from the dorazad. The module is larger than one block.
// Several modules or a MIM need both the module distribution and merging; a refused create names the distribution
// only while merging stands on, else merging, as the federate's settings stand once they are checked (merging on
// without the distribution is turned off there), and nothing reaches the dorazad.
TEST(DorazadFederation, ACreateThatNeedsMergingNamesTheSwitchAsTheSettingsStand) {
  struct Case {
    char const* merging;
    bool distribute;
    bool mim;
    wchar_t const* expected;
  };
  Case const cases[] = {
      {"1", false, true, L"RTIinternalError  Cannot specify MIM module when RTI_fomModuleMergingis disabled"},
      {"1", false, false,
       L"RTIinternalError  Cannot specify multiple FOM modules when RTI_fomModuleMergingis disabled"},
      {"0", true, true, L"RTIinternalError  Cannot specify MIM module when RTI_fomModuleMergingis disabled"},
      {"0", true, false, L"RTIinternalError  Cannot specify multiple FOM modules when RTI_fomModuleMergingis disabled"},
      {"0", false, true, L"RTIinternalError  Cannot specify MIM module when RTI_fomModuleMergingis disabled"},
  };
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-merging");
    DorazadRun dorazad(dir);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    for (Case const& c : cases) {
      ListReports federate;
      auto rti = connected(federate, c.distribute, std::string("(setqb RTI_fomModuleMerging ") + c.merging + ")\n");
      std::wstring const refused = whatOf([&] {
        if (c.mim)
          rti->createFederationExecutionWithMIM(L"Merged", {theVehicles}, theVehicles);
        else
          rti->createFederationExecution(L"Merged", {theVehicles, theVehicles});
      });
      EXPECT_EQ(c.expected, refused) << "merging " << c.merging << ", distribution " << c.distribute;
      // Nothing was created.
      rti->listFederationExecutions();
      ASSERT_TRUE(QorTest::steps::evokeUntil(*rti, [&] { return !federate.reports.empty(); }));
      EXPECT_TRUE(federate.reports.back().empty());
      rti->disconnect();
    }
  });
}

// The joiner in each processing model: in the immediate one its receive thread files the module's blocks while the
// join waits for them.
class DorazadFederationModule : public ::testing::TestWithParam<int> {};

TEST_P(DorazadFederationModule, TravelsFromTheCreatorThroughTheDorazadToAJoiner) {
  int const model = GetParam();
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-fom");
    std::string vehicles = QorTest::readFile(QOR_TEST_DATA_DIR "/vehicles.xml");
    std::size_t const at = vehicles.find("<objects>");
    ASSERT_NE(std::string::npos, at);
    // Only the creator's disk has the module: the dorazad runs in the test's directory, not in the creator's.
    ASSERT_EQ(0, ::mkdir(dir.file("creator").c_str(), 0700));
    std::string const fleet =
        dir.file("creator/fleetOfTheCreator.xml",
                 vehicles.substr(0, at) + "<!-- " + std::string(70000, 'x') + " -->\n" + vehicles.substr(at));
    DorazadRun dorazad(dir, true);
    ASSERT_TRUE(dorazad.forwarderStarted()) << "the hubrelay did not start";
    ASSERT_TRUE(dorazad.ready()) << "the dorazad did not answer within the bound";
    ChildFederate creator(creatorJoining(L"Fleet", {std::wstring(fleet.begin(), fleet.end())}));
    long long step = 0;
    ASSERT_TRUE(creator.read(step, 30000)) << "the create through the dorazad did not end in time\n" << dorazad.stop();
    EXPECT_EQ(1, step);
    ASSERT_TRUE(creator.read(step, 30000)) << "the creator did not join in time";
    EXPECT_EQ(2, step);

    rti1516e::NullFederateAmbassador federate;
    auto rti = connectedWith(
        federate, federateSettings(true, "(setqb RTI_processingModel " + std::to_string(model) + ")\n"),
        model == 3 ? rti1516e::HLA_IMMEDIATE : rti1516e::HLA_EVOKED);
    std::wstring const joinFailure = whatOf([&] { rti->joinFederationExecution(L"joiner", L"Driver", L"Fleet"); });
    if (joinFailure != L"no exception") {
      creator.say('q');
      creator.finish();
      FAIL() << "the join failed: " << std::string(joinFailure.begin(), joinFailure.end()) << "\ndorazad:\n"
             << dorazad.stop();
    }
    rti1516e::ObjectClassHandle vehicle;
    EXPECT_NO_THROW(vehicle = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle"))
        << "the module handed out by the dorazad is not the joiner's object model";
    EXPECT_NO_THROW(rti->getAttributeHandle(vehicle, L"speed"));
    EXPECT_NO_THROW(rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire"));
    creator.say('q');
    EXPECT_EQ(0, creator.finish());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    EXPECT_NO_THROW(rti->destroyFederationExecution(L"Fleet"));
    rti->disconnect();
  });
}

INSTANTIATE_TEST_SUITE_P(JoinerModels, DorazadFederationModule, ::testing::Values(0, 1, 2, 3),
                         [](::testing::TestParamInfo<int> const& info) {
                           return "Model" + std::to_string(info.param);
                         });

}  // namespace
