/*
 * Tests the HLA 1516-2010 ambassador from its public services down to its implementor and observer
 * list, with connections kept to the loopback address. The fixture installs a creator that makes
 * connect build a fake federate manager, then gets an ambassador from the factory. Tests connect
 * it with RID settings passed as text and switch the fake's joined flag by hand to reach the
 * joined state. Two service tables expanded by macro drive the broad checks: one gives the
 * counting observer its hooks, the other lists services to call with default arguments. Failures
 * are compared as exception type and text together. The creators and the fake's pointer are
 * process-wide, so a test that swaps a creator relies on the fixture's TearDown to clear it.
 */
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <RTI/RTIambassadorFactory.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>
#include <typeinfo>
#include <vector>

#include "DtToWString.h"
#include "RTIambassadorImpl1516e.h"
#include "ambImp1516e.h"
#include "ambObsList.h"
#include "asyConMgr.h"
#include "captureNotify.h"
#include "connectMgr.h"
#include "fakeFederateMgr.h"
#include "handleHelper.h"
#include "netStatsRtiAmb1516e.h"
#include "rtiMsgs.h"
#include "serviceArgs.h"
#include "tempDir.h"

namespace {

// Counts every hook and keeps the kind of exception it was told.
class CountingObserver : public DtRtiAmbassadorObserver {
 public:
  // The map, the string and the counter are borrowed. An observer handed to the fixture's
  // ambassador may be destroyed only in TearDown, after the test's locals are gone, so the
  // destructor touches nothing but the deletion counter, and that is passed only where the counter
  // outlives the list.
  explicit CountingObserver(std::map<std::string, int>& calls, std::string* lastWhat = nullptr, int* deleted = nullptr)
      : myCalls(calls), myLastWhat(lastWhat), myDeleted(deleted) {}
  ~CountingObserver() override {
    if (myDeleted) ++*myDeleted;
  }
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
// Turns each row of the service table into one override that reports its own hook's name. The
// count is therefore keyed by hook, not by service, and overloads that share a hook add to the
// same entry. The other hook parameters go unused, which is why that warning is switched off
// around the expansion.
#define DT_COUNT_HOOK(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  void hook hookParams constness override { seen(#hook, exception); }
  DT_RTIAMB_SERVICES_1516E(DT_COUNT_HOOK)
#undef DT_COUNT_HOOK
#pragma GCC diagnostic pop

 private:
  // Const because some rows of the table declare const hooks. It can still change the counts and
  // the text, since constness does not reach through a reference or pointer member.
  void seen(char const* name, rti1516e::Exception const* exception) const {
    ++myCalls[name];
    // A success is written as "none", so the text of an earlier failure does not linger as if it
    // belonged to this call.
    if (myLastWhat) *myLastWhat = exception ? QORRti::DtToString(exception->what()) : std::string("none");
  }
  std::map<std::string, int>& myCalls;
  std::string* myLastWhat;
  int* myDeleted;
};

// The manager made by the latest successful creator call. Each connect that makes a fake replaces
// it, so a test reads it after its own connect and sets the joined flag before it disconnects.
FakeFederateMgr* theFakeFederateMgr = nullptr;
// Handed to DtFederateMgr as the creator that connect calls. It remembers the connection manager
// it was given and publishes the fake through the global, since the tests have no other way to
// reach an object made inside connect.
DtFederateMgr* makeFakeFederateMgr(DtRIDParameters*, DtAmbassadorFace*, DtConnectionMgr* manager,
                                   std::shared_ptr<DtStewardLrcClient>) {
  auto* fake = new FakeFederateMgr;
  fake->manager = manager;
  theFakeFederateMgr = fake;
  return fake;
}

// A plug-in's creator that makes nothing.
DtFederateMgr* makeNoFederateMgr(DtRIDParameters*, DtAmbassadorFace*, DtConnectionMgr*,
                                 std::shared_ptr<DtStewardLrcClient>) {
  // A null result makes connect fail with "Failed to create Federate Manager.". The global pointer
  // is left as it was, so after this it still names an earlier fake or none.
  return nullptr;
}

// One that reports itself joined but has no object model yet.
class ModelLessFederateMgr : public FakeFederateMgr {
 public:
  // The joined flag alone decides nothing here: with it set and this null, the ambassador must
  // still answer that the federate is not joined.
  DtFomClassMgr* fom() const override { return nullptr; }
};
DtFederateMgr* makeModelLessFederateMgr(DtRIDParameters*, DtAmbassadorFace*, DtConnectionMgr* manager,
                                        std::shared_ptr<DtStewardLrcClient>) {
  // Same steps as the ordinary creator, but with the derived type. It has to be installed before
  // connect, because the manager is chosen there.
  auto* fake = new ModelLessFederateMgr;
  fake->manager = manager;
  theFakeFederateMgr = fake;
  return fake;
}

// Loopback only; no assistant; federate managers made by the test.
std::wstring const theLoopback =
    L"(setqb RTI_destAddrString \"127.0.0.1\") (setqb RTI_udpPort 9) (setqb RTI_useDorAzad 0) "
    L"(setqb RTI_configureConnectionWithRid 1) (setqb RTI_notifyLevel 1) (setqb RTI_IOPeriod 0.005)";

// Gives each test a fresh, unconnected ambassador. Connecting is left to the test, as the settings
// and the callback model are often what is being tested.
class Ambassador : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("RTI_ASSISTANT_DISABLE", "1", 1);
    // In place before any connect, so that no real federate manager is built.
    DtFederateMgr::setCreatorFunction(&makeFakeFederateMgr);
    ambassador = rti1516e::RTIambassadorFactory().createRTIambassador();
    // A second, non-owning view of the same object, for reaching the implementor, the parameters
    // and the observer list. It is valid only as long as the owning pointer is not reset.
    rti = static_cast<DtRTIambassador*>(ambassador.get());
  }
  void TearDown() override {
    // Comes first because some tests end while still connected: the ambassador then shuts its
    // connection down while the creators and the federate ambassador it was connected with still
    // exist. Left to member destruction, federate would go before the ambassador, since members
    // are destroyed in reverse order.
    ambassador.reset();
    // The creators are process-wide; other tests expect none.
    DtFederateMgr::setCreatorFunction(nullptr);
    DtConnectionMgr::setCreatorFunction(nullptr);
    DtConnectionMgr::setInternalCreatorFunction(nullptr);
  }
  // Null before a connection and after a failed connect. It is asked anew each time rather than
  // stored, because every connect may bring another manager.
  DtConnectionMgr* manager() { return rti->getImplementation()->nakedConnectMgr(); }

  std::unique_ptr<rti1516e::RTIambassador> ambassador;
  DtRTIambassador* rti = nullptr;
  rti1516e::NullFederateAmbassador federate;
};

// One entry per bracketed service: its name and a call with default arguments.
struct ServiceEntry {
  std::string name;
  // The observer hook the service reports to. It is kept apart from the name because the two may
  // differ, as where overloads need hooks of their own or share one.
  std::string hook;
  std::function<void(rti1516e::RTIambassador&)> call;
};
// Expands the service table into one entry per row whose category counts as bracketed; the other
// rows expand to nothing. A service name may be overloaded, so the cast to a member pointer with
// the row's own result, parameters and constness picks the overload. The result is parenthesised
// in the table to let a type with commas pass through the macros, and is unwrapped here.
std::vector<ServiceEntry> bracketedServices() {
  return {
#define DT_SERVICE_CALL(result, name, params, constness, hook)                                             \
  {#name, #hook, [](rti1516e::RTIambassador& a) {                                                          \
     serviceargs::call(a, static_cast<DT_AMB_UNPAREN result(rti1516e::RTIambassador::*) params constness>( \
                              &rti1516e::RTIambassador::name));                                            \
   }},
#define DT_SERVICE_ENTRY(category, kind, result, name, params, args, constness, hook, hookParams, hookArgs) \
  DT_RTIAMB_IF_BRACKETED_##category(DT_SERVICE_CALL(result, name, params, constness, hook))
      DT_RTIAMB_SERVICES_1516E(DT_SERVICE_ENTRY)
#undef DT_SERVICE_CALL
#undef DT_SERVICE_ENTRY
  };
}

// Whether the call threw an exception of type E, and its text.
template <typename E, typename F>
std::string textOf(F const& f) {
  // Nested, so that E may be rti1516e::Exception itself.
  try {
    // The inner handler takes E and the outer one any other RTI exception. Side by side in one
    // try, the two handlers would be the same type when E is the base class. An exception outside
    // the RTI hierarchy passes through to the test framework.
    try {
      f();
    } catch (E const& e) {
      return QORRti::DtToString(e.what());
    }
  } catch (rti1516e::Exception const& e) {
    // The prefix makes a wrong exception type fail the comparison even when the message would
    // match, and shows what was thrown instead.
    return "other: " + QORRti::DtToString(e.what());
  }
  // A plain text rather than a failure, so a test can also expect it, as the one creating a
  // federation with its own MIM does.
  return "no exception";
}

}  // namespace

TEST(AmbassadorIdentity, NameAndVersion) {
  EXPECT_EQ(L"QOR RTI", rti1516e::rtiName());
  std::wstring const version = rti1516e::rtiVersion();
  // Only the release and the standard are literal. The system and compiler names come from the
  // same helpers at run time, so the expectation holds on every platform the test is built for.
  std::wstring const expected = L"4.6.1 HLA 1516-2010 " + QORRti::DtToWString(QORRti::DtOperatingSystem()) + L" " +
                                QORRti::DtToWString(QORRti::DtCompiler());
  EXPECT_EQ(expected, version);
}

TEST_F(Ambassador, TheFactoryBuildsTheStatisticsImplementorEachTimeAnew) {
  // The factory returns the standard interface; the cast shows that the implementor behind it is
  // the one that keeps network statistics.
  EXPECT_NE(nullptr, dynamic_cast<DtNetStatsRtiAmbImpl*>(rti->getImplementation()));
  auto second = rti1516e::RTIambassadorFactory().createRTIambassador();
  EXPECT_NE(second.get(), ambassador.get());
  EXPECT_NE(static_cast<DtRTIambassador*>(second.get())->getImplementation(), rti->getImplementation());
}

TEST_F(Ambassador, EveryServiceBeforeConnectThrowsNotConnectedAndTellsNoObserver) {
  std::map<std::string, int> calls;
  // The list takes the observer over, so the test does not delete it.
  rti->observers()->addObserver("counter", new CountingObserver(calls));
  for (auto const& service : bracketedServices()) {
    SCOPED_TRACE(service.name);
    // The message carries the service's name, not the hook's, so this also shows that each service
    // passes its own name to the check.
    EXPECT_EQ("NotConnected  Connection not established when calling " + service.name,
              textOf<rti1516e::NotConnected>([&] { service.call(*ambassador); }));
  }
  // Polling and disconnecting are no errors without a connection: the polls report nothing pending
  // instead of throwing, and disconnect has nothing to do.
  EXPECT_FALSE(ambassador->evokeCallback(1.0));
  EXPECT_FALSE(ambassador->evokeMultipleCallbacks(1.0, 2.0));
  EXPECT_NO_THROW(ambassador->disconnect());
  // The name of the first hook called is read only when the check fails, and then the map has an
  // entry, so begin() is not dereferenced on an empty map.
  EXPECT_TRUE(calls.empty()) << calls.begin()->first;
}

TEST_F(Ambassador, ConnectChoosesTheProcessingModelFromTheCallbackModel) {
  struct Case {
    rti1516e::CallbackModel model;
    int ridModel;
    int expected;
  };
  // HLA_IMMEDIATE turns the RID's model 1 into 3. HLA_EVOKED turns 3 into 1, as model 3 belongs to
  // immediate callbacks, and leaves 2 and 0 as the RID gives them.
  for (Case c : {Case{rti1516e::HLA_IMMEDIATE, 1, 3}, Case{rti1516e::HLA_EVOKED, 3, 1},
                 Case{rti1516e::HLA_EVOKED, 2, 2}, Case{rti1516e::HLA_EVOKED, 0, 0}}) {
    SCOPED_TRACE(c.ridModel);
    ambassador->connect(federate, c.model,
                        theLoopback + L" (setqb RTI_processingModel " + std::to_wstring(c.ridModel) + L")");
    EXPECT_EQ(c.expected, int(rti->params()->processingModel()));
    // Holds for model 0 too, because the user creator is still installed in this test. Where a
    // later test clears it, model 0 gets the plain DtConnectionMgr.
    EXPECT_NE(nullptr, dynamic_cast<DtAsyncConnectionMgr*>(manager())) << "the statistics manager, always";
    // A steady clock, so that a change of the system time cannot upset the measurement.
    auto const start = std::chrono::steady_clock::now();
    ambassador->disconnect();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "shut down without waiting";
    EXPECT_FALSE(rti->getImplementation()->isConnected());
  }
}

TEST_F(Ambassador, ConnectFailuresGiveTheStandardExceptions) {
  // A find result of 0 means that the text begins with this; what follows may add the cause and is
  // not fixed here.
  EXPECT_EQ(0u, textOf<rti1516e::InvalidLocalSettingsDesignator>([&] {
                  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback + L" (noSuchFunction 1)");
                }).find("InvalidLocalSettingsDesignator  Error parsing arguments passed in"));
  EXPECT_FALSE(rti->getImplementation()->isConnected());

  // A RID file with a mistake: the exception names the line and the cause, as the warning stream does.
  QorTest::TempDir dir("ambassador-bad-rid");
  // The first line is valid and the second gives setqb one argument too many, so the reported line
  // must be 2 and not just the start of the file. The path is widened character by character
  // below, which works for a plain ASCII path.
  std::string const bad = dir.file("bad.wix", "(setqb RTI_useDorAzad 0)\n(setqb RTI_udpPort \"x\" 3)\n");
  std::string const failed = textOf<rti1516e::ConnectionFailed>([&] {
    ambassador->connect(federate, rti1516e::HLA_EVOKED, L"RTI_RID_FILE " + std::wstring(bad.begin(), bad.end()));
  });
  EXPECT_NE(std::string::npos, failed.find("Error reading WIX from RID file at: " + bad + "\n" + bad +
                                           " line 2: WIX Error: Wrong number of args to setq"))
      << failed;
  EXPECT_FALSE(rti->getImplementation()->isConnected());

  // A forwarder port nobody listens on.
  int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and bind lets the system choose a free one. getsockname then reads
  // the choice back, and closing the socket leaves a port where a connection attempt is refused.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(0, ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address));
  socklen_t length = sizeof address;
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  // Settings are evaluated in order, so this RTI_useDorAzad 1 overrides the 0 in the common
  // settings. The port comes back from the socket in network byte order and has to be converted
  // before it is written as text.
  std::wstring const unreachable = theLoopback +
                                   L" (setqb RTI_useDorAzad 1) (setqb RTI_tcpForwarderAddr \"127.0.0.1\")" +
                                   L" (setqb RTI_tcpPort " + std::to_wstring(ntohs(address.sin_port)) + L")";
  // The exception says what the console says: what failed and what to check.
  std::string const why =
      textOf<rti1516e::ConnectionFailed>([&] { ambassador->connect(federate, rti1516e::HLA_EVOKED, unreachable); });
  EXPECT_EQ(0u, why.find("ConnectionFailed  Failed to create connection manager.\nFailed to create a reliable "
                         "connection to the Hubrelay. Please ensure that "
                         "your connection parameters are configured correctly and that you have started the dorazad or "
                         "Hubrelay on the specified machine."))
      << why;
  EXPECT_FALSE(rti->getImplementation()->isConnected());

  // No federate manager: the connection made so far is cleared again.
  DtFederateMgr::setCreatorFunction(&makeNoFederateMgr);
  // The federate manager is asked for after the connection manager exists, so this failure is the
  // one that has something to undo. The checks below see that both the manager and the parameters
  // are gone, which is what lets the next connect start afresh.
  EXPECT_EQ("RTIinternalError  Failed to create Federate Manager.", textOf<rti1516e::RTIinternalError>([&] {
              ambassador->connect(federate, rti1516e::HLA_IMMEDIATE, theLoopback);
            }));
  EXPECT_FALSE(rti->getImplementation()->isConnected());
  EXPECT_EQ(nullptr, manager()) << "the connection manager went with the failure";
  EXPECT_EQ(nullptr, rti->params());
  DtFederateMgr::setCreatorFunction(&makeFakeFederateMgr);

  // Connecting works after the failures.
  EXPECT_NO_THROW(ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback));
  // A second connect is refused before it touches anything; the check after it shows the first
  // connection still stands.
  EXPECT_EQ("AlreadyConnected  Connection already established.", textOf<rti1516e::AlreadyConnected>([&] {
              ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback);
            }));
  EXPECT_TRUE(rti->getImplementation()->isConnected()) << "the first connection is unaffected";
}

// Discovery looks for the forwarder only where the federate goes through it; otherwise the configured address is
// told as the one in use.
TEST_F(Ambassador, MulticastDiscoveryWithoutTheDorazadLooksForNothing) {
  // Set up before connect, since the message is given while connecting. The settings raise the
  // notify level from the common 1 to 2 so that information is told at all.
  CaptureNotify info(QORRti::DtInfo, 2);
  ambassador->connect(
      federate, rti1516e::HLA_EVOKED,
      theLoopback +
          L" (setqb RTI_notifyLevel 2) (setqb RTI_mcastDiscoveryEnabled 1) (setqb RTI_tcpForwarderAddr \"127.0.0.5\")");
  EXPECT_TRUE(rti->getImplementation()->isConnected());
  EXPECT_TRUE(info.contains("Discovered Hubrelay at: 127.0.0.5\n")) << info.text();
  ambassador->disconnect();
}

TEST_F(Ambassador, DisconnectWhileJoinedIsRefusedAndReconnectingWorks) {
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback);
  // The flag is set by hand, with no federation joined, because the fake's answer is all that
  // disconnect goes by.
  theFakeFederateMgr->joined = true;
  EXPECT_EQ("FederateIsExecutionMember  Federate is still in federation.",
            textOf<rti1516e::FederateIsExecutionMember>([&] { ambassador->disconnect(); }));
  EXPECT_FALSE(manager()->inServiceCall()) << "the service call was left";
  // Must be cleared first, or the next disconnect would be refused like the one above.
  theFakeFederateMgr->joined = false;
  ambassador->disconnect();
  ambassador->connect(federate, rti1516e::HLA_IMMEDIATE, theLoopback);
  // The reconnection takes its model from its own callback model: immediate gives 3, with nothing
  // left over from the evoked connection before it.
  EXPECT_EQ(3, int(rti->params()->processingModel()));
  ambassador->disconnect();
}

// A disabled service's notice is a warning when the settings ask for one, else information; before a connection
// there are no settings and it is information.
TEST_F(Ambassador, TheDisabledServiceNoticeGoesToTheLevelTheSettingsAsk) {
  struct Case {
    char const* settings;
    bool warning;
  };
  // The unconnected case comes first and has null settings, which skips both connect and
  // disconnect. In the other two the setting is given outright as 1 and 0.
  Case const cases[] = {{nullptr, false},
                        {" (setqb RTI_enableWarningsForDisabledServices 1)", true},
                        {" (setqb RTI_enableWarningsForDisabledServices 0)", false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.settings ? c.settings : "unconnected");
    if (c.settings) {
      std::string const settings(c.settings);
      ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback + std::wstring(settings.begin(), settings.end()));
    }
    // The captures start after connect, so they hold nothing connect itself said and the texts can
    // be compared whole.
    CaptureNotify warn(QORRti::DtWarn, 2);
    CaptureNotify info(QORRti::DtInfo, 2);
    rti->getImplementation()->printDisabledService("x");
    std::string const notice = "Call to disabled RTI service: x\n";
    // Both streams are checked in every case: the notice must be on one and the other must stay
    // empty, so a notice told twice would fail as well.
    EXPECT_EQ(c.warning ? notice : "", warn.text());
    EXPECT_EQ(c.warning ? "" : notice, info.text());
    if (c.settings) ambassador->disconnect();
  }
}

// Without a user creator the settings choose the connection manager, and the choice stays for the process: a later
// connection whose settings choose nothing gets the manager an earlier one chose.
TEST_F(Ambassador, WithoutAUserCreatorTheInternalChoiceStaysForTheProcess) {
  // Cleared after SetUp has built the ambassador. While a user creator is set, the settings'
  // choice would not show. The internal creator is cleared too, as an earlier test in the process
  // may have left one.
  DtConnectionMgr::setCreatorFunction(nullptr);
  DtConnectionMgr::setInternalCreatorFunction(nullptr);
  struct Case {
    int processingModel;
    bool resetBefore;
    std::type_info const* manager;
  };
  // The order of the rows is the test. Model 0 chooses nothing and gets the plain manager, model 1
  // chooses the asynchronous one, and the next 0 still gets that. Only the last row, which clears
  // the internal choice first, is back at the plain manager.
  Case const cases[] = {{0, false, &typeid(DtConnectionMgr)},
                        {1, false, &typeid(DtAsyncConnectionMgr)},
                        {0, false, &typeid(DtAsyncConnectionMgr)},
                        {0, true, &typeid(DtConnectionMgr)}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.processingModel);
    if (c.resetBefore) DtConnectionMgr::setInternalCreatorFunction(nullptr);
    ambassador->connect(federate, rti1516e::HLA_EVOKED,
                        theLoopback + L" (setqb RTI_processingModel " + std::to_wstring(c.processingModel) + L")");
    // Stops the test here, since typeid on a dereferenced null pointer throws.
    ASSERT_NE(nullptr, manager());
    // Compares the exact type. A dynamic_cast to DtConnectionMgr would succeed for the
    // asynchronous manager as well, as it derives from it.
    EXPECT_EQ(*c.manager, typeid(*manager())) << typeid(*manager()).name();
    EXPECT_EQ(c.processingModel, int(rti->params()->processingModel()));
    ambassador->disconnect();
  }
}

TEST_F(Ambassador, ConnectedButNotJoinedServicesNeedAJoin) {
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback);
  // Taken after connect, so the comparison below shows that the refused call was neither counted
  // nor left open as a service call.
  unsigned long const before = manager()->serviceCallCount();
  EXPECT_EQ("FederateNotExecutionMember  Federate not joined when calling publishObjectClassAttributes",
            textOf<rti1516e::FederateNotExecutionMember>([&] {
              ambassador->publishObjectClassAttributes(rti1516e::ObjectClassHandle(), rti1516e::AttributeHandleSet());
            }));
  EXPECT_EQ(before, manager()->serviceCallCount());
  EXPECT_FALSE(manager()->inServiceCall());
  ambassador->disconnect();
}

// The implementor's own checks, before a connection exists and once it does: each names what is missing, and the
// service count is the connection manager's, raised by one per call.
TEST_F(Ambassador, TheImplementorsAccessorsRefuseWithoutAConnection) {
  DtRtiAmbassadorImplementor* implementor = rti->getImplementation();
  struct Case {
    char const* accessor;
    std::function<void()> call;
    std::string text;
  };
  std::string const noFederateMgr = "NotConnected  Federate manager has not been created.";
  std::string const noConnectMgr = "NotConnected  Connection manager has not been created.";
  // The lambdas run in the loop below, before the connect. The accessors name the manager that is
  // missing, while enterServiceCall and validateIsJoined are given a service's name and name that
  // service instead.
  Case const cases[] = {
      {"validatedFedMgr", [&] { implementor->validatedFedMgr(); }, noFederateMgr},
      {"tickOnce", [&] { implementor->tickOnce(); }, noFederateMgr},
      {"objMgr", [&] { implementor->objMgr(); }, noFederateMgr},
      {"interMgr", [&] { implementor->interMgr(); }, noFederateMgr},
      {"fomMgr", [&] { implementor->fomMgr(); }, noFederateMgr},
      {"validatedConnectMgr", [&] { implementor->validatedConnectMgr(); }, noConnectMgr},
      {"incrementServiceCallCount", [&] { implementor->incrementServiceCallCount(); }, noConnectMgr},
      {"exitServiceCall", [&] { implementor->exitServiceCall("publishObjectClassAttributes"); }, noConnectMgr},
      {"enterServiceCall", [&] { implementor->enterServiceCall("publishObjectClassAttributes"); },
       "NotConnected  Connection not established when calling publishObjectClassAttributes"},
      {"validateIsJoined", [&] { implementor->validateIsJoined("getOrderType"); },
       "NotConnected  Connection not established when calling getOrderType"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.accessor);
    EXPECT_EQ(c.text, textOf<rti1516e::NotConnected>(c.call));
  }
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback);
  // Connected, the three are the federate manager's own.
  EXPECT_EQ(implementor->nakedFedMgr()->objMgr(), implementor->objMgr());
  // Compared with what the federate manager returns rather than with null, because the fake may
  // have no such manager of its own.
  EXPECT_EQ(implementor->nakedFedMgr()->interMgr(), implementor->interMgr());
  EXPECT_EQ(implementor->nakedFedMgr()->fom(), implementor->fomMgr());
  unsigned long const before = manager()->serviceCallCount();
  // The implementor returns the count after raising it, hence before + 1 and then before + 2, and
  // the connection manager's own count agrees.
  EXPECT_EQ(before + 1, implementor->incrementServiceCallCount());
  EXPECT_EQ(before + 2, implementor->incrementServiceCallCount());
  EXPECT_EQ(before + 2, manager()->serviceCallCount());
  ambassador->disconnect();
}

// Joined means with the federation's object model: without it every joined service, the decoders too, says the
// federate is not joined, before it counts the call.
TEST_F(Ambassador, AJoinWithoutAnObjectModelIsNoJoin) {
  // Replaces the fixture's creator ahead of connect, which is when the federate manager is made.
  DtFederateMgr::setCreatorFunction(&makeModelLessFederateMgr);
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback);
  theFakeFederateMgr->joined = true;
  // Compared after three refused calls of different kinds: one that acts, one that looks up a name
  // and one that decodes a handle. The count must not have moved for any of them.
  unsigned long const before = manager()->serviceCallCount();
  EXPECT_EQ("FederateNotExecutionMember  Federate not joined when calling publishObjectClassAttributes",
            textOf<rti1516e::FederateNotExecutionMember>([&] {
              ambassador->publishObjectClassAttributes(rti1516e::ObjectClassHandle(), rti1516e::AttributeHandleSet());
            }));
  EXPECT_EQ("FederateNotExecutionMember  Federate not joined when calling getOrderType",
            textOf<rti1516e::FederateNotExecutionMember>([&] { ambassador->getOrderType(L"receive"); }));
  EXPECT_EQ("FederateNotExecutionMember  Federate not joined when calling decodeObjectClassHandle",
            textOf<rti1516e::FederateNotExecutionMember>(
                [&] { ambassador->decodeObjectClassHandle(rti1516e::VariableLengthData("\0\0\0\1", 4)); }));
  EXPECT_EQ(before, manager()->serviceCallCount());
  EXPECT_FALSE(manager()->inServiceCall());
  theFakeFederateMgr->joined = false;
  ambassador->disconnect();
}

TEST_F(Ambassador, ObserversSeeEveryServiceOnceWithItsOutcome) {
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback);
  theFakeFederateMgr->joined = true;
  std::map<std::string, int> calls;
  std::string lastWhat;
  rti->observers()->addObserver("counter", new CountingObserver(calls, &lastWhat));
  for (auto const& service : bracketedServices()) {
    SCOPED_TRACE(service.name);
    // Measured as a difference because overloads may share a hook: by the second of them the count
    // is already 1. Reading an absent key enters it as 0, which is the right start.
    int const before = calls[service.hook];
    try {
      service.call(*ambassador);
    } catch (rti1516e::Exception const&) {
      // Most services cannot act without the engine's managers; the observers are told all the same.
    }
    EXPECT_EQ(before + 1, calls[service.hook]);
    EXPECT_FALSE(manager()->inServiceCall()) << "the service call is left on every path";
  }
  // Joined would make disconnect throw FederateIsExecutionMember, so the tests that set the flag
  // clear it before they disconnect.
  theFakeFederateMgr->joined = false;
  ambassador->disconnect();
}

// Three observers share one deletion counter, and its value follows who owns them: 1 when the
// second "a" replaces the first, 2 when the test deletes the removed "b", and 3 when the list goes
// with the new "a" still in it.
TEST(AmbassadorObservers, ReplacedObserverIsFreedAndTheListTellsInOrder) {
  std::map<std::string, int> calls;
  int deleted = 0;
  auto list = std::make_unique<DtRtiAmbObserverList>();
  auto* a = new CountingObserver(calls, nullptr, &deleted);
  auto* b = new CountingObserver(calls, nullptr, &deleted);
  list->addObserver("a", a);
  list->addObserver("b", b);
  EXPECT_EQ(a, list->first());
  EXPECT_EQ(b, a->next());
  EXPECT_EQ(nullptr, b->next());
  // next() ends with null at the last observer, while wrapNext() goes round to the first.
  EXPECT_EQ(a, b->wrapNext());
  list->addObserver("a", new CountingObserver(calls, nullptr, &deleted));
  EXPECT_EQ(1, deleted) << "the replaced observer is not leaked";
  // The replacement does not take the old place: it is added at the end, which leaves "b" first.
  EXPECT_EQ(b, list->first());
  // Removal passes the observer to the caller, detached from its neighbours. The list no longer
  // deletes it, so the test must.
  DtRtiAmbassadorObserver* removed = list->removeObserver("b");
  EXPECT_EQ(b, removed);
  EXPECT_EQ(nullptr, removed->next());
  EXPECT_EQ(nullptr, list->removeObserver("b"));
  delete removed;
  list.reset();
  EXPECT_EQ(3, deleted);
}

// Names share the index's buckets once there are more of them than buckets: each is still found by its own
// name, the order stays that of adding, a lone observer is its own neighbour, and the list deletes what it
// holds first-added first.
TEST(AmbassadorObservers, ManyNamesAreEachFoundAndTheListGoesInTheOrderOfAdding) {
  // Writes its number down as it is destroyed, so the vector shows which observers went and in
  // what order. The vector has to outlive every list that holds one.
  struct Named : DtRtiAmbassadorObserver {
    Named(int n, std::vector<int>& gone) : number(n), deletions(gone) {}
    ~Named() override { deletions.push_back(number); }
    int number;
    std::vector<int>& deletions;
  };
  std::vector<int> deleted;
  {
    // In a block of its own, so that the list is destroyed, and its observer with it, before the
    // deletions are looked at.
    DtRtiAmbObserverList lone;
    auto* only = new Named(0, deleted);
    lone.addObserver("only", only);
    EXPECT_EQ(nullptr, only->next());
    EXPECT_EQ(nullptr, only->prev());
    EXPECT_EQ(only, only->wrapNext());
    EXPECT_EQ(only, only->wrapPrev());
  }
  EXPECT_EQ(std::vector<int>{0}, deleted);
  deleted.clear();
  auto list = std::make_unique<DtRtiAmbObserverList>();
  int const count = 300;
  for (int i = 0; i < count; ++i)
    list->addObserver(QORRti::DtString(("observer " + std::to_string(i)).c_str()), new Named(i, deleted));
  // Walks the whole list and expects 0, 1, 2 and so on. Ending at 300 shows that none was lost or
  // linked twice.
  int expected = 0;
  for (DtRtiAmbassadorObserver* o = list->first(); o; o = o->next())
    EXPECT_EQ(expected++, static_cast<Named*>(o)->number);
  EXPECT_EQ(count, expected);
  // Takes out both ends of the list and some from its middle, so relinking is tried with and
  // without a neighbour on either side.
  for (int i : {0, 126, 127, 254, 299}) {
    DtRtiAmbassadorObserver* removed =
        list->removeObserver(QORRti::DtString(("observer " + std::to_string(i)).c_str()));
    ASSERT_NE(nullptr, removed) << i;
    EXPECT_EQ(i, static_cast<Named*>(removed)->number);
    EXPECT_EQ(nullptr, removed->next());
    EXPECT_EQ(nullptr, removed->wrapNext()) << "in no list";
    delete removed;
  }
  EXPECT_EQ(nullptr, list->removeObserver("observer 300"));
  // Number 0 was removed above, so the front has moved on to 1.
  EXPECT_EQ(1, static_cast<Named*>(list->first())->number);
  // Drops the five numbers noted when the test deleted the removed observers. What is written from
  // here on comes from the list alone: 300 - 5 = 295 entries.
  deleted.clear();
  list.reset();
  ASSERT_EQ(static_cast<std::size_t>(count - 5), deleted.size());
  // Numbers were given in the order of adding, so ascending order is the order of adding.
  EXPECT_TRUE(std::is_sorted(deleted.begin(), deleted.end())) << "first-added first";
}

TEST_F(Ambassador, HandleDecodingChecksLengthAndValidity) {
  // The decoders check the connection first, then the join, and only then the bytes. The length is
  // given as 4 because the buffer begins with zero bytes and could not be measured as a string.
  EXPECT_EQ("NotConnected  Connection not established when calling decodeObjectClassHandle",
            textOf<rti1516e::NotConnected>(
                [&] { ambassador->decodeObjectClassHandle(rti1516e::VariableLengthData("\0\0\0\1", 4)); }));
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback);
  EXPECT_EQ("FederateNotExecutionMember  Federate not joined when calling decodeRegionHandle",
            textOf<rti1516e::FederateNotExecutionMember>(
                [&] { ambassador->decodeRegionHandle(rti1516e::VariableLengthData("\0\0\0\1", 4)); }));
  theFakeFederateMgr->joined = true;
  // Gives the connection federation number 3, which the federate handle below depends on.
  manager()->connectFederation(nullptr, QORRti::DtString("fedex"), 1, 3);

  struct Case {
    char const* kind;
    std::function<std::wstring(rti1516e::VariableLengthData const&)> decode;
    size_t size;
    std::wstring good;  // the decoded handle's text for bytes 00 00 00 07 (and 00 00 00 05 for retraction)
  };
  auto& a = *ambassador;
  // The federate handle is the odd one out: its four bytes hold only the local number 7, and
  // decoding adds the federation number in the upper 16 bits, giving (3 << 16) | 7 = 196615. The
  // others keep the 7 as it is. The retraction handle needs eight bytes, and its maker takes the
  // federate before the serial, the reverse of the order in the buffer.
  std::vector<Case> cases = {
      {"FederateHandle", [&](auto const& d) { return a.decodeFederateHandle(d).toString(); }, 4,
       rti1516e::FederateHandle(rti1516e::makeFederateHandle((3ul << 16) | 7)).toString()},
      {"ObjectClass", [&](auto const& d) { return a.decodeObjectClassHandle(d).toString(); }, 4,
       rti1516e::makeObjectClassHandle(7).toString()},
      {"InteractionClass", [&](auto const& d) { return a.decodeInteractionClassHandle(d).toString(); }, 4,
       rti1516e::makeInteractionClassHandle(7).toString()},
      {"ObjectInstance", [&](auto const& d) { return a.decodeObjectInstanceHandle(d).toString(); }, 4,
       rti1516e::makeObjectInstanceHandle(7).toString()},
      {"Attribute", [&](auto const& d) { return a.decodeAttributeHandle(d).toString(); }, 4,
       rti1516e::makeAttributeHandle(7).toString()},
      {"Parameter", [&](auto const& d) { return a.decodeParameterHandle(d).toString(); }, 4,
       rti1516e::makeParameterHandle(7).toString()},
      {"Dimension", [&](auto const& d) { return a.decodeDimensionHandle(d).toString(); }, 4,
       rti1516e::makeDimensionHandle(7).toString()},
      {"MessageRetractionHandle", [&](auto const& d) { return a.decodeMessageRetractionHandle(d).toString(); }, 8,
       rti1516e::makeMessageRetractionHandle(5, 7).toString()},
      {"Region", [&](auto const& d) { return a.decodeRegionHandle(d).toString(); }, 4,
       rti1516e::makeRegionHandle(7).toString()},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.kind);
    std::string const kind(c.kind);
    // Serial 7 first, then federate 5, for the retraction handle; the number 7 for the others.
    std::vector<char> good = c.size == 8 ? std::vector<char>{0, 0, 0, 7, 0, 0, 0, 5} : std::vector<char>{0, 0, 0, 7};
    EXPECT_EQ(c.good, c.decode(rti1516e::VariableLengthData(good.data(), good.size())));
    // One byte short is 3 of 4, or 7 of 8 for the retraction handle. Together with the
    // one-byte-longer buffer below it pins the length exactly.
    EXPECT_EQ("CouldNotDecode  " + kind + " buffer too small", textOf<rti1516e::CouldNotDecode>([&] {
                c.decode(rti1516e::VariableLengthData(good.data(), good.size() - 1));
              }));
    EXPECT_EQ("CouldNotDecode  " + kind + " buffer too small",
              textOf<rti1516e::CouldNotDecode>([&] { c.decode(rti1516e::VariableLengthData()); }));
    std::vector<char> longer = good;
    longer.push_back(0);
    EXPECT_EQ("CouldNotDecode  " + kind + " buffer too large", textOf<rti1516e::CouldNotDecode>([&] {
                c.decode(rti1516e::VariableLengthData(longer.data(), longer.size()));
              }));
    // The right length with every bit set, so the length check passes and the value itself is what
    // gets refused.
    std::vector<char> invalid(c.size, char(0xFF));
    EXPECT_EQ("CouldNotDecode  " + kind + " is invalid", textOf<rti1516e::CouldNotDecode>([&] {
                c.decode(rti1516e::VariableLengthData(invalid.data(), invalid.size()));
              }));
  }
  theFakeFederateMgr->joined = false;
  ambassador->disconnect();
}

namespace {

// Raises one sync-point announcement per message the engine processes, numbered.
struct Raiser {
  // Atomic because the test's thread polls it while the callback raises it on another.
  std::atomic<int> raised{0};
  DtConnectionMgr* manager = nullptr;
  // Static with an untyped pointer to fit the engine's plain function callback; the pointer is the
  // Raiser given at registration, which must outlive the connection.
  static void raise(DtRtiMsg const&, void* self) {
    auto* r = static_cast<Raiser*>(self);
    // The count is raised before the announcement is made, so a reader who sees 3 cannot yet rely
    // on the third announcement being queued.
    int const n = ++r->raised;
    // Goes through the manager's own federate ambassador and not straight to the test's, since the
    // hand-over from the engine's thread to the federate's is what is being tested.
    r->manager->fedAmb()->announceSynchronizationPoint(std::to_wstring(n), rti1516e::VariableLengthData());
  }
};

class Announcements : public rti1516e::NullFederateAmbassador {
 public:
  void announceSynchronizationPoint(std::wstring const& label, rti1516e::VariableLengthData const&) override {
    labels.push_back(label);
    // Once false it stays false, so one delivery on a wrong thread is not hidden by later correct
    // ones. The list needs no lock as long as this holds.
    onFederateThread = onFederateThread && std::this_thread::get_id() == federateThread;
  }
  std::vector<std::wstring> labels;
  // Taken when the object is built, so it must be built on the thread that calls evoke.
  std::thread::id federateThread = std::this_thread::get_id();
  bool onFederateThread = true;
};

}  // namespace

TEST_F(Ambassador, ModelTwoDeliversOnlyInsideEvokeAndDisabledCallbacksWait) {
  Announcements announcements;
  ambassador->connect(announcements, rti1516e::HLA_EVOKED, theLoopback + L" (setqb RTI_processingModel 2)");
  Raiser raiser;
  // Set before the callback is registered, because raise uses it with the first message.
  raiser.manager = manager();
  manager()->connectFederation(nullptr, QORRti::DtString("fedex"), 1, 0);
  manager()->addMsgCallback(DtAliveMsgKind, &Raiser::raise, &raiser, false);
  // The messages are handed over to the manager; the test keeps no pointer to them.
  for (int i = 0; i < 3; ++i) manager()->addPendingMsg(new DtAliveMsg);
  // Waits for the engine's thread without calling evoke, for that would deliver the callbacks. The
  // deadline turns a stuck engine into a failed check and not a hanging test.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (raiser.raised < 3 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  ASSERT_EQ(3, raiser.raised.load());
  EXPECT_TRUE(announcements.labels.empty()) << "nothing outside evoke";

  ambassador->disableCallbacks();
  // Callbacks are waiting by now, and still evoke reports none and delivers none while they are
  // disabled.
  EXPECT_FALSE(ambassador->evokeMultipleCallbacks(0.05, 0.1));
  EXPECT_TRUE(announcements.labels.empty()) << "held while disabled";
  ambassador->enableCallbacks();
  // Repeated because the third announcement may be queued a moment after the count reached 3.
  // Fifty short tries bound the wait, and the comparison that follows also fixes the order.
  for (int i = 0; i < 50 && announcements.labels.size() < 3; ++i) ambassador->evokeMultipleCallbacks(0.01, 0.1);
  EXPECT_EQ((std::vector<std::wstring>{L"1", L"2", L"3"}), announcements.labels);
  EXPECT_TRUE(announcements.onFederateThread);
  EXPECT_FALSE(manager()->inServiceCall());
  ambassador->disconnect();
}

TEST_F(Ambassador, EvokeReturnsWithinItsTimeLimits) {
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback + L" (setqb RTI_processingModel 1)");
  auto timed = [](auto f) {
    auto const start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  // Waits out its 0.2 s when nothing arrives. The lower bound leaves some room for timer
  // inaccuracy, and the upper one is wide so that a busy machine does not fail it.
  double const one = timed([&] { EXPECT_FALSE(ambassador->evokeCallback(0.2)); });
  EXPECT_GE(one, 0.18);
  EXPECT_LT(one, 2.0);
  // The minimum of 2.0 s is above the maximum of 0.2 s, and the maximum wins: the call lasts about
  // 0.2 s, and the bound of 1.5 would catch a wait for the full minimum.
  double const multiple = timed([&] { EXPECT_FALSE(ambassador->evokeMultipleCallbacks(2.0, 0.2)); });
  EXPECT_GE(multiple, 0.18) << "both limits are the smaller one";
  EXPECT_LT(multiple, 1.5);
  ambassador->disconnect();
}

// An evoke without a minimum that finds nothing runs one tick and returns, however many such polls come in a row:
// a polling federate's loop is its own.
TEST_F(Ambassador, AnEmptyPollRunsExactlyOneTick) {
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback + L" (setqb RTI_processingModel 1)");
  struct Case {
    char const* name;
    std::function<bool()> poll;
  };
  // Three ways to ask for no waiting: a zero time, a zero minimum, and a zero maximum, which cuts
  // the minimum of 0.01 down to zero.
  std::vector<Case> const cases = {
      {"evokeCallback(0)", [&] { return ambassador->evokeCallback(0.0); }},
      {"evokeMultipleCallbacks(0, 0.01)", [&] { return ambassador->evokeMultipleCallbacks(0.0, 0.01); }},
      {"evokeMultipleCallbacks(0.01, 0)", [&] { return ambassador->evokeMultipleCallbacks(0.01, 0.0); }},
  };
  constexpr unsigned long thePolls = 200;
  for (Case const& c : cases) {
    // Differences, because connecting and the earlier cases may have ticked already.
    unsigned long const before = theFakeFederateMgr->tickCalls;
    unsigned long const cycles = theFakeFederateMgr->postticks;
    for (unsigned long i = 0; i < thePolls; ++i) EXPECT_FALSE(c.poll()) << c.name;
    // 200 polls must give exactly 200 ticks: more would mean that a poll loops inside, fewer that
    // some polls return without serving the engine.
    EXPECT_EQ(thePolls, theFakeFederateMgr->tickCalls - before) << c.name;
    EXPECT_EQ(thePolls, theFakeFederateMgr->postticks - cycles) << c.name << ": one tick cycle per call";
  }
  ambassador->disconnect();
}

namespace {

// Keeps what two hooks were told.
class ArgumentObserver : public DtRtiAmbassadorObserver {
 public:
  void publishObjectClassAttributes(rti1516e::ObjectClassHandle const& theClass,
                                    rti1516e::AttributeHandleSet const& attributes,
                                    rti1516e::Exception* exception) override {
    // Copied, because the arguments are references that need not last beyond the hook.
    publishedClass = theClass;
    publishedAttributes = attributes;
    publishFailed = exception != nullptr;
  }
  void joinFederationExecution(std::wstring const& federateName, std::wstring const& federateType,
                               std::wstring const& federationName, std::vector<std::wstring> const& modules,
                               rti1516e::FederateHandle const& result, rti1516e::Exception* exception) override {
    // Packs the arguments into one text, with the modules as their number, so that a single
    // comparison covers them all.
    joined = federateName + L"/" + federateType + L"/" + federationName + L"/" + std::to_wstring(modules.size());
    joinResult = result;
    joinFailed = exception != nullptr;
  }
  rti1516e::ObjectClassHandle publishedClass;
  rti1516e::AttributeHandleSet publishedAttributes;
  bool publishFailed = false;
  std::wstring joined;
  rti1516e::FederateHandle joinResult;
  // Starts at the opposite of what the test expects, as publishFailed does, so a hook that is
  // never called cannot pass for one told the right outcome.
  bool joinFailed = true;
};

}  // namespace

TEST_F(Ambassador, ObserversGetTheArgumentsResultAndException) {
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback);
  // The pointer is kept for reading after the list has taken the observer over. It stays usable
  // while the observer is registered and must not be deleted here.
  auto* observer = new ArgumentObserver;
  rti->observers()->addObserver("arguments", observer);
  ambassador->joinFederationExecution(L"me", L"type", L"fed", {L"a.xml", L"b.xml"});
  EXPECT_EQ(L"me/type/fed/2", observer->joined);
  EXPECT_FALSE(observer->joinFailed);
  theFakeFederateMgr->joined = true;
  rti1516e::AttributeHandleSet const attributes{rti1516e::makeAttributeHandle(2)};
  // The fake lacks what the service needs to act, so the call fails after its join check. The
  // observer must still have been given the arguments, along with the exception.
  EXPECT_THROW(ambassador->publishObjectClassAttributes(rti1516e::makeObjectClassHandle(9), attributes),
               rti1516e::RTIinternalError);
  EXPECT_EQ(rti1516e::makeObjectClassHandle(9), observer->publishedClass);
  EXPECT_EQ(attributes, observer->publishedAttributes);
  EXPECT_TRUE(observer->publishFailed);
  theFakeFederateMgr->joined = false;
  ambassador->disconnect();
}

TEST_F(Ambassador, FederationServicesCheckTheirArgumentsAndState) {
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback);
  // The file name decides, whatever directory comes before it; the next call, with another name in
  // the same directory, is accepted. The exception has no message of its own, so the text ends
  // after the two spaces.
  EXPECT_EQ("DesignatorIsHLAstandardMIM  ", textOf<rti1516e::DesignatorIsHLAstandardMIM>([&] {
              ambassador->createFederationExecutionWithMIM(L"fed", {L"a.xml"}, L"some/dir/HLAstandardMIM.xml");
            }));
  EXPECT_EQ("no exception", textOf<rti1516e::Exception>([&] {
              ambassador->createFederationExecutionWithMIM(L"fed", {L"a.xml"}, L"some/dir/myMIM.xml");
            }));
  theFakeFederateMgr->joined = true;
  // The fake manager has joined no federation by name.
  EXPECT_EQ(
      "FederateAlreadyExecutionMember  already joined to the federation ",
      textOf<rti1516e::FederateAlreadyExecutionMember>([&] { ambassador->joinFederationExecution(L"type", L"fed"); }));
  // The standard's resign actions run from 0 to 5, so 6 is the first value past them.
  EXPECT_EQ("InvalidResignAction  Invalid Resign Action", textOf<rti1516e::InvalidResignAction>([&] {
              ambassador->resignFederationExecution(static_cast<rti1516e::ResignAction>(6));
            }));
  manager()->connectFederation(nullptr, QORRti::DtString("fedex"), 1, 3);
  // A well-formed handle whose upper 16 bits say federation 4, while this connection is in 3. It
  // is refused with the same message as the default handle below, which names no federate at all.
  rti1516e::FederateHandleSet const stranger{rti1516e::makeFederateHandle((4ul << 16) | 1)};
  EXPECT_EQ("InvalidFederateHandle  Unable to process registerFederationSynchronizationPoint, invalid handle.",
            textOf<rti1516e::InvalidFederateHandle>([&] {
              ambassador->registerFederationSynchronizationPoint(L"p", rti1516e::VariableLengthData(), stranger);
            }));
  EXPECT_EQ("InvalidFederateHandle  Unable to process registerFederationSynchronizationPoint, invalid handle.",
            textOf<rti1516e::InvalidFederateHandle>([&] {
              ambassador->registerFederationSynchronizationPoint(
                  L"p", rti1516e::VariableLengthData(), rti1516e::FederateHandleSet{rti1516e::FederateHandle()});
            }));
  EXPECT_EQ("SaveNotInitiated  No save initiated\n",
            textOf<rti1516e::SaveNotInitiated>([&] { ambassador->federateSaveBegun(); }));
  EXPECT_EQ("RestoreNotInProgress  No restore in progress to abort",
            textOf<rti1516e::RestoreNotInProgress>([&] { ambassador->abortFederationRestore(); }));
  {
    // Without the dorazad the save services are switched off.
    CaptureNotify info(QORRti::DtInfo, 2);
    // The common settings leave the dorazad off, and the service answers with an exception instead
    // of ignoring the request.
    EXPECT_EQ("RTIinternalError  requestFederationSave disabled",
              textOf<rti1516e::RTIinternalError>([&] { ambassador->requestFederationSave(L"s"); }));
  }
  EXPECT_FALSE(manager()->inServiceCall());
  theFakeFederateMgr->joined = false;
  ambassador->disconnect();
}

// A synchronization set of this federation reaches the federate manager as the federates' local numbers.
TEST_F(Ambassador, ASynchronizationSetReachesTheFederateManager) {
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback);
  theFakeFederateMgr->joined = true;
  manager()->connectFederation(nullptr, QORRti::DtString("fedex"), 1, 3);
  // The handles are given as 5 and 2 of federation 3. The manager receives only the lower 16 bits,
  // in ascending order because the handle set is sorted.
  ambassador->registerFederationSynchronizationPoint(
      L"few", rti1516e::VariableLengthData(),
      rti1516e::FederateHandleSet{rti1516e::makeFederateHandle((3ul << 16) | 5),
                                  rti1516e::makeFederateHandle(3ul << 16 | 2)});
  EXPECT_EQ("few", theFakeFederateMgr->syncLabel);
  EXPECT_EQ((std::vector<unsigned long>{2, 5}), theFakeFederateMgr->syncSet);
  // Comes after the set of two, so the emptiness check also shows that the earlier numbers were
  // replaced.
  ambassador->registerFederationSynchronizationPoint(L"all", rti1516e::VariableLengthData(),
                                                     rti1516e::FederateHandleSet{});
  EXPECT_EQ("all", theFakeFederateMgr->syncLabel) << "an empty set names the whole federation";
  EXPECT_TRUE(theFakeFederateMgr->syncSet.empty());
  theFakeFederateMgr->joined = false;
  ambassador->disconnect();
}

TEST_F(Ambassador, OrderAndTransportationNamesGoThroughTheFederateManager) {
  ambassador->connect(federate, rti1516e::HLA_EVOKED, theLoopback);
  theFakeFederateMgr->joined = true;
  manager()->connectFederation(nullptr, QORRti::DtString("fedex"), 1, 3);
  EXPECT_EQ(rti1516e::TIMESTAMP, ambassador->getOrderType(L"timestamp"));
  EXPECT_EQ(L"receive", ambassador->getOrderName(rti1516e::RECEIVE));
  // 77 is no order type; everything but RECEIVE is named timestamp and nothing is thrown. The
  // reverse direction is strict, and an unknown name is refused below.
  EXPECT_EQ(L"timestamp", ambassador->getOrderName(static_cast<rti1516e::OrderType>(77))) << "any other value";
  EXPECT_EQ(rti1516e::RELIABLE, ambassador->getTransportationType(L"HLAreliable"));
  EXPECT_EQ(L"HLAbestEffort", ambassador->getTransportationName(rti1516e::BEST_EFFORT));
  EXPECT_THROW(ambassador->getOrderType(L"sometimes"), rti1516e::InvalidOrderName);
  EXPECT_EQ("InvalidFederateHandle  Invalid Federate Handle",
            textOf<rti1516e::InvalidFederateHandle>([&] { ambassador->getFederateName(rti1516e::FederateHandle()); }));
  // Differs from the default handle above: this one is well formed but belongs to no known
  // federate, so the answer is not known rather than invalid.
  EXPECT_EQ("FederateHandleNotKnown  Federate Handle Not Known", textOf<rti1516e::FederateHandleNotKnown>([&] {
              ambassador->getFederateName(rti1516e::makeFederateHandle((9ul << 16) | 2));
            }));
  EXPECT_EQ("InvalidResignAction  Invalid Resign Action", textOf<rti1516e::InvalidResignAction>([&] {
              // The other end of the range from the 6 tried with resigning: a value below the
              // first action is refused as well.
              ambassador->setAutomaticResignDirective(static_cast<rti1516e::ResignAction>(-1));
            }));
  theFakeFederateMgr->joined = false;
  ambassador->disconnect();
}
