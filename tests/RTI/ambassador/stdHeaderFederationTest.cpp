// Federations without the dorazad, driven only through the standard API.
#include <RTI/LogicalTimeFactory.h>
#include <RTI/NullFederateAmbassador.h>
#include <RTI/RTIambassador.h>
#include <RTI/RTIambassadorFactory.h>
#include <RTI/time/HLAfloat64TimeFactory.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>

#include "privateNetns.h"
#include "runInChild.h"
#include "tempDir.h"
#include "exceptionText.h"

namespace {

std::wstring const theVehicles = L"" QOR_TEST_DATA_DIR "/vehicles.xml";
std::wstring const theTrucks = L"" QOR_TEST_DATA_DIR "/trucks.xml";

std::wstring localSettings(std::wstring const& destination, int port) {
  return L"(setqb RTI_destAddrString \"" + destination + L"\") (setqb RTI_udpPort " + std::to_wstring(port) +
         L") (setqb RTI_useDorAzad 0) (setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1)"
         L" (setqb RTI_flushTimeoutInterval 0.2)";
}

unsigned long long handleValue(rti1516e::FederateHandle const& handle) {
  rti1516e::VariableLengthData const data = handle.encode();
  unsigned long long value = 0;
  auto const* bytes = static_cast<unsigned char const*>(data.data());
  for (size_t i = 0; i < data.size(); ++i) value = (value << 8) | bytes[i];
  return value;
}

class Federation : public ::testing::Test {
 protected:
  void SetUp() override {
    rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED, localSettings(L"127.0.0.1", 27311));
  }
  void TearDown() override {
    try {
      rti->resignFederationExecution(rti1516e::NO_ACTION);
    } catch (rti1516e::Exception const&) {
    }
    rti->disconnect();
  }
  rti1516e::NullFederateAmbassador federate;
  std::unique_ptr<rti1516e::RTIambassador> rti;
};

TEST_F(Federation, CreateJoinResignDestroyWithoutTheDorazad) {
  rti->createFederationExecution(L"Roads", theVehicles);
  rti1516e::FederateHandle const handle = rti->joinFederationExecution(L"car", L"Driver", L"Roads");
  EXPECT_TRUE(handle.isValid());
  // Without a dorazad no federate knows the others' names and handles, not even its own.
  EXPECT_EQ(L"RTIinternalError  Not using an rti exec.", whatOf([&] { rti->getFederateName(handle); }));
  EXPECT_EQ(L"RTIinternalError  Not using an rti exec.", whatOf([&] { rti->getFederateHandle(L"car"); }));
  EXPECT_EQ(rti1516e::RELIABLE, rti->getTransportationType(L"HLAreliable"));
  EXPECT_EQ(L"HLAfloat64Time", rti->getTimeFactory()->getName());
  EXPECT_FALSE(rti->evokeCallback(0.05));
  EXPECT_EQ(rti1516e::DELETE_OBJECTS, rti->getAutomaticResignDirective()) << "RTI_deleteOrphans is on by default";
  for (rti1516e::ResignAction action : {rti1516e::CANCEL_PENDING_OWNERSHIP_ACQUISITIONS, rti1516e::NO_ACTION,
                                        rti1516e::CANCEL_THEN_DELETE_THEN_DIVEST}) {
    rti->setAutomaticResignDirective(action);
    EXPECT_EQ(action, rti->getAutomaticResignDirective());
  }
  // The refusals of a federation management service name the federation.
  EXPECT_EQ(L"FederateAlreadyExecutionMember  already joined to the federation Roads",
            whatOf([&] { rti->joinFederationExecution(L"Driver", L"Roads"); }));
  EXPECT_EQ(L"FederationExecutionAlreadyExists  Roads",
            whatOf([&] { rti->createFederationExecution(L"Roads", theVehicles); }));
  EXPECT_EQ(L"FederatesCurrentlyJoined  Roads", whatOf([&] { rti->destroyFederationExecution(L"Roads"); }));
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  EXPECT_EQ(L"FederateNotExecutionMember  Federate not joined when calling resignFederationExecution",
            whatOf([&] { rti->resignFederationExecution(rti1516e::NO_ACTION); }));
  rti->destroyFederationExecution(L"Roads");
  // Only the federations this federate created or joined are known to it.
  EXPECT_EQ(L"FederationExecutionDoesNotExist  NeverCreated",
            whatOf([&] { rti->destroyFederationExecution(L"NeverCreated"); }));
  // Join again after resigning: the same connection keeps its number.
  rti1516e::FederateHandle const again = rti->joinFederationExecution(L"Driver", L"Roads");
  EXPECT_EQ(handle, again);
}

TEST_F(Federation, JoinWithModulesMergesThemWithTheMim) {
  rti->createFederationExecution(L"Fleet", theVehicles, L"HLAinteger64Time");
  rti->joinFederationExecution(L"", L"Driver", L"Fleet", {theTrucks});
  EXPECT_EQ(L"HLAinteger64Time", rti->getTimeFactory()->getName());
}

// What a join's modules added stays in the federation's object model after the federate resigned: a later join
// without modules, or with others, still knows the classes, under the same handles.
TEST_F(Federation, ModulesAJoinAddedStayAfterItsResign) {
  rti->createFederationExecution(L"Depot", theVehicles);
  rti->joinFederationExecution(L"", L"Driver", L"Depot", {theTrucks});
  rti1516e::ObjectClassHandle const truck = rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle.Truck");
  rti1516e::InteractionClassHandle const salvo = rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire.Salvo");
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->joinFederationExecution(L"", L"Driver", L"Depot");
  EXPECT_EQ(truck, rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle.Truck"));
  EXPECT_EQ(salvo, rti->getInteractionClassHandle(L"HLAinteractionRoot.Fire.Salvo"));
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  // Named again, the module is merged once.
  rti->joinFederationExecution(L"", L"Driver", L"Depot", {theTrucks});
  EXPECT_EQ(truck, rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle.Truck"));
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  // A destroyed federation forgets them: created again from its first module alone, it has none of them.
  rti->destroyFederationExecution(L"Depot");
  rti->createFederationExecution(L"Depot", theVehicles);
  rti->joinFederationExecution(L"", L"Driver", L"Depot");
  EXPECT_THROW(rti->getObjectClassHandle(L"HLAobjectRoot.Vehicle.Truck"), rti1516e::NameNotFound);
}

namespace {
// A module in a directory of its own, the dependency and the switches as given.
std::wstring moduleFile(QorTest::TempDir& dir, char const* name, char const* cls, char const* reference,
                        char const* switches = "") {
  std::string const text =
      std::string(
          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
          "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n<modelIdentification><name>") +
      name + "</name>" +
      (*reference ? std::string("<reference><type>Dependency</type><identification>") + reference +
                        "</identification></reference>"
                  : std::string()) +
      "</modelIdentification>\n<objects><objectClass><name>HLAobjectRoot</name><objectClass><name>" + cls +
      "</name><sharing>PublishSubscribe</sharing><attribute><name>a</name><transportation>HLAreliable"
      "</transportation><order>TimeStamp</order></attribute></objectClass></objectClass></objects>\n" +
      switches + "</objectModel>\n";
  std::string const path = dir.file(std::string(name) + ".xml", text);
  return std::wstring(path.begin(), path.end());
}
}  // namespace

// The modules of a join are merged in the order of their dependencies, whatever order they are named in.
TEST(FederationModules, AJoinMergesItsModulesInDependencyOrder) {
  QorTest::TempDir dir("sorted-modules");
  std::wstring const base = moduleFile(dir, "Base", "Base", "");
  std::wstring const child = moduleFile(dir, "Child", "Other", "Base");
  rti1516e::NullFederateAmbassador federate;
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, rti1516e::HLA_EVOKED, localSettings(L"127.0.0.1", 27313));
  rti->createFederationExecution(L"Sorted", child);
  rti->joinFederationExecution(L"", L"Driver", L"Sorted", {base});
  // Classes of a merged module are appended: the module merged first has the lower handles.
  EXPECT_TRUE(rti->getObjectClassHandle(L"HLAobjectRoot.Base") < rti->getObjectClassHandle(L"HLAobjectRoot.Other"))
      << "the depending module was merged before the one it depends on";
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->disconnect();
}

// The automatic resign action the FOM declares is the federate's directive; without one the settings' holds.
TEST(FederationModules, TheFomsAutomaticResignActionIsTheDirective) {
  QorTest::TempDir dir("resign-action");
  std::wstring const declaring =
      moduleFile(dir, "Declaring", "Thing", "",
                 "<switches><automaticResignAction resignAction=\"CancelPendingOwnershipAcquisitions\"/>"
                 "</switches>\n");
  std::wstring const silent = moduleFile(dir, "Silent", "Thing", "");
  struct Case {
    std::wstring module;
    rti1516e::ResignAction expected;
  };
  Case const cases[] = {
      {declaring, rti1516e::CANCEL_PENDING_OWNERSHIP_ACQUISITIONS},
      {silent, rti1516e::DELETE_OBJECTS},  // RTI_deleteOrphans is on by default
  };
  for (Case const& c : cases) {
    rti1516e::NullFederateAmbassador federate;
    auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED,
                 localSettings(L"127.0.0.1", 27315) + L" (setqb RTI_preferRidToFedSwitchTable 0)");
    rti->createFederationExecution(L"Resigning", c.module);
    rti->joinFederationExecution(L"Driver", L"Resigning");
    EXPECT_EQ(c.expected, rti->getAutomaticResignDirective()) << std::string(c.module.begin(), c.module.end());
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->disconnect();
  }
}

TEST_F(Federation, ErrorsAndRefusedServices) {
  EXPECT_EQ(L"FederationExecutionDoesNotExist  Nowhere",
            whatOf([&] { rti->joinFederationExecution(L"Driver", L"Nowhere"); }));
  EXPECT_EQ(L"FederateNotExecutionMember  Federate not joined when calling resignFederationExecution",
            whatOf([&] { rti->resignFederationExecution(rti1516e::NO_ACTION); }));
  EXPECT_EQ(L"RTIinternalError  QOR RTI: listFederationExecutions can only be called when using the dorazad.\n",
            whatOf([&] { rti->listFederationExecutions(); }));
  rti->createFederationExecution(L"Roads", theVehicles);
  std::wstring const missing =
      whatOf([&] { rti->joinFederationExecution(L"", L"Driver", L"Roads", {L"/no/such.xml"}); });
  EXPECT_NE(std::wstring::npos, missing.find(L"FDD")) << missing;
  // A module that redefines an attribute of the federation's FOM with another transportation conflicts.
  std::string const clash = ::testing::TempDir() + "/clashingVehicles.xml";
  std::FILE* file = std::fopen(clash.c_str(), "w");
  ASSERT_NE(nullptr, file);
  std::fputs(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<objectModel xmlns=\"http://standards.ieee.org/IEEE1516-2010\">\n"
      "<modelIdentification><name>Clash</name></modelIdentification>\n"
      "<objects><objectClass><name>HLAobjectRoot</name><objectClass><name>Vehicle</name>"
      "<sharing>PublishSubscribe</sharing><attribute><name>speed</name><transportation>HLAreliable</transportation>"
      "<order>TimeStamp</order></attribute></objectClass></objectClass></objects>\n"
      "</objectModel>\n",
      file);
  std::fclose(file);
  std::wstring const clashing = whatOf([&] {
    rti->joinFederationExecution(L"", L"Driver", L"Roads", {theVehicles, std::wstring(clash.begin(), clash.end())});
  });
  EXPECT_EQ(0u, clashing.find(L"InconsistentFDD  Error merging FOM ")) << clashing;
  std::remove(clash.c_str());
  rti1516e::FederateHandle const self = rti->joinFederationExecution(L"Driver", L"Roads");
  rti1516e::VariableLengthData tag;
  struct Case {
    char const* service;
    std::function<void()> call;
    bool newline;
  };
  // The save and restore services are refused by the ambassador before they reach the federate manager.
  Case const cases[] = {
      {"registerFederationSynchronizationPoint", [&] { rti->registerFederationSynchronizationPoint(L"p", tag); }, true},
      {"registerFederationSynchronizationPoint",
       [&] { rti->registerFederationSynchronizationPoint(L"p", tag, rti1516e::FederateHandleSet()); }, true},
      {"registerFederationSynchronizationPoint",
       [&] { rti->registerFederationSynchronizationPoint(L"p", tag, rti1516e::FederateHandleSet{self}); }, true},
      {"synchronizationPointAcheived", [&] { rti->synchronizationPointAchieved(L"p"); }, false},
  };
  for (Case const& c : cases) {
    std::string const service = c.service;
    std::wstring expected = L"RTIinternalError  QOR RTI: " + std::wstring(service.begin(), service.end()) +
                            L" can only be called when using the dorazad.";
    if (c.newline) expected += L"\n";
    EXPECT_EQ(expected, whatOf(c.call)) << service;
  }
}

// Two federates of one process share its id, from which the handle is derived: the second must not get the
// first one's handle, or each would take the other's traffic for its own.
// A federation of a time the standard does not name gets Java-backed times, whose Java virtual machine starts in
// the federate's process: each case runs in a federate process of its own, and the test program starts none.
TEST(FederationTimes, AnUnknownTimeNameRunsOnJavaBackedTimesOrFailsTheJoinWithoutAMachine) {
  struct Case {
    char const* what;
    char const* toolOptions;  // for the Java machine; null for none
    bool joins;
  } const cases[] = {
      {"a machine is started", nullptr, true},
      {"no machine can start", "-XX:+QorNoSuchOption", false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    QorTest::ChildResult r = QorTest::runInChild(
        [&c] {
          ::unsetenv("JAVA_BINDING_HOME");
          ::unsetenv("RTI_JAVA_TIME_CLASS");
          ::unsetenv("RTI_JAVA_TIME_INTERVAL_CLASS");
          if (c.toolOptions != nullptr) ::setenv("JAVA_TOOL_OPTIONS", c.toolOptions, 1);
          rti1516e::NullFederateAmbassador federate;
          auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
          rti->connect(federate, rti1516e::HLA_EVOKED, localSettings(L"127.0.0.1", 27311));
          rti->createFederationExecution(L"Timeless", theVehicles, L"NoSuchTime");
          std::wstring const refused = whatOf([&] { rti->joinFederationExecution(L"Driver", L"Timeless"); });
          std::cout << "join: " << std::string(refused.begin(), refused.end()) << std::endl;
          if (refused == L"no exception") {
            std::unique_ptr<rti1516e::LogicalTimeFactory> times = rti->getTimeFactory();
            if (!times) return 1;
            // The Java class names the time; none of the built-in factories serves it.
            std::wstring const name = times->getName();
            std::cout << "factory: " << std::string(name.begin(), name.end()) << " built-in "
                      << (dynamic_cast<rti1516e::HLAfloat64TimeFactory*>(times.get()) != nullptr) << std::endl;
            rti->resignFederationExecution(rti1516e::NO_ACTION);
          }
          rti->destroyFederationExecution(L"Timeless");
          rti->disconnect();
          return 0;
        },
        120);
    EXPECT_EQ(r.exitCode, 0) << r.output;
    if (c.joins) {
      EXPECT_NE(r.output.find("join: no exception\nfactory: HLAfloat64Time built-in 0\n"), std::string::npos)
          << r.output;
      EXPECT_EQ(r.output.find("JAVA BINDINGS ERROR"), std::string::npos) << r.output;
    } else {
      EXPECT_NE(r.output.find("RTI 1516e JAVA BINDINGS ERROR: Failed to invoke the Java virtual machine.\n"),
                std::string::npos)
          << r.output;
      EXPECT_NE(
          r.output.find(
              "join: RTIinternalError  QOR RTI: no logical time factory for the time implementation NoSuchTime.\n"),
          std::string::npos)
          << r.output;
    }
  }
}

TEST(FederationHandles, TwoFederatesOfOneProcessGetDistinctHandles) {
  rti1516e::NullFederateAmbassador a, b;
  auto first = rti1516e::RTIambassadorFactory().createRTIambassador();
  auto second = rti1516e::RTIambassadorFactory().createRTIambassador();
  first->connect(a, rti1516e::HLA_EVOKED, localSettings(L"127.0.0.1", 27313));
  second->connect(b, rti1516e::HLA_EVOKED, localSettings(L"127.0.0.1", 27313));
  first->createFederationExecution(L"Shared", theVehicles);
  second->createFederationExecution(L"Shared", theVehicles);
  rti1516e::FederateHandle const one = first->joinFederationExecution(L"Driver", L"Shared");
  rti1516e::FederateHandle const two = second->joinFederationExecution(L"Driver", L"Shared");
  EXPECT_NE(one, two);
  // Once the first resigns its handle is free again.
  first->resignFederationExecution(rti1516e::NO_ACTION);
  EXPECT_EQ(one, first->joinFederationExecution(L"Driver", L"Shared"));
  first->resignFederationExecution(rti1516e::NO_ACTION);
  second->resignFederationExecution(rti1516e::NO_ACTION);
  first->disconnect();
  second->disconnect();
}

// A federate in a child process: joins, reports its handle through the pipe, waits for the word to resign.
int runChildFederate(int report, int go) {
  rti1516e::NullFederateAmbassador federate;
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  rti->connect(federate, rti1516e::HLA_EVOKED, localSettings(L"239.17.0.7", 27315));
  rti->createFederationExecution(L"Netns", theVehicles);
  unsigned long long const handle = handleValue(rti->joinFederationExecution(L"Child", L"Netns"));
  if (::write(report, &handle, sizeof(handle)) != static_cast<ssize_t>(sizeof(handle))) return 2;
  char word = 0;
  if (::read(go, &word, 1) != 1) return 3;
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->destroyFederationExecution(L"Netns");
  rti->disconnect();
  return 0;
}

TEST(FederationHandles, TwoProcessesOverMulticastGetDistinctHandles) {
  QOR_RUN_IN_PRIVATE_NETNS({
    int report[2], go[2];
    ASSERT_EQ(0, ::pipe(report));
    ASSERT_EQ(0, ::pipe(go));
    pid_t const child = QorTest::forkChild(20, 1, [&] { return runChildFederate(report[1], go[0]); });
    ASSERT_GE(child, 0);
    rti1516e::NullFederateAmbassador federate;
    auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED, localSettings(L"239.17.0.7", 27315));
    rti->createFederationExecution(L"Netns", theVehicles);
    unsigned long long const mine = handleValue(rti->joinFederationExecution(L"Parent", L"Netns"));
    unsigned long long theirs = 0;
    pollfd wait{report[0], POLLIN, 0};
    ASSERT_EQ(1, ::poll(&wait, 1, 15000)) << "the child federate did not report its handle in time";
    ASSERT_EQ(static_cast<ssize_t>(sizeof(theirs)), ::read(report[0], &theirs, sizeof(theirs)));
    EXPECT_NE(mine, theirs);
    EXPECT_NE(0u, theirs);
    ASSERT_EQ(1, ::write(go[1], "r", 1));
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->destroyFederationExecution(L"Netns");
    rti->disconnect();
    int status = 0;
    ASSERT_TRUE(QorTest::waitChild(child, status, 10)) << "the child federate did not end in time";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  });
}

// Named rates by exact name; an empty designator is refused, an unknown one is no rate.
TEST_F(Federation, UpdateRateValuesByName) {
  rti->createFederationExecution(L"Rates", theVehicles);
  rti->joinFederationExecution(L"car", L"Driver", L"Rates");
  EXPECT_DOUBLE_EQ(0.5, rti->getUpdateRateValue(L"Slow"));
  EXPECT_DOUBLE_EQ(0.0, rti->getUpdateRateValue(L"slow")) << "the comparison is exact";
  EXPECT_DOUBLE_EQ(0.0, rti->getUpdateRateValue(L"Unknown"));
  EXPECT_NE(std::wstring::npos, whatOf([&] { rti->getUpdateRateValue(L""); }).find(L"Invalid Update Rate Designator"));
  EXPECT_THROW(rti->getUpdateRateValue(L""), rti1516e::InvalidUpdateRateDesignator);
  rti->resignFederationExecution(rti1516e::NO_ACTION);
  rti->destroyFederationExecution(L"Rates");
}

// RTI_logFileName gives the federate a log file in RTI_logFileDirectory (made when missing) that receives the
// notify streams while it is connected, and nothing after it has disconnected.
TEST(FederateLogFile, ReceivesTheNotifyStreamsWhileConnected) {
  QorTest::TempDir dir("qorlog");
  std::string const logDir = dir.file("logs");
  std::wstring const settings = localSettings(L"127.0.0.1", 27312) +
                                L" (setqb RTI_notifyLevel 3) (setqb RTI_logFileDirectory \"" +
                                std::wstring(logDir.begin(), logDir.end()) +
                                L"\") (setqb RTI_logFileName \"federate.log\") (setqb RTI_reuseLogFile 1)";
  rti1516e::NullFederateAmbassador federate;
  {
    auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED, settings);
    rti->createFederationExecution(L"Logged", theVehicles);
    rti->joinFederationExecution(L"car", L"Driver", L"Logged");
    rti->resignFederationExecution(rti1516e::NO_ACTION);
    rti->destroyFederationExecution(L"Logged");
    rti->disconnect();
  }
  std::ifstream in(logDir + "/federate.log");
  ASSERT_TRUE(in.good()) << "no log file in " << logDir;
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(std::string::npos, text.str().find("Config File:")) << text.str();
  EXPECT_NE(std::string::npos, text.str().find("RTI=>")) << "service lines reach the file";
  std::string::size_type const before = text.str().size();
  // Another connection without a log file: the first file is no longer written to.
  {
    auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
    rti->connect(federate, rti1516e::HLA_EVOKED, localSettings(L"127.0.0.1", 27312) + L" (setqb RTI_notifyLevel 3)");
    rti->disconnect();
  }
  std::ifstream again(logDir + "/federate.log");
  std::stringstream after;
  after << again.rdbuf();
  EXPECT_EQ(before, after.str().size());
}

}  // namespace
