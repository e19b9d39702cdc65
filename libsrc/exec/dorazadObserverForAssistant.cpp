/*
 * Keeps a running picture of the federations, federates and sync points of this exec and reports
 * it to an assistant through a steward client. Exec events arrive at the process...Event methods,
 * which update the record tables first or last and send to the client mostly while myObserved is
 * set. Requests from the assistant arrive through callbacks registered on the client and become
 * commands posted to the command processor. The same object also asks the Steward for connection
 * settings at start-up and writes them into the RID parameters. initialize must come before any of
 * that, since parameters and command processor are null-checked and skipped until then.
 */
#include "dorazadObserverForAssistant.h"

#include <QOR/assistant/assistantChangeLatencyTestModeMsg.h>
#include <QOR/assistant/assistantConnectionConfigurationInfo.h>
#include <QOR/assistant/assistantDeleteFederateMsg.h>
#include <QOR/assistant/assistantDeleteFederationMsg.h>
#include <QOR/assistant/assistantExitMsg.h>
#include <QOR/assistant/assistantLatencyReportMsg.h>
#include <QOR/assistant/assistantLogEnableMsg.h>
#include <QOR/assistant/assistantLogRequestMsg.h>
#include <QOR/assistant/assistantNetworkTestEnableMsg.h>
#include <QOR/assistant/assistantNtfyLvlUpdateMsg.h>
#include <QOR/assistant/assistantPorts.h>
#include <QOR/assistant/assistantPrinter.h>
#include <QOR/assistant/assistantRidParamsMsg.h>
#include <QOR/assistant/assistantStateObserveMsg.h>
#include <QOR/assistant/stewardExecClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzHashKey.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/qzutil/qzUtil.h>
#include <QOR/rtisupport/RIDparams.h>
#include <QOR/rtisupport/averagedLatencyTestReport.h>
#include <QOR/rtisupport/bufferPrinter.h>
#include <QOR/rtisupport/printerBuf.h>
#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include <list>
#include <set>

#include "exec.h"
#include "execCmdProc.h"
#include "execCmds.h"
#include "fedExec.h"
#include "federate.h"
#include "rtiMsgs.h"
#include "syncPoint.h"
#include "timeInfo.h"

namespace {

// determineClientAndServerPorts fills both ports in one call; the server port is dropped here
// because the observer only opens the client side.
int clientPortFromSettings() {
  int server = 0, client = 0;
  determineClientAndServerPorts(server, client);
  return client;
}

// Logical times and intervals print as std::wstring, while the assistant records hold DtString, so
// time, lookahead and LBTS text all pass through this conversion.
QORRti::DtString narrowed(std::wstring const& text) { return QORRti::DtString(QORRti::DtToString(text).c_str()); }

}  // namespace

// The client is built first because the notify printer and each callback registration need it.
// Every registration passes this as a plain DtDorazadObserverForAssistant pointer, which the
// static handlers cast back from void*. A handler added here needs its matching removal in the
// destructor.
DtDorazadObserverForAssistant::DtDorazadObserverForAssistant()
    : myForwarderAddr(QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4)) {
  myClient = std::make_shared<DtStewardExecClient>(clientPortFromSettings());
  // Two printers listen to the output streams. This one forwards lines to the assistant and starts
  // with fatal and warning output; info is added later if a log request asks for it.
  myNotifyPrinter = std::make_unique<DtAssistantPrinter>(myClient);
  attach(QORRti::DtFatal, myNotifyPrinter.get(), true);
  attach(QORRti::DtWarn, myNotifyPrinter.get(), true);
  myLogBuffer = std::make_shared<DtPrinterBuf>();
  // The cap bounds how much log history the buffer holds for processLogRequestMsg. Unlike the
  // notify printer, the buffer also takes info lines from the start.
  myLogBuffer->setMaxEntries(theMaxLogEntries);
  myLogPrinter = std::make_unique<DtBufferPrinter>(myLogBuffer);
  attach(QORRti::DtFatal, myLogPrinter.get(), true);
  attach(QORRti::DtWarn, myLogPrinter.get(), true);
  attach(QORRti::DtInfo, myLogPrinter.get(), true);
  DtAssistantStateObserveMsg::addCallback(myClient.get(), &DtDorazadObserverForAssistant::processExecObserveMsg, this);
  DtAssistantDeleteFederateMsg::addCallback(myClient.get(), &DtDorazadObserverForAssistant::processDeleteFederateMsg,
                                            this);
  DtAssistantDeleteFederationMsg::addCallback(myClient.get(),
                                              &DtDorazadObserverForAssistant::processDeleteFederationMsg, this);
  DtAssistantLogEnableMsg::addCallback(myClient.get(), &DtDorazadObserverForAssistant::processEnableLoggingMsg, this);
  DtAssistantNtfyLvlUpdateMsg::addCallback(myClient.get(), &DtDorazadObserverForAssistant::processNotifyLevelChangeMsg,
                                           this);
  DtAssistantNetworkTestEnableMsg::addCallback(myClient.get(),
                                               &DtDorazadObserverForAssistant::processNetworkTestingEnableMsg, this);
  DtAssistantChangeLatencyTestModeMsg::addCallback(myClient.get(),
                                                   &DtDorazadObserverForAssistant::processLatencyTestCmndMsg, this);
  DtAssistantExitMsg::addCallback(myClient.get(), &DtDorazadObserverForAssistant::processExitCmndMsg, this);
  DtAssistantRidParamsMsg::addCallback(myClient.get(), &DtDorazadObserverForAssistant::processRidParamRequestMsg, this);
  DtAssistantLogRequestMsg::addCallback(myClient.get(), &DtDorazadObserverForAssistant::processLogRequestMsg, this);
  myClient->addDisconnectCallback(&DtDorazadObserverForAssistant::processAssistantDisconnect, this);
}

// Callbacks go first, so the client cannot call into an object that is being torn down. The calls
// mirror the constructor one for one, with the same function and the same this pointer.
DtDorazadObserverForAssistant::~DtDorazadObserverForAssistant() {
  DtAssistantStateObserveMsg::removeCallback(myClient.get(), &DtDorazadObserverForAssistant::processExecObserveMsg,
                                             this);
  DtAssistantDeleteFederateMsg::removeCallback(myClient.get(), &DtDorazadObserverForAssistant::processDeleteFederateMsg,
                                               this);
  DtAssistantDeleteFederationMsg::removeCallback(myClient.get(),
                                                 &DtDorazadObserverForAssistant::processDeleteFederationMsg, this);
  DtAssistantLogEnableMsg::removeCallback(myClient.get(), &DtDorazadObserverForAssistant::processEnableLoggingMsg,
                                          this);
  DtAssistantNtfyLvlUpdateMsg::removeCallback(myClient.get(),
                                              &DtDorazadObserverForAssistant::processNotifyLevelChangeMsg, this);
  DtAssistantNetworkTestEnableMsg::removeCallback(myClient.get(),
                                                  &DtDorazadObserverForAssistant::processNetworkTestingEnableMsg, this);
  DtAssistantChangeLatencyTestModeMsg::removeCallback(myClient.get(),
                                                      &DtDorazadObserverForAssistant::processLatencyTestCmndMsg, this);
  DtAssistantExitMsg::removeCallback(myClient.get(), &DtDorazadObserverForAssistant::processExitCmndMsg, this);
  DtAssistantRidParamsMsg::removeCallback(myClient.get(), &DtDorazadObserverForAssistant::processRidParamRequestMsg,
                                          this);
  DtAssistantLogRequestMsg::removeCallback(myClient.get(), &DtDorazadObserverForAssistant::processLogRequestMsg, this);
  myClient->removeDisconnectCallback(&DtDorazadObserverForAssistant::processAssistantDisconnect, this);
  // The streams hold raw printer pointers, so both printers must be off all three streams before
  // the resets below free them. Info is included for the notify printer because a log request may
  // have attached it.
  for (QORRti::DtPrinter* printer :
       {static_cast<QORRti::DtPrinter*>(myNotifyPrinter.get()), static_cast<QORRti::DtPrinter*>(myLogPrinter.get())}) {
    attach(QORRti::DtFatal, printer, false);
    attach(QORRti::DtWarn, printer, false);
    attach(QORRti::DtInfo, printer, false);
  }
  myNotifyPrinter.reset();
  myLogPrinter.reset();
  // The close is sent after the printers are gone, so nothing printed from here on is forwarded
  // over this connection by the notify printer. The pause of one second then holds the client open
  // a little longer before destruction goes on.
  myClient->sendClose();
  QORRti::DtSleep(1.0);
  removeMgr();
}

// Both directions start with a detach, so calling with on set twice still leaves one attachment,
// and calling with on false for a printer that was never attached follows the same path. A null
// printer is ignored.
void DtDorazadObserverForAssistant::attach(QORRti::DtOutputStream& stream, QORRti::DtPrinter* printer, bool on) {
  if (!printer) return;
  // Never twice on one stream: a line would reach the assistant twice.
  stream.detachPrinter(printer);
  if (on) stream.attachPrinter(printer);
}

// ---- set-up ----

void DtDorazadObserverForAssistant::initialize(DtRIDParameters* params, std::shared_ptr<DtDorazadCmdProc> commands) {
  myParams = params;
  myCommands = std::move(commands);
  if (myParams) {
    // These two settings are copied out once. A parameter set loaded later by
    // queryForConnectionInfo does not change them, so reconnect handling and the testing flag of
    // new federation records follow the set given here.
    myReconnectEnabled = myParams->reconnectEnabled();
    myNetworkTesting = myParams->enableNetworkTesting();
  }
}

// With the client disabled there is nobody to ask for connection settings, so the RID has to
// supply them. A set that already configures the connection itself is left alone.
void DtDorazadObserverForAssistant::performParameterOverrides(DtRIDParameters& params) {
  if (!params.configureConnectionWithRid() && myClient->isDisabled()) {
    QORRti::DtInfo << "The Steward is not enabled. Setting RTI_configureConnectionWithRid to 1." << '\n';
    params.setConfigureConnectionWithRid(true);
  }
}

// Convenience form for callers that do not need the compliance result; the configuration object it
// fills is discarded.
void DtDorazadObserverForAssistant::queryForConnectionInfo(
    std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>& connection) {
  DtRtiConnectionConfigurationInfo configuration;
  queryForConnectionInfo(connection, configuration);
}

// Fills connection and configuration from the Steward's answer. Every early return leaves both as
// the caller passed them and leaves myConnInfoFromAssistant unset, so that flag tells whether the
// settings really came from the assistant.
void DtDorazadObserverForAssistant::queryForConnectionInfo(
    std::pair<DtRtiConnectionInfo, DtRtiAssociatedConnectionData>& connection,
    DtRtiConnectionConfigurationInfo& configuration) {
  if (!myParams) return;
  performParameterOverrides(*myParams);
  // When the RID decides the connection there is nothing to ask. The assistant is still told which
  // settings are in use, marked as not yet connected; startObservation later sends the same data
  // as connected.
  if (myParams->configureConnectionWithRid()) {
    sendConnectionInfo(false);
    return;
  }
  if (!myClient->isConnected()) {
    QORRti::DtWarn << "Connection could not be established with the Steward." << '\n';
    return;
  }
  QORRti::DtString connectionName, ridConfiguration;
  bool preconfigured = false, fullCompliance = false;
  QORRti::DtInetAddr tcpAddress, tcpInterface, udpAddress, udpInterface;
  int tcpPort = 0, udpPort = 0;
  // The locals are output arguments filled by the answer. The forwarder address and port are
  // passed as members, so they are stored on the observer directly and reused by
  // sendConnectionInfo.
  if (!myClient->sendForwardingComponentConnQueryMsg(false, connectionName, preconfigured, ridConfiguration, tcpAddress,
                                                     tcpPort, tcpInterface, udpAddress, udpPort, udpInterface,
                                                     myForwarderAddr, myForwarderPort, fullCompliance))
    return;
  // An empty name means the current parameters stay and only the addresses below are applied.
  // Otherwise the name is either the key of a preconfigured set or a path to a RID file, depending
  // on preconfigured.
  if (ridConfiguration.length() > 0) {
    if (preconfigured) {
      if (DtRIDParameters const* set = DtRIDParameters::preconfiguredRid(ridConfiguration)) {
        delete myParams;
        // The preconfigured set is copied, since the setters below write addresses and ports into
        // myParams and must not alter the shared original.
        myParams = new DtRIDParameters(*set);
      } else {
        // An unknown name is reported but does not stop the method: the existing parameters stay
        // in place and still receive the addresses that came with the answer.
        QORRti::DtFatal << "Unable to load specified preconfigured connection: " << ridConfiguration << '\n';
      }
    } else {
      // The file is loaded before the old set is deleted, so if the constructor throws, myParams
      // still points to a live object.
      DtRIDParameters* loaded = new DtRIDParameters(QORRti::DtFilename(ridConfiguration.c_str()));
      delete myParams;
      myParams = loaded;
    }
    // The override applied at the top was made on the set that has possibly just been replaced, so
    // it is repeated on the current one.
    performParameterOverrides(*myParams);
  }
  // From here each address and port goes to two places, the RID parameters and the connection
  // info. Keep the pairs together when adding a setting, or the two descriptions of one connection
  // will differ.
  DtRtiConnectionInfo& info = connection.first;
  myParams->setInternalMsgReliableWhenUsingDorazad(1);
  myParams->setFomDataTransportTypeControl(0);
  myParams->setUseDorAzad(true);
  info.setUseDorazad(true);
  myParams->setTcpForwarderAddr(tcpAddress.toDtString(false));
  info.setTcpAddress(tcpAddress);
  myParams->setTcpPort(tcpPort);
  info.setTcpPort(tcpPort);
  myParams->setTcpNetworkInterfaceAddr(tcpInterface.toDtString(false));
  info.setLocalTcpInterfaceAddr(tcpInterface);
  myParams->setDestAddrString(udpAddress.toDtString(false));
  info.setUdpAddress(udpAddress);
  myParams->setUdpPort(udpPort);
  info.setUdpPort(udpPort);
  myParams->setUdpNetworkInterfaceAddr(udpInterface.toDtString(false));
  info.setUdpInterfaceAddr(udpInterface);
  myParams->setForceFullCompliance(fullCompliance ? 1 : 0);
  configuration.setForceFullCompliance(fullCompliance);
  myParams->setMcastDiscoveryEnabled(false);
  // Compliance is forced after the individual settings above are written, so whatever it adjusts
  // takes precedence over them. Moving it up would let those setters overwrite its result.
  if (fullCompliance) myParams->forceParametersToCompliance();
  info.setForwarderPort(myForwarderPort);
  connection.second.setOptionalForwarderToConnectTo(myForwarderAddr);
  myParams->setUseRoutesFile(false);
  myConnInfoFromAssistant = true;
}

// Only stores the values. The assistant sees them with the next sendConnectionInfo, and a later
// answer to a connection query can replace them.
void DtDorazadObserverForAssistant::setForwarderInfo(int port, QORRti::DtInetAddr const& address) {
  myForwarderPort = port;
  myForwarderAddr = address;
}

// The update calls fill in the client's data and sendClientInfo then sends it, so the send has to
// stay last. Without parameters the connection details are skipped, but the connected state is
// still reported.
void DtDorazadObserverForAssistant::sendConnectionInfo(bool connected) {
  if (myParams) {
    myClient->updateForwarderInfo(myParams->tcpForwarderAddr(), myParams->tcpPort(),
                                  myParams->tcpNetworkInterfaceAddr(), myParams->destAddr(), myParams->udpPort(),
                                  myParams->udpNetworkInterfaceAddr(), myParams->isFullyCompliant(), myForwarderAddr,
                                  myForwarderPort, myParams->useRoutesFile());
  }
  myClient->updateIsConnected(connected);
  myClient->sendClientInfo();
}

void DtDorazadObserverForAssistant::startObservation() { sendConnectionInfo(true); }

void DtDorazadObserverForAssistant::processLogFileUpdatedEvent(QORRti::DtFilename const& name) {
  myClient->updateLogFile(name);
  myClient->sendClientInfo();
}

void DtDorazadObserverForAssistant::enableNotifications() {
  attach(QORRti::DtFatal, myNotifyPrinter.get(), true);
  attach(QORRti::DtWarn, myNotifyPrinter.get(), true);
}

// Stops fatal and warning lines only. Info forwarding is switched separately by a log request in
// processExecObserveMsg and is not touched here, nor is the log buffer, which keeps recording.
void DtDorazadObserverForAssistant::disableNotifications() {
  attach(QORRti::DtFatal, myNotifyPrinter.get(), false);
  attach(QORRti::DtWarn, myNotifyPrinter.get(), false);
}

void DtDorazadObserverForAssistant::sendTrayNotification(QORRti::DtString const& text,
                                                         QORRti::DtNotifyLevelType level) {
  myClient->sendNotifyMsg(text, level);
}

// ---- registrations ----

void DtDorazadObserverForAssistant::addCallbacks() {
  // tick and processTimeStateEvent are overloaded as member and static functions, so the casts
  // choose the static form with the signature that the tick manager expects. removeCallbacks must
  // use the same casts to name the same functions.
  addTickCallback(static_cast<TickFn>(&DtDorazadObserverForAssistant::tick), theTickInterval);
  // The time state runs on its own interval, separate from the client tick, because the assistant
  // can change it while observing.
  addTickCallback(static_cast<TickWithExecFn>(&DtDorazadObserverForAssistant::processTimeStateEvent),
                  myTimeStateInterval);
  addRtiMsgCallback(DtTestMgrStatusMsgKind, &DtDorazadObserverForAssistant::processLatencyTestStatusMsg, false);
  addRtiMsgCallback(DtLatencyReportMsgKind, &DtDorazadObserverForAssistant::processLatencyTestResultsMsg, false);
}

void DtDorazadObserverForAssistant::removeCallbacks() {
  removeTickCallback(static_cast<TickFn>(&DtDorazadObserverForAssistant::tick));
  removeTickCallback(static_cast<TickWithExecFn>(&DtDorazadObserverForAssistant::processTimeStateEvent));
  removeRtiMsgCallback(DtTestMgrStatusMsgKind, &DtDorazadObserverForAssistant::processLatencyTestStatusMsg, false);
  removeRtiMsgCallback(DtLatencyReportMsgKind, &DtDorazadObserverForAssistant::processLatencyTestResultsMsg, false);
}

void DtDorazadObserverForAssistant::tick() { myClient->tick(0); }

namespace {

// The manager hands back the observer it was given as its base.
DtDorazadObserverForAssistant* observerOf(void* self) {
  // Converting through void* is only valid if the cast back names the exact type that went in.
  // Here that is the base DtDorazadObserver, so the pointer goes to the base first and then down
  // to the derived class.
  return static_cast<DtDorazadObserverForAssistant*>(static_cast<DtDorazadObserver*>(self));
}

}  // namespace

void DtDorazadObserverForAssistant::tick(void* self) { observerOf(self)->tick(); }

void DtDorazadObserverForAssistant::processTimeStateEvent(DtDorAzad const& exec, void* self) {
  observerOf(self)->processTimeStateEvent(exec);
}

void DtDorazadObserverForAssistant::processLatencyTestStatusMsg(DtRtiMsg const& msg, void* self) {
  // The message arrives as its base type, so the cast checks that it really is the expected class;
  // a message of another class is dropped without a word.
  if (auto const* status = dynamic_cast<DtTestMgrStatusMsg const*>(&msg))
    observerOf(self)->processLatencyTestStatusMsg(*status);
}

void DtDorazadObserverForAssistant::processLatencyTestResultsMsg(DtRtiMsg const& msg, void* self) {
  if (auto const* report = dynamic_cast<DtLatencyReportMsg const*>(&msg))
    observerOf(self)->processLatencyTestResultsMsg(*report);
}

void DtDorazadObserverForAssistant::processAssistantDisconnect(void* self) {
  // The client was given this as the derived type in the constructor, so the client callbacks cast
  // directly and must not go through observerOf, which expects a base pointer.
  static_cast<DtDorazadObserverForAssistant*>(self)->processAssistantDisconnect();
}
void DtDorazadObserverForAssistant::processExecObserveMsg(DtAssistantStateObserveMsg const& msg, void* self) {
  static_cast<DtDorazadObserverForAssistant*>(self)->processExecObserveMsg(msg);
}
void DtDorazadObserverForAssistant::processDeleteFederateMsg(DtAssistantDeleteFederateMsg const& msg, void* self) {
  static_cast<DtDorazadObserverForAssistant*>(self)->processDeleteFederateMsg(msg);
}
void DtDorazadObserverForAssistant::processDeleteFederationMsg(DtAssistantDeleteFederationMsg const& msg, void* self) {
  static_cast<DtDorazadObserverForAssistant*>(self)->processDeleteFederationMsg(msg);
}
void DtDorazadObserverForAssistant::processEnableLoggingMsg(DtAssistantLogEnableMsg const& msg, void* self) {
  static_cast<DtDorazadObserverForAssistant*>(self)->processEnableLoggingMsg(msg);
}
void DtDorazadObserverForAssistant::processNotifyLevelChangeMsg(DtAssistantNtfyLvlUpdateMsg const& msg, void* self) {
  static_cast<DtDorazadObserverForAssistant*>(self)->processNotifyLevelChangeMsg(msg);
}
void DtDorazadObserverForAssistant::processNetworkTestingEnableMsg(DtAssistantNetworkTestEnableMsg const& msg,
                                                                   void* self) {
  static_cast<DtDorazadObserverForAssistant*>(self)->processNetworkTestingEnableMsg(msg);
}
void DtDorazadObserverForAssistant::processLatencyTestCmndMsg(DtAssistantChangeLatencyTestModeMsg const& msg,
                                                              void* self) {
  static_cast<DtDorazadObserverForAssistant*>(self)->processLatencyTestCmndMsg(msg);
}
void DtDorazadObserverForAssistant::processExitCmndMsg(DtAssistantExitMsg const& msg, void* self) {
  static_cast<DtDorazadObserverForAssistant*>(self)->processExitCmndMsg(msg);
}
void DtDorazadObserverForAssistant::processRidParamRequestMsg(DtAssistantRidParamsMsg const& msg, void* self) {
  static_cast<DtDorazadObserverForAssistant*>(self)->processRidParamRequestMsg(msg);
}
void DtDorazadObserverForAssistant::processLogRequestMsg(DtAssistantLogRequestMsg const& msg, void* self) {
  static_cast<DtDorazadObserverForAssistant*>(self)->processLogRequestMsg(msg);
}

// Requests do not act on the exec directly; they become commands for the command processor. If
// none has been set, the command is destroyed here and the request has no effect.
void DtDorazadObserverForAssistant::post(std::unique_ptr<DtDorAzadCmd> command) {
  if (myCommands) myCommands->postCommand(std::move(command));
}

// ---- the mirror ----

DtAssistantFederationInfo* DtDorazadObserverForAssistant::federationOf(DtFedExec* fedEx) {
  if (!fedEx) return nullptr;
  auto found = myFederations.find(fedEx->fedExName());
  return found == myFederations.end() ? nullptr : &found->second;
}

// Assistant requests and latency messages identify a federation by handle, while the records are
// keyed by name; this table bridges the two. On failure name is left unchanged.
bool DtDorazadObserverForAssistant::federationName(unsigned long handle, QORRti::DtString& name) const {
  auto found = myNamesByHandle.find(static_cast<int>(handle));
  if (found == myNamesByHandle.end()) return false;
  name = found->second;
  return true;
}

void DtDorazadObserverForAssistant::fillFederateTimeStateInfo(
    DtAssistantFederateInfo& info, unsigned long long connectionId, QORRti::DtString const& type,
    QORRti::DtString const& name, unsigned long long handle, QORRti::DtString const& hostName,
    QORRti::DtInetAddr const& hostAddress, DtHlaVersionId version, int compId, DtFedExec& fedEx) {
  info.setConnId(connectionId);
  info.setFederateType(type);
  info.setFederateName(name);
  info.setFederateHandle(static_cast<int>(handle));
  info.setFederateHostName(hostName);
  info.setFederateHostAddr(hostAddress);
  info.setHlaVersion(version);
  info.setAssistantCompId(compId);
  // Time data exists only for federates that regulate or are constrained. The regulating list is
  // tried first, then the constrained one; a federate in both is read from the first. In neither
  // case found, the time fields of info stay as they were passed in.
  DtTimeInfo* time = fedEx.regulatingFederates().lookupByHandle(static_cast<unsigned long>(handle));
  if (!time) time = fedEx.constrainedFederates().lookupByHandle(static_cast<unsigned long>(handle));
  if (!time) return;
  info.setIsRegulating(time->isRegulating());
  info.setIsConstrained(time->isConstrained());
  info.setTimeString(narrowed(time->time().toString()));
  info.setLookAheadString(narrowed(time->lookahead().toString()));
  info.setLbtsString(narrowed(time->lbts().toString()));
}

DtAssistantFederateInfo DtDorazadObserverForAssistant::joinedFederate(DtFedExec& fedEx, DtFederate& federate) {
  DtAssistantFederateInfo info;
  fillFederateTimeStateInfo(info, federate.getConnectionHandle(), federate.getType(), federate.getName(),
                            federate.getHandle(), federate.getFederateHostName(), federate.getFederateHost(),
                            federate.hlaVersion(), federate.assistantCompId(), fedEx);
  return info;
}

void DtDorazadObserverForAssistant::processFedExCreatedEvent(DtFedExec* fedEx) {
  if (!fedEx) return;
  std::list<QORRti::DtString> modules;
  for (QORRti::DtString const& module : fedEx->fomModules()) modules.push_back(module);
  // A federation without FOM modules is described by its FED file name instead, so the module list
  // of a record is never empty at creation.
  if (modules.empty()) modules.push_back(fedEx->fedFileName());
  QORRti::DtString const name = fedEx->fedExName();
  int const handle = static_cast<int>(fedEx->fedExHandle());
  DtAssistantFederationInfo record(name, handle, modules, myNetworkTesting);
  // A record of the same name goes with its handle, so that the two tables keep describing the same federations.
  auto old = myFederations.find(name);
  // For example, if federation A was recorded with handle 3 and is created again with handle 5,
  // entry 3 is removed and 5 now leads to A. Otherwise a request for handle 3 would still reach
  // the new A.
  if (old != myFederations.end()) myNamesByHandle.erase(old->second.federationHandle());
  myFederations[name] = record;
  myNamesByHandle[handle] = name;
  if (myObserved) myClient->sendFederationStateMsg(record, false);
}

void DtDorazadObserverForAssistant::processFedExDestroyedEvent(DtFedExec* fedEx) {
  DtAssistantFederationInfo* record = federationOf(fedEx);
  if (!record) return;
  // Sent before the erase because record points into the table. The last argument is true for a
  // federation that is going away and false for one that is new or changed.
  if (myObserved) myClient->sendFederationStateMsg(*record, true);
  myNamesByHandle.erase(static_cast<int>(fedEx->fedExHandle()));
  myFederations.erase(fedEx->fedExName());
}

void DtDorazadObserverForAssistant::processFederateJoinedEvent(DtFedExec* fedEx, DtFederate* federate) {
  if (!fedEx || !federate) return;
  QORRti::DtString const name = fedEx->fedExName();
  DtAssistantFederateInfo info = joinedFederate(*fedEx, *federate);
  // The join is announced before the record is looked up, so an observing assistant hears of the
  // federate even when the federation has no record here.
  if (myObserved) myClient->sendFederateUpdateMsg(info, name, false);
  DtAssistantFederationInfo* record = federationOf(fedEx);
  if (!record) return;
  record->updateFederate(info);
  std::vector<QORRti::DtString> const& modules = fedEx->fomModules();
  // With one module or none there is nothing a joining federate could have added to the list made
  // at creation, so the comparison is skipped.
  if (modules.size() <= 1) return;
  std::list<QORRti::DtString> held = record->fomModules();
  bool added = false;
  for (QORRti::DtString const& module : modules) {
    bool present = false;
    // Adds only what is missing and keeps the existing order. If the record holds A and the
    // federation now lists A and B, held becomes A, B and one update is sent; if both list A and
    // B, nothing is sent.
    for (QORRti::DtString const& h : held) present = present || h == module;
    if (present) continue;
    held.push_back(module);
    added = true;
  }
  if (!added) return;
  record->setFomModules(held);
  // The assistant always learns of modules a joining federate brought, observed or not.
  myClient->sendFederationStateMsg(*record, false);
}

void DtDorazadObserverForAssistant::processFederateResignedEvent(DtFedExec* fedEx, DtFederate* federate) {
  DtAssistantFederationInfo* record = federationOf(fedEx);
  if (!record || !federate) return;
  int const handle = static_cast<int>(federate->getHandle());
  // This points into the record, so the message must go out before removeFederate. A federate
  // already removed by an assistant's delete request has no info any more, and its resign event
  // ends here without a second message.
  DtAssistantFederateInfo const* info = record->federateInfo(handle);
  if (!info) return;
  if (myObserved) myClient->sendFederateUpdateMsg(*info, fedEx->fedExName(), true);
  record->removeFederate(handle);
}

void DtDorazadObserverForAssistant::federateConnectionChanged(DtFedExec* fedEx, DtFederate* federate, bool reconnecting,
                                                              bool disconnected) {
  DtAssistantFederationInfo* record = federationOf(fedEx);
  if (!record || !federate) return;
  DtAssistantFederateInfo const* held = record->federateInfo(static_cast<int>(federate->getHandle()));
  if (!held) return;
  // Works on a copy and writes it back through updateFederate, so all other fields, such as time
  // values and test counters, survive the change of connection state.
  DtAssistantFederateInfo copy = *held;
  copy.setIsReconnecting(reconnecting);
  copy.setIsDisconnected(disconnected);
  record->updateFederate(copy);
  if (myObserved) myClient->sendFederateUpdateMsg(copy, fedEx->fedExName(), true);
}

void DtDorazadObserverForAssistant::processFederateDisconnectedEvent(DtFedExec* fedEx, DtFederate* federate) {
  // The two flags are opposites. With reconnect enabled a lost federate is shown as reconnecting
  // and not yet as disconnected; without it, it is disconnected at once. A successful reconnect
  // clears both, and a failed one leaves only disconnected set.
  federateConnectionChanged(fedEx, federate, myReconnectEnabled, !myReconnectEnabled);
}

void DtDorazadObserverForAssistant::processFederateReconnectSucceededEvent(DtFedExec* fedEx, DtFederate* federate) {
  federateConnectionChanged(fedEx, federate, false, false);
}

void DtDorazadObserverForAssistant::processFederateReconnectFailedEvent(DtFedExec* fedEx, DtFederate* federate) {
  federateConnectionChanged(fedEx, federate, false, true);
}

void DtDorazadObserverForAssistant::processSyncPtRegisteredEvent(DtFedExec* fedEx, DtSyncPt* point) {
  DtAssistantFederationInfo* record = federationOf(fedEx);
  if (!record || !point) return;
  QORRti::DtString const label = point->name();
  DtAssistantFederationInfo::PendingAndAchieved sets;
  // A null set means the point was registered for the whole federation, so every current federate
  // is listed. With a set, only its members are: for federates 1, 2, 3 and a set of 1 and 3, the
  // first set becomes 1 and 3.
  DtFederateHandleSet const* named = point->federates();
  for (auto const& entry : fedEx->federates()) {
    if (!entry.second) continue;
    if (named && !named->isMember(entry.second->getHandle())) continue;
    sets.first.insert(static_cast<int>(entry.first));
  }
  record->updateSyncPoint(label, sets);
  if (myObserved) myClient->sendSyncPtUpdateMsg(label, record->syncPoint(label), fedEx->fedExName(), false);
}

void DtDorazadObserverForAssistant::processSyncPtAchievedEvent(DtFedExec* fedEx, DtFederate* federate,
                                                               DtSyncPt* point) {
  DtAssistantFederationInfo* record = federationOf(fedEx);
  if (!record || !federate || !point) return;
  QORRti::DtString const label = point->name();
  // An achievement for a label with no record is ignored, so a point that was already synchronized
  // and removed is not brought back.
  if (!record->syncPoints().count(label)) return;
  DtAssistantFederationInfo::PendingAndAchieved sets = record->syncPoint(label);
  sets.second.insert(static_cast<int>(federate->getHandle()));
  record->updateSyncPoint(label, sets);
  if (myObserved) myClient->sendSyncPtUpdateMsg(label, sets, fedEx->fedExName(), false);
}

void DtDorazadObserverForAssistant::processFederationSynchronizedEvent(DtFedExec* fedEx, DtSyncPt* point) {
  DtAssistantFederationInfo* record = federationOf(fedEx);
  if (!record || !point) return;
  QORRti::DtString const label = point->name();
  // The final state goes out with the last argument true before the point is removed. The removal
  // itself does not depend on observation, so the record stays right for an assistant that starts
  // observing later.
  if (myObserved && record->syncPoints().count(label))
    myClient->sendSyncPtUpdateMsg(label, record->syncPoint(label), fedEx->fedExName(), true);
  record->removeSyncPoint(label);
}

void DtDorazadObserverForAssistant::processTimeStateEvent(DtDorAzad const& exec) {
  // Time data is refreshed only while observed and with time management on. Records of an
  // unobserved exec therefore keep older time values until this callback runs again.
  if (!myObserved || !myParams || myParams->timeMgmt() == 0) return;
  for (auto& entry : myFederations) {
    DtAssistantFederationInfo& record = entry.second;
    DtFedExec* const fedEx = exec.fedExec(entry.first);
    if (!fedEx) continue;
    for (auto const& member : fedEx->federates()) {
      DtFederate* federate = member.second;
      if (!federate) continue;
      DtAssistantFederateInfo const* existing = record.federateInfo(static_cast<int>(federate->getHandle()));
      // Starting from the existing record keeps fields that fillFederateTimeStateInfo does not
      // set, such as reconnect flags and test counters. The comparison below then reacts only to
      // fields that were really refilled.
      DtAssistantFederateInfo fresh = existing ? *existing : DtAssistantFederateInfo();
      fillFederateTimeStateInfo(fresh, federate->getConnectionHandle(), federate->getType(), federate->getName(),
                                federate->getHandle(), federate->getFederateHostName(), federate->getFederateHost(),
                                federate->hlaVersion(), federate->assistantCompId(), *fedEx);
      // An unchanged federate costs no message. One without a record yet always passes, so this
      // also adds federates that the join event did not record.
      if (existing && fresh == *existing) continue;
      record.updateFederate(fresh);
      myClient->sendFederationTimeStateMsg(record);
    }
  }
}

void DtDorazadObserverForAssistant::processLatencyTestStatusMsg(DtTestMgrStatusMsg const& msg) {
  QORRti::DtString name;
  if (!federationName(msg.fedExHandle(), name)) return;
  auto found = myFederations.find(name);
  if (found == myFederations.end()) return;
  // The pointer is not const: the setters below change the stored record in place, so no
  // updateFederate call is needed. This happens even when unobserved; only the message depends on
  // that.
  DtAssistantFederateInfo* info = found->second.federateInfo(static_cast<int>(msg.federateHandle()));
  if (!info) return;
  // Shown as enabled only when both hold, so a federate with testing switched on but not capable
  // of it appears as not enabled.
  info->setTestEnabled(msg.testCapable() && msg.testingEnabled());
  info->setTestInProgress(msg.testInProgress());
  info->setContinuousTest(msg.continuousTesting());
  info->setNumInitiatedTests(static_cast<unsigned int>(msg.numTestsInitiated()));
  info->setNumTestReports(static_cast<unsigned int>(msg.numTestReports()));
  if (myObserved) myClient->sendFederateUpdateMsg(*info, name, false);
}

void DtDorazadObserverForAssistant::processLatencyTestResultsMsg(DtLatencyReportMsg const& msg) {
  // Reports are passed on and not stored, so without an observer there is no reason to decode
  // them.
  if (!myObserved) return;
  DtAveragedLatencyTestReport report;
  // A report from a federate that does not decode is dropped with a word: forwarded as it came, it would carry
  // unread or corrupted values to the assistant.
  try {
    if (!msg.get(report)) {
      QORRti::DtWarn << "Dropped a latency report whose size " << msg.totalSize() << " exceeds its message of "
                     << msg.length() << " bytes.\n";
      return;
    }
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Dropped a latency report that does not decode: " << e.what() << "\n";
    return;
  }
  // The federation handle is taken from the message that carried the report and replaces whatever
  // the decoded report holds, so the assistant can match it to the federation.
  report.setFederationHandle(static_cast<std::uint32_t>(msg.fedExHandle()));
  DtAssistantLatencyReportMsg out(report);
  myClient->sendLatencyTestMsg(out);
}

// ---- the assistant's requests ----

void DtDorazadObserverForAssistant::processExecObserveMsg(DtAssistantMsg const& message) {
  auto const* msg = dynamic_cast<DtAssistantStateObserveMsg const*>(&message);
  if (!msg) return;
  // An observe request can be meant for another kind of component. It is logged and printed, and
  // no observation state changes.
  if (msg->targetType() != DtAssistantObserveDorazad) {
    QORRti::DtWarn << "Received DtAssistantStateObserveMsg with a non-dorAzad target" << '\n';
    msg->print();
    return;
  }
  // One message type serves three requests, tested in order: switching info forwarding, a one-time
  // snapshot, and continuous observation. The first two return early and leave myObserved as it
  // was.
  if (msg->isLogRequest()) {
    attach(QORRti::DtInfo, myNotifyPrinter.get(), msg->isObserved());
    return;
  }
  if (msg->isSingleView()) {
    std::list<DtAssistantFederationInfo> all;
    for (auto const& entry : myFederations) all.push_back(entry.second);
    myClient->sendExecStateMsg(all);
    return;
  }
  // Only sending stops when observation ends; the event handlers keep updating the records, which
  // is why a new observer can be given the full state below. The update interval is read only when
  // observation is on.
  myObserved = msg->isObserved();
  if (!myObserved) return;
  if (myFederations.empty()) {
    myClient->sendNoFederationMsg();
  } else {
    // Each federation is sent before its sync points, so the assistant knows the federation that
    // the points refer to.
    for (auto const& entry : myFederations) {
      myClient->sendFederationStateMsg(entry.second, false);
      for (auto const& point : entry.second.syncPoints())
        myClient->sendSyncPtUpdateMsg(point.first, point.second, entry.first, false);
    }
  }
  // The message gives milliseconds and the tick callback takes seconds: 2500 becomes 2.5. The
  // callback is registered again only when the value changes, since its interval is set at
  // registration.
  double const interval = msg->timeStateUpdateInterval() / 1000.0;
  if (interval != myTimeStateInterval) {
    myTimeStateInterval = interval;
    removeTickCallback(static_cast<TickWithExecFn>(&DtDorazadObserverForAssistant::processTimeStateEvent));
    addTickCallback(static_cast<TickWithExecFn>(&DtDorazadObserverForAssistant::processTimeStateEvent),
                    myTimeStateInterval);
  }
}

void DtDorazadObserverForAssistant::processDeleteFederateMsg(DtAssistantMsg const& message) {
  auto const* msg = dynamic_cast<DtAssistantDeleteFederateMsg const*>(&message);
  if (!msg) return;
  QORRti::DtString name;
  if (!federationName(msg->federationHandle(), name)) return;
  int const handle = static_cast<int>(msg->federateHandle());
  // The command is posted even if no record of the federate exists. The record is then removed
  // right away instead of waiting for the exec, so the later resign event finds nothing and stays
  // silent.
  post(std::make_unique<DtDeleteFederateCmd>(name, handle));
  auto found = myFederations.find(name);
  if (found == myFederations.end()) return;
  DtAssistantFederateInfo const* info = found->second.federateInfo(handle);
  if (!info) return;
  if (myObserved) myClient->sendFederateUpdateMsg(*info, name, true);
  found->second.removeFederate(handle);
}

void DtDorazadObserverForAssistant::processDeleteFederationMsg(DtAssistantMsg const& message) {
  auto const* msg = dynamic_cast<DtAssistantDeleteFederationMsg const*>(&message);
  if (!msg) return;
  QORRti::DtString name;
  if (!federationName(msg->federationHandle(), name)) return;
  auto found = myFederations.find(name);
  if (found == myFederations.end()) return;
  // The command gets its own name and handle because the record is erased below, possibly before
  // the command runs. The destroy event that follows finds no record and sends nothing more.
  post(std::make_unique<DtDestroyFederationCmd>(name, found->second.federationHandle()));
  if (myObserved) myClient->sendFederationStateMsg(found->second, true);
  // The handle is read from the record, so this line must come before found is erased.
  myNamesByHandle.erase(found->second.federationHandle());
  myFederations.erase(found);
}

void DtDorazadObserverForAssistant::processNetworkTestingEnableMsg(DtAssistantMsg const& message) {
  auto const* msg = dynamic_cast<DtAssistantNetworkTestEnableMsg const*>(&message);
  if (!msg) return;
  QORRti::DtString name;
  if (!federationName(msg->federationHandle(), name)) return;
  post(std::make_unique<DtEnableDisableNetworkTestingCmd>(name, msg->enableTesting()));
}

void DtDorazadObserverForAssistant::processLatencyTestCmndMsg(DtAssistantMsg const& message) {
  auto const* msg = dynamic_cast<DtAssistantChangeLatencyTestModeMsg const*>(&message);
  if (!msg) return;
  QORRti::DtString name;
  // The handle is turned into a name first because commands address a federation by name. A handle
  // that is not in the table ends the request without a command or an answer.
  if (!federationName(msg->federationHandle(), name)) return;
  post(std::make_unique<DtLatencyTestModeCmd>(name, static_cast<int>(msg->initFedHandle()), msg->runTest(),
                                              msg->continuousUpdate(), msg->shouldHaltContinuous(),
                                              msg->observingResults(), msg->interactionPeriod(), msg->numInteractions(),
                                              msg->payloadBytes()));
}

void DtDorazadObserverForAssistant::processEnableLoggingMsg(DtAssistantMsg const&) {
  post(std::make_unique<DtEnableLogCmd>());
}

void DtDorazadObserverForAssistant::processNotifyLevelChangeMsg(DtAssistantMsg const& message) {
  auto const* msg = dynamic_cast<DtAssistantNtfyLvlUpdateMsg const*>(&message);
  if (!msg) return;
  post(std::make_unique<DtChangeNotifyLevelCmd>(static_cast<QORRti::DtNotifyLevelType>(msg->notifyLevel())));
}

void DtDorazadObserverForAssistant::processRidParamRequestMsg(DtAssistantMsg const&) {
  if (!myParams) return;
  QORRti::DtString text;
  // Sends the parameters as they stand now, including addresses that queryForConnectionInfo wrote
  // into them, and not the text of the RID file.
  myParams->toLispString(text, false);
  myClient->sendRidParamsMsg(text, myParams->getFullPathToRidFile(), QORRti::DtString(""), 0);
}

void DtDorazadObserverForAssistant::processLogRequestMsg(DtAssistantMsg const& message) {
  auto const* msg = dynamic_cast<DtAssistantLogRequestMsg const*>(&message);
  if (!msg) return;
  std::list<DtLogEntry*> entries;
  // The list receives entries that this method must delete, which the loop at the end does. They
  // have to stay alive until the send call has returned.
  myLogBuffer->copyBufferToList(entries);
  // A request relayed from another assistant is answered to its address and id. Otherwise the
  // any-address and -1 stand for no particular receiver.
  if (msg->isAssistantToAssistantMessage())
    myClient->sendLogMsg(entries, msg->maxLogSize(), msg->sourceAddr(), msg->sourceId());
  else
    myClient->sendLogMsg(entries, msg->maxLogSize(), QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4),
                         -1);
  for (DtLogEntry* entry : entries) delete entry;
}

void DtDorazadObserverForAssistant::processExitCmndMsg(DtAssistantMsg const&) {
  // The connection to the assistant is shut down first, and the exit itself is left to the command
  // processor, so the exec does not end inside this client callback.
  myClient->shutDownConnection();
  post(std::make_unique<DtExitCmd>());
}
