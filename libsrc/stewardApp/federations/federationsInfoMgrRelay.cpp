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

void DtAssistantFederationsInfoMgr::processAssistantCommandMsg(DtAssistantCommandMsg const& msg) {
  // The kill command's type; stopping is for the users of this host only.
  constexpr unsigned char theKillCommand = 3;
  if (msg.commandType() != theKillCommand || !server() || !peer() || !myComponentMgr) return;
  int const requester = server()->currentCompId();
  if (requester < 0 || !server()->isLocalComponent(requester)) return;
  int const target = static_cast<int>(msg.targetAssistantComponentId());
  DtAssistantComponentInfo const* comp = myComponentMgr->componentInfo(target);
  if (!comp || comp->compType() != AssistantLrcComponent || !comp->connUsed() || !comp->connUsed()->useDorazad())
    return;
  auto local = myLocalFederatesByCompId.find(target);
  if (local == myLocalFederatesByCompId.end()) return;
  DtRtiConnectionInfo const conn = *comp->connUsed();
  // A dorazad of this host is the command responder's.
  if (myConnectionInfoMgr->localDorazadCompId(conn) >= 0) return;
  int federationHandle = 0;
  for (auto const& known : myKnownFederations) {
    auto federation = known.second.find(local->second.federationName());
    if (federation != known.second.end() && federation->second.federationHandle() != 0) {
      federationHandle = federation->second.federationHandle() & 0xFFFF;
      break;
    }
  }
  // A connection nobody observes has no federations here: the handle the LRC joined with.
  auto joined = myLocalFederationHandles.find(target);
  if (federationHandle == 0 && joined != myLocalFederationHandles.end())
    federationHandle = static_cast<int>(joined->second & 0xFFFF);
  if (federationHandle == 0) return;
  // The assistant that announced the dorazad of the LRC's connection, or of the dorazad connection it maps to.
  DtAssistantInfo assistant;
  int dorazadId = -1;
  DtRtiConnectionInfo dorazadConn = conn;
  if (!myConnectionInfoMgr->getRemoteDorazadLocation(conn, assistant, dorazadId) &&
      !(myConnectionInfoMgr->getDorAzadConnection(conn, dorazadConn) &&
        myConnectionInfoMgr->getRemoteDorazadLocation(dorazadConn, assistant, dorazadId))) {
    QORRti::DtWarn << "The dorazad of the killed component " << target
                   << " is on another host whose assistant is not known; its federate is not resigned there.\n";
    return;
  }
  peer()->sendFederateResignMsg(assistant, dorazadId, federationHandle, local->second.federateHandle());
}
