// Relaying between this host's dorazads and the other assistants.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>

#include "componentMgr.h"
#include "connInfoMgr.h"
#include "federationsInfoMgr.h"

using QORRti::DtString;

// Carries messages between the dorazads linked to this host's server and the assistants reached
// through peer(), and answers the commands that components send. The handlers identify the sender
// with server()->currentCompId(), so they must run while its message is being handled. A
// federation list takes several calls: requestSingleUpdateFromConnectedDorazads files the request
// in myPendingSingleUpdates, processExecStateMsgForConnection fills in one dorazad's text per
// message, and pruneTimedOutSingleUpdates answers with whatever has come once the deadline has
// passed. Killing an LRC that used a dorazad also sends that dorazad a resignation, directly or
// through another assistant.
void DtAssistantFederationsInfoMgr::forwardMsgToLocalDorazad(DtAssistantMsg const& msg, bool isCommand) {
  // Only what another assistant addressed to a component of this host goes in.
  if (!msg.isAssistantToAssistantMessage() || !server()) return;
  // Only commands depend on this setting; other relayed messages pass whatever it says.
  if (isCommand && !myConnectionInfoMgr->acceptRemoteCommands()) return;
  // The server's relay writes the message on the component's link; it takes a message of its own.
  std::unique_ptr<DtAssistantMsg> copy(msg.clone(true));
  if (copy) server()->forwardMsg(*copy);
}

// The sender is taken from the link the message came in on, and only a component known as a
// dorazad is relayed.
void DtAssistantFederationsInfoMgr::forwardMsgFromLocalDorazad(DtAssistantMsg const& msg) {
  if (!server() || !peer()) return;
  int const id = server()->currentCompId();
  DtAssistantComponentInfo const* comp = myComponentMgr->componentInfo(id);
  if (!comp || comp->compType() != AssistantDorazadComponent) return;
  // While the connection is in this set, start() ignores further remote requests for it. A dorazad
  // that speaks has started, so the entry goes and a later remote request can start one again.
  if (comp->connUsed()) myDorazadsStartedByRemoteRequest.erase(*comp->connUsed());
  peer()->forwardMsg(msg, id, DtAssistantInfo());
}

// A popup from another host is shown only if its dorazad's connection is the one being viewed or
// one this host asked to have started.
void DtAssistantFederationsInfoMgr::processRemoteDorazadPopupMsg(DtAssistantPopupMsg const& msg) {
  if (!msg.isAssistantToAssistantMessage()) return;
  DtRtiConnectionInfoDataPair pair;
  if (!myConnectionInfoMgr->getRemoteDorazadConnInfo(assistantInfoFromAssistantMsg(msg, nullptr), msg.compId(), pair))
    return;
  DtRtiConnectionInfo const& conn = pair.first;
  if (!conn.isValid() || pair.second.dorazadsAssistant().isThisAssistant()) return;
  if (conn != myViewedConnection && !myDorazadStartsSentToRemote.count(conn)) return;
  // One start request lets one popup through; later ones need the connection to be viewed.
  myDorazadStartsSentToRemote.erase(conn);
  // Shown as text, never evaluated.
  showPopup(msg.text(), QORRti::DtString("dorazad: ") + myConnectionInfoMgr->connectionName(conn), msg.advancedText());
}

// Command types not listed here are ignored without a reply.
void DtAssistantFederationsInfoMgr::processAssistantCommandMsg(DtAssistantCommandMsg const& msg) {
  if (!server() || !myComponentMgr) return;
  int const requester = server()->currentCompId();
  switch (msg.commandType()) {
    case 0:
      server()->sendAssistantCommandResponseMsg(requester, myComponentMgr->printLocalComponentList());
      break;
    case 1:
      requestSingleUpdateFromConnectedDorazads(requester);
      break;
    case 3:
    case 4:
      // Kept from the host's own responder: a command from a connection of another host (the server listening on
      // a public interface) would stop this host's programs or remove its federates unasked.
      if (!server()->isLocalComponent(requester)) {
        QORRti::DtWarn << "A command to stop or remove a component from component " << requester
                       << ", which is not on this host, was refused.\n";
        server()->sendAssistantCommandResponseMsg(
            requester, "Command refused: components are stopped or removed only on request from this host");
        break;
      }
      if (msg.commandType() == 3) {
        kill(msg, requester);
        break;
      }
      {
        int const target = static_cast<int>(msg.targetAssistantComponentId());
        DtAssistantComponentInfo const* comp = myComponentMgr->componentInfo(target);
        // The target must be a dorazad, since the federation and federate handles are sent for it
        // to act on; any other id gets the failure reply.
        if (comp && comp->compType() == AssistantDorazadComponent) {
          server()->sendDeleteFederateMsg(target, msg.targetFederationHandle(), msg.targetFederateHandle());
          server()->sendAssistantCommandResponseMsg(requester, "Delete federate Component Command sent to dorazad");
        } else {
          server()->sendAssistantCommandResponseMsg(
              requester, "Delete Federate Command failed, no dorazad Component known by that Id");
        }
      }
      break;
    default:
      break;
  }
}

// Sends the exit message first and then, for an LRC on a dorazad, works out which dorazad must
// hear that the federate resigned.
void DtAssistantFederationsInfoMgr::kill(DtAssistantCommandMsg const& msg, int requester) {
  int const target = static_cast<int>(msg.targetAssistantComponentId());
  DtAssistantComponentInfo const* comp = myComponentMgr->componentInfo(target);
  if (!comp) {
    server()->sendAssistantCommandResponseMsg(requester, "Kill Command failed, no component known by that Id");
    return;
  }
  bool const lrcOnDorazad =
      comp->compType() == AssistantLrcComponent && comp->connUsed() && comp->connUsed()->useDorazad();
  // Copied before the exit message goes out, so that nothing below has to read comp or its
  // connection again.
  DtRtiConnectionInfo const conn = lrcOnDorazad ? *comp->connUsed() : DtRtiConnectionInfo::invalidConn();
  server()->sendExitMsg(target);
  auto local = myLocalFederatesByCompId.find(target);
  if (lrcOnDorazad && local != myLocalFederatesByCompId.end()) {
    int federationHandle = 0;
    // The federation is searched by name over all known connections and the first non-zero handle
    // is taken. Only its low 16 bits are kept, so 0x10005 becomes 5; 0 still means that none was
    // found.
    for (auto const& known : myKnownFederations) {
      auto federation = known.second.find(local->second.federationName());
      if (federation != known.second.end() && federation->second.federationHandle() != 0) {
        federationHandle = federation->second.federationHandle() & 0xFFFF;
        break;
      }
    }
    // Kept: a connection nobody observes has no federations here, and without the handle the LRC joined with its
    // killed federate would stay joined at the dorazad.
    auto joined = myLocalFederationHandles.find(target);
    if (federationHandle == 0 && joined != myLocalFederationHandles.end())
      federationHandle = static_cast<int>(joined->second & 0xFFFF);
    if (federationHandle != 0) {
      int const federateHandle = static_cast<int>(local->second.federateHandle());
      // A negative id means that no dorazad of this host serves the connection, and the
      // resignation then goes through the peer.
      int const localDorazad = myConnectionInfoMgr->localDorazadCompId(conn);
      if (localDorazad >= 0) {
        server()->sendFederateResignMsg(localDorazad, federationHandle, federateHandle);
      } else if (peer()) {
        // The assistant that announced the dorazad of the LRC's connection, or (kept: an LRC reaches a dorazad of
        // another host through a connection of its own) of the dorazad connection it maps to.
        DtAssistantInfo assistant;
        int dorazadId = -1;
        DtRtiConnectionInfo dorazadConn = conn;
        if (myConnectionInfoMgr->getRemoteDorazadLocation(conn, assistant, dorazadId) ||
            (myConnectionInfoMgr->getDorAzadConnection(conn, dorazadConn) &&
             myConnectionInfoMgr->getRemoteDorazadLocation(dorazadConn, assistant, dorazadId)))
          peer()->sendFederateResignMsg(assistant, dorazadId, federationHandle, federateHandle);
      }
    }
  }
  // Success means that the exit message was sent; the reply is the same whether or not a
  // resignation followed.
  server()->sendAssistantCommandResponseMsg(requester, "Kill Component Command succeeded");
}

// Files one request with an empty text for each dorazad, where empty means not yet reported. With
// dorazads 4 and 7 the entry starts as {4: "", 7: ""} and is answered when both are filled or time
// runs out.
void DtAssistantFederationsInfoMgr::requestSingleUpdateFromConnectedDorazads(int requester) {
  double deadline = myClock->absRealTime() + theListWait;
  std::map<int, DtString> texts;
  auto const& dorazads = myComponentMgr->dorazadComponents();
  if (!dorazads.empty()) {
    if (server()) server()->addMsgCallback(DtAssistantExecStateMsgKind, &processExecStateMsgForConnection, this);
    for (auto const& entry : dorazads) {
      texts[entry.first] = DtString("");
      if (server()) server()->sendSingleObserveDorAzadMsg(entry.first);
    }
  } else {
    // With no dorazad to wait for, no state message can complete the request. A deadline of now
    // lets the next prune at a later time answer it with an empty list.
    deadline = myClock->absRealTime();
  }
  myPendingSingleUpdates[{requester, deadline}] = texts;
}

// One state message serves every pending request that waits for its sender, so two requesters can
// be answered by the same report.
void DtAssistantFederationsInfoMgr::processExecStateMsgForConnection(DtAssistantExecStateMsg const& msg) {
  if (!server()) return;
  int const sender = server()->currentCompId();
  for (auto it = myPendingSingleUpdates.begin(); it != myPendingSingleUpdates.end();) {
    auto text = it->second.find(sender);
    if (text == it->second.end()) {
      ++it;
      continue;
    }
    text->second = myComponentMgr->printFederationList(msg);
    bool complete = true;
    for (auto const& t : it->second) complete = complete && !t.second.isEmpty();
    if (complete) {
      server()->sendAssistantCommandResponseMsg(it->first.first,
                                                myComponentMgr->printDorAzadComponentsList(it->second));
      it = myPendingSingleUpdates.erase(it);
    } else {
      ++it;
    }
  }
  // The callback is shared by all requests, so it goes only when the last one has been answered.
  if (myPendingSingleUpdates.empty())
    server()->removeMsgCallback(DtAssistantExecStateMsgKind, &processExecStateMsgForConnection, this);
}

void DtAssistantFederationsInfoMgr::pruneTimedOutSingleUpdates() {
  double const now = myClock->absRealTime();
  for (auto it = myPendingSingleUpdates.begin(); it != myPendingSingleUpdates.end();) {
    // Strictly less: a request with deadline 10.0 is still kept at 10.0 and answered by the first
    // call after it.
    if (it->first.second < now) {
      if (server())
        server()->sendAssistantCommandResponseMsg(it->first.first,
                                                  myComponentMgr->printDorAzadComponentsList(it->second));
      it = myPendingSingleUpdates.erase(it);
    } else {
      ++it;
    }
  }
  if (myPendingSingleUpdates.empty() && server())
    server()->removeMsgCallback(DtAssistantExecStateMsgKind, &processExecStateMsgForConnection, this);
}
