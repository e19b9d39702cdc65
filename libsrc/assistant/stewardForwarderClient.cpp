/*
 * Keeps a forwarder's connection details and reports them, with the forwarders it waits for and
 * its table of connections, to the assistant. The update methods only store values and send
 * nothing; sendClientInfo later copies the stored members into a message, so a change reaches the
 * assistant with the next such report. The other two send methods take their data from their
 * arguments and leave the members alone. The members are shared with the exec client, which is
 * built on this class and reports them under its own message kind.
 */
#include <QOR/assistant/assistantHubrelayCompInfoMsg.h>
#include <QOR/assistant/stewardForwarderClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/hostInterfaces.h>

// A setter throws on a value its field cannot carry (a text too long, a negative handle): uncaught, that would end
// the component from its report to the assistant, so such a report is dropped with a warning naming why.

QORRti::DtFilename DtAssistantAbsoluteLogFile(QORRti::DtFilename const& file) {
  // No log file stays none: made absolute it would report the working directory as the component's log.
  if (file.isEmpty() || file.absolute()) return file;
  // The working directory is read now, when the name is recorded. A later change of directory
  // therefore does not alter the path that reports give for the log.
  QORRti::DtFilename made(QORRti::DtGetCwd());
  made.append(file);
  return made;
}

// The component type is a parameter so that a derived client can connect as its own kind; the exec
// client passes AssistantDorazadComponent. As initialize() runs here, that client's constructor
// has nothing left to do.
DtStewardForwarderClient::DtStewardForwarderClient(DtAssistantComponentType type, int clientPort)
    : DtStewardClient(type, clientPort) {
  initialize();
}

DtStewardForwarderClient::~DtStewardForwarderClient() {}

void DtStewardForwarderClient::updateForwarderInfo(QORRti::DtInetAddr const& tcpAddress, int tcpPort,
                                                   QORRti::DtInetAddr const& tcpInterfaceAddress,
                                                   QORRti::DtInetAddr const& udpAddress, int udpPort,
                                                   QORRti::DtInetAddr const& udpInterfaceAddress, bool fullCompliance,
                                                   QORRti::DtInetAddr const& additionalForwarderConnection,
                                                   int forwarderPort, bool routesFileBased) {
  // The one value not given by the caller: the host name is looked up afresh at each call. Until
  // this method has run, no report carries a host name from it.
  myHostName = DtGetLocalHostName();
  myTcpAddress = tcpAddress;
  myTcpPort = tcpPort;
  myTcpInterfaceAddress = tcpInterfaceAddress;
  myUdpAddress = udpAddress;
  myUdpPort = udpPort;
  myUdpInterfaceAddress = udpInterfaceAddress;
  myFullCompliance = fullCompliance;
  myAdditionalForwarderConnection = additionalForwarderConnection;
  myForwarderPort = forwarderPort;
  myRoutesFileBased = routesFileBased;
}

// A relative name is completed before it is stored, since the assistant may run in another
// directory or on another host, where the bare name would say nothing.
void DtStewardForwarderClient::updateLogFile(QORRti::DtFilename const& file) {
  myLogFile = DtAssistantAbsoluteLogFile(file);
}

void DtStewardForwarderClient::updateExecConfirmed(bool confirmed, bool fullCompliance) {
  myExecConfirmed = confirmed;
  // This is the same member that updateForwarderInfo writes, so of the two calls the later one
  // decides what is reported as full compliance.
  myFullCompliance = fullCompliance;
}

// Copies the stored members into one message, with the current global notify level beside them. A
// refused value, such as a log path too long for its field, drops the whole report; the members
// stay as they are, so the next call tries the same values again.
void DtStewardForwarderClient::sendClientInfo() {
  std::unique_ptr<DtAssistantHubrelayCompInfoMsg> msg =
      makeMsg<DtAssistantHubrelayCompInfoMsg>(DtAssistantHubrelayCompInfoMsgKind);
  if (!msg) return;
  try {
    msg->setHostName(myHostName);
    msg->setTcpAddress(myTcpAddress);
    msg->setTcpPort(myTcpPort);
    msg->setTcpIfAddress(myTcpInterfaceAddress);
    msg->setUdpAddress(myUdpAddress);
    msg->setUdpPort(myUdpPort);
    msg->setUdpIfAddress(myUdpInterfaceAddress);
    msg->setAdditionalForwarderConnection(myAdditionalForwarderConnection);
    msg->setForwarderPort(myForwarderPort);
    msg->setFullCompliance(myFullCompliance);
    msg->setExecConfirmed(myExecConfirmed);
    msg->setLogFilename(myLogFile);
    msg->setNotifyLevel(static_cast<QORRti::DtNotifyLevelType>(QORRti::DtNotifyLevel));
    msg->setisRoutesFileBased(myRoutesFileBased);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The forwarder's information was not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

void DtStewardForwarderClient::sendWaitingForForwarders(
    bool waiting, std::map<std::pair<QORRti::DtInetAddr, int>, DtNameAndConnStatus> const& fws) {
  std::unique_ptr<DtAssistantAwaitingForwardersMsg> msg =
      makeMsg<DtAssistantAwaitingForwardersMsg>(DtAssistantAwaitingForwardersMsgKind);
  if (!msg) return;
  try {
    // Set before the list, so that the flag is already in the message whatever happens to the
    // forwarders.
    msg->setIsWaitingForForwarders(waiting);
    // A list the message cannot carry (mixed address families) leaves it empty; the flag still goes.
    msg->setForwarders(fws);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The forwarders awaited were not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

// The forwarder lists are parallel to one another, and so are the client lists: position i in each
// list of a group describes the same forwarder or client. With two clients, entry 1 of the names,
// addresses, connection ids and queue states all belong to the second. The caller has to keep
// these lengths equal to the counts it passes.
void DtStewardForwarderClient::sendFullForwarderInfo(
    unsigned int numForwarders, Strings const& forwarderIds, Strings const& forwarderNames,
    Strings const& forwarderHostNames,
    std::vector<std::pair<QORRti::DtInetAddr, QORRti::DtInetAddr>> const& forwarderAddrs,
    std::vector<int> const& forwarderPorts, unsigned int numExecs, unsigned int numClients, Strings const& clientNames,
    Strings const& clientTypes, Strings const& clientProcessNames, Strings const& clientPIDs,
    Strings const& clientCommandArgs, Strings const& clientHostNames,
    std::vector<QORRti::DtInetAddr> const& clientAddrs, Strings const& clientFederationNames,
    std::vector<int> const& clientFederateHandles, std::vector<unsigned int> const& clientConnectionIds,
    std::vector<int> const& clientConnectionQueueStatus, std::vector<DtHlaVersionId> const& clientHlaVersions,
    std::vector<DtAssistantMsgFederateStatus> const& clientFederateStatus) {
  std::unique_ptr<DtAssistantForwarderStateMsg> msg =
      makeMsg<DtAssistantForwarderStateMsg>(DtAssistantForwarderStateMsgKind);
  if (!msg) return;
  // A list that disagrees with its count leaves the message unset; it goes all the same, as the state of a forwarder
  // that reports nothing.
  try {
    // Everything goes in with one call, so that the message can compare the counts with the lists
    // before it takes any of them over. The result is not looked at here; only an exception keeps
    // the message from being sent.
    msg->setAllData(numForwarders, forwarderIds, forwarderNames, forwarderHostNames, forwarderAddrs, forwarderPorts,
                    numExecs, numClients, clientNames, clientTypes, clientProcessNames, clientPIDs, clientCommandArgs,
                    clientHostNames, clientAddrs, clientFederationNames, clientFederateHandles, clientConnectionIds,
                    clientConnectionQueueStatus, clientHlaVersions, clientFederateStatus);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The forwarder's connections were not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}
