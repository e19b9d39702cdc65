/*
 * Opens the assistant's listening socket and answers the components that introduce themselves over
 * it. The server is created first and must outlive the host, which keeps a reference to it and
 * takes its callbacks off again when destroyed. Introductions add ids to a set; a goodbye or a
 * lost connection removes them, and the auto-exit loop reads that set's size.
 */
#include "stewardHost.h"

#include <QOR/assistant/assistantConnMsg.h>
#include <QOR/qzutil/qzExceptions.h>
#include <QOR/qzutil/qzPrint.h>

#include <cstdlib>

// Only Listening leaves a usable server: a constructor that throws resets the pointer, but one
// that fails isOk() stays in it.
DtStewardHost::Start DtStewardHost::createServer(int level, int port, std::shared_ptr<DtStewardServer>& server,
                                                 QORRti::DtInetAddr& address, std::string& why) {
  address = QORRti::DtInetAddr("127.0.0.1");
  if (char const* interface = std::getenv("RTI_ASSISTANT_INTERFACE")) {
    QORRti::DtDebug << "Found environment variable RTI_ASSISTANT_INTERFACE = " << interface << "\n";
    try {
      address = QORRti::DtInetAddr(interface, nullptr);
    } catch (QORRti::DtException const&) {
      why = std::string("RTI_ASSISTANT_INTERFACE \"") + interface + "\" is no address";
      return InterfaceInvalid;
    }
  }
  try {
    server = std::make_shared<DtStewardServer>(level, port, address);
  } catch (QORRti::DtException const& e) {
    server.reset();
    why = e.what();
    return PortInUse;
  }
  if (!server->isOk()) {
    why = "cannot listen on " + std::string(address.toDtString(false).c_str()) + " port " + std::to_string(port);
    return PortInUse;
  }
  return Listening;
}

DtStewardHost::DtStewardHost(DtStewardServer& server, bool answerIntroductions)
    : myServer(server), myAnswersIntroductions(answerIntroductions), myRecords(server), myCommands(server) {
  if (char const* display = std::getenv("DISPLAY")) myDisplay = display;
  if (myAnswersIntroductions) {
    myServer.addMsgCallback(DtAssistantConnMsgKind, &onConn, this);
    myServer.addSocketRemovalCallback(&onRemoved, this);
  }
}

DtStewardHost::~DtStewardHost() {
  // Removal needs the same function and pointer pairs as registration, and the flag keeps it to
  // callbacks that were added.
  if (myAnswersIntroductions) {
    myServer.removeSocketRemovalCallback(&onRemoved, this);
    myServer.removeMsgCallback(DtAssistantConnMsgKind, &onConn, this);
  }
}

void DtStewardHost::onRemoved(int id, QORRti::DtString const&, void* self) {
  static_cast<DtStewardHost*>(self)->myComponents.erase(id);
}

void DtStewardHost::onConn(DtAssistantMsg const& msg, void* self) {
  auto* host = static_cast<DtStewardHost*>(self);
  auto const& conn = static_cast<DtAssistantConnMsg const&>(msg);
  int id = host->myServer.currentCompId();
  if (id < 0) return;
  if (conn.isDisconnect()) {
    // Erasing an absent id does nothing, so a later removal callback for this id is harmless.
    host->myComponents.erase(id);
    host->myServer.closeConn(id);
    return;
  }
  // Another assistant is still answered below but not counted. A repeated introduction leaves the
  // set unchanged, so one id counts once.
  if (conn.componentType() != AssistantToAssistantComponent) {
    host->myHadComponents = true;
    host->myComponents.insert(id);
  }
  QORRti::DtInfo << "Component " << id << " (" << conn.componentTypeString() << ") connected\n";
  host->myServer.sendConnMsg(id, false, host->myDisplay);
}
