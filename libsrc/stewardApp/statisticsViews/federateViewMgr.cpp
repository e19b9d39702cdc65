/*
 * Opens one statistics window per federate and feeds it from the LRC's messages. A window starts
 * in dialogsByFederate with a pending location; once located, it also enters dialogsByComponent
 * and observedComponents, and its observation is requested locally or over the peer. Updates are
 * matched by assistant and component number, unpacked into arrays and given to the window, and
 * unnamed handles are looked up here or at the remote assistant. In the other direction, local
 * updates are forwarded to remote observers and their name requests answered. Closing a window
 * ends its observation and removes its entries.
 */
#include "federateViewMgr.h"

#include <QOR/assistant/assistantNetStatsFedAmbUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsInteractionsUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsMsgUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsObjectsUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsRtiAmbUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsStringReqMsg.h>
#include <QOR/assistant/assistantNetStatsStringUpdateMsg.h>
#include <QOR/assistant/assistantObserveReqMsg.h>
#include <QOR/assistant/assistantObserveRspMsg.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>

#include "assistantComponentInfo.h"
#include "federateInfoFill.h"
#include "federateStatsDialog.h"
#include "netStatsObservationMgr.h"
#include "viewMsgCallbacks.h"

namespace {

// Builds a plain function named after the handler with Cb appended, because the callback table
// holds function pointers. The void pointer must be the manager pointer that registerCallbacks
// passes, as the cast restores exactly that type. The message cast is unchecked too: a table row
// must pair the message kind with the class named here, or the handler reads the message as the
// wrong class.
#define DT_FEDERATE_VIEW_CALLBACK(Msg, handler)                                            \
  void handler##Cb(DtAssistantMsg const& msg, void* self) {                                \
    static_cast<DtAssistantFederateViewMgr*>(self)->handler(static_cast<Msg const&>(msg)); \
  }
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsObserveReqMsg, processNetStatsObserveReqMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsObserveRspMsg, processNetStatsObserveRspMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsMsgUpdateMsg, processServerNetStatsMsgUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsRtiAmbUpdateMsg, processServerNetStatsRtiAmbUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsFedAmbUpdateMsg, processServerNetStatsFedAmbUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsObjectsUpdateMsg, processServerNetStatsObjectsUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsInteractionsUpdateMsg, processServerNetStatsInteractionsUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsStringUpdateMsg, processServerNetStatsStringUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsMsgUpdateMsg, processPeerNetStatsMsgUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsRtiAmbUpdateMsg, processPeerNetStatsRtiAmbUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsFedAmbUpdateMsg, processPeerNetStatsFedAmbUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsObjectsUpdateMsg, processPeerNetStatsObjectsUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsInteractionsUpdateMsg, processPeerNetStatsInteractionsUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsStringUpdateMsg, processPeerNetStatsStringUpdateMsg)
DT_FEDERATE_VIEW_CALLBACK(DtAssistantNetStatsStringReqMsg, processPeerNetStatsStringReqMsg)
#undef DT_FEDERATE_VIEW_CALLBACK

DtViewMsgCallback const theCallbacks[] = {
    {true, DtAssistantNetStatsObserveReqMsgKind, &processNetStatsObserveReqMsgCb},
    {false, DtAssistantNetStatsObserveReqMsgKind, &processNetStatsObserveReqMsgCb},
    {false, DtAssistantNetStatsObserveRspMsgKind, &processNetStatsObserveRspMsgCb},
    {true, DtAssistantNetStatsMsgUpdateMsgKind, &processServerNetStatsMsgUpdateMsgCb},
    {true, DtAssistantNetStatsRtiAmbUpdateMsgKind, &processServerNetStatsRtiAmbUpdateMsgCb},
    {true, DtAssistantNetStatsFedAmbUpdateMsgKind, &processServerNetStatsFedAmbUpdateMsgCb},
    {true, DtAssistantNetStatsObjectsUpdateMsgKind, &processServerNetStatsObjectsUpdateMsgCb},
    {true, DtAssistantNetStatsInteractionsUpdateMsgKind, &processServerNetStatsInteractionsUpdateMsgCb},
    {true, DtAssistantNetStatsStringUpdateMsgKind, &processServerNetStatsStringUpdateMsgCb},
    {false, DtAssistantNetStatsMsgUpdateMsgKind, &processPeerNetStatsMsgUpdateMsgCb},
    {false, DtAssistantNetStatsRtiAmbUpdateMsgKind, &processPeerNetStatsRtiAmbUpdateMsgCb},
    {false, DtAssistantNetStatsFedAmbUpdateMsgKind, &processPeerNetStatsFedAmbUpdateMsgCb},
    {false, DtAssistantNetStatsObjectsUpdateMsgKind, &processPeerNetStatsObjectsUpdateMsgCb},
    {false, DtAssistantNetStatsInteractionsUpdateMsgKind, &processPeerNetStatsInteractionsUpdateMsgCb},
    {false, DtAssistantNetStatsStringUpdateMsgKind, &processPeerNetStatsStringUpdateMsgCb},
    {false, DtAssistantNetStatsStringReqMsgKind, &processPeerNetStatsStringReqMsgCb},
};

// Reserves capacity but leaves the size at 0, so for n = 5 a getter receives an empty vector with
// room for five entries. Sizing the vector to n instead would leave five zeros in front of
// whatever a getter appends.
template <class T>
std::vector<T> reservedVector(unsigned int n) {
  std::vector<T> v;
  v.reserve(n);
  return v;
}

}  // namespace

DtAssistantFederateViewMgr::DtAssistantFederateViewMgr(std::shared_ptr<DtStewardServer> server,
                                                       std::shared_ptr<DtStewardPeer> peer,
                                                       DtAssistantSignalRouter& router,
                                                       QORRti::DtFilename const& directory)
    : DtAssistantMgr(server, peer, router), configDirectory(directory), signalRouter(router) {
  DtAssistantSignalRouter& r = router;
  // Signals, slots and queries are handed over as signature text, so a change to a parameter list
  // must be made here as well; the compiler does not check it.
  r.registerSignal(114, this,
                   SIGNAL(requestFederateLoc(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned int)));
  r.registerSlot(100, this,
                 SLOT(showFederateStatsDialog(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned int)));
  r.registerSlot(48, this, SLOT(processFederateRemoval(const DtAssistantComponentInfo*)));
  r.registerSlot(52, this, SLOT(processFederateRemoval(const DtAssistantComponentInfo*)));
  r.registerSlot(90, this, SLOT(processFederateRemoval(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned)));
  r.registerSlot(11, this, SLOT(lrcNetStatsUpdateIntervalUpdated(unsigned int)));
  r.registerSlot(115, this,
                 SLOT(sendFederateObservationRequest(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned,
                                                     const DtAssistantInfo&, unsigned)));
  r.registerQuery(0, this,
                  SIGNAL(queryFederateInfo(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned,
                                           const DtAssistantFederateInfo**)));
  r.registerQuery(2, this, SIGNAL(queryForwarderInfo(const DtRtiConnectionInfo&, const DtAssistantForwarderInfo**)));
  r.registerQuery(3, this,
                  SIGNAL(queryPeerForwarderInfo(const DtRtiConnectionInfo&, std::vector<DtAssistantForwarderInfo>*)));
  r.registerQuery(4, this,
                  SIGNAL(queryPeerForwarderConnections(const DtRtiConnectionInfo&, std::vector<DtRtiConnectionInfo>*)));
  registerCallbacks(true);
  // The observation manager exists before the two component slots below are registered, since both
  // use it without a null test.
  observationMgr =
      std::make_unique<DtAssistantNetStatsObservationMgr>(server, peer, router, AssistantFederateObservation);
  r.registerSlot(60, this, SLOT(processLocalRtiComponentConnected(const DtAssistantComponentInfo*)));
  r.registerSlot(63, this, SLOT(processLocalRtiComponentDisconnected(const DtAssistantComponentInfo*)));
  r.registerSlot(19, this, SLOT(federateIdentifierUpdated(unsigned int)));
  connect(observationMgr.get(), SIGNAL(sendLocalNetStatsObserveRsp(const DtAssistantInfo&, int, bool)), this,
          SLOT(handleObsRspFederateStatDlgUpdate(const DtAssistantInfo&, int, bool)));
  // Without a peer ownAssistant keeps its initial value. Local keys still match, because the
  // observation request and the server updates both build them from this same member.
  if (peer) ownAssistant = viewOwnAssistant(*peer);
}

DtAssistantFederateViewMgr::~DtAssistantFederateViewMgr() {
  // The callbacks go first, so that no message is handled while the windows are being deleted.
  registerCallbacks(false);
  // Tells the remote observers of this assistant's LRCs that their observations ended.
  observationMgr.reset();
  // Every open window, also one not located yet: it would outlive the manager otherwise.
  for (auto const& entry : dialogsByFederate) {
    finishMainWindow(entry.second);
    delete entry.second;
  }
}

void DtAssistantFederateViewMgr::registerCallbacks(bool add) {
  registerViewMsgCallbacks(theCallbacks, add, server(), peer(), this);
}

bool DtAssistantFederateViewMgr::isLocal(DtAssistantInfo const& assistant) { return isViewLocalAssistant(assistant); }

// Null means that no window is open for this federate. The index operator would insert a null
// entry instead, which federateIdentifierUpdated would then dereference.
DtFederateStatisticsDialog* DtAssistantFederateViewMgr::dialogFor(DtRtiConnectionInfo const& conn,
                                                                  QORRti::DtString const& federation,
                                                                  unsigned int handle) const {
  auto it = dialogsByFederate.find(FederateKey(conn, {federation, handle}));
  return it == dialogsByFederate.end() ? nullptr : it->second;
}

DtFederateStatisticsDialog* DtAssistantFederateViewMgr::dialogFor(ComponentKey const& key) const {
  auto it = dialogsByComponent.find(key);
  return it == dialogsByComponent.end() ? nullptr : it->second;
}

// ---- opening, locating, closing

void DtAssistantFederateViewMgr::showFederateStatsDialog(const DtRtiConnectionInfo& conn,
                                                         const QORRti::DtString& federation, unsigned int handle) {
  FederateKey const key(conn, {federation, handle});
  // There is one window per federate: a second request for the same connection, federation and
  // handle reuses the open one and asks for no new location.
  if (DtFederateStatisticsDialog* open = dialogFor(conn, federation, handle)) {
    showMainWindow(open);
    return;
  }
  auto* dialog = new DtFederateStatisticsDialog(configDirectory, nullptr, Qt::WindowFlags());
  startMainWindow(dialog);
  // These three values come back in the closing signal, and federateStatDlgClosing builds the map
  // key from them. They must equal the parts of key, or the entry would outlive its window.
  dialog->setFederationNameStr(federation);
  dialog->setFederateHandle(handle);
  dialog->setConnectionInfo(conn);
  // Identifier changes reach only windows already in the map, so a new window is given the current
  // value here.
  dialog->federateIdentifierUpdated(federateIdentifier);
  connect(dialog,
          SIGNAL(federateStatDlgClosing(const DtAssistantInfo&, int, const QORRti::DtString&, int,
                                        const DtRtiConnectionInfo&)),
          this,
          SLOT(federateStatDlgClosing(const DtAssistantInfo&, int, const QORRti::DtString&, int,
                                      const DtRtiConnectionInfo&)));
  // The window must be in the map before the location is requested. With a direct connection the
  // answer can arrive inside the emit, and sendFederateObservationRequest gives up if it finds no
  // window.
  dialogsByFederate[key] = dialog;

  DtFillFederateInfo(*this, *dialog, conn, federation, handle, false);
  // Marks the request as open. It is set before the emit for the same reason, since an answer
  // without this mark is ignored.
  pendingLocations[key] = true;
  emit requestFederateLoc(conn, federation, handle);
  dialog->show();
}

void DtAssistantFederateViewMgr::sendFederateObservationRequest(const DtRtiConnectionInfo& conn,
                                                                const QORRti::DtString& federation, unsigned handle,
                                                                const DtAssistantInfo& assistant, unsigned lrcId) {
  bool const local = isLocal(assistant);
  // A local location is replaced by ownAssistant, because the server updates build their key from
  // that member. For local LRC 7 the key is (ownAssistant, 7) in both places; the assistant as
  // received might compare unequal, and the updates would then miss the window.
  DtAssistantInfo const host = local ? ownAssistant : assistant;
  FederateKey const fed(conn, {federation, handle});
  auto pending = pendingLocations.find(fed);
  // Accepts one answer per request. A second answer, or one that comes after the window closed,
  // finds no mark and ends here.
  if (pending == pendingLocations.end() || !pending->second) return;
  pendingLocations.erase(pending);
  DtFederateStatisticsDialog* dialog = dialogFor(conn, federation, handle);
  if (!dialog) return;
  ComponentKey const key(host, lrcId);
  // Both containers are filled before the request goes out. The update functions first test
  // observedComponents and then look up the window, so an update that comes at once still finds
  // its way.
  observedComponents.insert(key);
  dialogsByComponent[key] = dialog;
  // From now on the window knows its real location, which federateStatDlgClosing needs to stop the
  // observation.
  dialog->setAssistantInfo(host);
  dialog->setCompId(lrcId);
  // The last argument, true, marks a request from this application's own window;
  // processNetStatsObserveReqMsg passes false for a remote one. If the federate is remote and
  // there is no peer, nothing is sent.
  if (local)
    observationMgr->processObserveRequest(ownAssistant, static_cast<int>(lrcId), true, updateInterval, true);
  else if (peer())
    peer()->sendNetStatsObservationRequestMsg(assistant, AssistantFederateObservation, static_cast<int>(lrcId), true,
                                              updateInterval);
}

// Takes back what opening and locating set up: first the observation, then the map entries, and
// last the window itself, whose pointer is still compared on the way.
void DtAssistantFederateViewMgr::federateStatDlgClosing(const DtAssistantInfo& assistant, int lrcId,
                                                        const QORRti::DtString& federation, int handle,
                                                        const DtRtiConnectionInfo& conn) {
  auto* dialog = qobject_cast<DtFederateStatisticsDialog*>(sender());
  FederateKey const fed(conn, {federation, static_cast<unsigned int>(handle)});
  ComponentKey const key(assistant, static_cast<unsigned int>(lrcId));
  // A window closed before its federate was located observes nothing: only its pending location goes.
  bool const located = dialog && dialogFor(key) == dialog;
  // An unlocated window still has component 0 and a default assistant, which could equal the key
  // of another window. Comparing the pointers keeps such a close from stopping the other window's
  // observation.
  if (located) {
    if (isLocal(assistant))
      observationMgr->processObserveRequest(assistant, lrcId, false, 0, true);
    else if (peer())
      peer()->sendNetStatsObservationRequestMsg(assistant, AssistantFederateObservation, lrcId, false, 0);
    observedComponents.erase(key);
    dialogsByComponent.erase(key);
  }
  pendingLocations.erase(fed);
  auto open = dialogsByFederate.find(fed);
  // The entry goes only if it belongs to the closing window; one opened for the same federate in
  // the meantime keeps its entry.
  if (open != dialogsByFederate.end() && (!dialog || open->second == dialog)) dialogsByFederate.erase(open);
  if (dialog) {
    finishMainWindow(dialog);
    // Never inside its own close event.
    dialog->deleteLater();
  }
}

void DtAssistantFederateViewMgr::processFederateRemoval(const DtAssistantComponentInfo*) {}

void DtAssistantFederateViewMgr::processFederateRemoval(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned) {
}

// The answer changes nothing here, because observedComponents is set when the request is made and
// not when it is confirmed.
void DtAssistantFederateViewMgr::handleObsRspFederateStatDlgUpdate(const DtAssistantInfo&, int, bool) {}

void DtAssistantFederateViewMgr::processNetStatsObserveRspMsg(DtAssistantNetStatsObserveRspMsg const&) {}

// ---- owner side

void DtAssistantFederateViewMgr::processNetStatsObserveReqMsg(DtAssistantNetStatsObserveReqMsg const& msg) {
  if (msg.getObservationType() != AssistantFederateObservation) return;
  DtAssistantInfo const requester = assistantInfoFromAssistantMsg(msg, nullptr);
  observationMgr->processObserveRequest(requester, msg.compId(), msg.getObserve(), msg.getInterval(), false);
}

void DtAssistantFederateViewMgr::processLocalRtiComponentConnected(const DtAssistantComponentInfo* component) {
  if (component) observationMgr->setLrcNetStatsEnabled(component->compId(), component->isNetStatsEnabled());
}

void DtAssistantFederateViewMgr::processLocalRtiComponentDisconnected(const DtAssistantComponentInfo* component) {
  if (!component) return;
  int const id = component->compId();
  observationMgr->removeLrcNetStatsEnabled(id);
  // Names are stored by LRC number. If they stayed after a disconnect, a later LRC with the same
  // number could show them for its own handles, for instance an old class name for its handle 12.
  objectInstanceNames.erase(static_cast<unsigned int>(id));
  objectClassNames.erase(static_cast<unsigned int>(id));
  interactionClassNames.erase(static_cast<unsigned int>(id));
  observationMgr->federateDisconnected(id);
}

void DtAssistantFederateViewMgr::federateIdentifierUpdated(unsigned int id) {
  // Every open window, also one whose federate is not located yet: it would keep the old identifier for good.
  for (auto const& entry : dialogsByFederate) entry.second->federateIdentifierUpdated(id);
  federateIdentifier = id;
}

void DtAssistantFederateViewMgr::lrcNetStatsUpdateIntervalUpdated(unsigned int seconds) {
  if (seconds == updateInterval) return;
  updateInterval = seconds;
  // A repeated request with true carries the new interval, with no stop in between. On a change
  // from 5 to 10, two observed LRCs get one request each with 10. Windows not located yet are not
  // in the set, but their first request reads updateInterval, which is already set.
  for (ComponentKey const& key : observedComponents) {
    if (isLocal(key.first))
      observationMgr->processObserveRequest(key.first, static_cast<int>(key.second), true, seconds, true);
    else if (peer())
      peer()->sendNetStatsObservationRequestMsg(key.first, AssistantFederateObservation, static_cast<int>(key.second),
                                                true, seconds);
  }
}

// ---- updates

#define DT_SERVER_UPDATE(Msg, name, handler)                                       \
  void DtAssistantFederateViewMgr::name(Msg const& msg) {                          \
    ComponentKey const key(ownAssistant, static_cast<unsigned int>(msg.compId())); \
    if (observedComponents.count(key)) handler(key, msg);                          \
    observationMgr->forwardNetStatsUpdateToRemoteAstnt(msg);                       \
  }
// Peer updates are keyed by the assistant that sent them, so LRC 3 on two assistants gives two
// different keys. Unlike server updates, they are not forwarded.
#define DT_PEER_UPDATE(Msg, name, handler)                                                                        \
  void DtAssistantFederateViewMgr::name(Msg const& msg) {                                                         \
    ComponentKey const key(assistantInfoFromAssistantMsg(msg, nullptr), static_cast<unsigned int>(msg.compId())); \
    if (observedComponents.count(key)) handler(key, msg);                                                         \
  }
// Each use defines one member function that tests the key, handles the update and forwards it.
// Forwarding stands outside the test, because a local LRC with no window here may still have
// remote observers.
DT_SERVER_UPDATE(DtAssistantNetStatsMsgUpdateMsg, processServerNetStatsMsgUpdateMsg, handleNetStatsMsgUpdateDlgUpdate)
DT_SERVER_UPDATE(DtAssistantNetStatsRtiAmbUpdateMsg, processServerNetStatsRtiAmbUpdateMsg,
                 handleNetStatsRtiAmbUpdateDlgUpdate)
DT_SERVER_UPDATE(DtAssistantNetStatsFedAmbUpdateMsg, processServerNetStatsFedAmbUpdateMsg,
                 handleNetStatsFedAmbUpdateDlgUpdate)
DT_SERVER_UPDATE(DtAssistantNetStatsObjectsUpdateMsg, processServerNetStatsObjectsUpdateMsg,
                 handleNetStatsObjectsUpdateDlgUpdate)
DT_SERVER_UPDATE(DtAssistantNetStatsInteractionsUpdateMsg, processServerNetStatsInteractionsUpdateMsg,
                 handleNetStatsInteractionsUpdateDlgUpdate)
DT_PEER_UPDATE(DtAssistantNetStatsMsgUpdateMsg, processPeerNetStatsMsgUpdateMsg, handleNetStatsMsgUpdateDlgUpdate)
DT_PEER_UPDATE(DtAssistantNetStatsRtiAmbUpdateMsg, processPeerNetStatsRtiAmbUpdateMsg,
               handleNetStatsRtiAmbUpdateDlgUpdate)
DT_PEER_UPDATE(DtAssistantNetStatsFedAmbUpdateMsg, processPeerNetStatsFedAmbUpdateMsg,
               handleNetStatsFedAmbUpdateDlgUpdate)
DT_PEER_UPDATE(DtAssistantNetStatsObjectsUpdateMsg, processPeerNetStatsObjectsUpdateMsg,
               handleNetStatsObjectsUpdateDlgUpdate)
DT_PEER_UPDATE(DtAssistantNetStatsInteractionsUpdateMsg, processPeerNetStatsInteractionsUpdateMsg,
               handleNetStatsInteractionsUpdateDlgUpdate)
#undef DT_SERVER_UPDATE
#undef DT_PEER_UPDATE

void DtAssistantFederateViewMgr::handleNetStatsMsgUpdateDlgUpdate(ComponentKey const& key,
                                                                  DtAssistantNetStatsMsgUpdateMsg const& msg) {
  DtFederateStatisticsDialog* dialog = dialogFor(key);
  if (!dialog) return;
  // The count n serves only to reserve space. The arrays run in parallel, so entry i of each
  // describes the same message kind; the window compares the lengths itself and refuses the
  // message if they differ.
  unsigned int const n = msg.getNumMsgs();
  auto kinds = reservedVector<unsigned short>(n);
  auto sent = reservedVector<unsigned int>(n), received = reservedVector<unsigned int>(n);
  auto bytesSent = reservedVector<unsigned int>(n), bytesReceived = reservedVector<unsigned int>(n);
  msg.getMsgTypes(kinds);
  msg.getMsgsSent(sent);
  msg.getMsgsReceived(received);
  msg.getMsgsBytesSent(bytesSent);
  msg.getMsgsBytesReceived(bytesReceived);
  dialog->updateMsgTablesAndGraphs(msg.getCurrTime(), kinds, sent, received, bytesSent, bytesReceived);
}

// One service is spread over six arrays: its type, its number of calls, and the total, average,
// minimum and maximum time.
void DtAssistantFederateViewMgr::handleNetStatsRtiAmbUpdateDlgUpdate(ComponentKey const& key,
                                                                     DtAssistantNetStatsRtiAmbUpdateMsg const& msg) {
  DtFederateStatisticsDialog* dialog = dialogFor(key);
  if (!dialog) return;
  unsigned int const n = msg.getNumRtiAmbCalls();
  auto types = reservedVector<unsigned short>(n);
  auto calls = reservedVector<unsigned int>(n);
  auto total = reservedVector<double>(n), average = reservedVector<double>(n), minimum = reservedVector<double>(n),
       maximum = reservedVector<double>(n);
  msg.getRtiAmbCallTypes(types);
  msg.getRtiAmbCalls(calls);
  msg.getRtiAmbTotalTime(total);
  msg.getRtiAmbAvgTime(average);
  msg.getRtiAmbMinTime(minimum);
  msg.getRtiAmbMaxTime(maximum);
  dialog->updateRtiAmbTablesAndGraphs(msg.getCurrTime(), types, calls, total, average, minimum, maximum);
}

// Callbacks come in the same six arrays as services but go to another section. The two window
// methods have identical parameter types, so calling the wrong one would compile and mix callbacks
// into the services table.
void DtAssistantFederateViewMgr::handleNetStatsFedAmbUpdateDlgUpdate(ComponentKey const& key,
                                                                     DtAssistantNetStatsFedAmbUpdateMsg const& msg) {
  DtFederateStatisticsDialog* dialog = dialogFor(key);
  if (!dialog) return;
  unsigned int const n = msg.getNumFedAmbCallbacks();
  auto types = reservedVector<unsigned short>(n);
  auto calls = reservedVector<unsigned int>(n);
  auto total = reservedVector<double>(n), average = reservedVector<double>(n), minimum = reservedVector<double>(n),
       maximum = reservedVector<double>(n);
  msg.getFedAmbCallbackTypes(types);
  msg.getFedAmbCallbacks(calls);
  msg.getFedAmbTotalTime(total);
  msg.getFedAmbAvgTime(average);
  msg.getFedAmbMinTime(minimum);
  msg.getFedAmbMaxTime(maximum);
  dialog->updateFedAmbTablesAndGraphs(msg.getCurrTime(), types, calls, total, average, minimum, maximum);
}

// Works in two steps: the window takes the figures and reports the handles it can't name, then
// those names are looked up. The figures thus do not wait for a name that has to come from a
// remote assistant.
void DtAssistantFederateViewMgr::handleNetStatsObjectsUpdateDlgUpdate(ComponentKey const& key,
                                                                      DtAssistantNetStatsObjectsUpdateMsg const& msg) {
  DtFederateStatisticsDialog* dialog = dialogFor(key);
  if (!dialog) return;
  unsigned int const n = msg.getNumObjects();
  auto instances = reservedVector<unsigned int>(n), classes = reservedVector<unsigned int>(n);
  auto updatesReceived = reservedVector<unsigned int>(n), bytesReceived = reservedVector<unsigned int>(n);
  auto updatesSent = reservedVector<unsigned int>(n), bytesSent = reservedVector<unsigned int>(n);
  msg.getObjectInstanceHandles(instances);
  msg.getObjectClassHandles(classes);
  msg.getObjectUpdatesReceived(updatesReceived);
  msg.getObjectBytesReceived(bytesReceived);
  msg.getObjectUpdatesSent(updatesSent);
  msg.getObjectBytesSent(bytesSent);
  // Sets hold each handle once. With instances 5 and 6, both of class 2 and none of them named,
  // the instance set is {5, 6} and the class set {2}, so class 2 is looked up once.
  std::set<unsigned int> unnamedInstances, unnamedClasses;
  dialog->updateObjectsTablesAndGraphs(msg.getCurrTime(), instances, classes, updatesReceived, bytesReceived,
                                       updatesSent, bytesSent, unnamedInstances, unnamedClasses);
  // Each handle type needs its own lookup, because a string message carries a single type. For a
  // local LRC the known names are set before this returns; for a remote one they come in a later
  // message.
  if (!unnamedInstances.empty()) resolveNames(key, AssistantObjectInstanceHandle, unnamedInstances);
  if (!unnamedClasses.empty()) resolveNames(key, AssistantObjectClassHandle, unnamedClasses);
}

void DtAssistantFederateViewMgr::handleNetStatsInteractionsUpdateDlgUpdate(
    ComponentKey const& key, DtAssistantNetStatsInteractionsUpdateMsg const& msg) {
  DtFederateStatisticsDialog* dialog = dialogFor(key);
  if (!dialog) return;
  unsigned int const n = msg.getNumInteractions();
  auto classes = reservedVector<unsigned int>(n), received = reservedVector<unsigned int>(n);
  auto bytesReceived = reservedVector<unsigned int>(n), sent = reservedVector<unsigned int>(n);
  auto bytesSent = reservedVector<unsigned int>(n);
  msg.getInteractionClassHandles(classes);
  msg.getInteractionUpdatesReceived(received);
  msg.getInteractionBytesReceived(bytesReceived);
  msg.getInteractionUpdatesSent(sent);
  msg.getInteractionBytesSent(bytesSent);
  std::set<unsigned int> unnamed;
  dialog->updateInteractionsTablesAndGraphs(msg.getCurrTime(), classes, received, bytesReceived, sent, bytesSent,
                                            unnamed);
  if (!unnamed.empty()) resolveNames(key, AssistantInteractionClassHandle, unnamed);
}

// Takes the names from the local stores or requests them from the remote assistant. Both ways end
// in handleNetStatsStringUpdateDlgUpdate, here directly and for a remote LRC through
// processPeerNetStatsStringUpdateMsg.
void DtAssistantFederateViewMgr::resolveNames(ComponentKey const& key, DtAssistantHandleType type,
                                              std::set<unsigned int> const& handles) {
  if (isLocal(key.first)) {
    std::vector<unsigned int> found;
    std::vector<QORRti::DtString> names;
    getHandlesAndNames(type, static_cast<int>(key.second), handles, found, names);
    // The lists can be shorter than the set that was asked for. A handle not yet in the store
    // keeps its number until a later update reports it as unnamed again.
    handleNetStatsStringUpdateDlgUpdate(key, type, found, names);
  } else {
    requestNetStatsStringUpdate(key, type, handles);
  }
}

void DtAssistantFederateViewMgr::requestNetStatsStringUpdate(ComponentKey const& key, DtAssistantHandleType type,
                                                             std::set<unsigned int> const& handles) {
  if (peer()) peer()->sendNetStatsStringUpdateReqMsg(key.first, static_cast<int>(key.second), type, handles);
}

void DtAssistantFederateViewMgr::handleNetStatsStringUpdateDlgUpdate(ComponentKey const& key,
                                                                     DtAssistantHandleType type,
                                                                     std::vector<unsigned int> const& handles,
                                                                     std::vector<QORRti::DtString> const& names) {
  DtFederateStatisticsDialog* dialog = dialogFor(key);
  switch (type) {
    case AssistantObjectClassHandle:
      if (dialog) dialog->updateObjectTablesClassNames(handles, names);
      break;
    case AssistantInteractionClassHandle:
      if (dialog) dialog->updateInteractionTablesClassNames(handles, names);
      break;
    case AssistantObjectInstanceHandle:
      if (dialog) dialog->updateObjectTablesInstanceNames(handles, names);
      break;
    default:
      QORRti::DtFatal << "Error in handleNetStatsStringUpdateDlgUpdate libsrc/stewardApp/federateViewMgr line "
                      << __LINE__ << "\n";
      break;
  }
}

// ---- names

void DtAssistantFederateViewMgr::insertNames(NameStore& store, int lrcId, std::vector<unsigned int> const& handles,
                                             std::vector<QORRti::DtString> const& names) {
  // Without this test a shorter list of names would be read past its end. A mismatch stores
  // nothing, not even an empty entry for the LRC.
  if (handles.size() != names.size()) return;
  auto& map = store[static_cast<unsigned int>(lrcId)];
  // A handle that is sent again takes the newer name: 4 with A and later 4 with B leaves B.
  for (std::size_t i = 0; i < handles.size(); ++i) map[handles[i]] = names[i];
}

// On failure name is left as it was, so callers must go by the result. Using find adds no empty
// entries for unknown LRCs.
bool DtAssistantFederateViewMgr::lookUp(NameStore const& store, int lrcId, unsigned int handle,
                                        QORRti::DtString& name) {
  auto lrc = store.find(static_cast<unsigned int>(lrcId));
  if (lrc == store.end()) return false;
  auto it = lrc->second.find(handle);
  if (it == lrc->second.end()) return false;
  name = it->second;
  return true;
}

// Object classes, interaction classes and instances have separate stores, since the same number
// can be a handle in more than one of them.
void DtAssistantFederateViewMgr::insertLocalObjectClassNames(int lrcId, std::vector<unsigned int> const& handles,
                                                             std::vector<QORRti::DtString> const& names) {
  insertNames(objectClassNames, lrcId, handles, names);
}

void DtAssistantFederateViewMgr::insertLocalInteractionClassNames(int lrcId, std::vector<unsigned int> const& handles,
                                                                  std::vector<QORRti::DtString> const& names) {
  insertNames(interactionClassNames, lrcId, handles, names);
}

void DtAssistantFederateViewMgr::insertLocalObjectInstanceNames(int lrcId, std::vector<unsigned int> const& handles,
                                                                std::vector<QORRti::DtString> const& names) {
  insertNames(objectInstanceNames, lrcId, handles, names);
}

bool DtAssistantFederateViewMgr::getObjectClassName(int lrcId, unsigned int handle, QORRti::DtString& name) const {
  return lookUp(objectClassNames, lrcId, handle, name);
}

bool DtAssistantFederateViewMgr::getInteractionClassName(int lrcId, unsigned int handle, QORRti::DtString& name) const {
  return lookUp(interactionClassNames, lrcId, handle, name);
}

bool DtAssistantFederateViewMgr::getObjectInstanceName(int lrcId, unsigned int handle, QORRti::DtString& name) const {
  return lookUp(objectInstanceNames, lrcId, handle, name);
}

// Appends to the two output vectors, which stay parallel, and leaves out handles without a name.
// Asked for {3, 8, 9} with 8 unknown, it gives handles 3 and 9 with their names, in ascending
// order because the input is a set. The vectors are not cleared, so callers pass empty ones.
void DtAssistantFederateViewMgr::getHandlesAndNames(DtAssistantHandleType type, int lrcId,
                                                    std::set<unsigned int> const& handles,
                                                    std::vector<unsigned int>& foundHandles,
                                                    std::vector<QORRti::DtString>& names) const {
  // Collected over the loop, so that gaps give one closing message per call and not one per
  // handle.
  bool missing = false;
  for (unsigned int h : handles) {
    QORRti::DtString name;
    bool found = false;
    switch (type) {
      case AssistantObjectClassHandle:
        found = getObjectClassName(lrcId, h, name);
        break;
      case AssistantInteractionClassHandle:
        found = getInteractionClassName(lrcId, h, name);
        break;
      case AssistantObjectInstanceHandle:
        found = getObjectInstanceName(lrcId, h, name);
        break;
      default:
        QORRti::DtFatal << "Error in getHandlesAndNames libsrc/stewardApp/federateViewMgr line " << __LINE__ << "\n";
        break;
    }
    if (found) {
      foundHandles.push_back(h);
      names.push_back(name);
    } else {
      missing = true;
    }
  }
  if (missing)
    QORRti::DtFatal << "Error in getHandlesAndNameslibsrc/stewardApp/federateViewMgr line " << __LINE__ << "\n";
}

// Stores the names a local LRC reports, without touching a window. An open window gets them
// through resolveNames, when an objects or interactions update next finds the handle unnamed;
// remote assistants get them on request.
void DtAssistantFederateViewMgr::processServerNetStatsStringUpdateMsg(DtAssistantNetStatsStringUpdateMsg const& msg) {
  auto handles = reservedVector<unsigned int>(msg.getHandlesLength());
  auto names = reservedVector<QORRti::DtString>(msg.getNamesLength());
  msg.getHandles(handles);
  msg.getNames(names);
  switch (msg.getHandleType()) {
    case AssistantObjectClassHandle:
      insertLocalObjectClassNames(msg.compId(), handles, names);
      break;
    case AssistantInteractionClassHandle:
      insertLocalInteractionClassNames(msg.compId(), handles, names);
      break;
    case AssistantObjectInstanceHandle:
      insertLocalObjectInstanceNames(msg.compId(), handles, names);
      break;
    default:
      break;
  }
}

// Answers the request that requestNetStatsStringUpdate sends from another assistant: it wants
// names for an LRC connected here, and the local stores supply them.
void DtAssistantFederateViewMgr::processPeerNetStatsStringReqMsg(DtAssistantNetStatsStringReqMsg const& msg) {
  DtAssistantInfo const requester = assistantInfoFromAssistantMsg(msg, nullptr);
  std::set<unsigned int> handles;
  msg.getHandles(handles);
  std::vector<unsigned int> found;
  std::vector<QORRti::DtString> names;
  getHandlesAndNames(msg.getHandleType(), msg.compId(), handles, found, names);
  // The answer goes out even if nothing was found, then with empty lists. It repeats the component
  // number and the handle type, which the receiver needs to find the window and choose the name
  // method.
  if (peer()) peer()->sendNetStatsStringUpdate(requester, msg.compId(), msg.getHandleType(), found, names);
}

// These names are not put in the stores, which take those of local LRCs; they go straight to the
// window. The key contains the sender, since two assistants may use the same component number.
void DtAssistantFederateViewMgr::processPeerNetStatsStringUpdateMsg(DtAssistantNetStatsStringUpdateMsg const& msg) {
  ComponentKey const key(assistantInfoFromAssistantMsg(msg, nullptr), static_cast<unsigned int>(msg.compId()));
  // The window may have closed while the reply was under way; its key is then gone and the names
  // are dropped.
  if (!observedComponents.count(key)) return;
  std::vector<unsigned int> handles;
  std::vector<QORRti::DtString> names;
  msg.getHandles(handles);
  msg.getNames(names);
  handleNetStatsStringUpdateDlgUpdate(key, msg.getHandleType(), handles, names);
}
