// The forwarder daemon: reads its command line and settings, turns itself into a daemon and ticks one forwarder
// node until the dorazad or the assistant stops it.

#include <QOR/assistant/assistantAwaitingFwsMsg.h>
#include <QOR/assistant/assistantForwarderConnectMsg.h>
#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/stewardForwarderClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzMiniDumper.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/bufferPrinter.h>
#include <QOR/rtisupport/hostInterfaces.h>
#include <QOR/rtisupport/popupHelper.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/wix/commandLineTexts.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <tclap/CmdLine.h>
#include <unistd.h>

#include <RTI/Exception.h>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "connectionTrustFilter.h"
#include "dorAzadHandshakeProcessor.h"
#include "federateProcessors.h"
#include "forwarderFedexMsgProcessor.h"
#include "forwarderNodeInfoProcessor.h"
#include "forwarderObserverForAssistant.h"
#include "forwarderPingProcessor.h"
#include "forwarderNode.h"
#include "forwarderStack.h"
#include "hubrelayObserver.h"
#include "multicastSubscriptionProcessor.h"
#include "peerSocketOwner.h"
#include "qorRti.h"
#include "rtiMessageForwarder.h"
#include "smartForwardingProcessor.h"

namespace {

bool timeToQuit = false;
bool assistantShutdownRecvd = false;

// The assistant tells its components to stop using it (kind 6): the forwarder ends.
void processAssistantResign(DtAssistantMsg const&, void*) { assistantShutdownRecvd = true; }

// The assistant lets the forwarder go on without the forwarders it still waits for (kind 34).
bool continueWithoutUnconnectedFws = false;
void processContinueWithoutUnconnectedFws(DtAssistantMsg const& msg, void*) {
  if (auto const* awaiting = dynamic_cast<DtAssistantAwaitingForwardersMsg const*>(&msg))
    continueWithoutUnconnectedFws = !awaiting->isWaitingForForwarders();
}

// The local assistant asks the forwarder to link to another forwarder (kind 50); the node is the user data. The
// assistant client only ever talks to the assistant of this host, so no other sender reaches this handler.
void processForwarderConnect(DtAssistantMsg const& msg, void* node) {
  if (auto const* connect = dynamic_cast<DtAssistantForwarderConnectMsg const*>(&msg))
    static_cast<DtForwarderNode*>(node)->connectForwarder(connect->hostName(), connect->ipAddress(), connect->port());
}

// The node's processors, each registering its filters with the node when made; null until made and again once
// ended.
std::unique_ptr<DtDorAzadHandshakeProcessor> dorAzadHandler;
std::unique_ptr<DtForwarderFedexMsgProcessor> fedexMsgHandler;
std::unique_ptr<DtForwarderPingProcessor> pingHandler;
std::unique_ptr<DtFederateCounterProcessor> federateCountHandler;
std::unique_ptr<DtForwarderNodeInfoProcessor> forwarderNodeInfoHandler;
std::unique_ptr<DtMulticastSubscriptionProcessor> mcastSubscriptionHandler;
std::unique_ptr<DtFederateConnectProcessor> federateConnectHandler;
std::unique_ptr<DtSmartForwardingProcessor> smartForwardingHandler;

void makeProcessors(std::shared_ptr<DtForwarderNode> const& node, DtRIDParameters const& rid) {
  dorAzadHandler = std::make_unique<DtDorAzadHandshakeProcessor>(node);
  fedexMsgHandler = std::make_unique<DtForwarderFedexMsgProcessor>(node);
  pingHandler = std::make_unique<DtForwarderPingProcessor>(node);
  federateCountHandler = std::make_unique<DtFederateCounterProcessor>(node);
  forwarderNodeInfoHandler = std::make_unique<DtForwarderNodeInfoProcessor>(node);
  DtMulticastSubscriptionProcessor::setMaxFederates(static_cast<unsigned>(rid.maxNumFederates()));
  mcastSubscriptionHandler = std::make_unique<DtMulticastSubscriptionProcessor>(node);
  federateConnectHandler = std::make_unique<DtFederateConnectProcessor>(node);
  if (rid.smartForwardingLevel() != 0) smartForwardingHandler = std::make_unique<DtSmartForwardingProcessor>(node);
}

void deleteProcessors() {
  federateConnectHandler.reset();
  smartForwardingHandler.reset();
  mcastSubscriptionHandler.reset();
  dorAzadHandler.reset();
  fedexMsgHandler.reset();
  pingHandler.reset();
  federateCountHandler.reset();
  forwarderNodeInfoHandler.reset();
}

QORRti::DtOutputStream* const theStreams[] = {&QORRti::DtFatal, &QORRti::DtWarn, &QORRti::DtInfo,
                                               &QORRti::DtVerbose, &QORRti::DtDebug};

void attachStreams(QORRti::DtPrinter* printer) {
  if (!printer) return;
  for (QORRti::DtOutputStream* s : theStreams) s->attachPrinter(printer);
  for (int level = 0; level <= 4; ++level) DtRtiAttachNotificationPrinter(level, printer);
}

void detachStreams(QORRti::DtPrinter* printer) {
  if (!printer) return;
  for (QORRti::DtOutputStream* s : theStreams) {
    s->flush();
    s->detachPrinter(printer);
  }
  for (int level = 0; level <= 4; ++level) DtRtiDetachNotificationPrinter(level, printer);
}

// The second start notification: which settings the forwarder runs with.
QORRti::DtString settingsNotification(DtRIDParameters const& rid) {
  if (rid.isPreconfiguredRid())
    return QORRti::DtString("Using Preconfigured RTI Settings: ") + rid.getRidConfigurationName();
  QORRti::DtFilename path = rid.getFullPathToRidFile();
  std::string const configDir = assistantConfigDir().stdString();
  if (!configDir.empty() && path.stdString().find(configDir) != std::string::npos) {
    QORRti::DtFilename name = path;
    name.stripPath();
    name.stripExtension();
    return QORRti::DtString("Using User RTI Settings: ") + name;
  }
  return QORRti::DtString("Using RTI Settings File: ") + path;
}

// TCLAP's failure and usage output on the notify streams.
class DtHubrelayOutput : public QORRti::DtCommandLineTexts {
 public:
  void failure(TCLAP::CmdLineInterface& c, TCLAP::ArgException& e) override {
    QORRti::DtNotifyAtLeast(QORRti::DtWarn, 4, failureText(c, e));
    throw TCLAP::ExitException(1);
  }
  void version(TCLAP::CmdLineInterface& c) override { QORRti::DtNotifyAtLeast(QORRti::DtInfo, 3, versionLine(c)); }
  void usage(TCLAP::CmdLineInterface& c) override { QORRti::DtNotifyAtLeast(QORRti::DtInfo, 3, usageText(c)); }
};

// A process started with a standard descriptor closed would have the next descriptor it opens land there: the
// starter's process descriptor on 0 (closed again when the daemon detaches), a client's socket on 2. /dev/null
// holds each closed one from the start.
void occupyStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0) continue;
    int null = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (null >= 0 && null != fd) {
      ::dup2(null, fd);
      ::close(null);
    }
  }
}

// A hubrelay started by hand (no starter reads its standard error) tells the process that started it whether the
// daemon came up: a failure, such as a port another program holds, is then said where it was started and gives a
// non-zero status. Mends a failure reported as success: the parents used to leave with status 0 before the daemon
// had made its sockets, and the daemon's reason went to /dev/null.
int theStarterVerdict = -1;  // the daemon's end of the pipe; -1 once told, or when nobody waits
char const* const theDaemonUp = "started\n";

// In the daemon: the word for the starter (theDaemonUp, or what went wrong); the pipe then closes.
void tellStarter(std::string const& word) {
  if (theStarterVerdict < 0) return;
  for (std::size_t done = 0; done < word.size();) {
    ssize_t const n = ::write(theStarterVerdict, word.data() + done, word.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  ::close(theStarterVerdict);
  theStarterVerdict = -1;
}

// In the process started by hand: waits for the daemon's word (bounded) and says a failure on standard error.
// True unless the daemon reported a failure or ended without a word.
bool daemonCameUp(int readEnd) {
  std::string word;
  auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    // A daemon still starting after the bound counts as started, as the dorazad counts a silent one.
    if (left.count() <= 0) return true;
    pollfd wait{readEnd, POLLIN, 0};
    int const ready = ::poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return true;
    char chunk[4096];
    ssize_t const n = ::read(readEnd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    word.append(chunk, static_cast<std::size_t>(n));
  }
  if (word == theDaemonUp) return true;
  if (word.empty()) word = "Hubrelay (Daemon) ended during its start-up.\n";
  std::fputs(word.c_str(), stderr);
  return false;
}

// The failure's text goes to whoever waits for the start: the dorazad reading standard error (before the shut-down
// statement, so that it can say why) and the process that started the daemon by hand.
void reportFailure(std::string const& text, bool toStarterPipe) {
  if (toStarterPipe) DtForwarderNode::writeMessageToPipe((text + DtForwarderNode::shutDownStatement()).c_str());
  tellStarter(text);
}

// 0 in the daemon; 1 in a parent process that exits 0, 2 in the one started by hand when the daemon did not come
// up (it exits 1); -1 on failure (reported by the caller).
int daemonize(bool sharedPipes) {
  std::signal(SIGTTOU, SIG_IGN);
  std::signal(SIGTTIN, SIG_IGN);
  std::signal(SIGTSTP, SIG_IGN);
  int verdict[2] = {-1, -1};
  if (!sharedPipes && ::pipe2(verdict, O_CLOEXEC) != 0) verdict[0] = verdict[1] = -1;
  for (int round = 1; round <= 2; ++round) {
    pid_t pid = ::fork();
    if (pid < 0) {
      if (sharedPipes) DtForwarderNode::writeMessageToPipe(DtForwarderNode::shutDownStatement());
      QORRti::DtWarn << (round == 1 ? "Hubrelay (Daemon) startup failed during first fork.\n"
                                    : "Hubrelay (Daemon) startup failed during second fork.\n");
      return -1;
    }
    if (pid > 0) {
      if (round == 2 || verdict[0] < 0) return 1;
      ::close(verdict[1]);
      bool const up = daemonCameUp(verdict[0]);
      ::close(verdict[0]);
      return up ? 1 : 2;
    }
    if (round == 1) {
      if (verdict[0] >= 0) ::close(verdict[0]);
      theStarterVerdict = verdict[1];
      ::setsid();
      std::signal(SIGHUP, SIG_IGN);
      // Not a mask of 0: the daemon's log and pid files would be writable by every local user, who could then
      // forge what they say.
      ::umask(027);
    }
  }
  return 0;
}

// The dorazad that started this forwarder as its child: the forwarder is its own and ends with it, however the
// dorazad ended. Mends a port held for good: a killed dorazad never sends the shutdown message, and its hubrelay
// would keep the LAN port, so that the next dorazad's own forwarder could not start there. Followed through a
// process descriptor taken before the daemon leaves its parent, so that a reused process id cannot stand in for it.
class DtStarterWatch {
 public:
  // Whether /proc numbers processes as this process sees them (not so in a PID namespace under an outer /proc).
  static bool procNumbersAsThisProcess() {
    char self[32] = {};
    return ::readlink("/proc/self", self, sizeof self - 1) > 0 && std::to_string(::getpid()) == self;
  }
  void watch(pid_t starter) {
    myStarter = starter;
#ifdef SYS_pidfd_open
    myDescriptor = static_cast<int>(::syscall(SYS_pidfd_open, starter, 0));
#endif
  }
  // True once the starter is gone.
  bool gone() const {
    if (myStarter <= 1) return false;
    if (myDescriptor >= 0) {
      pollfd ended{myDescriptor, POLLIN, 0};
      return ::poll(&ended, 1, 0) == 1;
    }
    if (::kill(myStarter, 0) != 0) return errno == ESRCH;
    // A killed starter that its parent has not reaped yet still takes signals: it has ended all the same.
    if (!procNumbersAsThisProcess()) return false;
    std::ifstream stat("/proc/" + std::to_string(myStarter) + "/stat");
    std::string text;
    std::getline(stat, text);
    std::size_t const close = text.rfind(')');
    return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
  }
  pid_t starter() const { return myStarter; }
  // The starter as /proc numbers it, which differs inside a PID namespace whose /proc was not mounted anew; -1
  // when /proc cannot tell. Without a process descriptor the two numbers are taken as one.
  pid_t inProc() const {
    if (myDescriptor >= 0) return DtProcPidOf(myDescriptor);
    return procNumbersAsThisProcess() ? myStarter : -1;
  }

 private:
  pid_t myStarter = -1;
  int myDescriptor = -1;
};

// Waits at most a quarter second for traffic on the node's connections. Kept from a plain select with the write set
// cleared, each a mend: the descriptors are polled (a select set holds none above 1023, and a busy hub's connections
// beyond it would never be read); connections with output queued stay in the wait (else a queue toward a full
// socket drains one socket buffer per quarter second, and a client flooding the dorazad's stream holds every other
// client's request behind it for tens of seconds); while the node is not ready the wait stays short (its forwarder
// handshakes advance on passes, and at a quarter second a pass a federation created behind a peer forwarder just
// started got no answer before the create gave up); and after a pass that read, a bounded spin (issue 110).
void waitOnConnections(std::shared_ptr<DtForwarderNode> node) {
  static DtForwarderWait theWait;
  theWait.wait(*node, 0.25);
}

}  // namespace

int main(int argc, char** argv) {
  QORRti::DtQORRtiMiniDumper::installForProgram();
  occupyStandardDescriptors();
  bool sharedPipes = false;
  // Started with a pipe for its verdict (-S): a failure before the pipe is known to be shared still gives one, so
  // that the starter reports the failure rather than a silent end.
  bool verdictPipe = false;
  std::unique_ptr<DtRIDParameters> rid;
  std::unique_ptr<QORRti::DtFilePrinter> logPrinter;
  // Everything printed until the assistant is asked is kept, for the log file that is opened only afterwards.
  auto startupBuffer = std::make_shared<DtPrinterBuf>();
  auto startupPrinter = std::make_shared<DtBufferPrinter>(startupBuffer);
  bool sendNotifications = true;
  bool startNotified = false;
  // The node's two chains (out port, LAN port) outlive it; the node is released after the observer.
  DtForwarderNode::DtForwarderMessageProcessor outProcessor;
  DtForwarderNode::DtForwarderMessageProcessor lanProcessor;
  std::shared_ptr<DtForwarderNode> node;
  std::shared_ptr<DtForwarderObserverForAssistant> assistant;
  std::shared_ptr<DtHubrelayObserverMgr> observerMgr;
  try {
    TCLAP::CmdLine cmd("QOR Hubrelay", ' ', QOR_VERSION_TEXT " HLA 1516-2010", false);
    cmd.setExceptionHandling(false);
    DtHubrelayOutput output;
    cmd.setOutput(&output);
    TCLAP::SwitchArg manual("M", "manual", "Use specified / default parameters, do not query assistant", cmd);
    TCLAP::SwitchArg pipes("S", "sharedPipes", "Internal use only", cmd);
    TCLAP::ValueArg<std::string> logFile("l", "setLogFileName", "The Hubrelay log file name", false, "", "string", cmd);
    TCLAP::ValueArg<std::string> tcpAddress("t", "tcpAddress",
                                            "The IP address used for TCP connections (reliable transport)", false, "",
                                            "DtInetAddrString", cmd);
    TCLAP::ValueArg<int> tcpPort("T", "setTcpPort", "The port used for TCP connections (reliable transport)", false, 0,
                                 "integer", cmd);
    TCLAP::ValueArg<std::string> destAddress("A", "destAddrString",
                                             "The destination address used for UDP connections (best effort transport)",
                                             false, "", "DtInetAddrString", cmd);
    TCLAP::ValueArg<int> udpPort("P", "setUdpPort",
                                 "The destination port used for UDP connections (best effort transport)", false, 0,
                                 "integer", cmd);
    TCLAP::ValueArg<std::string> interfaceAddress(
        "N", "networkInterfaceAddr",
        "The IP address of the local network interface used for UDP connections (best effort transport)", false, "",
        "DtInetAddrString", cmd);
    TCLAP::ValueArg<std::string> routes("r", "routesFileName", "The routes file name", false, "", "string", cmd);
    TCLAP::SwitchArg noRoutes("d", "doNotUseRoutesFile", "Disables the use of a routes file", cmd);
    TCLAP::ValueArg<int> notify("n", "notifyLevel", "The diagnostic notify level", false, 0, "integer", cmd);
    TCLAP::ValueArg<int> fwdPort("D", "distributedForwarderPort",
                                 "The port that Forwarders use to communicate with each other", false, 0, "integer",
                                 cmd);
    TCLAP::ValueArg<std::string> peerAddress(
        "F", "forwarderToConnectTo",
        "IP address of an additional forwarder to be connected to by this forwarder; optional alternative to the "
        "routes file.",
        false, "", "DtInetAddrString", cmd);
    TCLAP::ValueArg<int> peerPort("", "forwarderPortToConnectTo",
                                  "Optionally specify a different port for additional forwarder you would like this "
                                  "forwarder to attempt to connect to as an alternative to the routes file.",
                                  false, 0, "integer", cmd);
    TCLAP::SwitchArg preconfigured("p", "usePreconfiguredRid",
                                   "Indicates the RTI Settings specified by the -R flag is the name of a preconfigured "
                                   "RTI Settings instead of a file path.",
                                   cmd);
    TCLAP::ValueArg<std::string> ridFile("R", "setRidFileName", "The RID file name", false, "", "File Name", cmd);
    TCLAP::SwitchArg noStartup("g", "doNotSendAssistantStartup", "Internal use only", cmd);
    TCLAP::SwitchArg fullCompliance("f", "forceFullCompliance", "Force the hubrelay to run in full compliance mode",
                                    cmd);
    // Both bounds mend unsafe input: without them any host could exhaust the hub's descriptors and memory with
    // connections that never speak.
    TCLAP::ValueArg<int> maxConnections("", "maxConnections",
                                        "The most LAN connections served at once; further ones are refused (0: no "
                                        "limit, default 1024)",
                                        false, 1024, "integer", cmd);
    TCLAP::ValueArg<double> handshakeTimeout("", "handshakeTimeout",
                                             "Seconds a new connection may stay silent before it is closed (0: no "
                                             "limit, default 10)",
                                             false, 10.0, "seconds", cmd);
    TCLAP::SwitchArg help("h", "help", "Displays usage information and exits.", cmd);
    TCLAP::SwitchArg versionArg("v", "version", "Displays version information and exits.", cmd);
    attachStreams(startupPrinter.get());
    try {
      cmd.parse(argc, argv);
      if (help.getValue()) {
        detachStreams(startupPrinter.get());
        output.usage(cmd);
        return 0;
      }
      if (versionArg.getValue()) {
        detachStreams(startupPrinter.get());
        output.version(cmd);
        return 0;
      }
    } catch (TCLAP::ArgException& e) {
      detachStreams(startupPrinter.get());
      try {
        output.failure(cmd, e);
      } catch (TCLAP::ExitException&) {
      }
      DtForwarderNode::writeMessageToPipe(DtForwarderNode::shutDownStatement());
      return 1;
    } catch (TCLAP::ExitException& e) {
      detachStreams(startupPrinter.get());
      return e.getExitStatus();
    } catch (...) {
      detachStreams(startupPrinter.get());
      TCLAP::ArgException unknown("Unknown command line parsing error!", "undefined");
      try {
        output.failure(cmd, unknown);
      } catch (TCLAP::ExitException&) {
      }
      DtForwarderNode::writeMessageToPipe(DtForwarderNode::shutDownStatement());
      return 1;
    }
    if (notify.isSet()) QORRti::DtNotifyLevel = notify.getValue();
    setRtiNotifyLevel(nullptr, QORRti::DtNotifyLevel);
    verdictPipe = pipes.getValue();
    sendNotifications = !noStartup.getValue();
    DtRtiMsgForwarder::bounds().myMaxConnections = std::max(0, maxConnections.getValue());
    DtRtiMsgForwarder::bounds().myHandshakeTimeout = std::max(0.0, handshakeTimeout.getValue());
    // For tests alone: a smaller space of connection numbers, so that a bounded churn of connections wraps it.
    if (char const* numbers = std::getenv("QOR_TEST_HUBRELAY_CONNECTION_NUMBERS")) {
      char* end = nullptr;
      unsigned long const value = std::strtoul(numbers, &end, 10);
      if (end != numbers && *end == 0 && value >= 1 && value <= 0xFFFF) {
        DtRtiMsgForwarder::bounds().myConnectionNumbers = value;
        QORRti::DtWarn << "Hubrelay: connection ids take the numbers 1 to " << value
                       << " (QOR_TEST_HUBRELAY_CONNECTION_NUMBERS, for tests).\n";
      }
    }

    // The assistant's observer, unless this host has none: it may name the connection to serve. Its link survives
    // the forks of the daemon (the parents that leave do not close it).
    if (char const* disabled = std::getenv("RTI_ASSISTANT_DISABLE")) {
      QORRti::DtDebug << "Found environment variable RTI_ASSISTANT_DISABLE = " << disabled << "\n";
    } else {
      assistant = std::make_shared<DtForwarderObserverForAssistant>();
      assistant->assistantClient()->addMsgCallback(DtAssistantExitMsgKind, &processAssistantResign, nullptr);
      assistant->assistantClient()->addMsgCallback(DtAssistantAwaitingForwardersMsgKind,
                                                   &processContinueWithoutUnconnectedFws, nullptr);
    }
    if (ridFile.getValue().empty()) {
      rid = std::make_unique<DtRIDParameters>(QORRti::DtNotifyLevel, nullptr, true);
    } else if (preconfigured.getValue()) {
      QORRti::DtString name(ridFile.getValue().c_str());
      DtRIDParameters const* set = DtRIDParameters::preconfiguredRid(name);
      if (!set) {
        QORRti::DtString text =
            QORRti::DtString("The given preconfigured RTI Settings name (") + name + ") is not valid.";
        DtPopupHelper::popupAssistantMessage(text, QORRti::DtWarn, "");
        throw QORRti::DtTemplatedException<1>((QORRti::DtString("DtRtiExceptionPopup: ") + text).string(),
                                              "int main(int, char**)", "distributedForwarder", __LINE__);
      }
      rid = std::make_unique<DtRIDParameters>(*set);
      rid->applyParameterOverrides();
    } else {
      rid = std::make_unique<DtRIDParameters>(QORRti::DtFilename(ridFile.getValue().c_str()));
      rid->applyParameterOverrides();
    }
    rid->setUseDorAzad(true);
    if (fullCompliance.getValue()) {
      rid->setForceFullCompliance(1);
      rid->forceParametersToCompliance();
    }
    if (notify.isSet()) rid->setNotifyLevel(notify.getValue());
    QORRti::DtNotifyLevel = rid->notifyLevel();
    setRtiNotifyLevel(nullptr, QORRti::DtNotifyLevel);
    if (logFile.isSet()) rid->setHubrelayLogFileName(logFile.getValue().c_str());
    if (!destAddress.getValue().empty()) rid->setDestAddrString(QORRti::DtString(destAddress.getValue().c_str()));
    if (udpPort.isSet()) rid->setUdpPort(udpPort.getValue());
    if (tcpPort.isSet()) rid->setTcpPort(tcpPort.getValue());
    if (fwdPort.isSet()) rid->setDistributedForwarderPort(fwdPort.getValue());
    if (tcpAddress.isSet()) rid->setTcpForwarderAddr(QORRti::DtString(tcpAddress.getValue().c_str()));
    if (interfaceAddress.isSet())
      rid->setUdpNetworkInterfaceAddr(QORRti::DtString(interfaceAddress.getValue().c_str()));
    if (!peerAddress.getValue().empty()) {
      // The forwarder to join wins over -d and -r (below).
    } else if (noRoutes.getValue())
      rid->setUseRoutesFile(false);
    else if (routes.isSet())
      rid->setForwarderRoutesFile(QORRti::DtFilename(routes.getValue().c_str()));

    // A forwarder to join stands in for the routes file and for the assistant's connection information; an empty
    // address names none.
    bool const joinPeer = !peerAddress.getValue().empty();
    QORRti::DtInetEndpoint peer;
    if (joinPeer) {
      rid->setUseRoutesFile(false);
      // Without -D or --forwarderPortToConnectTo the forwarder to join is looked for on the forwarders' port of the
      // settings, not on a fixed 5000: with settings naming another port, 5000 is a port no forwarder listens on
      // and the link would never form.
      int port = peerPort.isSet() ? peerPort.getValue() : rid->distributedForwarderPort();
      peer = QORRti::DtInetEndpoint(QORRti::DtInetAddr(peerAddress.getValue().c_str()),
                                    static_cast<unsigned short>(port), QORRti::DtInetProtocolNotSet);
    }
    bool queryAssistant = !manual.getValue() && !joinPeer;
    if (pipes.getValue() && !queryAssistant) sharedPipes = true;
    if (rid->configureConnectionWithRid()) queryAssistant = false;
    int forwarderPort = rid->distributedForwarderPort();
    QORRti::DtInetAddr forwarderAddr = joinPeer
                                           ? QORRti::DtInetAddr(peerAddress.getValue().c_str())
                                           : QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
    observerMgr = std::make_shared<DtHubrelayObserverMgr>();
    if (assistant) {
      observerMgr->addObserver(assistant);
      assistant->initialize(rid.release());
    } else {
      queryAssistant = false;
    }
    detachStreams(startupPrinter.get());
    if (assistant) {
      if (queryAssistant) {
        assistant->queryForConnectionInfo(forwarderPort, forwarderAddr);
        if (forwarderAddr != QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4))
          peer = QORRti::DtInetEndpoint(forwarderAddr, static_cast<unsigned short>(forwarderPort),
                                        QORRti::DtInetProtocolNotSet);
      } else {
        assistant->setForwarderInfo(forwarderPort, forwarderAddr);
      }
      rid.reset(assistant->ridParams());
    }
    rid->sanityCheckRIDParameters();

    if (!rid->hubrelayLogFileName().stdString().empty()) {
      rid->makeLogDirectory();
      QORRti::DtFilename logPath;
      DtMakeLogFilePath(rid->logFileDirectory(), rid->hubrelayLogFileName(), rid->reuseLogFile() == 0, logPath);
      logPrinter = std::make_unique<QORRti::DtFilePrinter>(logPath.c_str());
      attachStreams(logPrinter.get());
    }
    // The start-up output reaches the log file too; the assistant had its warnings when they were printed.
    if (assistant) assistant->disableNotifications();
    startupBuffer->writeBufferToOutputStreams();
    if (assistant) assistant->enableNotifications();
    startupBuffer->clearBuffer();
    if (rid->dumpRid() != 0 || QORRti::DtNotifyLevel > 2) rid->printParameters();
    bool const connectionKnown = !queryAssistant || assistant->gotConnInfoFromAssistant();
    if (!connectionKnown) {
      QORRti::DtInfo << "No connection information specified, shutting down." << '\n';
      sendNotifications = false;
    }
    DtStarterWatch starter;
    if (connectionKnown && sharedPipes) starter.watch(::getppid());
    // The dorazad that started this hubrelay is the only process that may take the dorazad's role on its LAN.
    if (sharedPipes && starter.starter() > 1) {
      DtConnectionTrustFilter::settings().myDorazadProcess = starter.starter();
      DtConnectionTrustFilter::settings().myDorazadInProc = std::max<pid_t>(0, starter.inProc());
    }
    int const d = connectionKnown ? daemonize(sharedPipes) : 0;
    if (d > 0 && assistant) {
      // The parent leaves without the observer's farewell: the daemon keeps the link.
      std::fflush(nullptr);
      ::_exit(d == 2 ? 1 : 0);
    }
    if (d != 0) return d < 0 ? -1 : (d == 2 ? 1 : 0);
    if (connectionKnown) {
      ::close(STDIN_FILENO);
      ::close(STDOUT_FILENO);
      if (char const* config = std::getenv("RTI_CONFIG")) {
        QORRti::DtInfo << "Hubrelay daemon running in: " << config << "\n";
        // A folder it cannot enter leaves the daemon in the starting one, unreported.
        if (::chdir(config) != 0) errno = 0;
      } else {
        // The starting directory stays the working one (the message names "/" all the same).
        QORRti::DtInfo << "Hubrelay daemon running in: /\n";
      }
      int in = ::open("/dev/null", O_RDONLY);
      if (in >= 0 && in != STDIN_FILENO) ::dup2(in, STDIN_FILENO), ::close(in);
      int out = ::open("/dev/null", O_WRONLY);
      if (out >= 0) {
        if (out != STDOUT_FILENO) ::dup2(out, STDOUT_FILENO);
        if (!sharedPipes) ::dup2(out, STDERR_FILENO);
        if (out != STDOUT_FILENO && out != STDERR_FILENO) ::close(out);
      }
      if (char const* pidPath = std::getenv("RTI_PID_PATH")) {
        int fd = ::open(pidPath, O_WRONLY | O_CREAT | O_TRUNC, 0640);
        if (fd >= 0) {
          std::string text = std::to_string(::getpid());
          if (::write(fd, text.data(), text.size()) < 0) errno = 0;
          ::close(fd);
        }
      }
      QORRti::DtInfo << "QOR Hubrelay Daemon started...\n";
      DtPrintAboutInfoWithoutHlaVersion();

      node = DtForwarderNode::create(rid.get(), &outProcessor, &lanProcessor, forwarderPort, peer, sharedPipes);
      observerMgr->setForwarderNode(node);
      makeProcessors(node, *rid);
      tellStarter(theDaemonUp);
      if (assistant) {
        QORRti::DtInetAddr udpInterface = rid->udpNetworkInterfaceAddr();
        if (udpInterface.isAnyAddr()) udpInterface = DtDefaultInterfaceAddr();
        std::shared_ptr<DtStewardForwarderClient> const& client = assistant->assistantClient();
        client->updateForwarderInfo(rid->tcpForwarderAddr(), rid->tcpPort(), rid->tcpNetworkInterfaceAddr(),
                                    rid->destAddr(), rid->udpPort(), udpInterface, rid->forceFullCompliance() != 0,
                                    forwarderAddr, forwarderPort, rid->useRoutesFile());
        client->updateExecConfirmed(false, rid->forceFullCompliance() != 0);
        client->sendClientInfo();
        client->addMsgCallback(DtAssistantForwarderConnectMsgKind, &processForwarderConnect, node.get());
        if (sendNotifications) {
          startNotified = true;
          assistant->sendTrayNotification(QORRti::DtString("Starting on ") + DtGetLocalHostName() + " - " +
                                              rid->tcpForwarderAddr().toDtString() + ":" +
                                              std::to_string(forwarderPort).c_str(),
                                          1);
          assistant->sendTrayNotification(settingsNotification(*rid), 1);
        }
      }
      // The starter is looked at a few times a second, not on every pass: a busy hub makes thousands of passes.
      using Clock = std::chrono::steady_clock;
      Clock::time_point nextStarterCheck = Clock::now();
      for (unsigned pass = 0; !timeToQuit; ++pass) {
        if (node->tick(0.0) == -1) timeToQuit = true;
        Clock::time_point const now = Clock::now();
        bool const checkStarter = now >= nextStarterCheck;
        if (checkStarter) nextStarterCheck = now + std::chrono::milliseconds(50);
        if (checkStarter && starter.gone()) {
          QORRti::DtWarn << "Hubrelay: the dorazad that started it (process " << starter.starter()
                         << ") has ended.  Exiting...\n";
          break;
        }
        waitOnConnections(node);
        if (pass % 5 == 0) {
          QORRti::DtWarn.flush();
          QORRti::DtInfo.flush();
          QORRti::DtVerbose.flush();
          QORRti::DtDebug.flush();
        }
        if (assistantShutdownRecvd) {
          assistantShutdownRecvd = false;
          if (assistant) assistant->assistantClient()->shutDownConnection();
          timeToQuit = true;
        }
        if (continueWithoutUnconnectedFws) node->continueWithoutUnconnectedFws();
      }
    }
  } catch (QORRti::DtException const& e) {
    // The first cause says what went wrong; the chain goes to the verbose stream.
    std::string const text = std::string("Hubrelay caught internal exception: ") + QORRti::DtString(DtInitialException(e).what()).c_str() +
                             "\nExiting...\n";
    QORRti::DtFatal << text;
    if (QORRti::DtNotifyLevel > 2) QORRti::DtVerbose << e;
    reportFailure(text, sharedPipes || verdictPipe);
  } catch (rti1516e::Exception const& e) {
    std::string const text = "Hubrelay caught RTI exception: " + QORRti::DtToString(e.what()) + "\nExiting...";
    QORRti::DtFatal << text << std::endl;
    reportFailure(text + "\n", sharedPipes || verdictPipe);
  } catch (TCLAP::CmdLineParseException const& e) {
    std::string const text = std::string("Hubrelay caught CmdLineParseException: ") + e.what() + "\n";
    QORRti::DtFatal << text;
    reportFailure(text, sharedPipes || verdictPipe);
  } catch (std::exception const& e) {
    std::string const text = std::string("Hubrelay caught std::exception: ") + e.what() + "\nExiting...\n";
    QORRti::DtFatal << text;
    reportFailure(text, sharedPipes || verdictPipe);
  } catch (...) {
    std::string const text = "Hubrelay caught unrecognized exception.\nExiting...\n";
    QORRti::DtFatal << text;
    reportFailure(text, sharedPipes || verdictPipe);
  }
  observerMgr.reset();
  // The assistant's requests no longer reach the node that is about to end.
  if (node && assistant)
    assistant->assistantClient()->removeMsgCallback(DtAssistantForwarderConnectMsgKind, &processForwarderConnect,
                                                    node.get());
  if (assistant && sendNotifications) assistant->sendTrayNotification("Shutting down ", 1);
  if (startNotified && assistant && assistant->assistantClient()) {
    std::shared_ptr<DtStewardForwarderClient> const& client = assistant->assistantClient();
    client->removeMsgCallback(DtAssistantExitMsgKind, &processAssistantResign, nullptr);
    client->sendClose();
    QORRti::DtSleep(1.0);
  }
  deleteProcessors();
  rid.reset();
  QORRti::DtFatal.flush();
  detachStreams(startupPrinter.get());
  startupBuffer->writeBufferToOutputStreams();
  startupBuffer->clearBuffer();
  detachStreams(logPrinter.get());
  logPrinter.reset();
  return 0;
}
