#include "exec.h"

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzFedTargetTypes.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/createProcess__rti__.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <RTI/Exception.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <random>
#include <thread>

#include "asynchronousFileDistributor.h"
#include "callbackList.h"
#include "connectMgr.h"
#include "createRequestTail.h"
#include "destroyRequestTail.h"
#include "fedExec.h"
#include "fedTimeFactory.h"
#include "forwarderFaultManager.h"
#include "multicastDiscoveryMgr.h"
#include "releaseMemory.h"
#include "rtiMsgs.h"
#include "rtiPluginMgr.h"
#include "smConMgr.h"

std::atomic<bool> DtDorAzad::theShutdownSignalCaught{false};
DtDorAzad::Creator DtDorAzad::theCreator = nullptr;

namespace {

char const* const theVersionText = "4.6.1 HLA 1516-2010";
char const* const theReadyStatement = "Hubrelay is ready.\n";
char const* const theShutDownStatement = "Hubrelay is shutting down.\n";

QORRti::DtInetAddr const& anyAddr() { return QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4); }

// The messages one pass of the loop handles before the federations tick, and how long after its last message
// the loop keeps looking before it sleeps.
constexpr unsigned int theMessagesPerPass = 64;
constexpr std::chrono::microseconds theSpinAfterWork{200};
constexpr unsigned int theSpinMisses = 4;
constexpr unsigned int theSpinTrialEvery = 64;
// A yield that kept the loop off the processor this long gave it to other work: on a busy machine a spin only
// delays the loop behind it (a sleeping loop is woken ahead of it), so the spin ends there.
constexpr std::chrono::microseconds theYieldTaken{50};

// The connection manager makes each message of a kind as that kind's class.
template <DtRtiMsgKind Kind, class Msg, void (DtDorAzad::*Member)(Msg const&)>
void adapter(DtRtiMsg const& msg, void* data) {
  (static_cast<DtDorAzad*>(data)->*Member)(static_cast<Msg const&>(msg));
}

void ridRequestAdapter(DtRtiMsg const& msg, void* data) {
  QORRti::DtVerbose << "DtDorAzad::ridRequestCb: A Rid Test Request...\n";
  static_cast<DtDorAzad*>(data)->ridRequestCb(static_cast<DtRidTestRequestMsg const&>(msg));
}

struct HandlerRow {
  DtRtiMsgKind kind;
  DtConnectionMgr::Handler handler;
};

// Registered in this order; removed together at destruction.
HandlerRow const theHandlers[] = {
    {DtCreateMsgKind, adapter<DtCreateMsgKind, DtCreateMsg, &DtDorAzad::processCreate>},
    {DtDestroyMsgKind, adapter<DtDestroyMsgKind, DtDestroyMsg, &DtDorAzad::processDestroy>},
    {DtJoinMsgKind, adapter<DtJoinMsgKind, DtJoinMsg, &DtDorAzad::processJoin>},
    {DtDisconnectMsgKind, adapter<DtDisconnectMsgKind, DtDisconnectMsg, &DtDorAzad::processDisconnect>},
    {DtReconnectMsgKind, adapter<DtReconnectMsgKind, DtReconnectMsg, &DtDorAzad::processReconnect>},
    {DtQueueFullMsgKind, adapter<DtQueueFullMsgKind, DtQueueFullMsg, &DtDorAzad::processQueueFull>},
    {DtListFederationsMsgKind,
     adapter<DtListFederationsMsgKind, DtListFederationsMsg, &DtDorAzad::processListFederations>},
};

void beforeMessageAdapter(DtRtiMsg const& msg, void* data) { static_cast<DtDorAzad*>(data)->beforeMessage(msg); }

#define DT_EXEC_KIND_ROW(number, Kind) Kind,
DtRtiMsgKind const theMessageKinds[] = {DT_RTI_MSG_KINDS(DT_EXEC_KIND_ROW)};
constexpr std::size_t theHeldForHandshakeLimit = 100000;
#undef DT_EXEC_KIND_ROW

void handshakeAdapter(DtRtiMsg const& msg, void* data) {
  static_cast<DtDorAzad*>(data)->processDorAzadHandshakeMsg(static_cast<DtDorAzadHandshakeMsg const&>(msg));
}

// The executive's discovery at start-up: a rival dorazad answering in either pass ends discovery with that rival,
// so that the executive says why it stops and fails. The manager's own tie-break would end the process at once,
// with success and without the executive's word.
class DtDorazadDiscoveryMgr : public DtMulitcastDiscoveryMgr {
 public:
  using DtMulitcastDiscoveryMgr::DtMulitcastDiscoveryMgr;
  DtParty discover() override {
    myStartingUp = true;
    try {
      DtParty found = DtMulitcastDiscoveryMgr::discover();
      myStartingUp = false;
      return found;
    } catch (RivalFound const& rival) {
      myStartingUp = false;
      return rival.party;
    }
  }
  DtParty requestAddress(float seconds) override {
    DtParty found = DtMulitcastDiscoveryMgr::requestAddress(seconds);
    if (myStartingUp && !found.first.isAnyAddr()) throw RivalFound{found};
    return found;
  }

 private:
  struct RivalFound {
    DtParty party;
  };
  bool myStartingUp = false;
};

// The innermost message of an exception chain, for reports.
QORRti::DtString innermost(QORRti::DtException const& e) { return e.initialException()->what(); }

}  // namespace

extern "C" void unixShutdownSignalHandler(int signal) {
  // Only async-signal-safe calls here: the text is built by hand and written with write(2).
  char text[64];
  char const lead[] = "QOR dorazad caught signal ";
  char const tail[] = "\nExiting...\n";
  std::size_t n = 0;
  for (char c : lead)
    if (c) text[n++] = c;
  char digits[12];
  int d = 0;
  unsigned int value = signal < 0 ? 0u : static_cast<unsigned int>(signal);
  do {
    digits[d++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value && d < 11);
  while (d) text[n++] = digits[--d];
  for (char c : tail)
    if (c) text[n++] = c;
  ssize_t ignored = ::write(STDOUT_FILENO, text, n);
  (void)ignored;
  DtDorAzad::caughtShutdownSignal();
}

DtDorAzad* DtDorAzad::create(DtRIDParameters* params, std::shared_ptr<QORRti::DtFilePrinter> printer, bool autoExit,
                             DtRtiConnectionInfoDataPair const& connection) {
  // Plug-ins install their creators before the dorazad is built and receive it once it is.
  std::unique_ptr<DtRtiPluginManager> plugins;
  std::string const pluginFile = DtRtiPluginManager::pluginFilePath();
  if (DtRtiPluginManager::fileExists(pluginFile.c_str()))
    plugins = std::make_unique<DtRtiPluginManager>(pluginFile.c_str(), theDorazadPluginComponent);
  DtDorAzad* dorazad = theCreator ? theCreator(params, std::move(printer), autoExit, connection)
                                  : new DtDorAzad(params, std::move(printer), autoExit, connection);
  if (plugins && dorazad) plugins->start(dorazad);
  return dorazad;
}

void DtDorAzad::setCreatorFunction(Creator creator) {
  if (creator != &DtDorAzad::create) theCreator = creator;
}

DtDorAzad::DtDorAzad(DtRIDParameters* params, std::shared_ptr<QORRti::DtFilePrinter> printer, bool autoExit,
                     DtRtiConnectionInfoDataPair const& connection)
    : myNextFedExHandle(1),
      myForwarderStarted(false),
      myHandshakeState(0),
      myNextHeartbeat(-1),
      myParams(params),
      myAutoExit(autoExit),
      myExitRequested(false),
      myLogPrinter(std::move(printer)),
      myConnectionInfo(connection),
      myNoFederationPeriod(30.0) {
  try {
    construct();
  } catch (rti1516e::Exception const&) {
    cleanupConstructorException();
    throw;
  } catch (QORRti::DtTemplatedException<1> const& e) {
    cleanupConstructorException();
    throw QORRti::DtTemplatedException<1>("DtRtiExceptionPopup: Failed to construct DtDorAzad: ", __PRETTY_FUNCTION__,
                                          "exec", __LINE__, &e);
  } catch (QORRti::DtException const& e) {
    cleanupConstructorException();
    throw QORRti::DtException("DtException: Failed to construct DtDorAzad: ", __PRETTY_FUNCTION__, "exec", __LINE__,
                              &e);
  } catch (...) {
    cleanupConstructorException();
    throw;
  }
}

void DtDorAzad::construct() {
  DtRIDParameters& p = *myParams;
  QORRti::DtNotifyLevel = p.notifyLevel();
  myClock.init();
  myLocalHostName = DtGetLocalHostName();
  if (!p.useDorAzad())
    throw QORRti::DtException("DtException: dorazad: RTI_useDorAzad is disabled in the rid file.", __PRETTY_FUNCTION__,
                              "exec", __LINE__);
  if (p.enableFederateHeartbeat()) myNextHeartbeat = myClock.elapsedRealTime() + p.federateHeartbeatInterval();
  bool reliable = p.internalMsgReliableWhenUsingDorazad() != 0;
  if (p.mcastDiscoveryEnabled()) performMulticastDiscovery(!reliable);
  // On shared memory the dorazad is a client of the host's queue. Otherwise the creator is cleared: one left by an
  // earlier executive of this process would put a network executive on a queue (a plainly wrong connection).
  DtConnectionMgr::setInternalCreatorFunction(p.useSharedMem() != 0 ? &DtSmConnectionMgr::create : nullptr);
  p.clearAncillaryForwarderGroupAddrs();
  p.setProcessingModel(static_cast<DtRIDParameters::DtAsynchronousIOModeEnum>(0));
  {
    bool previous = DtAssistantPopupHelper::popupsDisabled();
    DtAssistantPopupHelper::setPopupsDisabled(true);
    myConnMgr.reset(DtConnectionMgr::create(myParams, false, nullptr));
    DtAssistantPopupHelper::setPopupsDisabled(previous);
  }
  bool forwarderInUse = p.fomDataTransportTypeControl() != 1 || reliable;
  if (!myConnMgr) {
    int attempts = 0;
    bool keepTrying = true;
    bool started = false;
    bool local = DtIsIpOfLocalInterface(p.tcpForwarderAddr(), false);
    while (attempts <= 9 && !myConnMgr && keepTrying && local && forwarderInUse) {
      int result = startHubrelay(myParams);
      if (result == 0) {
        started = true;
      } else if (result == 1) {
        ++attempts;
      } else {
        keepTrying = false;
      }
      if (started) {
        bool previous = DtAssistantPopupHelper::popupsDisabled();
        DtAssistantPopupHelper::setPopupsDisabled(true);
        // The forwarder said it is ready once it listens: connect at once (issue 110's start-up waits). Half a
        // second's pause first would let federates reach the hubrelay before this dorazad does, and their create
        // would go unanswered ("no response from dorazad"). Only a forwarder that still refuses gets the half
        // second before the second try.
        myConnMgr.reset(DtConnectionMgr::create(myParams, false, nullptr));
        if (!myConnMgr) {
          QORRti::DtSleep(0.5);
          myConnMgr.reset(DtConnectionMgr::create(myParams, false, nullptr));
        }
        DtAssistantPopupHelper::setPopupsDisabled(previous);
        if (!myConnMgr) ++attempts;
      }
    }
    if (!started && !myConnMgr)
      throw QORRti::DtException("DtException: dorazad failed to start forwarder.", __PRETTY_FUNCTION__, "exec",
                                __LINE__);
    if (!myConnMgr)
      throw QORRti::DtException("DtException: dorazad failed to create connection manager.", __PRETTY_FUNCTION__,
                                "exec", __LINE__);
  }
  // Ahead of every other handler of the kind.
  for (DtRtiMsgKind kind : theMessageKinds) myConnMgr->addMsgCallback(kind, beforeMessageAdapter, this, false);
  myConnMgr->addMsgCallback(DtRidTestRequestMsgKind, ridRequestAdapter, this, false);
  if (reliable) {
    myConnMgr->addMsgCallback(DtDorAzadHandshakeMsgKind, handshakeAdapter, this, false);
    myHoldingForHandshake = true;
    dorAzadToForwarderHandshake();
    myHoldingForHandshake = false;
  }
  for (auto const& row : theHandlers) myConnMgr->addMsgCallback(row.kind, row.handler, this, false);
  std::vector<std::unique_ptr<DtRtiMsg>> held;
  held.swap(myHeldForHandshake);
  for (auto const& msg : held)
    if (msg) myConnMgr->processMsg(*msg);
  if (forwarderInUse) {
    myFaultManager = std::make_unique<DtForwarderFaultManager>(myConnMgr.get(), 10.0);
    myFaultManager->setLocalDisconnect(
        [this](DtRtiMsg const& msg) { processDisconnect(static_cast<DtDisconnectMsg const&>(msg)); });
    // A hubrelay answers pings; a shared-memory queue does not.
    if (p.enableFederateHeartbeat() && p.useSharedMem() == 0) {
      double const beat = p.federateHeartbeatInterval(), timeout = p.federateTimeoutInterval();
      myFaultManager->watchOwnForwarder(std::min(2.0 * beat, timeout / 2.0), timeout / 2.0, [this] {
        for (auto const& entry : myFedExecsByName) entry.second->resetClockForHeartBeat();
      });
    }
  }
  myForwarderInUse = forwarderInUse && myConnMgr->reliableConn() != nullptr;
}

void DtDorAzad::cleanupConstructorException() {
  if (myConnMgr) {
    shutdownForwarderIfCreated();
    myFaultManager.reset();
    myConnMgr->removeMsgCallback(DtRidTestRequestMsgKind, ridRequestAdapter, this, false);
    myConnMgr->removeMsgCallback(DtDorAzadHandshakeMsgKind, handshakeAdapter, this, false);
    for (auto const& row : theHandlers) myConnMgr->removeMsgCallback(row.kind, row.handler, this, false);
    myConnMgr.reset();
  }
  myFaultManager.reset();
  myDiscoveryMgr.reset();
}

DtDorAzad::~DtDorAzad() {
  for (auto it = myFedExecsByName.begin(); it != myFedExecsByName.end();) {
    myFedExecsByHandle.erase(it->second->fedExHandle());
    // The manager would otherwise keep the deleted execution's time factory until it goes itself.
    if (myConnMgr) myConnMgr->removeLogicalTimeFactory(it->second->fedExHandle());
    it = myFedExecsByName.erase(it);
  }
  myFedExecsByHandle.clear();
  myFaultManager.reset();
  myDiscoveryMgr.reset();
  if (myConnMgr) {
    myConnMgr->removeMsgCallback(DtRidTestRequestMsgKind, ridRequestAdapter, this, false);
    myConnMgr->removeMsgCallback(DtDorAzadHandshakeMsgKind, handshakeAdapter, this, false);
    for (auto const& row : theHandlers) myConnMgr->removeMsgCallback(row.kind, row.handler, this, false);
    myConnMgr.reset();
  }
  if (myLogPrinter) {
    for (QORRti::DtOutputStream* s :
         {&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtDebug})
      s->detachPrinter(myLogPrinter.get());
    myLogPrinter.reset();
  }
}

void DtDorAzad::checkVersion(QORRti::DtString const& version) const {
  if (std::strcmp(version.string(), theVersionText) != 0) QORRti::DtFatalError("Version mismatch in the RTI Library\n");
}

void DtDorAzad::sendAndDelete(DtRtiMsg* msg) {
  if (msg) myConnMgr->sendAndDelete(msg, myConnMgr->internalTransportType(), anyAddr());
}

// --- Discovery, forwarder and handshake.

void DtDorAzad::performMulticastDiscovery(bool responder) {
  auto target = responder ? static_cast<DtMulticastDiscoveryMsg::DtDiscoveryTarget>(0)
                          : static_cast<DtMulticastDiscoveryMsg::DtDiscoveryTarget>(1);
  if (responder)
    myDiscoveryMgr = std::make_unique<DtDorazadDiscoveryMgr>(myParams, target, responder, false);
  else
    myDiscoveryMgr = std::make_unique<DtMulitcastDiscoveryMgr>(myParams, target, responder, false);
  if (!myDiscoveryMgr->init()) {
    char const* text = "dorazad: DtMulitcastDiscoveryMgr Initialization Failed.";
    DtAssistantPopupHelper::popupAssistantMessage(text, QORRti::DtWarn);
    throw QORRti::DtTemplatedException<1>((QORRti::DtString("DtRtiExceptionPopup: ") + text).string(),
                                          __PRETTY_FUNCTION__, "exec", __LINE__);
  }
  QORRti::DtInetAddr found = myDiscoveryMgr->discover().first;
  bool nothing = found.isAnyAddr();
  if (!responder && nothing) {
    DtAssistantPopupHelper::popupAssistantMessage(
        "dorazad:  Failed to discover external Hubrelay address.\n          Make sure that the Hubrelay is running\n"
        "          and multicast discovery is enabled in the forwarder's RID.",
        QORRti::DtWarn);
    throw QORRti::DtTemplatedException<1>("DtRtiExceptionPopup: dorazad failed multi-cast discovery.",
                                          __PRETTY_FUNCTION__, "exec", __LINE__);
  }
  if (responder && !nothing) {
    char const* text = "dorazad: Discovered existing dorazad.  Exiting...";
    DtAssistantPopupHelper::popupAssistantMessage(text, QORRti::DtWarn);
    throw QORRti::DtTemplatedException<1>((QORRti::DtString("DtRtiExceptionPopup: ") + text).string(),
                                          __PRETTY_FUNCTION__, "exec", __LINE__);
  }
  if (!responder) {
    myParams->setTcpForwarderAddr(found.toDtString());
    QORRti::DtInfo << "dorazad: Discovered Hubrelay at: " << found.toDtString().string() << "\n";
  } else {
    QORRti::DtInfo << "dorazad: No other dorazad found.  Safe to start dorazad.\n";
  }
}

QORRti::DtString DtDorAzad::hubrelayProgram() const {
  // Only the program of this installation: without the library's directory there is none, never one found
  // relative to the working directory (whatever file of that name lies there would be run as the forwarder).
  std::string d = DtRtiLibPath("").string();
  if (d.empty()) return QORRti::DtString();
  if (d.back() != '/') d += '/';
  return (d + "../bin/hubrelay").c_str();
}

std::vector<QORRti::DtString> DtDorAzad::hubrelayArguments(DtRIDParameters* params) const {
  DtRIDParameters& p = *params;
  std::vector<QORRti::DtString> args;
  QORRti::DtString config = p.getRidConfigurationName();
  if (config.length() && p.isPreconfiguredRid()) addArgument(args, "--usePreconfiguredRid", "", false);
  if (config.length()) {
    addArgument(args, "-R", config, false);
  } else if (p.getFullPathToRidFile().length()) {
    addArgument(args, "-R", p.getFullPathToRidFile(), false);
  }
  addArgument(args, "-t", p.tcpForwarderAddr().toDtString(), false);
  addArgument(args, "-T", QORRti::DtString(p.tcpPort()), false);
  addArgument(args, "-A", p.destAddrString(), false);
  addArgument(args, "-P", QORRti::DtString(p.udpPort()), false);
  addArgument(args, "-N", p.udpNetworkInterfaceAddrString(), false);
  // A connection taken from the RID (no assistant, or RTI_configureConnectionWithRid) names no forwarder port: the
  // RID's is the one to listen on, where "0" would leave the hubrelay on a port nobody knows.
  int const forwarderPort = myConnectionInfo.first.forwarderPort() != 0 ? myConnectionInfo.first.forwarderPort()
                                                                        : p.distributedForwarderPort();
  addArgument(args, "-D", QORRti::DtString(forwarderPort), false);
  addArgument(args, "-M", "", false);
  if (p.forceFullCompliance()) addArgument(args, "-f", "", false);
  QORRti::DtInetAddr const& further = myConnectionInfo.second.optionalForwarderToConnectTo();
  if (!further.isAnyAddr()) addArgument(args, "-F", further.toDtString(), false);
  if (!p.useRoutesFile()) addArgument(args, "-d", "", false);
  return args;
}

int DtDorAzad::startHubrelay(DtRIDParameters* params) {
  QORRti::DtString program = hubrelayProgram();
  if (program.isEmpty()) {
    QORRti::DtInfo << "Failed to start forwarder. The directory of the RTI libraries, whose ../bin holds hubrelay, "
                      "is unknown\n";
    return 2;
  }
  if (!QORRti::DtFilename(program).exists()) {
    QORRti::DtInfo << "Failed to start forwarder. Cannot find file: " << program.string() << "\n";
    return 2;
  }
  std::string path = program.string();
  QORRti::DtString dir = path.substr(0, path.rfind('/') + 1).c_str();
  std::vector<QORRti::DtString> args = hubrelayArguments(params);
  int fds[2];
  int result = ::pipe(fds);
  if (result != 0) {
    QORRti::DtWarn << "DtDorAzad::startForwarder : pipe failed with " << result << "\n";
    return 1;
  }
  addArgument(args, "-S", "", false);
  bool started = DtCreateProcess__rti__(program, dir, args, fds[1], fds[0], DtAttachedProcess__rti__);
  ::close(fds[1]);
  if (started) QORRti::DtYield();
  double limit = 10.0 * params->responseInterval();
  double deadline = myClock.absRealTime() + limit;
  std::string seen;
  while (started) {
    double left = deadline - myClock.absRealTime();
    if (left <= 0) break;
    pollfd pfd{fds[0], POLLIN, 0};
    int ready = ::poll(&pfd, 1, static_cast<int>(left * 1000) + 1);
    if (ready <= 0) continue;
    char chunk[4096];
    ssize_t n = ::read(fds[0], chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The forwarder closed its end without a verdict, and may still be starting: the rest of the time is its own
      // all the same. A closed pipe stays readable, so the wait goes on without it instead of polling it.
      ::close(fds[0]);
      fds[0] = -1;
      for (double rest = deadline - myClock.absRealTime(); rest > 0; rest = deadline - myClock.absRealTime())
        QORRti::DtSleep(std::min(rest, 0.1));
      break;
    }
    // Lines written one after the other may arrive in one read: each line start is looked at. Taking only a
    // chunk's start missed a ready statement behind an earlier line, and the forwarder this dorazad started was
    // then never shut down.
    seen.append(chunk, static_cast<std::size_t>(n));
    for (std::size_t at = 0; at < seen.size();) {
      if (seen.compare(at, std::strlen(theReadyStatement), theReadyStatement) == 0) {
        ::close(fds[0]);
        myForwarderStarted = true;
        return 0;
      }
      if (seen.compare(at, std::strlen(theShutDownStatement), theShutDownStatement) == 0) {
        ::close(fds[0]);
        myForwarderStarted = false;
        // What the forwarder wrote before its statement is why it gave up (a port another program holds, say;
        // issue 109): without it the dorazad's failure names no cause.
        std::string why = seen.substr(0, at);
        why.erase(why.find_last_not_of(" \n") + 1);
        if (!why.empty()) QORRti::DtWarn << "dorazad: the hubrelay it started did not start:\n" << why << "\n";
        return 2;
      }
      std::size_t end = seen.find('\n', at);
      if (end == std::string::npos) break;
      at = end + 1;
    }
    if (seen.size() > 65536) seen.erase(0, seen.size() - 4096);
  }
  if (fds[0] >= 0) ::close(fds[0]);
  // A program that could not be started is a failure: answering 0 (started) would report it as success and wait
  // for a forwarder that never comes.
  if (!started) {
    QORRti::DtWarn << "dorazad: could not start the forwarder " << path << "\n";
    return 2;
  }
  // Without a verdict the forwarder counts as started, though not as one this dorazad shuts down: the connection
  // attempt that follows decides.
  return 0;
}

void DtDorAzad::shutdownForwarderIfCreated() {
  if (!myForwarderStarted || !myConnMgr) return;
  QORRti::DtInfo << "DtDorAzad shutting down the forwarder it started \n";
  myConnMgr->sendShutdownForwarderMsg();
  myConnMgr->flush();
}

void DtDorAzad::dorAzadToForwarderHandshake() {
  DtRIDParameters& p = *myParams;
  if (myConnMgr->connectionId() == 0) {
    QORRti::DtWarn << "ERROR: Failed to connect to Hubrelay.\n";
    if (p.getFullPathToRidFile().length())
      QORRti::DtWarn << "Currently using RID file: \n" << p.getFullPathToRidFile().string() << "\n";
    QORRti::DtWarn << "Check your RID file to ensure that RTI_tcpForwarderAddr and RTI_tcpPort "
                   << "are correct.\n Tcp Forwarder Addr : Port = " << p.tcpForwarderAddrString().string() << " : "
                   << p.tcpPort() << "\nIf this is correct try increasing RTI_responseInterval.  If dorazad "
                   << "still fails to connect, contact your RTI product support.\n";
    throw QORRti::DtException("DtException: dorazad failed connection to Forwarder.", __PRETTY_FUNCTION__, "exec",
                              __LINE__);
  }
  QORRti::DtVerbose << "Connected to Hubrelay with ID = " << myConnMgr->connectionId() << "\n";
  sendDorAzadHandshakeMsg(myConnMgr->connectionId(), 0);
  double deadline = myClock.absRealTime() + p.responseInterval();
  while (myHandshakeState != 1 && myClock.absRealTime() < deadline) {
    if (!myConnMgr->tick()) myConnMgr->yield();
  }
  if (myHandshakeState == 2) {
    // The hubrelay the other dorazad holds is named (issue 109): with several on a host the text alone says not
    // which.
    QORRti::DtWarn << "ERROR: Another dorazad is already present in federation.  "
                   << "Only one dorazad may connect: Connection will fail.\n"
                   << "The hubrelay at " << p.tcpForwarderAddrString().string() << " port " << p.tcpPort()
                   << " already serves a dorazad.\n";
    throw QORRti::DtException("DtException: Multiple dorazad or RTI connect attempted during reconnect Period.",
                              __PRETTY_FUNCTION__, "exec", __LINE__);
  }
  if (myHandshakeState == 1) {
    QORRti::DtVerbose << "dorazad to Hubrelay handshake complete.\n";
    return;
  }
  QORRti::DtWarn << "ERROR: dorazad handshake timed out - try increasing RTI_responseInterval.\n";
  throw QORRti::DtException("DtException: dorazad handshake timed-out.", __PRETTY_FUNCTION__, "exec", __LINE__);
}

void DtDorAzad::sendDorAzadHandshakeMsg(unsigned long destination, unsigned long status) {
  auto* msg = static_cast<DtDorAzadHandshakeMsg*>(myConnMgr->create(DtDorAzadHandshakeMsgKind));
  if (!msg) return;
  msg->set(myConnMgr->connectionId(), destination, status, myLocalHostName, myParams->isFullyCompliant() ? 1 : 0);
  sendAndDelete(msg);
}

void DtDorAzad::processDorAzadHandshakeMsg(DtDorAzadHandshakeMsg const& msg) {
  unsigned long own = myConnMgr->connectionId();
  if (msg.srcConnectionHandle() != own && msg.handshakeStatus() == 0) {
    bool deny = myHandshakeState == 1 || own < msg.srcConnectionHandle();
    sendDorAzadHandshakeMsg(msg.srcConnectionHandle(), deny ? 2 : 1);
    return;
  }
  if (msg.destConnectionHandle() == own && msg.handshakeStatus() != 0)
    myHandshakeState = static_cast<int>(msg.handshakeStatus());
}

// --- Connections of federates.

void DtDorAzad::processDisconnect(DtDisconnectMsg const& msg) {
  // The forwarder reports a lost connection under an empty header: no federation, no federate. A client's
  // message carries its own handles; that no client sends one under an empty header the forwarder vouches for,
  // as nothing else tells the two apart (issue 32: a forged loss disconnected federates).
  if (msg.federateHandle() != 0 || msg.fedExHandle() != 0 || msg.fedExName().length() != 0) {
    myDropReports.report("dorazad", msg.kindString(), msg.fedExHandle(), msg.federateHandle(),
                         "a lost connection is reported by the forwarder only");
    return;
  }
  unsigned long connection = msg.connectionHandle();
  DtFedExec* exec = nullptr;
  unsigned long federateHandle = 0;
  for (auto const& entry : myFedExecsByName) {
    federateHandle = entry.second->federateHandleOfConnection(connection);
    if (federateHandle) {
      exec = entry.second.get();
      break;
    }
  }
  if (!exec) return;
  double grace =
      myParams->reconnectEnabled() ? myParams->responseInterval() + 2.0 * myParams->federateReconnectPause() : 0.0;
  double deadline = myClock.elapsedRealTime() + grace;
  myDroppedConnections[connection] = deadline;
  DtFederate* federate = exec->getFederate(federateHandle);
  if (federate) {
    QORRti::DtInfo << "Dropped connection #" << connection << " to " << federate->getDescription() << " in federation "
                   << exec->fedExName().string() << ".\n\"" << federate->getDescription() << " will be resigned in "
                   << grace << " seconds at time: " << deadline << "\n";
    exec->disconnectFederate(federate);
  } else {
    QORRti::DtInfo << "Dropped connection #" << connection << " to federate (" << federateHandle << ") in federation "
                   << exec->fedExName().string() << ".\n"
                   << "Tried to remove federate (" << federateHandle
                   << ") from the federate list but no federate was found.\n";
  }
}

void DtDorAzad::removeDroppedFederateConnections() {
  double now = myClock.elapsedRealTime();
  std::vector<unsigned long> due;
  for (auto const& entry : myDroppedConnections)
    if (entry.second < now) due.push_back(entry.first);
  for (unsigned long connection : due) {
    myDroppedConnections.erase(connection);
    for (auto it = myFedExecsByName.begin(); it != myFedExecsByName.end();) {
      DtFedExec* exec = (it++)->second.get();
      QORRti::DtInfo << "Removing dropped federate connection #" << connection << "\n";
      exec->removeFederateConnection(connection);
      if (!exec->fullyCreated() && exec->creatorID() == connection)
        destroyFederationByName(exec->fedExName(), false, false);
    }
  }
}

void DtDorAzad::processReconnect(DtReconnectMsg const& msg) {
  unsigned long federate = msg.federateHandle();
  unsigned long status = msg.reconnectStatus();
  if (federate == 0) {
    if (status == DtReconnectMsg::DtReconnectAccepted)
      for (auto const& entry : myFedExecsByName) entry.second->resetClockForHeartBeat();
    return;
  }
  if (status != DtReconnectMsg::DtReconnectRequest) return;
  auto found = myFedExecsByHandle.find(msg.fedExHandle());
  if (found == myFedExecsByHandle.end()) {
    QORRti::DtWarn << "Federate tried to reconnect to unknown federation with handle " << msg.fedExHandle() << "\n";
    return;
  }
  DtFedExec* exec = found->second;
  DtFederate* record = exec->getFederate(federate);
  // A reconnect moves only the federate whose own connection dropped: another peer cannot take over a
  // federate by naming its handle (issue 19).
  bool genuine = record && record->getConnectionHandle() == msg.oldConnectionHandle() &&
                 myDroppedConnections.count(msg.oldConnectionHandle());
  unsigned long oldConnection = 0;
  if (genuine && exec->restoreFederateConnection(federate, msg.newConnectionHandle(), oldConnection)) {
    exec->reconnectFederateSucceeded(exec->getFederate(federate));
    myDroppedConnections.erase(oldConnection);
    QORRti::DtWarn << "Federate " << federate << " lost connection, but successfully reconnected.\n";
  } else {
    if (record) exec->reconnectFederateFailed(record);
    QORRti::DtWarn << "Federate " << federate << " failed to reconnect on connection " << msg.newConnectionHandle()
                   << " from old connection " << msg.oldConnectionHandle() << "\n";
  }
}

void DtDorAzad::processQueueFull(DtQueueFullMsg const& msg) {
  for (auto const& entry : myFedExecsByHandle) {
    if (entry.first != msg.fedExHandle()) continue;
    // The queue that overflowed is the connection's: only the federate on that connection is resigned
    // (issues 19 and 32).
    unsigned long federate = entry.second->federateHandleOfConnection(msg.connectionHandle());
    if (federate == 0) continue;
    if (federate != msg.federateHandle()) {
      myDropReports.report("dorazad", msg.kindString(), msg.fedExHandle(), msg.federateHandle(),
                           "the queue it names is not that federate's");
      continue;
    }
    QORRti::DtWarn << "resigning the federate\n";
    entry.second->resignFederate(federate, QORRti::DtDeleteObjectsThanDivest, 3);
  }
}

// --- Federation requests.

DtFedExec* DtDorAzad::createFedEx(DtConnectionMgr*, std::vector<unsigned int> const& crcs, QORRti::DtString const& name,
                                  QORRti::DtString const& timeImpl, int fomType,
                                  std::vector<QORRti::DtString> const& modules, QORRti::DtString const& momModule,
                                  int handle, DtRIDParameters* params, unsigned int momCrc) {
  return DtFedExec::create(myConnMgr.get(), crcs, name, timeImpl, static_cast<QORRti::DtFomType>(fomType), momModule,
                           modules, handle, params, momCrc);
}

void DtDorAzad::processCreate(DtCreateMsg const& msg) {
  QORRti::DtString name = msg.fullFedExName();
  DtDestroyRequestTail::Tail tail;
  DtDestroyRequestTail::Tail const* const request = DtCreateRequestTail::read(msg, tail) ? &tail : nullptr;
  if (exists(name)) {
    sendCreateResponseMsg(msg.sourceID(), 1, "", request);
    QORRti::DtInfo("Could not create federation %s, because it already exists.\n", name.string());
    return;
  }
  if (myNextFedExHandle > 65535) {
    sendCreateResponseMsg(msg.sourceID(), 7, "", request);
    QORRti::DtWarn(
        "Could not create federation %s, because maximum number of federations created.  Try restarting dorazad.\n",
        name.string());
    return;
  }
  std::vector<QORRti::DtString> modules;
  std::vector<unsigned int> crcs;
  msg.getFomModuleNames(modules);
  msg.getCRCsOfFedFiles(crcs);
  QORRti::DtString timeImpl = msg.timeImplName();
  // A 1516-2000 FDD is a whole object model, its management classes included: it is never merged with the
  // 1516-2010 MIM the creator names, whose classes it would meet a second time (a wrong model, or a refused create).
  // Another MOM module it names is the creator's MOM module extension.
  QORRti::DtString const named = msg.MOMmoduleName();
  std::string const namedText = named.string() ? named.string() : "";
  std::size_t const slash = namedText.find_last_of('/');
  bool const standardMim = namedText.substr(slash == std::string::npos ? 0 : slash + 1) == "HLAstandardMIM.xml";
  bool const standsAlone = msg.fedFileType() == QORRti::DtFomType1516 && (standardMim || namedText.empty());
  QORRti::DtString const momModule = standsAlone ? QORRti::DtString("") : named;
  std::unique_ptr<DtFedExec> exec(createFedEx(myConnMgr.get(), crcs, name, timeImpl,
                                              static_cast<int>(msg.fedFileType()), modules, momModule,
                                              myNextFedExHandle, myParams, standsAlone ? 0u : msg.momModuleCrc()));
  if (!exec->fedTimeFactory()) {
    sendCreateResponseMsg(msg.sourceID(), 3, "", request);
    QORRti::DtInfo("Could not create federation %s because time factory %s could not be created.\n", name.string(),
                   timeImpl.string());
    return;
  }
  // Every module is checked against its own CRC: a shorter list would let modules pass unchecked, and joiners with
  // another module of the same name would read the federation's data by another model.
  if (crcs.size() < modules.size()) {
    sendCreateResponseMsg(msg.sourceID(), 2, "Create request carries fewer FOM module CRCs than FOM modules\n",
                          request);
    QORRti::DtInfo("Could not create federation %s because of CRC Mismatch in FOM files\n", name.string());
    return;
  }
  // Module files travel only over reliable internal messages; without them every creation completes at once: a
  // block lost on a best-effort route would leave the creation unfinished and its creator without an answer.
  if (myParams->distributeFedFile() == 0 || myParams->internalMsgReliableWhenUsingDorazad() == 0) {
    exec->setFullyCreated(true);
    sendCreateResponseMsg(msg.sourceID(), 0, "", request);
    QORRti::DtInfo("Created federation %s with handle %d. Using FED file: %s.\n", name.string(), myNextFedExHandle,
                   modules.empty() ? "" : modules.front().string());
    QORRti::DtDebug << "Fed File distribution disabled...\n";
  } else {
    try {
      if (request) exec->setCreatorRequest(request->connection, request->request);
      exec->createDistributor(msg.sourceID(), momModule, modules);
    } catch (QORRti::DtException const& e) {
      sendCreateResponseMsg(msg.sourceID(), 2, e.what(), request);
      QORRti::DtInfo("Could not create federation %s because of CRC Mismatch in FOM files\n", name.string());
      return;
    }
    if (myParams->fomModuleMerging()) {
      QORRti::DtInfo("Creating federation %s with handle %d. Using FDD files:\n", name.string(), myNextFedExHandle);
      if (QORRti::DtNotifyLevel > 1)
        for (auto const& module : modules) QORRti::DtInfo("\t%s\n", module.string());
    } else {
      QORRti::DtInfo("Creating federation %s with handle %d. Using FDD file: %s.\n", name.string(), myNextFedExHandle,
                     modules.empty() ? "" : modules.front().string());
    }
  }
  ++myNextFedExHandle;
  DtFedExec* created = exec.get();
  if (myFaultManager) {
    DtForwarderFaultManager* faults = myFaultManager.get();
    created->setRelayWitness([faults](double since) { return faults->ownForwarderHeardSince(since); });
  }
  myFedExecsByHandle[created->fedExHandle()] = created;
  myFedExecsByName[name] = std::move(exec);
  myConnMgr->addLogicalTimeFactory(created->fedExHandle(), created->fedTimeFactory());
  auto callbacks = myCreatedCallbacks;
  for (auto const& cb : callbacks) cb.first(created, cb.second);
}

void DtDorAzad::processDestroy(DtDestroyMsg const& msg) {
  DtDestroyRequestTail::Tail tail;
  bool const numbered = DtDestroyRequestTail::read(msg, DtDestroyRequestTail::theRequestAt, tail, msg.fullFedExName());
  QORRti::DtString const name = DtDestroyRequestTail::fullName(tail, msg.fullFedExName());
  auto const answer = [&](unsigned long flag) {
    if (numbered)
      sendDestroyResponseMsg(name, flag, tail);
    else
      sendDestroyResponseMsg(name, flag);
  };
  auto it = myFedExecsByName.find(name);
  // A federation whose creator is still being asked for its modules does not exist yet for anyone else: taking
  // it away would leave its creator without an answer.
  if (it != myFedExecsByName.end() && !it->second->fullyCreated()) {
    answer(1);
    QORRti::DtInfo("Tried to destroy federation %s, but it is still being created.\n", name.string());
    return;
  }
  // A federate accepted but not yet confirmed is about to be joined: it would resign from nothing.
  if (it != myFedExecsByName.end() && it->second->pendingJoins() != 0) {
    answer(2);
    QORRti::DtInfo("Tried to destroy federation %s, but federates are joining it.\n", name.string());
    return;
  }
  answer(destroyFederation(name, false));
}

void DtDorAzad::destroyFederationByName(QORRti::DtString const& name, bool respond, bool force) {
  unsigned long const flag = destroyFederation(name, force);
  if (respond) sendDestroyResponseMsg(name, flag);
}

unsigned long DtDorAzad::destroyFederation(QORRti::DtString const& name, bool force) {
  auto it = myFedExecsByName.find(name);
  if (it == myFedExecsByName.end()) {
    QORRti::DtInfo("Tried to destroy federation %s, but it does not exist.\n", name.string());
    return 1;
  }
  if (!force && it->second->numFederates() != 0) {
    QORRti::DtInfo("Tried to destroy federation %s, but it has federates joined.\n", name.string());
    return 2;
  }
  DtFedExec* exec = it->second.get();
  auto callbacks = myDestroyedCallbacks;
  for (auto const& cb : callbacks) cb.first(exec, cb.second);
  myFedExecsByHandle.erase(exec->fedExHandle());
  myConnMgr->removeLogicalTimeFactory(exec->fedExHandle());
  myFedExecsByName.erase(it);
  DtReleaseFreedMemory();
  QORRti::DtInfo("Destroyed federation %s.\n", name.string());
  return 0;
}

void DtDorAzad::processJoin(DtJoinMsg const& msg) {
  QORRti::DtString name = msg.fullFedExName();
  if (exists(name)) return;
  bool const testing = myParams->enableNetworkTesting() != 0;
  sendJoinResponseMsg(msg.sourceID(), msg.requestID(), 0, "", 0, name, "", 0, testing, testing, {}, 1,
                      QORRti::DtString("Tried to join federation ") + name.string() + ", but it does not exist.\n");
  QORRti::DtInfo("Tried to join federation %s, but it does not exist.\n", name.string());
}

void DtDorAzad::sendJoinResponseMsg(unsigned long destination, unsigned short requestId, unsigned long federateHandle,
                                    QORRti::DtString const& federateName, unsigned long fedExHandle,
                                    QORRti::DtString const& fullFedExName, QORRti::DtString const& timeImplName,
                                    unsigned int crc, bool allowNetworkTest, bool networkTestEnabled,
                                    std::vector<QORRti::DtString> const& fomModules, unsigned int errorCode,
                                    QORRti::DtString const& errorText) {
  auto* reply = static_cast<DtJoinResponseMsg*>(myConnMgr->create(DtJoinResponseMsgKind));
  if (!reply) return;
  reply->setDestinationID(destination);
  reply->setRequestID(requestId);
  if (federateHandle) reply->setFederateHandleToUse(federateHandle);
  if (federateName.length()) reply->setFederateName(federateName);
  if (fedExHandle) reply->setFedexHandleToUse(fedExHandle & 0xFFFFu);
  reply->setFullFedExName(fullFedExName);
  if (timeImplName.length()) reply->setTimeImplName(timeImplName);
  if (crc) reply->setCrcOfFedFile(crc);
  if (!fomModules.empty()) reply->setfomModuleNames(fomModules);
  reply->setAllowNetworkTest(allowNetworkTest);
  reply->setNetworkTestEnabled(networkTestEnabled);
  reply->setErrorString(errorText);
  reply->setErrorValue(errorCode);
  reply->setFedEx(0);
  sendAndDelete(reply);
}

void DtDorAzad::processListFederations(DtListFederationsMsg const& msg) {
  std::vector<QORRti::DtString> names, impls;
  for (auto const& entry : myFedExecsByName) {
    names.push_back(entry.first);
    DtLogicalTimeFactory* factory = entry.second->fedTimeFactory();
    impls.push_back(factory ? factory->implementationName().c_str() : "");
  }
  sendReportFederationsMsg(msg.destinationID(), names, impls);
}

void DtDorAzad::ridRequestCb(DtRidTestRequestMsg const& msg) {
  auto* reply = static_cast<DtTransferRidParamsMsg*>(myConnMgr->create(DtTransferRidParamsMsgKind));
  if (!reply) return;
  QORRti::DtString text = myParams->ridsToConsistencyCheck();
  reply->writeRidTestBlock(text.string(), static_cast<unsigned int>(text.length()));
  reply->setFedEx(static_cast<int>(msg.fedExHandle()));
  reply->setFederateHandle(msg.federateHandle());
  reply->setDestinationID(msg.destinationID());
  myConnMgr->sendAndDelete(reply, QORRti::DtReliable, anyAddr());
}

void DtDorAzad::sendCreateResponseMsg(unsigned long destination, unsigned long flag, QORRti::DtString const& error,
                                      DtDestroyRequestTail::Tail const* request) {
  auto* msg = static_cast<DtCreateResponseMsg*>(myConnMgr->create(DtCreateResponseMsgKind));
  if (!msg) return;
  msg->set(destination, static_cast<DtCreateResponseFlag>(flag), error);
  if (request) DtCreateRequestTail::append(*msg, request->connection, request->request);
  sendAndDelete(msg);
}

void DtDorAzad::sendDestroyResponseMsg(QORRti::DtString const& name, unsigned long flag) {
  auto* msg = static_cast<DtDestroyResponseMsg*>(myConnMgr->create(DtDestroyResponseMsgKind));
  if (!msg) return;
  msg->set(name, static_cast<DtDestroyResponseFlag>(flag));
  sendAndDelete(msg);
}

void DtDorAzad::sendDestroyResponseMsg(QORRti::DtString const& name, unsigned long flag,
                                       DtDestroyRequestTail::Tail const& request) {
  auto* msg = static_cast<DtDestroyResponseMsg*>(myConnMgr->create(DtDestroyResponseMsgKind));
  if (!msg) return;
  msg->set(name, static_cast<DtDestroyResponseFlag>(flag));
  DtDestroyRequestTail::Tail answer = request;
  answer.name = name;
  DtDestroyRequestTail::append(*msg, DtDestroyRequestTail::theAnswerAt, answer);
  sendAndDelete(msg);
}

void DtDorAzad::sendReportFederationsMsg(unsigned long destination, std::vector<QORRti::DtString> const& names,
                                         std::vector<QORRti::DtString> const& timeImpls) {
  auto* msg = static_cast<DtReportFederationsMsg*>(myConnMgr->create(DtReportFederationsMsgKind));
  if (!msg) return;
  msg->set(destination, names, timeImpls);
  sendAndDelete(msg);
}

bool DtDorAzad::exists(QORRti::DtString const& name) const { return myFedExecsByName.count(name) != 0; }

DtFedExec* DtDorAzad::fedExec(QORRti::DtString const& name) {
  auto it = myFedExecsByName.find(name);
  return it == myFedExecsByName.end() ? nullptr : it->second.get();
}

DtFedExec* DtDorAzad::fedExec(QORRti::DtString const& name) const {
  auto it = myFedExecsByName.find(name);
  return it == myFedExecsByName.end() ? nullptr : it->second.get();
}

// --- Console operations.

int DtDorAzad::processQuit() const {
  std::cout << "\nAttempting to quit. Checking for active federations.\n" << std::endl;
  bool joined = false;
  for (auto const& entry : myFedExecsByName) {
    std::cout << "Federation " << entry.first.string() << "  is still active." << std::endl;
    if (entry.second->numFederates()) {
      joined = true;
      entry.second->printFederates();
    }
  }
  if (myFedExecsByName.empty()) return -1;
  if (joined)
    std::cout << "\nQuiting dorazad while federates are still joined "
              << " is known to cause abnormal behavior!" << std::endl;
  std::cout << "Proceed with quit anyway?\n"
            << "  yes(y) = continue with quit\n"
            << "  no(n) = cancel quit" << std::endl;
  return 1;
}

void DtDorAzad::listFederates() const {
  std::cout << "\n";
  if (myFedExecsByName.empty()) {
    std::cout << "No federation execution exists!" << std::endl;
    return;
  }
  for (auto const& entry : myFedExecsByName) {
    if (entry.second->numFederates()) {
      std::cout << "Federates for " << entry.first.string() << ":\n";
      entry.second->printFederates();
    } else {
      std::cout << "No federates are currently joined to " << entry.first.string() << std::endl;
    }
  }
}

void DtDorAzad::parseDeleteCommand(QORRti::DtString const& command, unsigned int& handle,
                                   QORRti::DtString& name) const {
  std::string text = command.string();
  std::size_t last = text.rfind(' ');
  if (last == std::string::npos) return;
  name = text.substr(last + 1).c_str();
  std::string before = text.substr(0, last);
  std::size_t end = before.find_last_not_of(' ');
  before = end == std::string::npos ? "" : before.substr(0, end + 1);
  std::size_t start = before.rfind(' ');
  std::string word = start == std::string::npos ? before : before.substr(start + 1);
  handle = static_cast<unsigned int>(std::strtoul(word.c_str(), nullptr, 10));
}

bool DtDorAzad::deleteFederate(unsigned int handle, QORRti::DtString const& name) {
  std::cout << "\n";
  if (myFedExecsByName.empty()) {
    std::cout << "No federation execution exists!" << std::endl;
    return false;
  }
  if (handle == 0) {
    std::cout << "No handle given" << std::endl;
    return false;
  }
  if (name.length() && !exists(name)) {
    std::cout << "Federation execution " << name.string() << " does not exist!" << std::endl;
    return false;
  }
  for (auto const& entry : myFedExecsByName) {
    if (name.length() && entry.first != name) continue;
    if (!entry.second->getFederate(handle)) continue;
    entry.second->resignFederate(handle, QORRti::DtDeleteObjectsThanDivest, 4);
    return true;
  }
  std::cout << "No federate has handle " << handle << std::endl;
  return false;
}

void DtDorAzad::processUpdateNotifyLevel(QORRti::DtNotifyLevelType level) { QORRti::DtStoreNotifyLevel(level); }

// --- Log file.

void DtDorAzad::enableLogging() {
  if (myLogPrinter) return;
  QORRti::DtFilename dir = QORRti::DtGetTempDirectory();
  if (!dir.exists()) DtMakeDirectory(dir);
  if (!dir.exists()) {
    QORRti::DtWarn << "dorazad: no temporary directory for the log file; logging stays off.\n";
    return;
  }
  std::string base = dir.string();
  if (!base.empty() && base.back() != '/') base += '/';
  std::string pid = std::to_string(::getpid());
  std::string file = base + "qorDorazad" + pid + ".txt";
  std::mt19937 random(std::random_device{}());
  // The file is made here, new and owner-only, never through a name another user placed in the shared directory
  // (a link included); a name already taken gets a random number, for a bounded number of attempts.
  int made = -1;
  for (int attempt = 0; attempt < 100 && made < 0; ++attempt) {
    if (attempt > 0) file = base + "qorDorazad" + pid + std::to_string(random() & 0x7FFFFFFF) + ".txt";
    made = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (made < 0 && errno != EEXIST) break;
  }
  if (made < 0) {
    QORRti::DtWarn << "dorazad: no log file could be made in " << base << "; logging stays off.\n";
    return;
  }
  ::close(made);
  myLogPrinter = std::make_shared<QORRti::DtFilePrinter>(file.c_str());
  for (QORRti::DtOutputStream* s :
       {&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo, &QORRti::DtVerbose, &QORRti::DtDebug})
    s->attachPrinter(myLogPrinter.get());
  QORRti::DtFilename name(file.c_str());
  auto callbacks = myLogFileCallbacks;
  for (auto const& cb : callbacks) cb.first(name, cb.second);
}

// --- Run loop.

template <class Step>
bool DtDorAzad::guarded(char const* where, Step step) {
  try {
    return step();
  } catch (rti1516e::Exception const& e) {
    std::wstring text = e.what();
    QORRti::DtWarn << "dorazad: " << where << " failed: " << std::string(text.begin(), text.end()) << "\n";
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "dorazad: " << where << " failed: " << innermost(e).string() << "\n";
  } catch (std::exception const& e) {
    QORRti::DtWarn << "dorazad: " << where << " failed: " << e.what() << "\n";
  } catch (...) {
    QORRti::DtWarn << "dorazad: " << where << " failed with an unrecognized exception.\n";
  }
  return true;
}

bool DtDorAzad::tick(bool skipCallbacks) {
  // Everything that has arrived is handled before the federations tick, and the answers leave in one flush
  // (issue 110: federation management as fast as the peer's).
  bool handlingFailed = true;
  bool worked = guarded("message handling", [this, &handlingFailed] {
    bool const busy = myConnMgr->tickWhileReading(theMessagesPerPass);
    handlingFailed = false;
    return busy;
  });
  // The connection manager gives the connection up when it broke and could not be repaired; a dorazad that
  // nobody can reach serves no federation.
  if (myForwarderInUse && !myForwarderLost && !myConnMgr->reliableConn()) {
    myForwarderLost = true;
    QORRti::DtFatal << "dorazad: lost its connection to the Hubrelay at " << myParams->tcpForwarderAddrString().string()
                    << " : " << myParams->tcpPort() << "; no federate can reach it.  Exiting...\n";
  }
  // A shared-memory queue that is damaged or gone stays in place, unusable: every later pass would fail on it.
  if (handlingFailed && !myQueueLost && myParams->useSharedMem() != 0) {
    DtRtiConnection* queue = myConnMgr->reliableConn();
    if (!queue || !queue->isOk()) {
      myQueueLost = true;
      QORRti::DtFatal << "dorazad: lost its shared memory queue \"" << myParams->sharedMemName().string()
                      << "\"; no federate can reach it.  Exiting...\n";
    }
  }
  for (auto it = myFedExecsByName.begin(); it != myFedExecsByName.end();) {
    DtFedExec* exec = (it++)->second.get();
    QORRti::DtString name = exec->fedExName();
    bool keep = guarded("federation tick", [exec] { return exec->tick(); });
    if (!keep) destroyFederationByName(name, false, false);
  }
  if (myDiscoveryMgr && myParams->internalMsgReliableWhenUsingDorazad() == 0)
    guarded("discovery", [this] { return myDiscoveryMgr->tick(myParams->execMcastDiscoveryDelay()); });
  if (!myDroppedConnections.empty()) removeDroppedFederateConnections();
  double now = myClock.elapsedRealTime();
  if (myNextHeartbeat > 0 && now > myNextHeartbeat) {
    auto* alive = myConnMgr->create(DtAliveMsgKind);
    if (alive) {
      std::unique_ptr<DtRtiMsg> owned(alive);
      myConnMgr->send(*alive, myConnMgr->internalTransportType(), anyAddr());
    }
    myNextHeartbeat = myClock.elapsedRealTime() + myParams->federateHeartbeatInterval();
  }
  if (skipCallbacks) return worked;
  for (auto& info : myTickCallbacks) {
    if (info.nextDue >= myClock.elapsedRealTime()) continue;
    guarded("tick callback", [&info] {
      info.fn(info.data);
      return true;
    });
    info.nextDue = myClock.elapsedRealTime() + info.interval;
  }
  for (auto& info : myTickWithExecCallbacks) {
    if (info.nextDue >= myClock.elapsedRealTime()) continue;
    guarded("tick callback", [this, &info] {
      info.fn(*this, info.data);
      return true;
    });
    info.nextDue = myClock.elapsedRealTime() + info.interval;
  }
  return worked;
}

void DtDorAzad::beforeMessage(DtRtiMsg const& msg) {
  DtRtiMsgKind const kind = msg.msgKind();
  if (myHoldingForHandshake && kind != DtDorAzadHandshakeMsgKind && kind != DtRidTestRequestMsgKind) {
    // Bounded: the handshake lasts one response interval.
    if (myHeldForHandshake.size() < theHeldForHandshakeLimit) {
      myHeldForHandshake.emplace_back(msg.clone(true));
    } else if (myHeldForHandshake.size() == theHeldForHandshakeLimit) {
      QORRti::DtWarn << "dorazad: more than " << theHeldForHandshakeLimit
                     << " messages came during the handshake with the forwarder; later ones are not answered.\n";
      myHeldForHandshake.emplace_back(nullptr);
    }
  }
}

// The loop looks at the same few descriptors on every pass: the lists are rebuilt in place, without an allocation.
bool DtDorAzad::pollSet(int distributed) {
  myPollDescriptors.clear();
  myPollSet.clear();
  if (!myConnMgr->setupSelectParams(myPollDescriptors)) return false;
  for (int fd : myPollDescriptors) myPollSet.push_back({fd, POLLIN, 0});
  myPollSet.push_back({distributed, POLLIN, 0});
  return true;
}

void DtDorAzad::wait(double seconds) {
  // What the federation ticks queued leaves before the loop sleeps, not when the network next wakes it.
  guarded("wait", [this, seconds] {
    myConnMgr->flush();
    // The FOM module distributors answer on threads of their own: an answer wakes the wait like the network,
    // and the next tick hands it on.
    int const distributed = DtAsyncFileDistributorRunnable::resultsReadyDescriptor();
    if (distributed < 0 || !pollSet(distributed)) return myConnMgr->wait(seconds, false);
    std::vector<pollfd>& ready = myPollSet;
    ::poll(ready.data(), ready.size(), seconds <= 0 ? 0 : static_cast<int>(seconds * 1000.0 + 0.5));
    if (ready.back().revents != 0) DtAsyncFileDistributorRunnable::drainResultsReady();
    return false;
  });
}

bool DtDorAzad::lookForWork(std::chrono::steady_clock::time_point until) {
  using Clock = std::chrono::steady_clock;
  return guarded("look for work", [this, until] {
    // What the federation ticks queued leaves first: it may be what the next message answers.
    myConnMgr->flush();
    int const distributed = DtAsyncFileDistributorRunnable::resultsReadyDescriptor();
    if (distributed < 0 || !pollSet(distributed)) {
      // Nothing to look at without a tick: one yield, and the next tick looks.
      Clock::time_point const before = Clock::now();
      std::this_thread::yield();
      return Clock::now() - before < theYieldTaken;
    }
    // The spin looks at the descriptors only, not through a whole pass: the message it waits for is taken up
    // within a look, a system call, of its coming.
    std::vector<pollfd>& ready = myPollSet;
    for (;;) {
      for (pollfd& fd : ready) fd.revents = 0;
      if (::poll(ready.data(), ready.size(), 0) != 0) return true;
      Clock::time_point const before = Clock::now();
      if (before >= until) return false;
      std::this_thread::yield();
      if (Clock::now() - before >= theYieldTaken) return false;
    }
  });
}

void DtDorAzad::run() {
  QORRti::DtClock local;
  local.init();
  std::signal(SIGTERM, unixShutdownSignalHandler);
  std::signal(SIGQUIT, unixShutdownSignalHandler);
  std::signal(SIGINT, unixShutdownSignalHandler);
  bool seen = false;
  auto lastWork = std::chrono::steady_clock::time_point{};
  // The spin after work and the short waits below are issue 110's (federation management as fast as the peer's):
  // waiting a second for traffic after every idle pass made each request and answer wait for the next wake-up.
  // Spins that ended in a sleep: after a few in a row the loop spins only now and then, to see whether
  // spinning pays again (it does not where the answers take longer or the processors are busy).
  unsigned int misses = 0, trials = 0;
  bool spinning = false;
  bool idleWait = false;
  // Looks for the next message until the spin's time is up; a spin that ends empty is a miss.
  auto const spin = [&] {
    spinning = true;
    if (lookForWork(lastWork + theSpinAfterWork)) return;
    ++misses;
    spinning = false;
    lastWork = std::chrono::steady_clock::time_point{};
  };
  while (!shutdownSignalCaught() && !myExitRequested && !connectionLost()) {
    if (tick(false)) {
      idleWait = false;
      if (spinning) misses = 0;
      spinning = false;
      lastWork = std::chrono::steady_clock::now();
      // The pass read all there was: another tick now would only read nothing, a system call and a pass of the
      // federations ahead of the next message. The spin's look takes that message up as soon as it comes.
      if (myConnMgr->readsDrained()) spin();
    } else if (std::chrono::steady_clock::now() - lastWork < theSpinAfterWork &&
               (spinning || misses < theSpinMisses || ++trials % theSpinTrialEvery == 0)) {
      // Right after a message the next one (another federate's request of the same step) is usually
      // microseconds away, less than a sleep and a wake-up cost: look again, leaving the processor to any
      // thread that is ready to run.
      spin();
    } else {
      if (spinning) ++misses;
      spinning = false;
      // A wait before this one that ended with nothing to do: the loop is idle.
      DtReleaseFreedMemoryIfDue(idleWait);
      idleWait = true;
      lastWork = std::chrono::steady_clock::time_point{};
      // Module distribution works on a thread of its own whose results only a tick hands on: while it may run,
      // an idle wait stays short. Mends a fault: with a second's wait per hand-on, a creation whose modules
      // travel in several requests outlasted its creator's wait and failed.
      wait(myParams->distributeFedFile() != 0 && !myFedExecsByHandle.empty() ? 0.02 : 1.0);
    }
    if (!myAutoExit) continue;
    if (!seen) {
      if (!myFedExecsByHandle.empty()) {
        seen = true;
      } else if (local.elapsedRealTime() > myNoFederationPeriod) {
        QORRti::DtWarn << "dorazad: No federation created in 30 second period..  Exiting....\n";
        break;
      }
    } else if (myFedExecsByHandle.empty()) {
      break;
    } else {
      // An auto-exit dorazad rests a second on every pass while its federations run.
      QORRti::DtSleep(1.0);
    }
  }
}

// --- Registration lists.

namespace {
template <class List, class Fn>
void removeFirstTick(List& list, Fn fn, void* data) {
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->fn == fn && it->data == data) {
      list.erase(it);
      return;
    }
}
}  // namespace

void DtDorAzad::addFedExCreatedCallback(FedExCallback fn, void* data) { myCreatedCallbacks.emplace_back(fn, data); }
void DtDorAzad::removeFedExCreatedCallback(FedExCallback fn, void* data) {
  DtRemoveFirstCallback(myCreatedCallbacks, fn, data);
}
void DtDorAzad::addFedExDestroyedCallback(FedExCallback fn, void* data) { myDestroyedCallbacks.emplace_back(fn, data); }
void DtDorAzad::removeFedExDestroyedCallback(FedExCallback fn, void* data) {
  DtRemoveFirstCallback(myDestroyedCallbacks, fn, data);
}
void DtDorAzad::addLogFileNameUpdatedCallback(LogFileCallback fn, void* data) {
  myLogFileCallbacks.emplace_back(fn, data);
}
void DtDorAzad::removeLogFileNameUpdatedCallback(LogFileCallback fn, void* data) {
  DtRemoveFirstCallback(myLogFileCallbacks, fn, data);
}
void DtDorAzad::addTickCallback(TickCallback fn, void* data, double interval) {
  myTickCallbacks.push_back({data, fn, interval, 0.0});
}
void DtDorAzad::removeTickCallback(TickCallback fn, void* data) { removeFirstTick(myTickCallbacks, fn, data); }
void DtDorAzad::addTickCallback(TickWithExecCallback fn, void* data, double interval) {
  myTickWithExecCallbacks.push_back({data, fn, interval, 0.0});
}
void DtDorAzad::removeTickCallback(TickWithExecCallback fn, void* data) {
  removeFirstTick(myTickWithExecCallbacks, fn, data);
}
