#include <QOR/assistant/assistantDorazadCompInfoMsg.h>
#include <QOR/assistant/stewardExecClient.h>
#include <QOR/qzutil/qzExceptions.h>

#include <algorithm>

DtStewardExecClient::DtStewardExecClient(int clientPort)
    : DtStewardForwarderClient(AssistantDorazadComponent, clientPort) {
  // The forwarder client's constructor already connected, as a component of this type.
}

DtStewardExecClient::~DtStewardExecClient() {}

void DtStewardExecClient::sendClientInfo() {
  std::unique_ptr<DtAssistantDorazadCompInfoMsg> msg =
      makeMsg<DtAssistantDorazadCompInfoMsg>(DtAssistantDorazadCompInfoMsgKind);
  if (!msg) return;
  try {
    msg->setTcpAddress(myTcpAddress);
    msg->setTcpPort(myTcpPort);
    msg->setTcpIfAddress(myTcpInterfaceAddress);
    msg->setUdpAddress(myUdpAddress);
    msg->setUdpPort(myUdpPort);
    msg->setUdpIfAddress(myUdpInterfaceAddress);
    msg->setFullCompliance(myFullCompliance);
    msg->setHostName(myHostName);
    msg->setLogFilename(myLogFile);
    msg->setNotifyLevel(static_cast<QORRti::DtNotifyLevelType>(QORRti::DtNotifyLevel));
    msg->setIsConnected(myIsConnected);
    msg->setForwarderPort(myForwarderPort);
    msg->setAdditionalForwarderConnection(myAdditionalForwarderConnection);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The dorazad's information was not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

void DtStewardExecClient::sendLogMsg(std::list<DtLogEntry*> const& entries, unsigned int maxBytes,
                                     QORRti::DtInetAddr const& destAddr, int destId) {
  if (!hasSocket()) return;
  std::unique_ptr<DtAssistantLogMsg> msg = makeMsg<DtAssistantLogMsg>(DtAssistantLogMsgKind);
  if (!msg) return;
  unsigned long const limit = maxSendMsgSize();
  unsigned int const budget = static_cast<unsigned int>(std::min<unsigned long>(maxBytes, limit));
  try {
    msg->setLog(entries, budget);
    if (destId >= 0) {
      msg->setDestAddr(destAddr);
      msg->setDestId(destId);
    }
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The log was not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}
