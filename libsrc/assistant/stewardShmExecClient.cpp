#include <QOR/assistant/assistantShmCompInfoMsg.h>
#include <QOR/assistant/stewardShmExecClient.h>
#include <QOR/qzutil/qzExceptions.h>

// A setter throws on a value its field cannot carry (a text too long, a negative handle): uncaught, that would end
// the component from its report to the assistant, so such a report is dropped with a warning naming why.

DtStewardShmExecClient::DtStewardShmExecClient(int clientPort)
    : DtStewardClient(AssistantShmExecComponent, clientPort) {
  initialize();
}

DtStewardShmExecClient::~DtStewardShmExecClient() {}

void DtStewardShmExecClient::updateForwarderInfo(QORRti::DtInetAddr address, int port) {
  myForwarderAddress = address;
  myForwarderPort = port;
}

void DtStewardShmExecClient::sendClientInfo() {
  std::unique_ptr<DtAssistantShmCompInfoMsg> msg = makeMsg<DtAssistantShmCompInfoMsg>(DtAssistantShmCompInfoMsgKind);
  if (!msg) return;
  try {
    msg->setIpAddress(myForwarderAddress);
    msg->setPort(myForwarderPort);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "The queue manager's information was not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}
