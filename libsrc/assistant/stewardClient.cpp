#include <QOR/assistant/assistantDefaultMsgFact.h>
#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/assistantPopupHelper.h>
#include <QOR/assistant/stewardClient.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzUtil.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

QORRti::DtString processName() {
  std::ifstream in("/proc/self/comm");
  std::string name;
  if (!std::getline(in, name) || name.empty()) return QORRti::DtString("unknown");
  return QORRti::DtString(name.c_str());
}

// The process's arguments after the program name, joined by blanks.
QORRti::DtString commandArgs() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t first = all.find('\0');
  if (first == std::string::npos || first + 1 >= all.size()) return QORRti::DtString("unknown");
  std::string args = all.substr(first + 1);
  if (!args.empty() && args.back() == '\0') args.pop_back();
  for (char& c : args)
    if (c == '\0') c = ' ';
  return QORRti::DtString(args.c_str());
}

}  // namespace

DtStewardClient::DtStewardClient(DtAssistantComponentType type, int clientPort)
    : myDisabled(std::getenv("RTI_ASSISTANT_DISABLE") != nullptr),
      myType(type),
      myClientPort(clientPort),
      myPid(QORRti::DtGetPid()),
      myProcessName(processName()),
      myCommandArgs(commandArgs()),
      myFactory(std::make_unique<DtAssistantDfltMsgFactory>()) {
  DtAssistantPopupHelper::setCreatorFunction(this);
}

DtStewardClient::~DtStewardClient() { DtAssistantPopupHelper::removeClientReference(this); }

bool DtStewardClient::sendLatencyTestMsg(DtAssistantLatencyReportMsg const& msg) { return sendMsg(msg); }

bool DtStewardClient::sendLatencyTestStatusMsg(DtAssistantTestMgrStatusMsg const& msg) { return sendMsg(msg); }

void DtStewardClient::addMsgCallback(int kind, MsgHandler handler, void* data) {
  for (Handler const& h : myHandlers)
    if (h.kind == kind && h.handler == handler && h.data == data) return;
  myHandlers.push_back({kind, handler, data});
}

void DtStewardClient::removeMsgCallback(int kind, MsgHandler handler, void* data) {
  for (auto it = myHandlers.begin(); it != myHandlers.end(); ++it)
    if (it->kind == kind && it->handler == handler && it->data == data) {
      myHandlers.erase(it);
      return;
    }
}

void DtStewardClient::dispatchMsg(DtAssistantMsg const& msg) {
  int const kind = static_cast<int>(msg.msgKind());
  // A copy: a handler may add or remove handlers.
  std::vector<Handler> const handlers = myHandlers;
  for (Handler const& h : handlers)
    if (h.kind == kind) h.handler(msg, h.data);
}

bool DtStewardClient::sendMsg(DtAssistantMsg const&) {
  // The client never connects yet, so nothing reaches an assistant.
  return false;
}

void DtStewardClient::sendNotifyMsg(QORRti::DtString const& text, QORRti::DtNotifyLevelType level) {
  if (!myFactory) return;
  std::unique_ptr<DtAssistantMsg> made(myFactory->create(DtAssistantNotifyMsgKind, nullptr));
  auto* msg = dynamic_cast<DtAssistantNotifyMsg*>(made.get());
  if (!msg) return;
  try {
    msg->setText(text);
    msg->setNotifyLevel(level);
  } catch (QORRti::DtException const& e) {
    // Said on the streams; when the printer is forwarding this very line, it leaves the warning alone.
    QORRti::DtWarn << "Notify line of " << text.length() << " bytes not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

void DtStewardClient::sendDialogBoxMsg(QORRti::DtString const& text, QORRti::DtString const& advancedText) {
  if (!myFactory) return;
  std::unique_ptr<DtAssistantMsg> made(myFactory->create(DtAssistantPopupMsgKind, nullptr));
  auto* msg = dynamic_cast<DtAssistantPopupMsg*>(made.get());
  if (!msg) return;
  try {
    msg->set(text, advancedText);
  } catch (QORRti::DtException const& e) {
    QORRti::DtWarn << "Pop-up of " << text.length() + advancedText.length()
                   << " bytes not sent to the assistant: " << e.what() << "\n";
    return;
  }
  sendMsg(*msg);
}

bool DtStewardClient::initialize() { return myDisabled || isConnected(); }

void DtStewardClient::sendSignalTickedMsg() {
  if (!myFactory) return;
  std::unique_ptr<DtAssistantMsg> msg(myFactory->create(DtAssistantSignalTickedMsgKind, nullptr));
  if (msg) sendMsg(*msg);
}

DtStewardLrcClient::DtStewardLrcClient(int clientPort) : DtStewardClient(AssistantLrcComponent, clientPort) {
  initialize();
}

DtStewardLrcClient::~DtStewardLrcClient() {}

bool DtStewardLrcClient::sendLRCConnQueryMsg(bool, QORRti::DtString&, bool&, QORRti::DtString&, QORRti::DtInetAddr&,
                                             int&, QORRti::DtInetAddr&, QORRti::DtInetAddr&, int&, QORRti::DtInetAddr&,
                                             int&, bool&, bool&) {
  return false;  // the client never connects yet, so no assistant can answer
}

void DtStewardLrcClient::updateConnInfo(QORRti::DtInetAddr const&, int, QORRti::DtInetAddr const&,
                                        QORRti::DtInetAddr const&, int, QORRti::DtInetAddr const&, int, bool, bool) {}
