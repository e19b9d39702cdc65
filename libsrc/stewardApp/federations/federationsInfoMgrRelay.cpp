// Relaying between this host's dorazads and the other assistants.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>

#include "componentMgr.h"
#include "connInfoMgr.h"
#include "federationsInfoMgr.h"

void DtAssistantFederationsInfoMgr::forwardMsgToLocalDorazad(DtAssistantMsg const& msg, bool isCommand) {
  // Only what another assistant addressed to a component of this host goes in.
  if (!msg.isAssistantToAssistantMessage() || !server()) return;
  if (isCommand && !myConnectionInfoMgr->acceptRemoteCommands()) {
    QORRti::DtWarn << "Refused another assistant's " << DtAssistantMsg::kindToString(msg.msgKind())
                   << ": this assistant does not accept remote commands." << std::endl;
    return;
  }
  // The server's relay writes the message on the component's link; it takes a message of its own.
  std::unique_ptr<DtAssistantMsg> copy(msg.clone(true));
  if (copy) server()->forwardMsg(*copy);
}

void DtAssistantFederationsInfoMgr::forwardMsgFromLocalDorazad(DtAssistantMsg const& msg) {
  if (!server() || !peer()) return;
  int const id = server()->currentCompId();
  DtAssistantComponentInfo const* comp = myComponentMgr->componentInfo(id);
  if (!comp || comp->compType() != AssistantDorazadComponent) return;
  if (comp->connUsed()) myDorazadsStartedByRemoteRequest.erase(*comp->connUsed());
  peer()->forwardMsg(msg, id, DtAssistantInfo());
}

void DtAssistantFederationsInfoMgr::processRemoteDorazadPopupMsg(DtAssistantPopupMsg const& msg) {
  if (!msg.isAssistantToAssistantMessage()) return;
  DtRtiConnectionInfoDataPair pair;
  if (!myConnectionInfoMgr->getRemoteDorazadConnInfo(assistantInfoFromAssistantMsg(msg, nullptr), msg.compId(), pair))
    return;
  DtRtiConnectionInfo const& conn = pair.first;
  if (!conn.isValid() || pair.second.dorazadsAssistant().isThisAssistant()) return;
  if (conn != myViewedConnection && !myDorazadStartsSentToRemote.count(conn)) return;
  myDorazadStartsSentToRemote.erase(conn);
  // Shown as text, never evaluated.
  showPopup(msg.text(), QORRti::DtString("dorazad: ") + myConnectionInfoMgr->connectionName(conn), msg.advancedText());
}
