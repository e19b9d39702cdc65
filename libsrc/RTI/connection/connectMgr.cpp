/*
 * Links one process to a federation over a primary TCP connection, optional ancillary TCP
 * connections and a best-effort UDP connection. create() builds a manager and init() applies the
 * RID parameters, then opens the links; connectFederation() binds them to one federation and
 * disconnectFederation() unbinds them. Outgoing messages are stamped, perhaps held by the
 * throttle, then numbered and written by send(). Incoming ones pass from readConnections() through
 * handleMsg() to the callback tables, the message queue or the pending list, which tick() serves
 * before it reads. A lost primary is repaired by checkRelConn() or ends in an exception.
 */
#include "connectMgr.h"

#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzAssert.h>
#include <QOR/qzutil/qzInetDevice.h>
#include <QOR/qzutil/qzInetEndpoint.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/rtiSupport.h>
#include <QOR/rtisupport/tcpMsgSocket.h>
#include <QOR/rtisupport/udpMsgSocket.h>
#include <RTI/Exception.h>
#include <linux/sockios.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <sstream>

#include "DtToWString.h"
#include "connectFailure.h"
#include "fedTimeFactory.h"
#include "messageThrottle.h"
#include "metadataDestList.h"
#include "metadataMcastAddr.h"
#include "metadataTransportType.h"
#include "rtiMsgs.h"
#include "valueMsgs.h"

using QORRti::DtInetAddr;
using QORRti::DtInetUtils;
using QORRti::DtString;
using QORRti::DtTransportType;

namespace {

constexpr unsigned int theTcpClientOptions = 0xC83;  // TCP no-delay among the socket layer's option bits
constexpr unsigned int theUdpOptions = 0xCC3;
// The longest a federate's send waits for a datagram socket whose buffer stays full; then the message is lost,
// counted and reported.
constexpr std::chrono::seconds theBestEffortSendWait{2};

// The address passed where no particular destination is meant. traceSent() shows it as the RID's
// destination address, and the TCP sends pass it because their peer is already fixed by the
// connection.
DtInetAddr const& anyAddr() { return DtInetAddr::inaddrAny(DtInetUtils::DtInetAddrIPv4); }

DtString text(std::ostringstream const& out) { return DtString(out.str().c_str()); }

// Local time for the trace lines, for example 09:05:07. localtime_r fills a tm of this call, where
// localtime would share one static buffer between threads; eight characters and the terminator fit
// the buffer of 16.
std::string hms() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[16];
  std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
  return buf;
}

// The device a membership names, as the socket may use it. The any-address (the usual interface of a membership)
// names no device: building one would scan every interface only to find none, and the socket is given null all the
// same, so it is not built.
std::unique_ptr<QORRti::DtInetDevice> membershipDevice(DtInetAddr const& iface) {
  if (iface.isAnyAddr()) return nullptr;
  return std::make_unique<QORRti::DtInetDevice>(iface);
}

}  // namespace

// Both hooks are static and so serve the whole process: one must be set before the create() call
// it is to affect. When both are set, theCreator wins and theInternalCreator is not asked.
DtConnectionMgr::Creator DtConnectionMgr::theCreator = nullptr;
DtConnectionMgr::Creator DtConnectionMgr::theInternalCreator = nullptr;

namespace {
// Per thread: two federates of one process may connect at once.
QORRti::DtString& failureText() {
  // The reference handed out names the calling thread's own string. A caller that wants to keep
  // the text must copy it before that thread calls create() again, which empties it, and before
  // the thread ends.
  thread_local QORRti::DtString theFailure;
  return theFailure;
}
}  // namespace

QORRti::DtString const& DtConnectionMgrLastFailure() { return failureText(); }

// Construction opens no connection; that is left to init(), which can report failure by its
// result. Federate and federation handles start at 0, the value other methods here read as "not
// joined". The two next-report times start at 0 so that the first read fault of each kind is
// reported without delay.
DtConnectionMgr::DtConnectionMgr(DtRIDParameters* params, bool forFederate, std::shared_ptr<DtStewardLrcClient> client)
    : myMsgFactory(nullptr),
      myParams(params),
      myFedMgr(nullptr),
      myFedAmbChain(DtMakeCallbackChain()),
      myInternalTransportType(QORRti::DtBestEffort),
      myTransportTypeMetadata(false),
      myMcastAddrMetadata(false),
      myMsgQueue(nullptr),
      myRetractList(nullptr),
      myPendingMsgs(0),
      mySaveInProgress(false),
      myRestoreInProgress(false),
      myDisconnectPending(false),
      myConnectionId(0),
      myFedExHandle(0),
      myFedHandle(0),
      myReceivedMsgNumber(0),
      mySequenceNumber(0),
      myAllProvideDelayed(false),
      myLockService(0),
      myInService(0),
      myAssistantClient(std::move(client)),
      myForFederate(forFederate),
      myVersionErrorCount(0),
      myNextVersionReport(0),
      mySizeErrorCount(0),
      myNextSizeReport(0),
      myServiceCallCount(0),
      myProcessingTick(false),
      myEvokingCallbacks(false),
      myDispatching(false),
      myShutdownRequested(false),
      mySendStopped(false),
      myReceiveStopped(false),
      myTickCount(0) {
  // Set through the setter and not in the initializer list, so that the pointer and any
  // connections follow one path. The default factory is a member, so it lives as long as the
  // manager.
  setMsgFactory(&myDefaultMsgFactory);
}

// The order matters. The ambassador chain is reset first; the groups are left while the UDP socket
// and the primary link are still there, since leaving uses the socket and may send an
// announcement. Only then are the connections closed.
DtConnectionMgr::~DtConnectionMgr() {
  myFedAmbChain->reset();
  leaveAllGroups();
  emptyPendingMsgList();
  try {
    destroyRelConn();
  } catch (...) {
    // Closing must not throw out of a destructor; the socket is gone either way.
  }
  destroyAncillaryRelConns();
  destroyBestEffortConn();
  if (myThrottle) myThrottle->clear();
}

// Returns a manager the caller owns, or null. The unique_ptr holds it until init() has succeeded,
// so that a failed start destroys the half-opened manager and closes what it had opened.
DtConnectionMgr* DtConnectionMgr::create(DtRIDParameters* params, bool forFederate,
                                         std::shared_ptr<DtStewardLrcClient> client) {
  // Emptied before anything can fail, so that the text of an earlier attempt on this thread is not
  // taken for the outcome of this one.
  failureText() = "";
  std::unique_ptr<DtConnectionMgr> mgr;
  if (theCreator) {
    mgr.reset(theCreator(params, forFederate, client));
  } else if (theInternalCreator) {
    mgr.reset(theInternalCreator(params, forFederate, client));
  } else {
    mgr = std::make_unique<DtConnectionMgr>(params, forFederate, client);
  }
  if (mgr && mgr->init(params) < 0) return nullptr;
  return mgr.release();
}

void DtConnectionMgr::setCreatorFunction(Creator creator) { theCreator = creator; }

void DtConnectionMgr::setInternalCreatorFunction(Creator creator) { theInternalCreator = creator; }

// Gives 0 on success and -1 on failure, as initConnections() does. The parameters must be applied
// before the connections are opened: the handshake in there already builds and sends messages,
// which depend on the message format and metadata flags set by initParams().
int DtConnectionMgr::init(DtRIDParameters* params) {
  myParams = params;
  QORRti::DtStoreNotifyLevel(myParams->notifyLevel());
  initParams(params);
  return initConnections();
}

void DtConnectionMgr::initParams(DtRIDParameters* params) {
  // The settings made on the message classes here are static ones: they hold for the messages of
  // the whole process and not just for those of this manager.
  DtRtiMsg::setUse32BitsForValueSize(params->use32BitsForValueSize() != 0);
  enableSmartForwarding(params->smartForwardingLevel() != 0, params->internalMsgSmartForwardingWhenUsingDorazad() != 0,
                        params->maxNumFederates());
  if (params->dataDistMgmt() != 0) {
    DtInteractionMsg::setChannelIncluded(true);
    DtUpdateMsg::setChannelIncluded(true);
  }
  // No throttle is made unless it is enabled and at least one delay or rate is above 0. A null
  // myThrottle is therefore the normal state, and each method that uses it tests for that: the
  // delay queries then answer false and the others do nothing.
  if (params->enableMessageThrottling() &&
      (params->transmitDelay() > 0 || params->transmitRate() > 0 || params->autoProvideDelay() > 0)) {
    myThrottle = std::make_unique<DtMessageThrottle>(params->transmitDelay(), params->transmitRate(),
                                                     params->autoProvideDelay());
    myAllProvideDelayed = params->allProvideUpdateRequestsDelayed();
  }
  // The same bound as in announceMembership(): from mode 2 on, messages carry the transport and
  // the multicast address as metadata, and group joins and drops are announced.
  if (params->distributedUdpForwarderMode() > 1) {
    myTransportTypeMetadata = true;
    myMcastAddrMetadata = true;
  }
}

void DtConnectionMgr::enableSmartForwarding(bool level, bool internalWhenDorazad, int maxFederates) {
  DtRtiMsg::setSmartForwardingEnabled(level);
  // A maximum of 0 switches destination lists off, because attachDestinations() returns at once on
  // it. With 64 federates the maximum is 64 if either flag is on, and 0 if both are off.
  DtRtiMtdDestinationList::setMaxDestinations(level || internalWhenDorazad ? static_cast<unsigned>(maxFederates) : 0);
}

// Raises flags and nothing else: it closes no socket and wakes no waiting thread. The connections
// stay open until the destructor or one of the destroy methods closes them.
void DtConnectionMgr::shutdown() {
  myShutdownRequested = true;
  mySendStopped = true;
  myReceiveStopped = true;
}

void DtConnectionMgr::setFederateAmbassador(QORApi::FederateAmbassador* ambassador) {
  myFedAmbChain->init(ambassador);
}

// ---------------------------------------------------------------------------------------------------------
// Connections

int DtConnectionMgr::initConnections() {
  // Opens what the RID asks for and returns 0, or -1 once a needed connection cannot be made. The
  // primary comes first, then the ancillary forwarders, then UDP, because the outcome with the
  // forwarder can change the parameters the later steps read.
  DtRIDParameters& p = *myParams;
  // The RID's forwarder cannot be reached: the assistant may know another, or that there is to be none.
  auto askAssistantForConnection = [&]() {
    // These locals start with the RID's values and are passed to the assistant's query, which may
    // replace them. The parameters in p change only after an answer, so an assistant that gives
    // none leaves the RID's settings as they were.
    DtString name, configuration;
    bool preconfigured = false;
    DtInetAddr tcpAddress = p.tcpForwarderAddr(), tcpInterface = p.tcpNetworkInterfaceAddr(), udpAddress = p.destAddr(),
               udpInterface = p.udpNetworkInterfaceAddr();
    int tcpPort = p.tcpPort(), udpPort = p.udpPort(), forwarderPort = 0;
    bool useDorazad = p.useDorAzad(), fullyCompliant = p.isFullyCompliant();
    // Kept from before the first change, because the message after a successful connection names
    // the address that failed, and p holds the new one by then.
    DtString const ridAddress = p.tcpForwarderAddrString();
    int const ridPort = p.tcpPort();
    // Bounded: an assistant that keeps naming forwarders that cannot be reached would hang the connect for ever.
    for (int asked = 0; asked < 10 && useDorazad; ++asked) {
      if (!myAssistantClient->sendLRCConnQueryMsg(true, name, preconfigured, configuration, tcpAddress, tcpPort,
                                                  tcpInterface, udpAddress, udpPort, udpInterface, forwarderPort,
                                                  useDorazad, fullyCompliant))
        return;
      // The assistant says there is no forwarder. With useDorAzad switched off, the caller neither
      // treats the missing TCP connection as an error nor skips the UDP one, so the start goes on
      // with best effort alone.
      if (!useDorazad) {
        // No dorazad: the federation's traffic goes by the assistant's best-effort settings alone.
        p.setForceFullCompliance(0);
        p.revertComplianceParametersToOriginalSettings();
        p.setInternalMsgReliableWhenUsingDorazad(1);
        p.setFomDataTransportTypeControl(0);
        p.setUseDorAzad(false);
        p.setTcpPort(tcpPort);
        p.setDestAddrString(udpAddress.toDtString().string());
        p.setUdpPort(udpPort);
        p.setUdpNetworkInterfaceAddr(udpInterface.toDtString());
        p.setMcastDiscoveryEnabled(false);
        p.setDistributedForwarderPort(forwarderPort);
        p.sanityCheckRIDParameters();
        DtInetAddr const any = DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4);
        myAssistantClient->updateConnInfo(any, tcpPort, any, udpAddress, udpPort, udpInterface, forwarderPort, false,
                                          false);
        return;
      }
      // Only the TCP settings are changed before the attempt, since createRelConn() reads its
      // address, port and interface from p. The compliance and UDP settings follow once the
      // connection stands.
      p.setUseDorAzad(true);
      p.setTcpForwarderAddr(tcpAddress.toDtString());
      p.setTcpPort(tcpPort);
      p.setTcpNetworkInterfaceAddr(tcpInterface.toDtString());
      p.sanityCheckReliableConnRIDParameters();
      // The forwarder just named cannot be reached either, so the assistant is asked again, up to
      // ten times in all. When the tries run out, myReliableConn is still null and the code after
      // the call reports the failure.
      if (!createRelConn()) continue;
      QORRti::DtInfo << "Could not create reliable connection to Hubrelay at " << ridAddress.string() << ", port "
                     << ridPort << "." << '\n'
                     << "Created connection to Hubrelay at " << tcpAddress.toDtString().string() << ", port " << tcpPort
                     << ", based on parameters received from the Steward." << '\n';
      p.setForceFullCompliance(fullyCompliant ? 1 : 0);
      if (fullyCompliant)
        p.forceParametersToCompliance();
      else
        p.revertComplianceParametersToOriginalSettings();
      p.setInternalMsgReliableWhenUsingDorazad(1);
      p.setFomDataTransportTypeControl(0);
      p.setUseDorAzad(true);
      p.setDestAddrString(udpAddress.toDtString().string());
      p.setUdpPort(udpPort);
      p.setUdpNetworkInterfaceAddr(udpInterface.toDtString());
      p.setMcastDiscoveryEnabled(false);
      p.sanityCheckRIDParameters();
      // Tells the assistant which settings are really in use, now that the connection has been
      // made with them.
      myAssistantClient->updateConnInfo(tcpAddress, tcpPort, tcpInterface, udpAddress, udpPort, udpInterface,
                                        forwarderPort, true, fullyCompliant);
      return;
    }
  };
  // TCP is needed if the internal messages go by it or if the FOM data transport control is
  // anything but 1. With the dorazad on, internal messages not reliable and the control at 1, no
  // TCP connection is opened; with the control at 0 or 2 it is. repairFederationConnection() tests
  // the same condition the other way round.
  bool reliableRequired =
      p.useDorAzad() && (p.internalMsgReliableWhenUsingDorazad() || p.fomDataTransportTypeControl() != 1);
  if (!reliableRequired) {
    p.sanityCheckRIDParameters();
  } else {
    if (!myReliableConn && !createRelConn()) {
      // The assistant is asked only for a federate that has one and only if the RID file is not
      // declared to be the source of the connection settings; a RID that is meant to decide must
      // not be overruled by another forwarder's address.
      if (myForFederate && myAssistantClient && !p.configureConnectionWithRid()) askAssistantForConnection();
      // Tested again, because the call above may have made the connection or may have turned the
      // dorazad off. In both cases the start goes on.
      if (!myReliableConn && p.useDorAzad()) {
        DtString msg(
            "Failed to create a reliable connection to the Hubrelay. Please ensure that your connection parameters "
            "are configured correctly and that you have started the dorazad or Hubrelay on the specified machine.");
        if (p.configureConnectionWithRid()) {
          std::ostringstream reason;
          // The first setting that demands the connection is the one named: with the internal
          // messages reliable and the control at 2, the text speaks of the internal messages
          // alone.
          if (p.internalMsgReliableWhenUsingDorazad()) {
            reason << "\nA reliable connection is required because RTI_internalMsgReliableWhenUsingDorazad is enabled "
                      "in your rid file (";
          } else if (p.fomDataTransportTypeControl() == 2) {
            reason << "\nA reliable connection is required because RTI_fomDataTransportTypeControl is set to 2 in "
                      "your rid file (";
          } else if (p.fomDataTransportTypeControl() == 0) {
            reason << "\nA reliable connection is required because RTI_fomDataTransportTypeControl is set to 0 in "
                      "your rid file (";
          } else {
            reason << "\nA reliable connection is required due to your RID file settings (";
          }
          reason << p.getFullPathToRidFile().string() << ").";
          msg += reason.str().c_str();
          std::ostringstream details;
          details << "Connection information:\nForwarder Address: " << p.tcpForwarderAddrString().string()
                  << "\nPort: " << p.tcpPort();
          if (!p.tcpNetworkInterfaceAddr().isAnyAddr())
            details << "\nTCP Network Interface: " << p.tcpNetworkInterfaceAddr().toDtString().string();
          DtAssistantPopupHelper::popupAssistantMessage(msg, QORRti::DtFatal, text(details));
          // The federate's exception gets the details too, since the popup shows them in a
          // separate part that the exception would otherwise lack.
          failureText() = msg + "\n" + text(details);
        } else {
          QORRti::DtInfo << "No connection configuration was specified.\n";
          failureText() = msg;
        }
        return -1;
      }
    }
    if (myReliableConn) p.sanityCheckRIDParameters();

    // One more than the group size, for the primary stands in the same list. For a group of 2 the
    // full count is 3; if one ancillary forwarder is missing the count is 2, and the warning reads
    // 1 of 2. A missing ancillary connection is reported but does not fail the start.
    unsigned long expected = static_cast<unsigned long>(p.forwarderGroupSize()) + 1;
    if (ancillaryReliableConnsCount() != expected && p.useDorAzad()) createAncillaryRelConns();
    if (ancillaryReliableConnsCount() != expected) {
      QORRti::DtWarn << "Failed to create " << (expected - ancillaryReliableConnsCount()) << " (of " << expected - 1
                     << ") connections to ancillary forwarders in local forwarder group.\n";
    }
  }

  // Without the dorazad, or with internal messages not sent reliably, UDP is needed at once.
  // Otherwise it can wait: connectFederation() opens it at the join, unless the FOM data transport
  // control is 2.
  bool bestEffortNeeded = !myBestEffortConn && (!p.useDorAzad() || !p.internalMsgReliableWhenUsingDorazad());
  if (bestEffortNeeded && !createBestEffortConn()) {
    std::string const why = bestEffortFailureText(false);
    DtAssistantPopupHelper::popupAssistantMessage(DtString(why.c_str()), QORRti::DtFatal);
    failureText() = DtString(why.c_str());
    return -1;
  }

  // With a forwarder the connection id comes from its Connect message. Without one nobody assigns
  // an id, so the process makes its own, from its process id or from a random number.
  if (!myReliableConn) {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    std::tm tm{};
    localtime_r(&tv.tv_sec, &tm);
    // The seed mixes process id, second and millisecond, so that processes started together
    // differ. Process 12345 at second 30 and 250000 microseconds gives 2345 * 100000 + 30 * 1000 +
    // 250 = 234530250. The remainder of 10000 keeps the sum within an int.
    std::srand(static_cast<unsigned>((QORRti::DtGetPid() % 10000) * 100000 + tm.tm_sec * 1000 + tv.tv_usec / 1000));
    myConnectionId = p.useRandomNumberForFedHandle() ? static_cast<unsigned long>(std::abs(std::rand()))
                                                     : static_cast<unsigned long>(std::abs(QORRti::DtGetPid()));
  }
  myInternalTransportType =
      p.useDorAzad() && p.internalMsgReliableWhenUsingDorazad() ? QORRti::DtReliable : QORRti::DtBestEffort;
  return 0;
}

// Opens and configures one TCP socket, for the primary and for the ancillary connections alike.
// The caller owns the result; null means that the connection could not be made. The Connect
// handshake is not part of it.
std::unique_ptr<DtTcpMsgSocket> DtConnectionMgr::openTcp(DtInetAddr const& address, int port) {
  DtRIDParameters& p = *myParams;
  auto socket = std::make_unique<DtTcpMsgSocket>(std::make_shared<DtRtiMsgHeaderReader>(), p.tcpBufferSize(),
                                                 p.maxForwarderQueue());
  QORRti::DtInetDevice device(p.tcpNetworkInterfaceAddr());
  QORRti::DtInetEndpoint peer(address, static_cast<unsigned short>(port), QORRti::DtInetProtocolTCP);
  if (!socket->openClientSocket(peer, theTcpClientOptions, 0, DtMsgSocketUsableDevice(&device))) return nullptr;
  // The handshake loops and the tick read by polling and expect a read to come back with nothing
  // when no message is there; on a blocking socket their deadlines would not be looked at.
  socket->setNonBlocking(true);
  if (!socket->isConnected()) return nullptr;
  if (p.isTcpCompressionEnabled()) {
    QORRti::DtInfo << "TCP Compression enabled.\n";
    socket->enableCompression(static_cast<unsigned char>(p.tcpCompressionLevel()));
  }
  if (p.enablePacketBundling()) socket->enableBundling(p.tcpPacketBundlingSize());
  socket->setRecvBufferSize(p.socketReceiveBufferSize());
  socket->setSendBufferSize(p.socketSendBufferSize());
  return socket;
}

// Does nothing and succeeds if the primary already stands. Otherwise a primary exists afterwards
// only if the handshake was completed too: a socket that connects but gets no Connect message is
// closed again.
bool DtConnectionMgr::createRelConn() {
  if (myReliableConn) return true;
  DtRIDParameters& p = *myParams;
  if (!p.useDorAzad()) {
    QORRti::DtWarn << "RTI_useDorAzad is disabled in the RID.\n"
                   << "The dorazad is required to create a reliable connection.\n";
    return false;
  }
  std::unique_ptr<DtTcpMsgSocket> socket = openTcp(p.tcpForwarderAddr(), p.tcpPort());
  if (!socket) return false;
  // The connection holds a bare pointer to the socket, so the socket must outlive it. Moving the
  // unique_ptr in the next line leaves the socket where it is and keeps that pointer good.
  myReliable.connection = std::make_unique<DtRtiConnection>(socket.get());
  myReliable.socket = std::move(socket);
  myReliableConn->setMsgFactory(msgFactory());
  if (!completeHandshake()) {
    QORRti::DtWarn << "Failed to complete connection to the Hubrelay.\n";
    destroyRelConn();
    return false;
  }
  // The primary goes to the front and ancillary connections to the back, so each reading round
  // takes the primary first. The list holds bare pointers; a connection must be taken out of it
  // before it is destroyed.
  myReliableConns.push_front(myReliableConn.get());
  return true;
}

// The primary confirms with its own id in both places. An ancillary connection gives the id its
// forwarder assigned as the original and the primary's as the final one, which ties it to the same
// client.
void DtConnectionMgr::fillConnectConfirm(DtConnectConfirmMsg& confirm, unsigned long original,
                                         unsigned long final) const {
  DtRIDParameters& p = *myParams;
  confirm.setOrigConnectionHandle(original);
  confirm.setFinalConnectionHandle(final);
  confirm.setBundlingEnabled(p.enablePacketBundling());
  confirm.setTcpBundleSize(p.tcpPacketBundlingSize());
  confirm.setUdpBundleSize(p.udpPacketBundlingSize());
  confirm.setCompressionEnabled(p.isTcpCompressionEnabled());
  confirm.setCompressionLevel(p.tcpCompressionLevel());
}

namespace {
// Six looks half a second apart at the least, and the response interval where it is longer: the window the
// handshake gives its peer. Issue 110 (a fixed poll period in every connect) asked the wait within it to be on
// the socket, so that the Connect is read the moment it arrives instead of at the next half second.
double handshakeWait(DtRIDParameters const& p) { return std::max(static_cast<double>(p.responseInterval()), 3.0); }

// Whether a read that gave no message still took bytes off the socket (a message it refused): only a read that
// took nothing waits for the socket, or an error that does not go away would keep the wait from waiting.
bool consumedInput(DtNetReadStatus status) {
  return status != DtNetReadNothing && status != DtNetReadNoBufferSpace && status != DtNetReadError;
}
}  // namespace

bool DtConnectionMgr::completeHandshake() {
  // The wait is the response interval but at least 3 seconds: an interval of 1 gives 3, an
  // interval of 10 gives 10.
  double const deadline = myClock.absRealTime() + handshakeWait(*myParams);
  for (;;) {
    DtNetReadStatus status = DtNetReadNothing;
    std::unique_ptr<DtRtiMsg> msg(myReliableConn->netRead(&status));
    if (!msg) {
      processReadResult(status);
      // A closed connection answers every read at once: looking again until the deadline would only spin.
      if (!myReliableConn->isOk()) return false;
      double const left = deadline - myClock.absRealTime();
      if (left <= 0) return false;
      // After a refused message the loop reads again at once, because the next message may already
      // be in the socket's buffer, where waiting on the descriptor would not show it.
      if (!consumedInput(status)) waitReadable({myReliableConn->socket()->descriptor()}, left);
      continue;
    }
    if (msg->msgKind() != DtConnectMsgKind) {
      // Arrived before the Connect: kept, as a copy of the socket's bytes, for the first tick.
      msg->setTransportType(QORRti::DtReliable);
      addPendingMsg(msg->cloneWithTransport(true));
      continue;
    }
    // Handlers for the Connect kind run first, through the usual dispatch; the id and the limit
    // are then taken from the same message. The id must be stored before the confirmation is
    // built, which carries it.
    processMsg(*msg);
    myConnectionId = static_cast<DtConnectMsg*>(msg.get())->connectionHandle();
    if (unsigned long const largest = static_cast<DtConnectMsg*>(msg.get())->largestMessage())
      forwarderLimitLearned(largest);
    myReliableConn->setConnId(myConnectionId);
    msg.reset();
    DtConnectConfirmMsg confirm;
    fillConnectConfirm(confirm, myConnectionId, myConnectionId);
    if (myAssistantClient) {
      confirm.setProcessName(myAssistantClient->getProcessName());
      confirm.setProcessId(myAssistantClient->getPID());
      confirm.setCommandArgs(myAssistantClient->getCommandArgs());
    }
    // During a repair the asynchronous manager's send queue still holds the backlog and may belong to another
    // thread: as issue 31 asked, the confirmation goes straight to the new connection, ahead of the Reconnect and
    // the backlog.
    if (myParams->processingModel() != 0) {
      // The qualified name calls this class's send() directly, and so goes round any override a
      // derived manager has for queueing.
      DtConnectionMgr::send(confirm, QORRti::DtReliable, anyAddr());
    } else {
      send(confirm, QORRti::DtReliable, anyAddr());
    }
    return true;
  }
  return false;
}

// Opens all sockets first and then waits for their Connect messages together, so that one slow
// forwarder uses up a shared time limit and not one limit for each. It returns how many were
// completed; those that fail are reported and left out.
int DtConnectionMgr::createAncillaryRelConns() {
  DtRIDParameters& p = *myParams;
  // Connections wait in this list until their handshake is done. Any still in it at the end are
  // destroyed with it on return, and have not been entered in the manager's lists.
  std::list<OwnedConnection> opened;
  for (auto const& entry : p.forwarderGroupAddrs()) {
    std::unique_ptr<DtTcpMsgSocket> socket = openTcp(entry.first, entry.second);
    if (!socket) {
      QORRti::DtWarn << "Failed to create a TCP socket connection to ancillary group forwarder "
                     << entry.first.toDtString() << ":" << entry.second << "\n";
      continue;
    }
    OwnedConnection c;
    c.connection = std::make_unique<DtRtiConnection>(socket.get());
    c.socket = std::move(socket);
    c.connection->setMsgFactory(msgFactory());
    opened.push_back(std::move(c));
  }
  int completed = 0;
  double const deadline = myClock.absRealTime() + handshakeWait(p);
  while (!opened.empty()) {
    // Only a pass that found nothing on any connection waits: a socket may hold more than one message.
    bool found = false;
    for (auto it = opened.begin(); it != opened.end();) {
      DtNetReadStatus status = DtNetReadNothing;
      std::unique_ptr<DtRtiMsg> msg(it->connection->netRead(&status));
      found = found || msg || consumedInput(status);
      if (!msg) {
        processReadResult(status);
        ++it;
        continue;
      }
      if (msg->msgKind() != DtConnectMsgKind) {
        msg->setTransportType(QORRti::DtReliable);
        addPendingMsg(msg->cloneWithTransport(true));
        ++it;
        continue;
      }
      processMsg(*msg);
      unsigned long id = static_cast<DtConnectMsg*>(msg.get())->connectionHandle();
      it->connection->setConnId(id);
      DtConnectConfirmMsg confirm;
      // connectionId() is the primary's id here, so the primary must have finished its handshake
      // before this method runs.
      fillConnectConfirm(confirm, id, connectionId());
      addSendMetadata(confirm, QORRti::DtReliable, nullptr);
      it->connection->send(confirm, anyAddr());
      QORRti::DtInfo << "Sending ConnectConfirm to ancillary forwarder "
                     << it->socket->inetSocket()->destination().address().toDtString() << ":"
                     << it->socket->inetSocket()->destination().port() << " (ancillary connection ID: " << id
                     << ", final connection ID: " << connectionId() << ".\n";
      // The bare pointer is taken before the owner is moved away in the next line; afterwards the
      // element of the opened list no longer has a connection to give. The connection itself does
      // not move.
      myReliableConns.push_back(it->connection.get());
      myAncillary.push_back(std::move(*it));
      it = opened.erase(it);
      ++completed;
    }
    double const left = deadline - myClock.absRealTime();
    if (opened.empty() || left <= 0) break;
    if (found) continue;
    // Broken connections are left out of the wait, because a closed socket counts as readable and
    // would end each wait at once. If none is left that works, the loop stops before its deadline.
    std::vector<int> waiting;
    for (auto const& c : opened)
      if (c.connection->isOk()) waiting.push_back(c.socket->descriptor());
    if (waiting.empty()) break;
    waitReadable(waiting, left);
  }
  for (auto& c : opened) {
    QORRti::DtVerbose << "Connection to " << c.socket->inetSocket()->destination().address().toDtString() << ":"
                      << c.socket->inetSocket()->destination().port() << " timed out. Aborting.\n";
  }
  return completed;
}

// Does nothing and succeeds if the UDP connection already stands. On failure it leaves the socket
// layer's reason in myBestEffortFailure, from which bestEffortFailureText() builds the message for
// the federate. All settings go on local objects first, so the manager gets the connection only
// when it is complete.
bool DtConnectionMgr::createBestEffortConn() {
  if (myBestEffortConn) return true;
  DtRIDParameters& p = *myParams;
  DtInetAddr destination = p.destAddr();
  auto socket = std::make_unique<DtUdpMsgSocket>(std::make_shared<DtRtiMsgHeaderReader>(), p.maxUdpPacketSize());
  QORRti::DtInetDevice device(p.udpNetworkInterfaceAddr());
  QORRti::DtInetEndpoint endpoint(destination, static_cast<unsigned short>(p.udpPort()), QORRti::DtInetProtocolUDP);
  if (!socket->openSocket(endpoint, theUdpOptions, 0, DtMsgSocketUsableDevice(&device)) || !socket->isOpen()) {
    char const* why = socket->lastError().c_str();
    myBestEffortFailure = why ? why : "";
    return false;
  }
  // A datagram's sender is its federation's tag and its federate handle: the socket knows its own come back by
  // them and does not take their drops for a slow reader's.
  socket->setSenderKey([](char const* image, unsigned long length) -> std::uint64_t {
    // A key of 0 stands for "sender unknown", given for an image too short to hold a header and
    // for a message without a federate handle. The length is tested first, because the header is
    // read directly from the image.
    if (length < static_cast<unsigned long>(DtRtiMsgHeaderSize)) return 0;
    DtNetMsgHeader const* header = DtRtiMsg::netHeader(image);
    std::uint64_t key = static_cast<unsigned short>(header->myFederate);
    if (key == 0) return 0;
    // The handle is followed by the tag, one byte at a time. Handle 3 with the five tag bytes 1,
    // 2, 3, 4, 5 gives hexadecimal 30102030405. Two bytes of handle and five of tag fit the 64
    // bits without loss.
    for (unsigned char byte : header->myFedEx) key = (key << 8) | byte;
    return key;
  });
  std::unique_ptr<DtRtiConnection> connection;
  // With a group socket each configured destination is added as a remote site of one connection;
  // otherwise the connection has the single destination its socket was opened with.
  if (p.useGroupSocket()) {
    auto group = std::make_unique<DtGsRtiConnection>(socket.get(), destination);
    for (auto const& site : p.destinationAddrs()) group->addRemoteSite(site);
    connection = std::move(group);
  } else {
    connection = std::make_unique<DtRtiConnection>(socket.get());
  }
  if (p.isUdpCompressionEnabled()) {
    QORRti::DtInfo << "UDP Compression enabled.\n";
    socket->enableCompression(static_cast<unsigned char>(p.udpCompressionLevel()));
  }
  socket->setRecvBufferSize(p.socketReceiveBufferSize());
  socket->setSendBufferSize(p.socketSendBufferSize());
  socket->setMcastTtlOption(p.mcastTtl());
  if (p.enableBestEffortSendRetry()) {
    // The RID gives the pause in microseconds and the socket takes seconds, so 500 becomes 0.0005.
    socket->setRetryOnSend(p.bestEffortSendRetries(), p.bestEffortSendRetryWaitUsec() / 1000000.0);
  } else {
    socket->setRetryOnSend(0, 0);
  }
  if (p.enablePacketBundling()) socket->enableBundling(p.udpPacketBundlingSize());
  // The group of the destination address is entered in the table without a join call here. Later
  // calls of listenToMulticastGroup() for the same address then only raise the count, and a
  // matching drop does not take the group away from this connection.
  if (destination.isMulticast()) {
    auto it = myMcastGroups.find(destination);
    if (it != myMcastGroups.end()) {
      ++it->second->refCount;
    } else {
      myMcastGroups.emplace(destination,
                            std::make_unique<DtMulticastEntry>(destination, p.udpNetworkInterfaceAddr(), 1));
    }
    if (QORRti::DtVerbose.okToPrint()) {
      QORRti::DtVerbose << "Adding multicast group membership for: " << destination.toDtString()
                        << " on interface: " << p.udpNetworkInterfaceAddr().toDtString() << "\n";
    }
  }
  // Without an executive nobody vouches for a datagram's sender: the connection checks what it can, as issue 32
  // asked (spoofed sources, replays, a federate made to reflect its own object).
  if (!p.useDorAzad()) connection->adoptSenderCheck(std::make_unique<DtDatagramSenderCheck>());
  // Through the dorazad with the internal messages on the TCP link, a datagram of their kinds is nobody's word:
  // taken, anyone on the group could forge the dorazad's decisions (a resignation, a grant) for a federate.
  if (p.useDorAzad() && p.internalMsgReliableWhenUsingDorazad()) connection->dropLinkOnlyKinds(true);
  connection->setMsgFactory(msgFactory());
  myBestEffort.connection = std::move(connection);
  myBestEffort.socket = std::move(socket);
  return true;
}

void DtConnectionMgr::destroyBestEffortConn() {
  // The connection goes first, since it was built on a bare pointer to the socket.
  myBestEffort.connection.reset();
  myBestEffort.socket.reset();
}

namespace {

// How long a closing connection may make no progress at all before it is closed with what is left.
constexpr double theDrainStallSeconds = 10.0;

// Bytes the kernel still holds unsent (or unacknowledged) on a stream socket; 0 when it cannot say.
std::uint64_t kernelUnsent(int descriptor) {
  int bytes = 0;
  if (descriptor < 0 || ::ioctl(descriptor, SIOCOUTQ, &bytes) != 0 || bytes < 0) return 0;
  return static_cast<std::uint64_t>(bytes);
}

}  // namespace

// Closes the primary in good order: it leaves the reading list, says goodbye behind everything
// queued, and then waits for the answer while it goes on flushing and reading. A connection that
// is already broken skips all that and is just released.
void DtConnectionMgr::destroyRelConn() {
  if (!myReliableConn) return;
  myReliableConns.remove(myReliableConn.get());
  if (myReliableConn->socket() && myReliableConn->isOk()) {
    DtDeleteSocketMsg goodbye;
    goodbye.set(connectionId());
    myReliableConn->send(goodbye, anyAddr());
    // This first try lasts at most the flush timeout; with a timeout of 0 it does not flush at
    // all. The loop below goes on with what is left.
    drainBacklog(myParams ? myParams->flushTimeoutInterval() : 0);
    // Everything queued before the goodbye leaves before it, and the peer answers the goodbye once it has read it.
    // A forwarder that holds this sender back makes that slow, not wrong: closing after a fixed 10 s lost reliable
    // messages still queued (issue 72), so the wait lasts while the queue moves and ends only when nothing has
    // moved for the bound.
    auto* tcp = dynamic_cast<DtTcpMsgSocket*>(myReliableConn->socket());
    int const descriptor = myReliableConn->socket()->descriptor();
    // Bytes can wait in two places, in the socket object's own queue and in the kernel's send
    // buffer. Counting the first alone would call data sent that the peer has not yet
    // acknowledged.
    auto unsent = [&] { return (tcp ? tcp->queuedBytes() : 0) + kernelUnsent(descriptor); };
    std::uint64_t left = unsent();
    std::uint64_t sent = tcp ? tcp->queueBytesSent() : 0;
    double lastProgress = myClock.absRealTime();
    bool answered = false;
    while (myReliableConn->isOk() && myClock.absRealTime() - lastProgress < theDrainStallSeconds) {
      if (tcp && tcp->hasUnsentOutput()) myReliableConn->flush();
      DtNetReadStatus status = DtNetReadNothing;
      std::unique_ptr<DtRtiMsg> msg(myReliableConn->netRead(&status));
      if (msg && msg->msgKind() == DtDeleteSocketMsgKind) {
        answered = true;
        break;
      }
      std::uint64_t const nowLeft = unsent();
      std::uint64_t const nowSent = tcp ? tcp->queueBytesSent() : 0;
      // Either sign counts as progress: fewer bytes waiting, or more bytes sent from the queue.
      // Each one starts the 10 seconds afresh, so a slow queue that moves every 9 seconds is
      // waited for, while one that stands still is given up after 10.
      if (nowLeft < left || nowSent != sent) lastProgress = myClock.absRealTime();
      left = nowLeft;
      sent = nowSent;
      // The answer is read as soon as it arrives; the slice only bounds a socket that never turns readable.
      if (!msg && status == DtNetReadNothing) waitReadable({descriptor}, 0.01);
    }
    if (!answered) myUndeliveredAtClose = unsent();
    // Said: messages still queued at the close would otherwise be lost without a word (issue 72).
    if (!answered && myReliableConn->isOk()) {
      std::uint64_t const lost = myUndeliveredAtClose;
      QORRti::DtWarn << "The forwarder did not acknowledge the disconnection within " << theDrainStallSeconds
                     << " seconds of the send queue's last progress; closing the reliable connection anyway";
      if (lost > 0) QORRti::DtWarn << " with " << lost << " bytes of queued messages undelivered";
      QORRti::DtWarn << ".\n";
    }
  }
  // The connection before its socket, as it points to it. After this myReliableConn is null, which
  // is how the other methods learn that there is no primary.
  myReliable.connection.reset();
  myReliable.socket.reset();
}

// Returns the bytes that were still waiting when the connection closed without an answer to its
// goodbye. The count is set to 0 first, so 0 is also the result where there was no primary or
// where it was already broken.
std::uint64_t DtConnectionMgr::closeReliableConnection() {
  myUndeliveredAtClose = 0;
  destroyRelConn();
  return myUndeliveredAtClose;
}

// Takes the pointer out of the reading list before the erase destroys the connection it names. The
// loop must return right after the erase, which ends the life of its iterator; an unknown pointer
// changes nothing.
void DtConnectionMgr::destroyAncillaryRelConn(DtRtiConnection* connection) {
  for (auto it = myAncillary.begin(); it != myAncillary.end(); ++it) {
    if (it->connection.get() == connection) {
      myReliableConns.remove(connection);
      myAncillary.erase(it);
      return;
    }
  }
}

void DtConnectionMgr::destroyAncillaryRelConns() {
  // The primary leaves the list too but stays open.
  myReliableConns.clear();
  myAncillary.clear();
}

// True means that sending may go on: there is no primary to watch, it works, or it has just been
// repaired. False means it is lost for good, either because reconnecting is off or because the
// repair failed; send() and readConnections() then call failBrokenPrimary().
bool DtConnectionMgr::checkRelConn() {
  if (!myReliableConn || myReliableConn->isOk()) return true;
  if (!myParams->reconnectEnabled()) return false;
  bool ok = repairFederationConnection();
  ok = ok && myReliableConn && myReliableConn->isOk();
  QORRti::DtWarn << "Reliable connection lost.  Attempt to Reconnect..." << (ok ? "succeeded.\n" : "failed.\n");
  return ok;
}

// Replaces a lost primary and asks the forwarder to carry on the old connection under the new one.
// It succeeds only when the forwarder accepts; in the meantime other messages that arrive are put
// on the pending list and not lost.
bool DtConnectionMgr::repairFederationConnection() {
  DtRIDParameters& p = *myParams;
  if (!p.useDorAzad() || (!p.internalMsgReliableWhenUsingDorazad() && p.fomDataTransportTypeControl() == 1)) {
    QORRti::DtVerbose << "Cannot reconnect : reliable disabled.\n";
    return false;
  }
  int pause = myForFederate ? p.federateReconnectPause() : p.dorAzadReconnectPause();
  if (pause > 0) QORRti::DtSleep(pause);
  // Saved now because the handshake in createRelConn() overwrites myConnectionId, and the request
  // must name both the old id and the new one.
  unsigned long oldId = myConnectionId;
  destroyRelConn();
  if (!createRelConn()) {
    QORRti::DtWarn << "Failed to create reliable connection to the Hubrelay.\n";
    return false;
  }
  // The new connection object starts without a federation. It is given the name and handles again
  // before the request goes out, which takes its federation handle from the connection.
  myReliableConn->setFedExName(myFedExName);
  myReliableConn->setFedExHandle(static_cast<int>(myFedExHandle));
  myReliableConn->setFederateHandle(myFedHandle);

  DtReconnectMsg request;
  request.set(oldId, connectionId(), fedHandle(), DtReconnectMsg::DtReconnectRequest);
  request.setFedEx(static_cast<int>(myReliableConn->fedExHandle()));
  if (p.processingModel() != 0) {
    DtConnectionMgr::send(request, QORRti::DtReliable, anyAddr());
  } else {
    send(request, QORRti::DtReliable, anyAddr());
  }
  // Pushed out at once, since the loop below only reads: a request still lying in a send bundle
  // would get no answer before the deadline.
  myReliableConn->flush();

  // The start value lies outside the known answers, so that silence until the deadline is not
  // taken for acceptance.
  unsigned long status = DtReconnectMsg::DtReconnectDenied + 1;  // no answer yet
  bool done = false;
  double deadline = myClock.absRealTime() + p.responseInterval();
  while (!done && myClock.absRealTime() < deadline && myReliableConn) {
    DtNetReadStatus read = DtNetReadNothing;
    std::unique_ptr<DtRtiMsg> msg(myReliableConn->netRead(&read));
    if (!msg) {
      processReadResult(read);
      continue;
    }
    if (msg->msgKind() != DtReconnectMsgKind) {
      msg->setTransportType(QORRti::DtReliable);
      addPendingMsg(msg->cloneWithTransport(true));
      continue;
    }
    auto* answer = static_cast<DtReconnectMsg*>(msg.get());
    status = answer->reconnectStatus();
    // An answer counts only if it has a status other than 0 and names this federate. Others are
    // passed over, and the loop reads on until its deadline.
    if (status != 0 && answer->federateHandle() == fedHandle()) {
      processMsg(*answer);
      done = true;
    }
  }
  if (status != DtReconnectMsg::DtReconnectAccepted && myReliableConn) destroyRelConn();
  return done && status == DtReconnectMsg::DtReconnectAccepted;
}

// Counts two kinds of read fault, wrong sizes and wrong versions, and warns about each at
// intervals so that a misconfigured peer does not flood the log.
void DtConnectionMgr::processReadResult(int status) {
  // Called after every read that brought no message, most of them simply empty: only a fault reads the clock.
  bool const fault =
      status == DtNetReadSizeMismatch || status == DtNetReadOlderVersion || status == DtNetReadUnversioned;
  if (!fault) return;
  double const elapsed = myClock.elapsedRealTime();
  if (status == DtNetReadSizeMismatch) {
    ++mySizeErrorCount;
    if (myNextSizeReport < elapsed) {
      QORRti::DtWarn << "Received " << mySizeErrorCount
                     << " messages that have a received size that does not match the header size.\n"
                     << "This message will be repeated every " << 5
                     << " minutes if the issue is not corrected or returns.\n";
      // For a fault at 10 seconds the warning comes at once, and the next is due at 10 plus the
      // interval. Faults in between are only counted; the counters are not set back, so the later
      // warning gives the total since the start.
      myNextSizeReport = elapsed + theReportReadErrorInterval;
    }
  } else if (status == DtNetReadOlderVersion || status == DtNetReadUnversioned) {
    ++myVersionErrorCount;
    if (myNextVersionReport < elapsed) {
      QORRti::DtWarn << "Received " << myVersionErrorCount << " messages that have an unknown or mismatching version.\n"
                     << "Please verify that all federates are configured to use the same QOR RTI Version.\n"
                     << "This message will repeat approximately every " << 5
                     << " minutes if the issue is not corrected or returns.\n";
      myNextVersionReport = elapsed + theReportReadErrorInterval;
    }
  }
}

void DtConnectionMgr::updateBufferSizes() {
  if (!myReliableConn) return;
  myReliableConn->socket()->setRecvBufferSize(myParams->socketReceiveBufferSize());
  myReliableConn->socket()->setSendBufferSize(myParams->socketSendBufferSize());
}

bool DtConnectionMgr::hasTransport(DtTransportType transport) {
  if (transport == QORRti::DtBestEffort) return myBestEffortConn != nullptr;
  if (transport == QORRti::DtReliable) return myReliableConn != nullptr;
  return false;
}

int DtConnectionMgr::readFileDescriptor(QORApi::TransportationType type) {
  DtRtiConnection* c = type == QORApi::BEST_EFFORT ? myBestEffortConn.get() : myReliableConn.get();
  return c ? c->socket()->descriptor() : -1;
}

// Adds to the caller's vector without clearing it, and returns whether anything was added. A
// descriptor below 0 is left out.
bool DtConnectionMgr::setupSelectParams(std::vector<int>& descriptors) {
  bool added = false;
  for (DtRtiConnection* c : {myBestEffortConn.get(), myReliableConn.get()}) {
    if (c && c->socket()->descriptor() >= 0) {
      descriptors.push_back(c->socket()->descriptor());
      added = true;
    }
  }
  return added;
}

// The callers pass 0 as the flag when joining and 1 when leaving. Before a join and after a
// resignation the federate handle is 0, and then nothing is sent.
void DtConnectionMgr::announceMembership(DtInetAddr const& group, DtInetAddr const& iface, unsigned long flag) {
  // Only the distributed UDP forwarder needs to know which groups this federate listens to.
  if (fedHandle() == 0 || myParams->distributedUdpForwarderMode() <= 1) return;
  if (DtRtiMsg* m = create(DtMcastConfigureMsgKind)) {
    static_cast<DtMcastConfigureMsg*>(m)->set(fedHandle(), group, iface, static_cast<DtMcastConfigFlags>(flag));
    sendStampedAndDelete(m, internalTransportType(), anyAddr());
  }
}

// Groups are counted: the first call joins, later ones only raise the count. With two calls for a
// group the count is 2; the first drop makes it 1 and keeps the membership, the second makes it 0
// and leaves. Without a UDP connection, or for an address that is not multicast, nothing is
// recorded.
void DtConnectionMgr::listenToMulticastGroup(DtInetAddr const& group, DtInetAddr const& iface) {
  if (!myBestEffortConn || !group.isMulticast()) return;
  auto it = myMcastGroups.find(group);
  if (it != myMcastGroups.end()) {
    ++it->second->refCount;
    return;
  }
  announceMembership(group, iface, 0);
  if (QORRti::DtVerbose.okToPrint()) {
    QORRti::DtVerbose << "Adding multicast group membership for: " << group.toDtString()
                      << " on interface: " << iface.toDtString() << "\n";
  }
  // Kept in a local until the method ends, because the socket is handed only a bare pointer to the
  // device.
  std::unique_ptr<QORRti::DtInetDevice> const device = membershipDevice(iface);
  auto* socket = static_cast<DtUdpMsgSocket*>(myBestEffort.socket.get());
  if (!socket->joinMulticastGroup(group, DtMsgSocketUsableDevice(device.get()))) {
    // Said, for otherwise everything sent to the group would be lost here without a word; kept in the table all
    // the same, so that the callers' joins and drops stay paired.
    QORRti::DtString const reason =
        socket->inetUdpSocket() ? socket->inetUdpSocket()->getLastErrorString() : QORRti::DtString();
    QORRti::DtWarn << "QOR RTI: could not join multicast group " << group.toDtString() << " on interface "
                   << iface.toDtString() << "; what is sent to that group will not be received here"
                   << (reason.length() ? ": " : "") << reason
                   << "\n(the system allows each socket a limited number of group memberships: see "
                      "net.ipv4.igmp_max_memberships)\n";
  }
  myMcastGroups.emplace(group, std::make_unique<DtMulticastEntry>(group, iface, 1));
}

void DtConnectionMgr::dropMulticastGroup(DtInetAddr const& group, DtInetAddr const& iface) {
  if (!myBestEffortConn) return;
  auto it = myMcastGroups.find(group);
  if (it == myMcastGroups.end()) return;
  // An unknown group has returned above, so the count here starts at 1 or more and the group is
  // left exactly when it reaches 0.
  if (--it->second->refCount < 1) leaveGroup(group, iface, false);
}

// Leaves the group whatever its count, for a teardown in which the single users of the group will
// no longer drop it one by one.
void DtConnectionMgr::forceDropMulticastGroup(DtInetAddr const& group, DtInetAddr const& iface) {
  if (!myBestEffortConn || myMcastGroups.find(group) == myMcastGroups.end()) return;
  leaveGroup(group, iface, true);
}

// Announces first, then drops the membership, then erases the table entry. The entry goes last
// because a caller may still need it until then, and its absence is what lets a later listen join
// anew.
void DtConnectionMgr::leaveGroup(DtInetAddr const& group, DtInetAddr const& iface, bool forced) {
  announceMembership(group, iface, 1);
  QORRti::DtVerbose << (forced ? "Dropping multicast group membership (forced) for: "
                           : "Dropping multicast group membership for: ")
                    << group.toDtString() << " on interface: " << iface.toDtString() << "\n";
  std::unique_ptr<QORRti::DtInetDevice> const device = membershipDevice(iface);
  static_cast<DtUdpMsgSocket*>(myBestEffort.socket.get())
      ->dropMulticastGroup(group, DtMsgSocketUsableDevice(device.get()));
  myMcastGroups.erase(group);
}

void DtConnectionMgr::leaveAllGroups() {
  while (!myMcastGroups.empty()) {
    auto it = myMcastGroups.begin();
    // Copies, not references: leaveGroup() erases the entry, and a reference into it would be left
    // dangling in the middle of that call and in the erase that follows.
    DtInetAddr group = it->first;
    DtInetAddr iface = it->second->interfaceAddr;
    forceDropMulticastGroup(group, iface);
    // Without a best-effort connection the entry is only forgotten.
    myMcastGroups.erase(group);
  }
}

void DtConnectionMgr::sendShutdownForwarderMsg() {
  // Only a manager that does not serve a federate may ask for this, so that one federate cannot
  // shut down the forwarder others depend on.
  if (myForFederate || !myReliableConn || !myReliableConn->isOk()) return;
  DtDorAzadShutdownForwarderMsg msg;
  send(msg, QORRti::DtReliable, anyAddr());
}

// ---------------------------------------------------------------------------------------------------------
// Federation binding and bookkeeping

void DtConnectionMgr::connectFederation(DtLogicalTimeFactory* factory, DtString fedExName, unsigned long fedHandle,
                                        int fedExHandle) {
  // The manager's own name, handles and time factory are set before a UDP connection is opened,
  // and the connections are told last. A failure in between can therefore be undone here, without
  // any connection having been given the new federation.
  bindFedExName(fedExName);
  // The step through unsigned int keeps a negative handle within 32 bits: -1 becomes 4294967295.
  // Widened directly to a 64-bit unsigned long it would have all 64 bits set, and lookups by the
  // 32-bit value would miss it.
  myFedExHandle = static_cast<unsigned long>(static_cast<unsigned int>(fedExHandle));
  myFedHandle = fedHandle;
  addLogicalTimeFactory(myFedExHandle, factory);
  if (!myBestEffortConn && myParams->fomDataTransportTypeControl() != 2 && !createBestEffortConn()) {
    // Ending the process here would kill a federate for a network setting at a join that the standard lets fail
    // with RTIinternalError: as issue 72 asked, the join fails with the reason and the fix after the sentence, and
    // the process goes on.
    std::string const why = bestEffortFailureText(true);
    QORRti::DtWarn << why << "\n";
    // The factory is removed while myFedExHandle still has its key; after the handle is set to 0
    // the entry could not be found.
    removeLogicalTimeFactory(myFedExHandle);
    bindFedExName(DtString());
    myFedExHandle = 0;
    myFedHandle = 0;
    throw QORApi::RTIinternalError(QORRti::DtToWString(why));
  }
  for (DtRtiConnection* c : {myBestEffortConn.get(), myReliableConn.get()}) {
    if (!c) continue;
    c->setFedExName(myFedExName);
    c->setFedExHandle(fedExHandle);
    c->setFederateHandle(myFedHandle);
  }
  // This reaches the ancillary connections too. The primary is in the list as well and is set
  // twice to the same values, which changes nothing.
  for (DtRtiConnection* c : myReliableConns) {
    c->setFedExName(myFedExName);
    c->setFedExHandle(fedExHandle);
    c->setFederateHandle(myFedHandle);
  }
  if (myThrottle) myThrottle->clear();
}

#if defined(QOR_LRC_1516) || defined(QOR_LRC_13)
void DtConnectionMgr::connectFederation(QORApi::FederateAmbassador* ambassador, DtLogicalTimeFactory* factory,
                                        DtString fedExName, unsigned long fedHandle, int fedExHandle) {
  // The ambassador is set before the binding, so the chain has its target by the time the manager
  // belongs to the federation.
  setFederateAmbassador(ambassador);
  connectFederation(factory, fedExName, fedHandle, fedExHandle);
}
#endif

// Takes the manager back to the state before the join but keeps the connections open, ready for
// another one. The queue and the retraction list are only forgotten here, not deleted; they belong
// to whoever set them.
void DtConnectionMgr::disconnectFederation() {
  if (myThrottle) myThrottle->clear();
  emptyPendingMsgList();
  myProcessingStack.clear();
  // The time factory and the groups must go before the handles are set to 0: the factory is found
  // by the federation handle, and announceMembership() is silent once the federate handle is 0.
  removeLogicalTimeFactory(fedExHandle());
  leaveAllGroups();
  bindFedExName(DtString());
  myFedHandle = 0;
  myFedExHandle = 0;
  for (DtRtiConnection* c : {myBestEffortConn.get(), myReliableConn.get()}) {
    if (!c) continue;
    c->setFedExName(DtString());
    c->setFedExHandle(0);
    c->setFederateHandle(0);
  }
  // leaveAllGroups() gave up the group of the destination address too, so it is joined again. The
  // federate handle is 0 by now, so this join is not announced.
  if (myParams->destAddr().isMulticast())
    listenToMulticastGroup(myParams->destAddr(), myParams->udpNetworkInterfaceAddr());
  myReceivedMsgNumber = 0;
  mySequenceNumber = 0;
  mySaveInProgress = false;
  myRestoreInProgress = false;
  myMsgQueue = nullptr;
  myRetractList = nullptr;
  myDisconnectPending = false;
}

void DtConnectionMgr::setFederateHandle(unsigned long handle) {
  myFedHandle = handle;
  if (myBestEffortConn) myBestEffortConn->setFederateHandle(handle);
  if (myReliableConn) myReliableConn->setFederateHandle(handle);
}

DtLogicalTimeFactory* DtConnectionMgr::logicalTimeFactory(unsigned long handle) {
  // Handle 0 stands for the federation this manager is bound to. Null is the answer when no
  // factory is known.
  if (handle == 0) handle = fedExHandle();
  auto it = myTimeFactories.find(handle);
  return it == myTimeFactories.end() ? nullptr : it->second;
}

void DtConnectionMgr::addLogicalTimeFactory(unsigned long handle, DtLogicalTimeFactory* factory) {
  // emplace keeps an entry that is already there: a second factory for the same handle takes
  // effect only after the first has been removed.
  myTimeFactories.emplace(handle, factory);
}

void DtConnectionMgr::removeLogicalTimeFactory(unsigned long handle) { myTimeFactories.erase(handle); }

void DtConnectionMgr::setMsgFactory(MsgFactory* factory) {
  myMsgFactory = factory;
  if (myBestEffortConn) myBestEffortConn->setMsgFactory(factory);
  if (myReliableConn) myReliableConn->setMsgFactory(factory);
}

// The new message belongs to the caller, who passes it on to one of the sends that delete or
// deletes it himself. Null is possible, as the test in announceMembership() shows.
DtRtiMsg* DtConnectionMgr::create(DtRtiMsgKind kind) { return myMsgFactory->create(kind, nullptr); }

void DtConnectionMgr::setMetadataControl(DtMetadataTypes_e type, bool on) {
  if (type == DtMetadataTransportType) {
    myTransportTypeMetadata = on;
  } else if (type == DtMetadataMcastAddr) {
    myMcastAddrMetadata = on;
  } else {
    QORRti::DtWarn("DtConnectionMgr: Attempt to set unknown metadata (type %d) ignored.\n", static_cast<int>(type));
  }
}

bool DtConnectionMgr::isMetadataEnabled(DtMetadataTypes_e type) {
  if (type == DtMetadataTransportType) return myTransportTypeMetadata;
  if (type == DtMetadataMcastAddr) return myMcastAddrMetadata;
  QORRti::DtWarn("DtConnectionMgr: Attempt to query unknown metadata (type %d).\n", static_cast<int>(type));
  return false;
}

void DtConnectionMgr::setProcessingTick(bool on) {
  myProcessingTick = on;
  setEvokingCallbacks(on);
}

// The counts belong to the thread that holds the mutex: another thread asking whether it holds the lock
// must not read the receive thread's nesting as its own.
bool DtConnectionMgr::heldHere() const { return myLockOwner.load() == std::this_thread::get_id(); }

// heldHere() stands before the count on purpose: a thread that does not hold the mutex stops there
// and does not read a count another thread may be changing.
bool DtConnectionMgr::serviceCallLocked() { return myServiceCallMutex && heldHere() && myLockService != 0; }

bool DtConnectionMgr::inServiceCall() { return myServiceCallMutex && heldHere() && myInService != 0; }

// False means that there is no mutex to take. lockServiceCall() and enterServiceCall() take the
// same mutex but keep separate counts, and each must be paired with its own release, or the
// asserts there fail.
bool DtConnectionMgr::lockServiceCall() {
  if (!myServiceCallMutex) return false;
  myServiceCallMutex->lock();
  myLockOwner = std::this_thread::get_id();
  ++myLockService;
  return true;
}

void DtConnectionMgr::unlockServiceCall() {
  if (!myServiceCallMutex) return;
  DT_ASSERT(myLockService > 0 && heldHere());
  // The owner is cleared only when both counts are 0, since the thread may still hold the mutex in
  // the other way. It must happen before the unlock: afterwards it could wipe out the id the next
  // holder has just written.
  if (--myLockService == 0 && myInService == 0) myLockOwner = std::thread::id();
  myServiceCallMutex->unlock();
}

bool DtConnectionMgr::enterServiceCall() {
  if (!myServiceCallMutex) return false;
  myServiceCallMutex->lock();
  myLockOwner = std::this_thread::get_id();
  ++myInService;
  return true;
}

void DtConnectionMgr::exitServiceCall() {
  if (!myServiceCallMutex) return;
  DT_ASSERT(myInService > 0 && heldHere());
  if (--myInService == 0 && myLockService == 0) myLockOwner = std::thread::id();
  myServiceCallMutex->unlock();
}

void DtConnectionMgr::addFedAmbWrapper(DtString const& name, DtFedAmbWrapper* wrapper) {
  myFedAmbChain->addWrapper(name, wrapper);
}

bool DtConnectionMgr::addFedAmbWrapperAtFront(DtString const& name, DtFedAmbWrapper* wrapper) {
  return myFedAmbChain->addWrapperAtFront(name, wrapper);
}

DtFedAmbWrapper* DtConnectionMgr::removeFedAmbWrapper(DtString const& name) {
  return myFedAmbChain->removeWrapper(name);
}

// ---------------------------------------------------------------------------------------------------------
// Sending

void DtConnectionMgr::addSendMetadata(DtRtiMsg const& constMessage, DtTransportType used, DtInetAddr const* mcast) {
  // The items are added to the message itself, or rewritten where it carries them already.
  DtRtiMsg* message = const_cast<DtRtiMsg*>(&constMessage);
  if (myTransportTypeMetadata) DtRtiMtdTransportType(message).set(used);
  if (myMcastAddrMetadata && mcast && mcast->isMulticast()) DtRtiMtdMcastAddr(message).set(*mcast);
}

void DtConnectionMgr::attachDestinations(DtRtiMsg* message, unsigned long federate, DtBitMask* destinations,
                                         bool useSet) {
  // Without the dorazad, or with its smart forwarding off, there is no forwarder to read a list,
  // and the message goes out without one.
  if (!myParams || !myParams->useDorAzad() || myParams->internalMsgSmartForwardingWhenUsingDorazad() == 0) return;
  unsigned max = DtRtiMtdDestinationList::getMaxDestinations();
  // A list of no bits names no federate: attached, it would have the forwarder relay the message to nobody.
  if (max == 0) return;
  DtRtiMtdDestinationList list(message);
  // Three cases: a given set is taken as it is; a single federate, say 3, gives a list with 3
  // alone; anything else, such as federate 0 or a null set, gives a list naming all. The last
  // keeps a message without a known target from being held back.
  if (useSet && destinations) {
    list.set(*destinations, 0);
  } else if (!useSet && federate != 0) {
    DtBitMask none(max);
    list.set(none, 0);
    list.addDestination(federate);
  } else {
    DtBitMask all(max);
    all.reset(true);
    list.set(all, 0);
  }
}

// Sends one datagram and returns what the connection's send returned, -1 on failure. mcastItem
// tells whether a multicast address is also written into the message as metadata.
int DtConnectionMgr::writeBestEffort(DtRtiMsg const& message, DtInetAddr const& address, bool mcastItem) {
  addSendMetadata(message, QORRti::DtBestEffort, mcastItem && address.isMulticast() ? &address : nullptr);
  // Only a manager that serves a federate waits for a full buffer. Any other sends once and takes
  // the result, since a wait there would hold up the traffic of others.
  auto* udp = myForFederate ? dynamic_cast<DtUdpMsgSocket*>(myBestEffortConn->socket()) : nullptr;
  if (!udp) return myBestEffortConn->send(message, address);
  // A federate's own thread sends here: a full send buffer (a link slower than the federate) makes it wait for
  // the link, as a blocking socket would, instead of losing the message (without the dorazad its reliable updates
  // go this way too; issue 33 asked for no loss while the receiver keeps up); bounded, so a stuck link never
  // hangs it.
  udp->setKeepUnsent(true);
  int result = myBestEffortConn->send(message, address);
  // A failure for another reason than a full buffer is returned at once; waiting for the socket to
  // turn writable would not mend it.
  if (result != -1 || !udp->lastSendWouldBlock()) return result;
  // The clock is read only once a send has to wait: a read for every message costs more than its bundling.
  auto const deadline = std::chrono::steady_clock::now() + theBestEffortSendWait;
  while (result == -1 && udp->lastSendWouldBlock()) {
    auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      udp->countLost(1);
      break;
    }
    pollfd writable{udp->descriptor(), POLLOUT, 0};
    ::poll(&writable, 1, static_cast<int>(std::min<long long>(left.count(), 100)));
    result = myBestEffortConn->send(message, address);
  }
  return result;
}

int DtConnectionMgr::writeReliable(DtRtiMsg const& message) {
  addSendMetadata(message, QORRti::DtReliable, nullptr);
  return myReliableConn->send(message, anyAddr());
}

std::string DtConnectionMgr::bestEffortFailureText(bool atJoin) const {
  DtRIDParameters const& p = *myParams;
  std::ostringstream msg;
  // The sentence of each place as it has always read; the join's has its own spacing and spelling.
  char const* const open = atJoin ? " ( " : " (";
  char const* const close = atJoin ? " )" : ")";
  msg << "Could not create Best Effort connection to address " << p.destAddr().toDtString().string() << ", port" << open
      << p.udpPort() << close << ".";
  if (!p.udpNetworkInterfaceAddr().isAnyAddr())
    msg << (atJoin ? " on the device with the follwing IP" : " on the device with the following IP") << open
        << p.udpNetworkInterfaceAddr().toDtString().string() << close;
  // Then why and what to change, as issue 72 asked: the federate that catches the exception (ConnectionFailed at
  // connect, RTIinternalError at join) is told how to mend it.
  if (!myBestEffortFailure.empty()) msg << " " << myBestEffortFailure << ".";
  msg << " ";
  if (p.destAddr().isMulticast())
    msg << "Joining a multicast group needs a route for it: give the host one (for example \"ip route add "
           "224.0.0.0/4 dev <interface>\"), or name an interface that has one in RTI_udpNetworkInterfaceAddr.";
  else
    msg << "Check RTI_destAddrString, RTI_udpPort and RTI_udpNetworkInterfaceAddr.";
  return msg.str();
}

DtString DtConnectionMgr::brokenConnectionText() const {
  return DtString(myForFederate ? "RTI: Primary TCP connection has been broken.\nPerhaps the dorazad or Hubrelay "
                                  "is no longer running.\n"
                                : "RTI: Primary TCP connection has been broken.\nPerhaps the Hubrelay is no longer "
                                  "running.\n");
}

// Always ends in the exception. The broken connection is destroyed first, so that a federate that
// catches it and goes on has no primary, and its reliable messages go by UDP where that exists.
void DtConnectionMgr::failBrokenPrimary() {
  DtString msg = brokenConnectionText();
  QORRti::DtWarn << msg;
  destroyRelConn();
#if defined(QOR_LRC_13)
  myPrimaryBroken = true;
#endif
  throw QORApi::RTIinternalError(QORRti::DtToWString(msg));
}

// The one place where messages are numbered and written. A transport without a connection is
// replaced by the other; with neither the result is 0 and a warning. The message must already
// carry its federation and sender, which the stamped sends fill in before they come here.
int DtConnectionMgr::send(DtRtiMsg const& constMessage, DtTransportType transport, DtInetAddr const& address) {
  // Sending numbers and stamps the header in place; the caller's message is the one that travels.
  DtRtiMsg& message = const_cast<DtRtiMsg&>(constMessage);
  message.setSequenceNumber(++mySequenceNumber);
  // A message sent from within a handler names the received message that caused it; one sent
  // outside a tick names the service call. Sent during a tick but outside a handler, it gets
  // neither.
  if (myDispatching) {
    message.setTriggerMessageNumber(myReceivedMsgNumber);
  } else if (!processingTick()) {
    message.setServiceCallNumber(serviceCallCount());
  }
  if (myFedMgr && myFedMgr->testMgr()) myFedMgr->testMgr()->addSendTimeStampMetaDataIfNecessary(message);

  int result = 0;
  bool reliable = false;
  if (transport == QORRti::DtBestEffort) {
    if (myBestEffortConn) {
      result = writeBestEffort(message, address, true);
    } else {
      QORRti::DtWarn << "Warning: Best-Effort connection unavailable.\n         Attempting to send reliably...\n";
      if (myReliableConn) {
        result = writeReliable(message);
        reliable = true;
      } else {
        QORRti::DtWarn << "Send failed.\n";
      }
    }
  } else if (transport == QORRti::DtReliable) {
    if (myReliableConn) {
      result = writeReliable(message);
      reliable = true;
    } else if (myBestEffortConn) {
      QORRti::DtVerbose << "Reliable send failed.  Attempting to send best-effort...\n";
      // No multicast item is written here, since the caller asked for reliable delivery and the
      // address is only used for the replacement datagram.
      result = writeBestEffort(message, address, false);
    } else {
      QORRti::DtWarn << "Warning: Best-Effort and reliable connections unavailable.\n         Send failed.\n";
    }
  } else {
    QORRti::DtWarn << "unexpected transport type in connectionMgr::send";
    if (myBestEffortConn) {
      result = writeBestEffort(message, address, true);
    } else if (myReliableConn) {
      result = writeReliable(message);
      reliable = true;
    }
  }
  if (QORRti::DtLoadNotifyLevel() > 2) traceSent(message, transport, result, reliable, address);
  // Looked at after the write, because writing is what often shows that the peer is gone. The
  // check may repair the connection before it returns; if that fails, this call throws although
  // the message may have been handed over.
  if (myReliableConn && !checkRelConn()) failBrokenPrimary();
  return result;
}

void DtConnectionMgr::traceSent(DtRtiMsg const& constMessage, DtTransportType transport, int result, bool reliable,
                                DtInetAddr const& address) {
  DtRtiMsg& message = const_cast<DtRtiMsg&>(constMessage);
  QORRti::DtVerbose << "<-------------------------------------------------\n";
  if (myFedMgr) {
    QORRti::DtVerbose("Sent message %lu of size %d at time %f (%s) %s tick %lu\n", mySequenceNumber, result,
                      myClock.elapsedRealTime(), hms().c_str(), myFedMgr->isTicking() ? "during" : "after",
                      myFedMgr->tickCount());
  } else {
    QORRti::DtVerbose("Sent message %lu of size %d at time %f (%s) tick %lu\n", mySequenceNumber, result,
                      myClock.elapsedRealTime(), hms().c_str(), myTickCount);
  }
  if (reliable) {
    QORRti::DtVerbose << "\tvia the reliable Connection\n";
  } else {
    // Shows where the datagram really went: the any-address means the RID's destination.
    DtInetAddr to = address.isAnyAddr() ? myParams->destAddr() : address;
    QORRti::DtVerbose("\tvia the Best-Effort Connection to %s\n", to.toDtString().string());
  }
  message.setTransportType(transport);
  message.print(logicalTimeFactory(message.fedExHandle()));
  QORRti::DtVerbose << "------------------------------------------------->\n";
}

int DtConnectionMgr::sendAndDelete(DtRtiMsg* message, DtTransportType transport, DtInetAddr const& address) {
  // Ownership is taken before the send, so the message is freed also when a broken primary makes
  // send() throw.
  std::unique_ptr<DtRtiMsg> owned(message);
  return send(*owned, transport, address);
}

// The common path of the stamped sends: writes federation and sender into the header, offers the
// message to the throttle, and sends it if the throttle did not take it. With andDelete the
// message is owned here from the first line on.
int DtConnectionMgr::sendStampedUtilityFunction(DtRtiMsg* message, DtTransportType transport, bool andDelete,
                                                bool anonymous, DtInetAddr const& address) {
  std::unique_ptr<DtRtiMsg> owned(andDelete ? message : nullptr);
  // Only a message the caller keeps gets its federation back afterwards: the five tag bytes the stamp changes.
  unsigned char oldTag[sizeof(DtNetMsgHeader::myFedEx)];
  if (!andDelete) std::memcpy(oldTag, message->netHeader()->myFedEx, sizeof oldTag);
  // The handle is preferred once the federation has one. Before that, the tag derived from the
  // name marks the message; with neither, the message keeps the federation it came with.
  if (fedExHandle() != 0) {
    message->setFedEx(static_cast<int>(fedExHandle()));
  } else if (!myFedExName.isEmpty()) {
    // Stamped from the name where it is kept: a copy of it per message would allocate.
    message->setFedEx(myFedExTag);
  }
  // An anonymous message carries sender 0 and is not entered in the retraction list, even if its
  // order type is 1.
  if (anonymous) {
    message->setFederateHandle(0);
  } else {
    message->setFederateHandle(fedHandle());
    if (message->orderType() == 1 && myRetractList) myRetractList->add(*message);
  }
  // Taken before the throttle can take the message over. A held message reports this length, since
  // nothing has been sent yet that could give another result.
  int size = message->length();
  bool held = false;
  if (myThrottle) {
    held = andDelete ? myThrottle->queueMessage(message, transport, address)
                     : myThrottle->queueMessage(static_cast<DtRtiMsg const&>(*message), transport, address);
    if (held && andDelete) owned.release();  // the throttle owns it now
  }
  if (!held) size = andDelete ? sendAndDelete(owned.release(), transport, address) : send(*message, transport, address);
  if (andDelete) return size;
  std::memcpy(message->netHeader()->myFedEx, oldTag, sizeof oldTag);
  return size;
}

int DtConnectionMgr::sendStamped(DtRtiMsg& message, DtTransportType transport, DtInetAddr const& address) {
  return sendStampedUtilityFunction(&message, transport, false, false, address);
}

int DtConnectionMgr::sendStampedAnonymous(DtRtiMsg& message, DtTransportType transport, DtInetAddr const& address) {
  return sendStampedUtilityFunction(&message, transport, false, true, address);
}

int DtConnectionMgr::sendStampedAndDelete(DtRtiMsg* message, DtTransportType transport, DtInetAddr const& address) {
  return sendStampedUtilityFunction(message, transport, true, false, address);
}

int DtConnectionMgr::sendStampedAnonymousAndDelete(DtRtiMsg* message, DtTransportType transport,
                                                   DtInetAddr const& address) {
  return sendStampedUtilityFunction(message, transport, true, true, address);
}

int DtConnectionMgr::sendDirectedAndDelete(DtRtiMsg* message, DtTransportType transport, unsigned long federate,
                                           DtInetAddr const& address) {
  // The list must be attached before the send, since it travels as metadata inside the message.
  // The other directed sends keep the same order.
  attachDestinations(message, federate, nullptr, false);
  return sendAndDelete(message, transport, address);
}

int DtConnectionMgr::sendDirectedStampedAndDelete(DtRtiMsg* message, DtTransportType transport, unsigned long federate,
                                                  DtInetAddr const& address) {
  attachDestinations(message, federate, nullptr, false);
  return sendStampedUtilityFunction(message, transport, true, false, address);
}

int DtConnectionMgr::sendDirectedStampedAndDelete(DtRtiMsg* message, DtTransportType transport, DtBitMask* destinations,
                                                  DtInetAddr const& address) {
  attachDestinations(message, 0, destinations, true);
  return sendStampedUtilityFunction(message, transport, true, false, address);
}

int DtConnectionMgr::sendDirectedStampedAnonymousAndDelete(DtRtiMsg* message, DtTransportType transport,
                                                           unsigned long federate, DtInetAddr const& address) {
  attachDestinations(message, federate, nullptr, false);
  return sendStampedUtilityFunction(message, transport, true, true, address);
}

void DtConnectionMgr::sendLoopback(DtRtiMsg* message) {
  // Gives the federate's own constrained messages to the queue at sending time. handleMsg() passes
  // over a constrained message that comes back with this federate's handle, so the message is not
  // processed twice. The caller keeps the message.
  if (message && message->isConstrained() && myMsgQueue) myMsgQueue->queueMsg(*message);
}

bool DtConnectionMgr::flush() {
  bool result = true;
  if (myBestEffortConn && myBestEffortConn->isOk()) result = myBestEffortConn->socket()->flush();
  if (myReliableConn && myReliableConn->isOk() &&
      (!myBestEffortConn || myReliableConn->socket() != myBestEffortConn->socket())) {
    // The flush stands on the left of the operator so that it runs even when the best-effort flush
    // has already failed.
    result = myReliableConn->flush() && result;
  }
  return result;
}

// Flushes over and over until a flush reports that all is out or the time is up. With 0 seconds
// the loop is not entered and the result is false, whatever is queued.
bool DtConnectionMgr::drainBacklog(double seconds) {
  double start = myClock.absRealTime();
  bool result = false;
  while (!result && start + seconds > myClock.absRealTime()) result = flush();
  return result;
}

void DtConnectionMgr::activateTransmitDelay() {
  if (myThrottle) myThrottle->activateTransmitDelay();
}
bool DtConnectionMgr::delayTransmit() { return myThrottle && myThrottle->delayTransmit(); }
void DtConnectionMgr::testTransmitDelay() {
  if (myThrottle) myThrottle->testTransmitDelay(this);
}
void DtConnectionMgr::activateAutoProvideDelay() {
  if (myThrottle) myThrottle->activateAutoProvideDelay();
}
bool DtConnectionMgr::delayAutoProvide() { return myThrottle && myThrottle->delayAutoProvide(); }
void DtConnectionMgr::testAutoProvideDelay() {
  if (myThrottle) myThrottle->testAutoProvideDelay(this);
}
void DtConnectionMgr::processThrottledMessages() {
  if (myThrottle) myThrottle->processQueuedMessages(this);
}
void DtConnectionMgr::flushThrottledMessages() {
  if (myThrottle) myThrottle->flush(this);
}

// ---------------------------------------------------------------------------------------------------------
// Receiving and dispatch

void DtConnectionMgr::addMsgCallback(DtRtiMsgKind kind, Handler handler, void* data, bool mom) {
  (mom ? myMomMsgCallbacks : myMsgCallbacks).addMsgCallback(kind, handler, data);
}

// mom chooses between two separate tables: processMsg() serves the one, momProcessMsg() the other.
// A handler must be removed with the same flag it was added with.
void DtConnectionMgr::removeMsgCallback(DtRtiMsgKind kind, Handler handler, void* data, bool mom) {
  (mom ? myMomMsgCallbacks : myMsgCallbacks).removeMsgCallback(kind, handler, data);
}

void DtConnectionMgr::addWildcardMsgCallback(Handler handler, void* data, bool mom) {
  (mom ? myMomMsgCallbacks : myMsgCallbacks).addWildcardMsgCallback(handler, data);
}

void DtConnectionMgr::removeWildcardMsgCallback(Handler handler, void* data, bool mom) {
  (mom ? myMomMsgCallbacks : myMsgCallbacks).removeWildcardMsgCallback(handler, data);
}

int DtConnectionMgr::processMsg(DtRtiMsg const& message) {
  // The kind read once: it finds the handlers and then dispatches to them.
  DtRtiMsgKind const kind = message.msgKind();
  // With no handler for the kind, the message is neither traced nor given a number.
  if (myMsgCallbacks.numCallbacks(kind) == 0) return 0;
  bool traced =
      QORRti::DtLoadNotifyLevel() > 2 && (message.federateHandle() == 0 || message.federateHandle() != fedHandle());
  if (traced) {
    ++myReceivedMsgNumber;
    // A handler may read again and so start another message before its own is done. The stack
    // gives the right number back at the end: if 6 arrives while 5 is handled, the trace completes
    // 6 and then 5.
    myProcessingStack.push_back(myReceivedMsgNumber);
    DtString const when = timeString(myClock);
    QORRti::DtVerbose << "[=================================================\n";
    if (myFedMgr) {
      QORRti::DtVerbose("Federate Handle %lu Received message %lu of size %d at time %s during tick %lu\n", fedHandle(),
                        myReceivedMsgNumber, message.length(), when.string(), myFedMgr->tickCount());
    } else {
      QORRti::DtVerbose("Received message %lu of size %d at time %s during tick %lu\n", myReceivedMsgNumber,
                        message.length(), when.string(), myTickCount);
    }
    message.print(logicalTimeFactory(message.fedExHandle()));
    QORRti::DtVerbose << "------------------------------\n";
  }
  myDispatching = true;
  try {
    myMsgCallbacks.processMsg(message, kind);
  } catch (...) {
    // Cleared on the way out of an exception too; otherwise later sends would be marked as caused
    // by a message that is no longer being handled.
    myDispatching = false;
    throw;
  }
  myDispatching = false;
  if (traced) {
    unsigned long number = 0;
    // The stack can be empty here, since disconnectFederation() clears it and may be called by a
    // handler.
    if (!myProcessingStack.empty()) {
      number = myProcessingStack.back();
      myProcessingStack.pop_back();
    }
    QORRti::DtVerbose << "------------------------------\n";
    QORRti::DtVerbose("Completed processing %lu\n", number);
    QORRti::DtVerbose << "=================================================]\n";
  }
  return 0;
}

int DtConnectionMgr::momProcessMsg(DtRtiMsg const& message) {
  DtRtiMsgKind const kind = message.msgKind();
  if (myMomMsgCallbacks.numCallbacks(kind) > 0) myMomMsgCallbacks.processMsg(message, kind);
  return 0;
}

// Decides what becomes of a message just read. During a save or restore it waits in the pending
// list unless it is allowed then; an unconstrained one is handled now; a constrained one from
// another federate goes to the queue, or is handled now if the queue is missing or refuses it. The
// result is 8 when it was queued.
int DtConnectionMgr::handleMsg(DtRtiMsg& message) {
  // What was read before the federation binding passed no filter: a copy still held in a queue is checked here.
  if (ofAnotherExecution(message)) return 0;
  int result = 0;
  if (!message.isAllowedDuringSave() && (saveInProgress() || restoreInProgress())) {
    // A copy is kept because the caller frees the message when this call returns.
    addPendingMsg(message.cloneWithTransport(true));
  } else if (!message.isConstrained()) {
    result = processMsg(message);
  } else if (message.federateHandle() != fedHandle()) {
    if (myMsgQueue && myMsgQueue->queueMsg(message)) {
      result = 8;
      if (QORRti::DtLoadNotifyLevel() > 2) {
        QORRti::DtVerbose << "{.................................................\n";
        DtString const when = timeString(myClock);
        DtString ltime, gtime;
        setPrintableString(myMsgQueue->timestamp(), ltime);
        setPrintableString(myMsgQueue->galt(), gtime);
        QORRti::DtVerbose(
            "Inserted message %lu into queue(%lu, %d) of size %d at time %s ltime %s(%c) gtime %s during "
            "tick %lu\n",
            myReceivedMsgNumber, myMsgQueue->count(), myMsgQueue->roQueueLength(), message.length(), when.string(),
            ltime.string(), myMsgQueue->timeAvailable() ? 'T' : 'F', gtime.string(),
            myFedMgr ? myFedMgr->tickCount() : myTickCount);
        message.print(logicalTimeFactory(message.fedExHandle()));
        QORRti::DtVerbose << ".................................................}\n";
      }
    } else {
      result = processMsg(message);
    }
  }
  // The second table sees each message that passed the first check, also one that was just put
  // aside. processPendingMsg() does not call it, so a message put aside here is not shown to it
  // twice.
  momProcessMsg(message);
  return result;
}

void DtConnectionMgr::addPendingMsg(DtRtiMsg* message) {
  if (message) myPendingMsgs.push(message);
}

// Whoever takes a message from the list must delete it; null means that the list is empty.
DtRtiMsg* DtConnectionMgr::nextPendingMsg() {
  DtRtiMsg* message = nullptr;
  return myPendingMsgs.pop(message) ? message : nullptr;
}

void DtConnectionMgr::emptyPendingMsgList() {
  while (DtRtiMsg* m = nextPendingMsg()) delete m;
}

bool DtConnectionMgr::processPendingMsg() {
  // Asked on every tick and nearly always empty: with nothing pending the answer is false whatever the save state,
  // and the empty queue gives it before the two state calls and the pop, and before the frame they need, which is
  // made out of line (issue 110).
  if (myPendingMsgs.empty()) return false;
  auto const processOldest = [this]() __attribute__((noinline)) {
    // While a save or restore runs, the messages stay in their order in the list and the tick goes
    // on to read new ones.
    if (saveInProgress() || restoreInProgress()) return false;
    std::unique_ptr<DtRtiMsg> message(nextPendingMsg());
    if (!message) return false;
    // Dropped, but still answered with true: an entry was used up, and others may follow.
    if (ofAnotherExecution(*message)) return true;
    if (!message->isConstrained()) {
      processMsg(*message);
    } else if (message->federateHandle() != fedHandle()) {
      if (!myMsgQueue || !myMsgQueue->queueMsg(*message)) processMsg(*message);
    }
    return true;
  };
  return processOldest();
}

// Reads and handles at most one message. The result is true for any status but an empty read, so a
// refused message also counts as activity and the caller looks again.
bool DtConnectionMgr::processConnection(DtRtiConnection* connection, DtTransportType transport) {
  if (!connection) return false;
  DtNetReadStatus status = DtNetReadNothing;
  // The federate may evoke inside the callback this message makes, and so read here again before it is done.
  if (myHandledViews) DtHandledView::beforeRead(myHandledViews, connection->socket());
  std::unique_ptr<DtRtiMsg> message(connection->netRead(&status));
  if (message) {
    DtHandledView const view(myHandledViews, connection->socket());
    message->setTransportType(transport);
    // The test manager looked up once.
    if (myFedMgr) {
      if (DtConnectionProbe* const tests = myFedMgr->testMgr()) tests->addReceiveTimeStampIfNecessary(*message);
    }
    handleMsg(*message);
  } else {
    processReadResult(status);
  }
  return status != DtNetReadNothing;
}

bool DtConnectionMgr::processConnections() {
#if defined(QOR_LRC_13)
  if (myPrimaryBroken && !myReliableConn) {
    DtString const msg = brokenConnectionText();
    throw QORApi::RTIinternalError(QORRti::DtToWString(msg));
  }
#endif
  bool result = readConnections();
  // A flush that could not send all is reported as work left, so that the caller comes back soon
  // and does not go to sleep on it.
  if (myReliableConn && !myReliableConn->flush()) result = true;
  return result;
}

bool DtConnectionMgr::readConnections() {
  ReadRound const found = readConnections(true, true);
  return found.bestEffort || found.reliable;
}

DtConnectionMgr::ReadRound DtConnectionMgr::readConnections(bool bestEffort, bool reliable) {
  ReadRound result;
  if (bestEffort) result.bestEffort = processConnection(myBestEffortConn.get(), QORRti::DtBestEffort);
  if (!reliable || myReliableConns.empty()) return result;
  for (auto it = myReliableConns.begin(); it != myReliableConns.end();) {
    // The iterator is moved on before the connection is used, because destroyAncillaryRelConn()
    // removes this very element. In a std::list the other iterators stay good.
    DtRtiConnection* c = *it++;
    // The read stands first so that it runs for every connection; the other way round, one active
    // connection would keep the following ones from being read.
    result.reliable = processConnection(c, QORRti::DtReliable) || result.reliable;
    if (c->isOk()) continue;
    if (c == myReliableConn.get()) {
      if (!checkRelConn()) failBrokenPrimary();
      break;  // the list changed under the repair
    }
    QORRti::DtWarn("Lost connection to ancillary forwarder with connection id %d.\n", static_cast<int>(c->connId()));
    destroyAncillaryRelConn(c);
  }
  return result;
}

// Hands one message to the caller without dispatching it. The reliable connection is asked first,
// and UDP only if it had nothing. The caller owns the result, or gets null.
DtRtiMsg* DtConnectionMgr::getMessage() {
  flush();
  std::unique_ptr<DtRtiMsg> message;
  DtTransportType transport = QORRti::DtReliable;
  if (myReliableConn) {
    DtNetReadStatus status = DtNetReadNothing;
    message.reset(myReliableConn->netRead(&status));
    if (!message) processReadResult(status);
  }
  if (!message && myBestEffortConn) {
    DtNetReadStatus status = DtNetReadNothing;
    message.reset(myBestEffortConn->netRead(&status));
    transport = QORRti::DtBestEffort;
    if (!message) processReadResult(status);
  }
  if (!message) return nullptr;
  message->setTransportType(transport);
  if (myFedMgr && myFedMgr->testMgr()) myFedMgr->testMgr()->addReceiveTimeStampIfNecessary(*message);
  // The message read may lean on the socket's buffer, which the next read fills again, so the
  // caller is given a copy of its own.
  return message->cloneWithTransport(true);
}

// One step of the manager. A pending message goes before new input and takes the place of reading
// in this step, which keeps older messages ahead of newer ones. True means that there may be more
// to do at once.
bool DtConnectionMgr::tick() {
  ++myTickCount;
  bool flushed = flush();
  bool pending = processPendingMsg();
  bool read = pending ? false : processConnections();
  return !flushed || pending || read;
}

bool DtConnectionMgr::readsDrained() const {
  // An answer is given only where reliable connections are the sole source. With a UDP connection,
  // or with no connection in the list, it is false, and the caller finds the end by a read that
  // brings nothing.
  if (myBestEffortConn || myReliableConns.empty()) return false;
  for (DtRtiConnection* c : myReliableConns)
    if (!c->socket() || !c->socket()->readDrained()) return false;
  return true;
}

// Handles up to limit rounds in one tick. Output is flushed once before and once after the rounds,
// so that what the handlers queue goes out together. With a limit of 0 it only flushes.
bool DtConnectionMgr::tickWhileReading(unsigned int limit) {
  ++myTickCount;
  bool const flushed = flush();
  bool worked = false;
  for (unsigned int n = 0; n < limit; ++n) {
    bool const pending = processPendingMsg();
    // What was read is all there was: the read that would find nothing is left to the next tick, and what the
    // messages queued goes out now.
    if (!pending && worked && readsDrained()) break;
    bool const read = pending ? false : readConnections();
    if (!pending && !read) break;
    worked = true;
  }
  if (myReliableConn && !myReliableConn->flush()) worked = true;
  return !flushed || worked;
}

// With relinquishLock, one level of the service lock is given up during the wait, so that other
// threads can work, and is taken again in the same manner afterwards. State guarded by the lock
// may have changed when this returns.
bool DtConnectionMgr::wait(double seconds, bool relinquishLock) {
  bool reenter = false, relock = false;
  if (relinquishLock) {
    if (inServiceCall()) {
      exitServiceCall();
      reenter = true;
    } else if (serviceCallLocked()) {
      unlockServiceCall();
      relock = true;
    } else {
      QORRti::DtInfo << "DtConnectionMgr::wait() cannot relinquish service call lock\n";
    }
  }
  bool r = doWait(seconds);
  if (reenter) enterServiceCall();
  if (relock) lockServiceCall();
  return r;
}

// Returns when a descriptor has input, when the time is up or when a signal arrives, and does not
// say which. Callers must therefore read and check their own deadline again. Without descriptors
// it simply sleeps.
void DtConnectionMgr::waitReadable(std::vector<int> const& fds, double seconds) {
  if (fds.empty()) {
    QORRti::DtSleep(seconds);
    return;
  }
  std::vector<pollfd> p;
  for (int fd : fds) p.push_back({fd, POLLIN, 0});
  // To the microsecond: a short wait in milliseconds would round to none (a spin) or to a whole one.
  double const wait = seconds <= 0 ? 0 : seconds;
  timespec timeout{};
  timeout.tv_sec = static_cast<time_t>(wait);
  // The part after the whole seconds, in nanoseconds: 2.5 seconds gives 2 and 500000000, 0.01
  // gives 0 and 10000000.
  timeout.tv_nsec = static_cast<long>((wait - static_cast<double>(timeout.tv_sec)) * 1e9);
  ::ppoll(p.data(), p.size(), &timeout, nullptr);
}

bool DtConnectionMgr::doWait(double seconds) {
  std::vector<int> descriptors;
  setupSelectParams(descriptors);
  waitReadable(descriptors, seconds);
  // False whether or not input arrived; the next tick finds that out by reading.
  return false;
}

void DtConnectionMgr::yield() { QORRti::DtYield(); }

void DtConnectionMgr::waitHandled(std::uint64_t, double seconds) {
  // Sleeps a millisecond at most: 0.5 seconds becomes 0.001, while 0.0004 stays as it is. A caller
  // with a longer time to wait has to call again.
  if (seconds > 0) QORRti::DtSleep(seconds < 0.001 ? seconds : 0.001);
}
