#include <QOR/assistant/assistantHubrelayCompInfoMsg.h>
#include <QOR/assistant/stewardForwarderClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/rtisupport/hostInterfaces.h>

QORRti::DtFilename DtAssistantAbsoluteLogFile(QORRti::DtFilename const& file) {
  if (file.isEmpty() || file.absolute()) return file;
  QORRti::DtFilename made(QORRti::DtGetCwd());
  made.append(file);
  return made;
}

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

void DtStewardForwarderClient::updateLogFile(QORRti::DtFilename const& file) {
  myLogFile = DtAssistantAbsoluteLogFile(file);
}

void DtStewardForwarderClient::updateExecConfirmed(bool confirmed, bool fullCompliance) {
  myExecConfirmed = confirmed;
  myFullCompliance = fullCompliance;
}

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
    msg->setIsWaitingForForwarders(waiting);
    if (!msg->setForwarders(fws)) {
      QORRti::DtWarn << "The forwarders awaited were not sent to the assistant.\n";
      return;
    }
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The forwarders awaited were not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}
