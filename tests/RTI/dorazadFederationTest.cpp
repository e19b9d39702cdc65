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

#include "../common/privateNetns.h"
#include "../common/runInChild.h"
#include "../common/standardExceptionText.h"
#include "../common/tempDir.h"
#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "connectMgr.h"
#include "execFedMgr.h"
#include "handleHelper.h"
#include "rtiMsgs.h"

namespace {

std::wstring const theVehicles = L"" QOR_TEST_DATA_DIR "/vehicles.xml";
int const thePort = 4711;

// What both the dorazad and the federates read: the forwarder on loopback, short answers, heartbeats. Unless a
// test hands module files out, every federate has the FED file on its own disk.
std::string sharedRid(bool distribute = false) {
  return "(setqb RTI_useDorAzad 1)\n(setqb RTI_tcpForwarderAddr \"127.0.0.1\")\n(setqb RTI_tcpPort " +
         std::to_string(thePort) +
         ")\n(setqb RTI_destAddrString \"239.17.0.9\")\n(setqb RTI_mcastDiscoveryEnabled 0)\n"
         "(setqb RTI_configureConnectionWithRid 1)\n(setqb RTI_responseInterval 1.0)\n"
         "(setqb RTI_enableFederateHeartbeat 1)\n(setqb RTI_federateHeartbeatInterval 0.3)\n"
         "(setqb RTI_federateTimeoutInterval 2.0)\n(setqb RTI_notifyLevel 1)\n"
         "(setqb RTI_distributeFedFile " +
         std::string(distribute ? "1" : "0") + ")\n";
}

std::wstring federateSettings(bool distribute = false) {
  std::string const text =
      sharedRid(distribute) + "(setqb RTI_resignResponseEnabled 1)\n(setqb RTI_flushTimeoutInterval 0.2)\n";
  return std::wstring(text.begin(), text.end());
}

using QorTest::whatOf;

bool startsWith(std::wstring const& text, std::wstring const& lead) { return text.compare(0, lead.size(), lead) == 0; }

// The engine's value of a handle: the encoded form carries only the local federate number.
unsigned long long handleValue(rti1516e::FederateHandle const& handle) {
  return rti1516e::makeFederateHandleImpl(handle);
}

std::string fileText(std::string const& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs bin/dorazad alone in the test's directory; the dorazad starts its own hubrelay, which leaves as a daemon
// and is found through its pid file. The dorazad runs in a process group of its own; a guardian process ends
// both should the test process die first.
class DorazadRun {
 public:
  explicit DorazadRun(QorTest::TempDir const& dir, bool distribute = false)
      : myPidFile(dir.file("hubrelay.pid")), myLog(dir.file("dorazad.log")) {
    std::string const rid = dir.file("dorazad.rid", sharedRid(distribute));
    ::setenv("RTI_PID_PATH", myPidFile.c_str(), 1);
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    myPid = spawn(myLog, dir.path(), {"dorazad", "-R", rid});
    pid_t const parent = ::getpid();
    myGuardian = ::fork();
    if (myGuardian == 0) {
      for (int i = 0; i < 750 && ::getppid() == parent; ++i) ::usleep(200000);
      pid_t const hubrelay = readPid(myPidFile);
      if (hubrelay > 0) ::kill(hubrelay, SIGKILL);
      ::kill(-myPid, SIGKILL);
      ::_exit(0);
    }
    // The daemon writes its pid once it runs; the dorazad goes on only when it reported ready.
    if (QorTest::waitForFile(myPidFile, 15.0)) {
      for (int i = 0; i < 50 && myHubrelay <= 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        myHubrelay = readPid(myPidFile);
      }
    }
  }
  // Asks until the dorazad answers a list request, from a process of its own so that this one stays without
  // threads for the federates it forks. False when no answer came within the bound.
  bool ready() const;
  // Ends the dorazad with SIGINT and waits a bounded time for the hubrelay it started to leave; returns the
  // dorazad's output. True in *hubrelayGone when the hubrelay ended without being killed here.
  std::string stop(bool* hubrelayGone = nullptr) {
    if (myPid > 0) {
      ::kill(-myPid, SIGINT);
      int status = 0;
      if (!QorTest::waitChild(myPid, status, 5.0)) ::kill(-myPid, SIGKILL);
      myPid = -1;
    }
    bool gone = true;
    if (myHubrelay > 0) {
      for (int i = 0; i < 100 && ::kill(myHubrelay, 0) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      gone = ::kill(myHubrelay, 0) != 0;
      if (!gone) {
        ::kill(myHubrelay, SIGTERM);
        for (int i = 0; i < 50 && ::kill(myHubrelay, 0) == 0; ++i)
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ::kill(myHubrelay, SIGKILL);
      }
      myHubrelay = -1;
    }
    if (hubrelayGone) *hubrelayGone = gone;
    return fileText(myLog);
  }
  ~DorazadRun() {
    stop();
    ::kill(myGuardian, SIGKILL);
    int status = 0;
    QorTest::waitChild(myGuardian, status, 5.0);
    ::unsetenv("RTI_PID_PATH");
  }
  DorazadRun(DorazadRun const&) = delete;
  DorazadRun& operator=(DorazadRun const&) = delete;
  bool forwarderStarted() const { return myHubrelay > 0; }

 private:
  static pid_t readPid(std::string const& file) {
    std::ifstream text(file);
    pid_t pid = -1;
    text >> pid;
    return text ? pid : -1;
  }
  // A program of bin/ in a process group of its own and the given directory, its output to the log, with a
  // bounded life.
  static pid_t spawn(std::string const& log, std::string const& cwd, std::vector<std::string> const& args) {
    pid_t pid = ::fork();
    if (pid == 0) {
      ::setpgid(0, 0);
      ::alarm(150);  // survives the exec
      if (::chdir(cwd.c_str()) != 0) ::_exit(98);
      std::FILE* out = std::freopen(log.c_str(), "w", stdout);
      if (out) ::dup2(::fileno(stdout), 2);
      std::vector<char*> argv;
      for (std::string const& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
      argv.push_back(nullptr);
      std::string const program = std::string(QOR_BIN_DIR) + "/" + args.front();
      ::execv(program.c_str(), argv.data());
      ::_exit(99);
    }
    ::setpgid(pid, pid);
    return pid;
  }

  std::string myPidFile;
  std::string myLog;
  pid_t myPid = -1;
  pid_t myHubrelay = -1;
  pid_t myGuardian = -1;
};

// Connects, retrying while the forwarder is not accepting yet.
std::unique_ptr<rti1516e::RTIambassador> connected(rti1516e::FederateAmbassador& federate, bool distribute = false) {
  auto rti = rti1516e::RTIambassadorFactory().createRTIambassador();
  for (int attempt = 0;; ++attempt) {
    try {
      rti->connect(federate, rti1516e::HLA_EVOKED, federateSettings(distribute));
      return rti;
    } catch (rti1516e::ConnectionFailed const&) {
      if (attempt >= 20) throw;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  }
}

// Reserves one name through the dorazad as the object manager would, and waits for the answer as the federate
// manager does: 1 reserved, 2 taken.
int reserveThroughDorazad(rti1516e::RTIambassador& rti, char const* name) {
  auto* fm = dynamic_cast<DtDorAzadFederateMgr*>(dynamic_cast<DtRTIambassador&>(rti).getImplementation()->fedMgr());
  if (!fm) return -1;
  DtConnectionMgr* cm = fm->connectMgr();
  auto* message = static_cast<DtReserveNameMsg*>(cm->create(DtReserveNameMsgKind));
  message->setRequestingFederate(fm->federateHandle());
  message->setObjectName(name);
  cm->sendStampedAndDelete(message, cm->internalTransportType(),
                           QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
  fm->waitForReserveNameResponse(true);
  return fm->reserveNameState();
}

class Reports : public rti1516e::NullFederateAmbassador {
 public:
  void reportFederationExecutions(rti1516e::FederationExecutionInformationVector const& list) override {
    reports.push_back(list);
  }
  void objectInstanceNameReservationSucceeded(std::wstring const& name) override { reserved.push_back(name); }
  void objectInstanceNameReservationFailed(std::wstring const& name) override { refused.push_back(name); }
  std::vector<rti1516e::FederationExecutionInformationVector> reports;
  std::vector<std::wstring> reserved, refused;
};

bool DorazadRun::ready() const {
  pid_t const probe = ::fork();
  if (probe == 0) {
    ::alarm(30);
    try {
      Reports federate;
      auto rti = connected(federate);
      auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
      while (federate.reports.empty() && std::chrono::steady_clock::now() < deadline) {
        rti->listFederationExecutions();
        for (int i = 0; i < 10 && federate.reports.empty(); ++i) rti->evokeMultipleCallbacks(0.05, 0.1);
      }
      bool const answered = !federate.reports.empty();
      rti->disconnect();
      ::_exit(answered ? 0 : 1);
    } catch (...) {
    }
    ::_exit(2);
  }
  int status = 0;
  return QorTest::waitChild(probe, status, 30.0) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A second federate in a process of its own, steered through two pipes: it reports numbers and waits for words.
class ChildFederate {
 public:
  explicit ChildFederate(std::function<int(ChildFederate&)> const& body) {
    if (::pipe(myReport) != 0 || ::pipe(myGo) != 0) return;
    myPid = ::fork();
    if (myPid == 0) {
      ::alarm(60);
      int code = 1;
      try {
        code = body(*this);
      } catch (rti1516e::Exception const& e) {
        std::fprintf(stderr, "child federate: %ls\n", e.what().c_str());
      } catch (...) {
      }
      ::_exit(code);
    }
  }
  ~ChildFederate() {
    if (myPid <= 0) return;
    int status = 0;
    if (!QorTest::waitChild(myPid, status, 1.0)) ::kill(myPid, SIGKILL);
  }
  // In the child.
  void report(long long value) { (void)!::write(myReport[1], &value, sizeof value); }
  char awaitWord() {
    char word = 0;
    pollfd wait{myGo[0], POLLIN, 0};
    if (::poll(&wait, 1, 30000) != 1 || ::read(myGo[0], &word, 1) != 1) return 0;
    return word;
  }
  // In the parent.
  bool read(long long& value, int millis = 20000) {
    pollfd wait{myReport[0], POLLIN, 0};
    return ::poll(&wait, 1, millis) == 1 && ::read(myReport[0], &value, sizeof value) == sizeof value;
  }
  void say(char word) { (void)!::write(myGo[1], &word, 1); }
  void kill() { ::kill(myPid, SIGKILL); }
  // The child's exit code, or -1 when it did not end in time.
  int finish(double seconds = 20.0) {
    int status = 0;
    bool const ended = QorTest::waitChild(myPid, status, seconds);
    myPid = -1;
    return ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  int myReport[2] = {-1, -1};
  int myGo[2] = {-1, -1};
  pid_t myPid = -1;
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
    EXPECT_TRUE(
        startsWith(whatOf([&] { rti->destroyFederationExecution(L"Roads"); }), L"FederationExecutionDoesNotExist"));
    EXPECT_TRUE(startsWith(whatOf([&] { rti->joinFederationExecution(L"Driver", L"Fed9", {theVehicles}); }),
                           L"FederationExecutionDoesNotExist"));
    rti->disconnect();
    // The dorazad started the hubrelay itself and, told it is ready, ends it on its way out.
    bool hubrelayGone = false;
    dorazad.stop(&hubrelayGone);
    EXPECT_TRUE(hubrelayGone) << "the dorazad did not end the hubrelay it started";
  });
}

// Counts what arrives of a numbered stream of reflections and of interactions: how many, whether each came right
// after the one before, and whether every one came reliably.
class SequenceReader : public rti1516e::NullFederateAmbassador {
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
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle,
                              std::wstring const&) override {
    discovered = true;
  }
  void discoverObjectInstance(rti1516e::ObjectInstanceHandle, rti1516e::ObjectClassHandle, std::wstring const&,
                              rti1516e::FederateHandle) override {
    discovered = true;
  }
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
  bool discovered = false;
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

// The creator names a module the dorazad does not have; the dorazad asks the creator for it, and a joiner that
// names no module file at all gets it from the dorazad. The module is larger than one block.
TEST(DorazadFederation, AModuleTravelsFromTheCreatorThroughTheDorazadToAJoiner) {
  QOR_RUN_IN_PRIVATE_NETNS({
    QorTest::TempDir dir("dorazad-fom");
    std::string vehicles = fileText(QOR_TEST_DATA_DIR "/vehicles.xml");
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
    ChildFederate creator([&](ChildFederate& self) {
      rti1516e::NullFederateAmbassador federate;
      auto rti = connected(federate, true);
      rti->createFederationExecution(L"Fleet", std::wstring(fleet.begin(), fleet.end()));
      self.report(1);
      rti->joinFederationExecution(L"creator", L"Driver", L"Fleet");
      self.report(2);
      if (self.awaitWord() != 'q') return 3;
      rti->resignFederationExecution(rti1516e::NO_ACTION);
      rti->disconnect();
      return 0;
    });
    long long step = 0;
    ASSERT_TRUE(creator.read(step, 30000)) << "the create through the dorazad did not end in time\n" << dorazad.stop();
    EXPECT_EQ(1, step);
    ASSERT_TRUE(creator.read(step, 30000)) << "the creator did not join in time";
    EXPECT_EQ(2, step);

    rti1516e::NullFederateAmbassador federate;
    auto rti = connected(federate, true);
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

}  // namespace
