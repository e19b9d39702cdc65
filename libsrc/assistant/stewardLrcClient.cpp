/*
 * Keeps what the assistant should know about an LRC, namely its federation, log file, connection
 * settings and process, and reports it in one message. The constructor connects through
 * initialize(); the update methods then only store values, and sendClientInfo copies whatever is
 * stored at that moment. Callers therefore update first and send afterwards.
 */
#include <QOR/assistant/stewardForwarderClient.h>
#include <QOR/assistant/stewardLrcClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/hostInterfaces.h>

// A setter throws on a value its field cannot carry (a text too long, a negative handle): uncaught, that would end
// the component from its report to the assistant, so such a report is dropped with a warning naming why.

DtStewardLrcClient::DtStewardLrcClient(int clientPort) : DtStewardClient(AssistantLrcComponent, clientPort) {
  initialize();
}

DtStewardLrcClient::~DtStewardLrcClient() {}

void DtStewardLrcClient::updateFederationInfo(unsigned long federationHandle, QORRti::DtString const& federationName,
                                              unsigned long federateHandle, DtHlaVersionId version) {
  myFederationHandle = federationHandle;
  myFederationName = federationName;
  myFederateHandle = federateHandle;
  myHlaVersion = version;
}

// Uses the forwarder client's helper, so an empty name stays empty and a relative one is completed
// with the working directory at the time of this call.
void DtStewardLrcClient::updateLrcLogFile(QORRti::DtFilename const& file) {
  myLogFile = DtAssistantAbsoluteLogFile(file);
}

void DtStewardLrcClient::updateConnInfo(QORRti::DtInetAddr const& tcpAddress, int tcpPort,
                                        QORRti::DtInetAddr const& tcpInterfaceAddress,
                                        QORRti::DtInetAddr const& udpAddress, int udpPort,
                                        QORRti::DtInetAddr const& udpInterfaceAddress, int forwarderPort,
                                        bool useDorazad, bool forceFullCompliance) {
  // The flag also decides which TCP addresses are kept below, so the two always change together.
  myUseDorazad = useDorazad;
  if (useDorazad) {
    myTcpAddress = tcpAddress;
    myTcpInterface = tcpInterfaceAddress;
  } else {
    // Without a dorazad the caller's TCP addresses are ignored and replaced by addresses built
    // from the IPv4 family alone. This also clears values left by an earlier call that did use
    // one. The TCP port is stored in both cases: with useDorazad false and port 4000, the report
    // carries 4000 beside the blank address.
    myTcpAddress = QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4);
    myTcpInterface = QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4);
  }
  myUdpAddress = udpAddress;
  // A wildcard interface says nothing about where traffic really goes, so the default interface's
  // address is reported in its place; a specific address is kept as given.
  myUdpInterface = udpInterfaceAddress.isAnyAddr() ? DtDefaultInterfaceAddr() : udpInterfaceAddress;
  myUdpPort = udpPort;
  myTcpPort = tcpPort;
  myFullCompliance = forceFullCompliance;
  myForwarderPort = forwarderPort;
}

void DtStewardLrcClient::sendClientInfo() {
  std::unique_ptr<DtAssistantLrcCompInfoMsg> msg = makeMsg<DtAssistantLrcCompInfoMsg>(DtAssistantLrcCompInfoMsgKind);
  if (!msg) return;
  try {
    msg->setName(myLrcName);
    msg->setFederateHandle(myFederateHandle);
    msg->setFederationHandle(myFederationHandle);
    msg->setFederationName(myFederationName);
    msg->setLogFilename(myLogFile);
    msg->setTcpAddress(myTcpAddress);
    msg->setTcpPort(myTcpPort);
    msg->setTcpInterface(myTcpInterface);
    msg->setUdpAddress(myUdpAddress);
    msg->setUdpPort(myUdpPort);
    msg->setUdpInterface(myUdpInterface);
    msg->setUseDorazad(myUseDorazad);
    msg->setFullCompliance(myFullCompliance);
    msg->setNotifyLevel(static_cast<QORRti::DtNotifyLevelType>(QORRti::DtNotifyLevel));
    msg->setForwarderPort(myForwarderPort);
    // Process id, name and command line are asked for while the message is built and not held in
    // members of the update methods.
    msg->setProcessId(static_cast<unsigned long>(getPID()));
    msg->setProcessName(getProcessName());
    msg->setCommandArgs(getCommandArgs());
    msg->setFederateName(myFederateName);
    msg->setHlaVersion(myHlaVersion);
    msg->setIsNetStatsEnabled(myNetStats);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The LRC's information was not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}
