/*
 * Brings FOM reports from this assistant's LRCs and from other assistants into the windows, and
 * passes local reports on to assistants that ask. showFomDialog creates a window and asks for the
 * federate's location; sendFomObservationRequest then ties that window to a ComponentKey and
 * starts the observation. A report comes as one message or in parts gathered by assemble, and both
 * ways end in the same functions. Reports of local LRCs are checked, cached under ownAssistant,
 * shown if observed and forwarded; those of peers go to the window without being cached.
 */
#include "fomViewMgr.h"

#include <QOR/assistant/assistantFomReportParts.h>
#include <QOR/assistant/assistantNetStatsAttrParamStringUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomAttrParamUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsFomTreeUpdateMsg.h>
#include <QOR/assistant/assistantNetStatsInitStateRequestMsg.h>
#include <QOR/assistant/assistantObserveReqMsg.h>
#include <QOR/assistant/assistantObserveRspMsg.h>
#include <QOR/assistant/federationInfo.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/qzutil/qzPrint.h>

#include <algorithm>

#include "assistantComponentInfo.h"
#include "federateInfoFill.h"
#include "fomStatsDialog.h"
#include "netStatsObservationMgr.h"
#include "viewMsgCallbacks.h"

namespace {

// The self pointer must have been a DtAssistantFomViewMgr pointer when it became void, which holds
// because registerCallbacks passes this. The message cast is not checked at run time, so each row
// of theCallbacks must pair a callback with the kind that belongs to its Msg type.
#define DT_FOM_VIEW_CALLBACK(Msg, handler)                                            \
  void handler##Cb(DtAssistantMsg const& msg, void* self) {                           \
    static_cast<DtAssistantFomViewMgr*>(self)->handler(static_cast<Msg const&>(msg)); \
  }
// In theCallbacks the processServer handlers carry true and the processPeer handlers false. The
// observe request is the one handler entered under both.
DT_FOM_VIEW_CALLBACK(DtAssistantNetStatsObserveReqMsg, processPeerNetStatsObserveReqMsg)
DT_FOM_VIEW_CALLBACK(DtAssistantNetStatsObserveRspMsg, processPeerNetStatsObserveRspMsg)
DT_FOM_VIEW_CALLBACK(DtAssistantNetStatsFomTreeUpdateMsg, processServerNetStatsFomTreeUpdateMsg)
DT_FOM_VIEW_CALLBACK(DtAssistantNetStatsFomTreeUpdateMsg, processPeerNetStatsFomTreeUpdateMsg)
DT_FOM_VIEW_CALLBACK(DtAssistantNetStatsAttrParamStringUpdateMsg, processServerNetStatsAttrParamStringUpdateMsg)
DT_FOM_VIEW_CALLBACK(DtAssistantNetStatsAttrParamStringUpdateMsg, processPeerNetStatsAttrParamStringUpdateMsg)
DT_FOM_VIEW_CALLBACK(DtAssistantNetStatsFomAttrParamUpdateMsg, processServerNetStatsFomAttrParamUpdateMsg)
DT_FOM_VIEW_CALLBACK(DtAssistantNetStatsFomAttrParamUpdateMsg, processPeerNetStatsFomAttrParamUpdateMsg)
DT_FOM_VIEW_CALLBACK(DtAssistantNetStatsInitStateRequestMsg, processPeerNetStatsInitStateRequestMsg)
DT_FOM_VIEW_CALLBACK(DtAssistantNetStatsFomPartMsg, processServerNetStatsFomPartMsg)
DT_FOM_VIEW_CALLBACK(DtAssistantNetStatsFomPartMsg, processPeerNetStatsFomPartMsg)
#undef DT_FOM_VIEW_CALLBACK

DtViewMsgCallback const theCallbacks[] = {
    {false, DtAssistantNetStatsObserveReqMsgKind, &processPeerNetStatsObserveReqMsgCb},
    {true, DtAssistantNetStatsObserveReqMsgKind, &processPeerNetStatsObserveReqMsgCb},
    {false, DtAssistantNetStatsObserveRspMsgKind, &processPeerNetStatsObserveRspMsgCb},
    {true, DtAssistantNetStatsFomTreeUpdateMsgKind, &processServerNetStatsFomTreeUpdateMsgCb},
    {false, DtAssistantNetStatsFomTreeUpdateMsgKind, &processPeerNetStatsFomTreeUpdateMsgCb},
    {true, DtAssistantNetStatsAttrParamStringUpdateMsgKind, &processServerNetStatsAttrParamStringUpdateMsgCb},
    {false, DtAssistantNetStatsAttrParamStringUpdateMsgKind, &processPeerNetStatsAttrParamStringUpdateMsgCb},
    {true, DtAssistantNetStatsFomAttrParamUpdateMsgKind, &processServerNetStatsFomAttrParamUpdateMsgCb},
    {false, DtAssistantNetStatsFomAttrParamUpdateMsgKind, &processPeerNetStatsFomAttrParamUpdateMsgCb},
    {false, DtAssistantNetStatsInitStateRequestMsgKind, &processPeerNetStatsInitStateRequestMsgCb},
    {true, DtAssistantNetStatsFomPartMsgKind, &processServerNetStatsFomPartMsgCb},
    {false, DtAssistantNetStatsFomPartMsgKind, &processPeerNetStatsFomPartMsgCb},
};

// The kinds of initial data, in the order they are replayed and answered.
enum InitKind { TreeKind = 0, AttrNamesKind, ParamNamesKind, AttrStateKind, ParamStateKind };

// A record's lists are read side by side, by index: lists of different lengths from the wire are refused, or the
// window and the cache would read past the end of the shorter ones.
bool sameLength(std::initializer_list<std::size_t> sizes) {
  // Looks for the first two neighbours that differ. For {3, 3, 2} it stops at the second 3 and the
  // result is false; for {3, 3, 3} it reaches the end and the result is true. Lists that are all
  // empty count as equal.
  return std::adjacent_find(sizes.begin(), sizes.end(), std::not_equal_to<std::size_t>()) == sizes.end();
}

// A report is one message of its kind, or the messages of its parts, whose lists follow one another.
template <class Msg>
using Chunks = std::vector<Msg const*>;

// Count is a pointer to one of the message's length methods. The sum serves to reserve memory; the
// length checks look at the sizes the vectors really reach, not at these counts.
template <class Msg, class Count>
int entries(Chunks<Msg> const& chunks, Count count) {
  int n = 0;
  for (Msg const* m : chunks) n += static_cast<int>((m->*count)());
  return n;
}

void fillTree(Chunks<DtAssistantNetStatsFomTreeUpdateMsg> const& chunks, DtFomTreeData& objects,
              DtFomTreeData& interactions) {
  using Msg = DtAssistantNetStatsFomTreeUpdateMsg;
  // Both records are cleared once, before the loop, so that the lists of later parts follow those
  // of earlier ones. Clearing inside the loop would keep just the last part.
  objects.clearAndReserve(entries(chunks, &Msg::getObjectHandlesLength));
  interactions.clearAndReserve(entries(chunks, &Msg::getInteractionHandlesLength));
  for (Msg const* msg : chunks) {
    msg->getObjectHandles(objects.handles);
    msg->getObjectParentHandles(objects.parentHandles);
    msg->getObjectNames(objects.names);
    msg->getInteractionHandles(interactions.handles);
    msg->getInteractionParentHandles(interactions.parentHandles);
    msg->getInteractionNames(interactions.names);
  }
}

bool treeFits(DtFomTreeData const& d) { return sameLength({d.handles.size(), d.parentHandles.size(), d.names.size()}); }

void fillNames(Chunks<DtAssistantNetStatsAttrParamStringUpdateMsg> const& chunks, DtFomTreeData& d) {
  d.clearAttrAndReserve(entries(chunks, &DtAssistantNetStatsAttrParamStringUpdateMsg::getObjInterHandlesLength));
  for (DtAssistantNetStatsAttrParamStringUpdateMsg const* msg : chunks) {
    msg->getObjInterHandles(d.objInterHandles);
    msg->getAttrParamHandles(d.attrParamHandles);
    msg->getNames(d.attrParamNames);
    msg->getParentHandles(d.classParentHandles);
    msg->getTotalObjInterHandles(d.totalObjInterHandles);
  }
  // The class list travels as (parent, class) pairs; the record keeps the classes, parallel to their parents.
  std::vector<unsigned int>& total = d.totalObjInterHandles;
  std::size_t const n = d.classParentHandles.size();
  // Takes the list as pairs only if it is exactly twice as long as the parents and every even
  // place repeats its parent. With parents {1, 1} and the list {1, 5, 1, 7}, n is 2, places 0 and
  // 2 match, and the list becomes {5, 7}. Any other list is left alone, and namesFit then decides
  // whether its length is acceptable.
  if (total.size() == 2 * n && n > 0) {
    bool pairs = true;
    for (std::size_t i = 0; pairs && i < n; ++i) pairs = total[2 * i] == d.classParentHandles[i];
    if (pairs) {
      // Compacting in place works because the read position 2 * i + 1 is ahead of the write
      // position i, so no class is overwritten before it is read.
      for (std::size_t i = 0; i < n; ++i) total[i] = total[2 * i + 1];
      total.resize(n);
    }
  }
}

// The names and the class list are two separate groups: a class without attributes or parameters
// can be in the second and missing from the first, so their lengths are not compared with each
// other.
bool namesFit(DtFomTreeData const& d) {
  return sameLength({d.objInterHandles.size(), d.attrParamHandles.size(), d.attrParamNames.size()}) &&
         d.classParentHandles.size() == d.totalObjInterHandles.size();
}

// Switching transports or orders off leaves that list empty after the clear. handleState relies on
// this: an empty list changes nothing in the cached state.
void fillState(Chunks<DtAssistantNetStatsFomAttrParamUpdateMsg> const& chunks, DtFomTreeData& d, bool transports,
               bool orders) {
  using Msg = DtAssistantNetStatsFomAttrParamUpdateMsg;
  d.clearStateAndReserve(entries(chunks, &Msg::getObjInterHandlesLength),
                         entries(chunks, &Msg::getObjInterPubSubHandlesLength));
  for (Msg const* msg : chunks) {
    msg->getObjInterHandles(d.stateObjInterHandles);
    msg->getAttrParamHandles(d.stateAttrParamHandles);
    msg->getPublishes(d.publishes);
    msg->getSubscribes(d.subscribes);
    if (transports) msg->getTransports(d.transports);
    if (orders) msg->getOrders(d.orders);
    msg->getObjInterPubSubHandles(d.objInterPubSubHandles);
    msg->getObjInterPublishes(d.objInterPublishes);
    msg->getObjInterSubscribes(d.objInterSubscribes);
  }
}

template <class Msg>
Chunks<Msg> chunksOf(std::vector<DtAssistantMsg const*> const& frames) {
  // The casts are not checked, so the caller must already know that the frames are of kind Msg.
  // The result holds bare pointers and owns nothing; the messages must outlive it.
  Chunks<Msg> out;
  for (DtAssistantMsg const* f : frames) out.push_back(static_cast<Msg const*>(f));
  return out;
}

// Parameters have no flags of their own; transports and orders may be left out whole.
bool stateFits(DtFomTreeData const& d, bool attributes) {
  // An optional list must be complete or empty. With 4 entries, transports of size 4 or 0 fit and
  // size 3 does not. Empty publishes fit for parameters but not for attributes, whose flags
  // handleState reads by index.
  std::size_t const n = d.stateObjInterHandles.size();
  auto fits = [n](std::size_t size, bool optional) { return size == n || (optional && size == 0); };
  return d.stateAttrParamHandles.size() == n && fits(d.publishes.size(), !attributes) &&
         fits(d.subscribes.size(), !attributes) && fits(d.transports.size(), true) && fits(d.orders.size(), true) &&
         sameLength({d.objInterPubSubHandles.size(), d.objInterPublishes.size(), d.objInterSubscribes.size()});
}

}  // namespace

DtAssistantFomViewMgr::DtAssistantFomViewMgr(std::shared_ptr<DtStewardServer> server,
                                             std::shared_ptr<DtStewardPeer> peer, DtAssistantSignalRouter& router,
                                             QORRti::DtFilename const& directory)
    : DtAssistantMgr(server, peer, router), configDirectory(directory) {
  DtAssistantSignalRouter& r = router;
  r.registerSignal(114, this,
                   SIGNAL(requestFederateLoc(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned int)));
  r.registerSlot(117, this, SLOT(showFomDialog(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned int)));
  r.registerSlot(115, this,
                 SLOT(sendFomObservationRequest(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned,
                                                const DtAssistantInfo&, unsigned)));
  r.registerSlot(48, this, SLOT(processFederateRemoval(const DtAssistantComponentInfo*)));
  r.registerSlot(52, this, SLOT(processFederateRemoval(const DtAssistantComponentInfo*)));
  r.registerSlot(90, this, SLOT(processFederateRemoval(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned)));
  r.registerSlot(11, this, SLOT(lrcNetStatsUpdateIntervalUpdated(unsigned int)));
  r.registerQuery(0, this,
                  SIGNAL(queryFederateInfo(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned,
                                           const DtAssistantFederateInfo**)));
  r.registerQuery(2, this, SIGNAL(queryForwarderInfo(const DtRtiConnectionInfo&, const DtAssistantForwarderInfo**)));
  r.registerQuery(3, this,
                  SIGNAL(queryPeerForwarderInfo(const DtRtiConnectionInfo&, std::vector<DtAssistantForwarderInfo>*)));
  // Uses the same table as the removal in the destructor, so what is added here is what is taken
  // away there.
  registerCallbacks(true);
  observationMgr = std::make_unique<DtAssistantNetStatsObservationMgr>(server, peer, router, AssistantFomObservation);
  r.registerSlot(60, this, SLOT(processLocalRtiComponentConnected(const DtAssistantComponentInfo*)));
  r.registerSlot(63, this, SLOT(processLocalRtiComponentDisconnected(const DtAssistantComponentInfo*)));
  r.registerSlot(19, this, SLOT(federateIdentifierUpdated(unsigned int)));
  connect(observationMgr.get(), SIGNAL(sendLocalNetStatsObserveRsp(const DtAssistantInfo&, int, bool)), this,
          SLOT(handleObsRspFomStatDlgUpdate(const DtAssistantInfo&, int, bool)));
  connect(observationMgr.get(), SIGNAL(processPeerNetStatsInitStateReq(const DtAssistantInfo&, int)), this,
          SLOT(handleNetStatsInitStateReq(const DtAssistantInfo&, int)));
  // Once an LRC is no longer observed, its received flags go down, so that the next requester
  // waits for a new report instead of being sent the old lists.
  connect(observationMgr.get(), SIGNAL(lrcNoLongerObserved(const DtAssistantInfo&, int)), this,
          SLOT(clearInitMaps(const DtAssistantInfo&, int)));
  // ownAssistant is part of the key of every cached local record and of every window on a local
  // LRC. It is set once here, because changing it later would leave those entries out of reach.
  // Without a peer it keeps its default value, and without a server its address is a default one.
  if (peer) {
    QORRti::DtInetAddr const address = server ? server->getNetworkAddr() : QORRti::DtInetAddr();
    ownAssistant = DtAssistantInfo(peer->uuid(), peer->id(), peer->hostNameAddress(), address,
                                   std::set<QORRti::DtInetAddr>(), address, false);
  }
}

// The callbacks go first, so that no message can enter a handler while the members it uses are
// being taken down.
DtAssistantFomViewMgr::~DtAssistantFomViewMgr() {
  registerCallbacks(false);
  // dialogsByComponent points to the same windows as dialogsByFederate, so deleting through the
  // federate map alone frees each window once.
  observationMgr.reset();
  // Every window, attached or not: each was created here without a parent.
  for (auto const& entry : dialogsByFederate) {
    finishMainWindow(entry.second);
    delete entry.second;
  }
}

void DtAssistantFomViewMgr::registerCallbacks(bool add) {
  registerViewMsgCallbacks(theCallbacks, add, server(), peer(), this);
}

bool DtAssistantFomViewMgr::isLocal(DtAssistantInfo const& assistant) { return isViewLocalAssistant(assistant); }

// This map knows a window from the moment showFomDialog creates it, before its federate has been
// located.
DtFomStatisticsDialog* DtAssistantFomViewMgr::dialogFor(DtRtiConnectionInfo const& conn,
                                                        QORRti::DtString const& federation, unsigned int handle) const {
  auto it = dialogsByFederate.find(FederateKey(conn, {federation, handle}));
  return it == dialogsByFederate.end() ? nullptr : it->second;
}

// This map knows a window only after sendFomObservationRequest has attached it to an LRC. The
// functions that fill windows look here, so a null result means that there is nothing to fill.
DtFomStatisticsDialog* DtAssistantFomViewMgr::dialogFor(ComponentKey const& key) const {
  auto it = dialogsByComponent.find(key);
  return it == dialogsByComponent.end() ? nullptr : it->second;
}

// Null means that no record was ever made for the LRC. A record that exists can still be empty,
// because the bracket operator makes one on first access, as serverNames does before its length
// check. The received flags tell whether data has come.
DtFomTreeData const* DtAssistantFomViewMgr::cachedObjects(unsigned int compId) const {
  auto it = objectTrees.find(ComponentKey(ownAssistant, compId));
  return it == objectTrees.end() ? nullptr : &it->second;
}

DtFomTreeData const* DtAssistantFomViewMgr::cachedInteractions(unsigned int compId) const {
  auto it = interactionTrees.find(ComponentKey(ownAssistant, compId));
  return it == interactionTrees.end() ? nullptr : &it->second;
}

// ---- opening, attaching, closing

void DtAssistantFomViewMgr::showFomDialog(const DtRtiConnectionInfo& conn, const QORRti::DtString& federation,
                                          unsigned int handle) {
  currentConnection = conn;
  currentFederationName = federation;
  currentFederateHandle = handle;
  FederateKey const key(conn, {federation, handle});
  // A federate has one window at most. Showing it again raises the open one and sends no second
  // location request.
  if (DtFomStatisticsDialog* open = dialogFor(conn, federation, handle)) {
    showMainWindow(open);
    return;
  }
  // The window gets no parent, so this class owns it: fomStatDlgClosing or the destructor gets rid
  // of it.
  auto* dialog = new DtFomStatisticsDialog(configDirectory, nullptr, Qt::WindowFlags());
  startMainWindow(dialog);
  dialog->setFederationNameStr(federation);
  dialog->setFederateHandle(static_cast<int>(handle));
  dialog->setConnInfo(conn);
  dialog->federateIdentifierUpdated(federateIdentifier);
  connect(
      dialog,
      SIGNAL(fomStatDlgClosing(const DtAssistantInfo&, int, const QORRti::DtString&, int, const DtRtiConnectionInfo&)),
      this,
      SLOT(fomStatDlgClosing(const DtAssistantInfo&, int, const QORRti::DtString&, int, const DtRtiConnectionInfo&)));
  // Filed before the location is requested, because a directly connected slot can answer within
  // the emit, and sendFomObservationRequest finds the window through this map.
  dialogsByFederate[key] = dialog;

  DtFillFederateInfo(*this, *dialog, conn, federation, handle, true);
  // Set before the emit for the same reason: without this mark sendFomObservationRequest returns
  // at once and the window would never be attached.
  pendingLocations[key] = true;
  emit requestFederateLoc(conn, federation, handle);
  dialog->show();
}

// The form that the signal router calls. It adds the observe flag, which a slot signature of five
// arguments has no place for.
void DtAssistantFomViewMgr::sendFomObservationRequest(const DtRtiConnectionInfo& conn,
                                                      const QORRti::DtString& federation, unsigned handle,
                                                      const DtAssistantInfo& assistant, unsigned compId) {
  sendFomObservationRequest(conn, federation, handle, assistant, compId, true);
}

// Attaches a waiting window to the LRC that was found for its federate. Everything is filed under
// the LRC's key before the observation starts, as replies are looked up by that key. A local LRC
// can fill the window from the cache straight away; for a remote one the data is asked for after
// the peer's observe response.
void DtAssistantFomViewMgr::sendFomObservationRequest(const DtRtiConnectionInfo& conn,
                                                      const QORRti::DtString& federation, unsigned int handle,
                                                      const DtAssistantInfo& assistant, unsigned int compId,
                                                      bool observe) {
  bool const local = isLocal(assistant);
  // Reports of local LRCs are filed under ownAssistant, so the key is built from that value and
  // not from the one passed in, which need not be the same in all its fields.
  DtAssistantInfo const target = local ? ownAssistant : assistant;
  FederateKey const fed(conn, {federation, handle});
  auto pending = pendingLocations.find(fed);
  // A federate's location is used once.
  if (pending == pendingLocations.end() || !pending->second) return;
  pendingLocations.erase(pending);
  DtFomStatisticsDialog* dialog = dialogFor(conn, federation, handle);
  if (!dialog) return;
  ComponentKey const key(target, compId);
  // Marks that one observe response is expected. processPeerNetStatsObserveRspMsg lowers the mark
  // and then asks the peer for the initial data.
  awaitingObserveResponse[key] = true;
  observedComponents.insert(key);
  dialogsByComponent[key] = dialog;
  dialog->setAssistantInfo(target);
  dialog->setCompId(compId);
  if (!local) {
    if (peer())
      peer()->sendNetStatsObservationRequestMsg(assistant, AssistantFomObservation, static_cast<int>(compId), observe,
                                                updateInterval);
    return;
  }
  // The last argument tells the two sources apart: true for this assistant's own windows, false
  // for a request that a peer sent.
  observationMgr->processObserveRequest(target, static_cast<int>(compId), observe, updateInterval, true);
  // What this assistant already holds of the LRC fills the window at once, tree first.
  if (treeReceived[key]) handleFomTreeDataForFomStatDlg(objectTrees[key], interactionTrees[key], key);
  // Names and states have to follow the tree, because handleFomTreeDataForFomStatDlg begins by
  // clearing the whole window. Each kind has its own flag, so a cache that is only partly filled
  // shows the part it has.
  if (attrNamesReceived[key]) handleAttributeNamesForFomStatDlg(objectTrees[key], key);
  if (paramNamesReceived[key]) handleParameterNamesForFomStatDlg(interactionTrees[key], key);
  if (attrStateReceived[key]) handleStateUpdateForFomStateDlg(AssistantAttributeHandle, objectTrees[key], key);
  if (paramStateReceived[key]) handleStateUpdateForFomStateDlg(AssistantParameterHandle, interactionTrees[key], key);
}

// Undoes what showFomDialog and sendFomObservationRequest set up: the observation is withdrawn,
// the window leaves both maps and is then deleted. The cached lists stay, since peers may be
// observing the same LRC.
void DtAssistantFomViewMgr::fomStatDlgClosing(const DtAssistantInfo& assistant, int compId,
                                              const QORRti::DtString& federation, int handle,
                                              const DtRtiConnectionInfo& conn) {
  // A window never attached keeps its place and its pending location: showing it again reuses it.
  if (compId < 0) return;
  ComponentKey const key(assistant, static_cast<unsigned int>(compId));
  if (isLocal(assistant))
    observationMgr->processObserveRequest(assistant, compId, false, 0, true);
  else if (peer())
    peer()->sendNetStatsObservationRequestMsg(assistant, AssistantFomObservation, compId, false, 0);
  // From here on, reports and observe responses for this LRC find no entry and no longer lead to a
  // window.
  awaitingObserveResponse.erase(key);
  observedComponents.erase(key);
  // Read before the entry is erased, as the pointer is still needed below.
  DtFomStatisticsDialog* dialog = dialogFor(key);
  dialogsByComponent.erase(key);
  auto open = dialogsByFederate.find(FederateKey(conn, {federation, static_cast<unsigned int>(handle)}));
  if (open != dialogsByFederate.end()) {
    // The federate map serves as a second source for the pointer, for a window that the component
    // map does not know.
    if (!dialog) dialog = open->second;
    dialogsByFederate.erase(open);
  }
  if (dialog) {
    finishMainWindow(dialog);
    // Never inside its own close event.
    dialog->deleteLater();
  }
}

// ---- observation

void DtAssistantFomViewMgr::processPeerNetStatsObserveReqMsg(DtAssistantNetStatsObserveReqMsg const& msg) {
  // The same message kind serves other observation types, and those are not for this class.
  if (msg.getObservationType() != AssistantFomObservation) return;
  DtAssistantInfo const requester = assistantInfoFromAssistantMsg(msg, nullptr);
  observationMgr->processObserveRequest(requester, msg.compId(), msg.getObserve(), msg.getInterval(), false);
}

// Second step of attaching to a remote LRC: the peer has answered the observe request, so its
// initial data can be asked for. The check of observedComponents covers a window that was closed
// while the response was on its way.
void DtAssistantFomViewMgr::processPeerNetStatsObserveRspMsg(DtAssistantNetStatsObserveRspMsg const& msg) {
  if (msg.getObservationType() != AssistantFomObservation) return;
  ComponentKey const key(assistantInfoFromAssistantMsg(msg, nullptr), static_cast<unsigned int>(msg.compId()));
  auto awaiting = awaitingObserveResponse.find(key);
  if (awaiting == awaitingObserveResponse.end() || !awaiting->second || !observedComponents.count(key)) return;
  // Lowered before the request goes out, so a repeated response does not ask for the initial data
  // twice.
  awaiting->second = false;
  sendFomInitStateRequest(key.first, key.second);
}

void DtAssistantFomViewMgr::sendFomInitStateRequest(DtAssistantInfo const& assistant, unsigned int compId) {
  observationMgr->sendNetStatsInitStateReq(assistant, static_cast<int>(compId));
}

void DtAssistantFomViewMgr::processPeerNetStatsInitStateRequestMsg(DtAssistantNetStatsInitStateRequestMsg const& msg) {
  if (msg.getNetStatsType() != AssistantFomObservation) return;
  // Initial data is given out only for an LRC that has an entry among the observed ones; other
  // requests are dropped without an answer.
  if (!observationMgr->getObservingAssistantsMap().count(msg.compId())) return;
  handleNetStatsInitStateReq(assistantInfoFromAssistantMsg(msg, nullptr), msg.compId());
}

// Treats the five kinds of data one by one. If the tree and the attribute names have come and the
// rest has not, the requester is sent these two now and enters the waiting lists of the other
// three, which forwardToWaiters serves later.
void DtAssistantFomViewMgr::handleNetStatsInitStateReq(const DtAssistantInfo& requester, int compId) {
  ComponentKey const key(ownAssistant, static_cast<unsigned int>(compId));
  // The rows must stay in the order of InitKind, because k is used both as the index here and as
  // the kind passed to sendCached.
  std::pair<Received*, Waiters*> const kinds[] = {{&treeReceived, &treeWaiters},
                                                  {&attrNamesReceived, &attrNamesWaiters},
                                                  {&paramNamesReceived, &paramNamesWaiters},
                                                  {&attrStateReceived, &attrStateWaiters},
                                                  {&paramStateReceived, &paramStateWaiters}};
  for (int k = TreeKind; k <= ParamStateKind; ++k) {
    Received& received = *kinds[k].first;
    auto it = received.find(key);
    if (it != received.end() && it->second) {
      sendCached(k, requester, key.second);
    } else {
      // Answered when the LRC's data of this kind arrives.
      if (it == received.end()) received[key] = false;
      (*kinds[k].second)[key].insert(requester);
    }
  }
}

// Sends lists from the cache under ownAssistant. The caller must have checked the received flag of
// the kind; otherwise the bracket operator makes an empty record and empty lists go out.
void DtAssistantFomViewMgr::sendCached(int kind, DtAssistantInfo const& requester, unsigned int compId) {
  if (!peer()) return;
  ComponentKey const key(ownAssistant, compId);
  DtFomTreeData const& o = objectTrees[key];
  DtFomTreeData const& i = interactionTrees[key];
  int const id = static_cast<int>(compId);
  switch (kind) {
    case TreeKind:
      peer()->sendFomTreeData(requester, id, o.handles, o.parentHandles, o.names, i.handles, i.parentHandles, i.names);
      break;
    case AttrNamesKind:
      peer()->sendNetStatsAttrStringUpdate(requester, id, o.objInterHandles, o.attrParamHandles, o.attrParamNames,
                                           o.classParentHandles, o.totalObjInterHandles);
      break;
    case ParamNamesKind:
      peer()->sendNetStatsParamStringUpdate(requester, id, i.objInterHandles, i.attrParamHandles, i.attrParamNames,
                                            i.classParentHandles, i.totalObjInterHandles);
      break;
    case AttrStateKind:
    case ParamStateKind: {
      // Both states travel in the same message kind, told apart by the handle type, so one branch
      // serves them with the object or the interaction record.
      DtFomTreeData const& d = kind == AttrStateKind ? o : i;
      peer()->sendNetStatsFomAttrParamUpdate(
          requester, id, kind == AttrStateKind ? AssistantAttributeHandle : AssistantParameterHandle, true,
          d.stateObjInterHandles, d.stateAttrParamHandles, d.publishes, d.subscribes, d.transports, d.orders,
          d.objInterPublishes, d.objInterSubscribes, d.objInterPubSubHandles);
      break;
    }
    default:
      break;
  }
}

// Passes on the messages as they came, not lists rebuilt from the cache, so a report in parts
// reaches the waiters in parts. Each message goes to all waiters before the next one is taken,
// which keeps the parts in order for every receiver.
void DtAssistantFomViewMgr::forwardToWaiters(Waiters& waiters, ComponentKey const& key, Frames const& wire) {
  auto it = waiters.find(key);
  if (it == waiters.end()) return;
  if (peer() && !it->second.empty()) {
    for (DtAssistantMsg const* msg : wire) {
      std::unique_ptr<DtAssistantMsg> copy(msg->clone(true));
      for (DtAssistantInfo const& waiter : it->second) peer()->sendMsgToAssistant(waiter, *copy);
    }
  }
  // Emptied even if there was no peer to send through. A waiter is served once per request; later
  // state changes reach assistants by way of observationMgr.
  it->second.clear();
}

// Lowers the flags and leaves the lists in place. The flags decide whether cached data may be
// shown or sent, so the old lists stay unused until a new report raises the flag of its kind
// again.
void DtAssistantFomViewMgr::clearInitMaps(const DtAssistantInfo& assistant, int compId) {
  ComponentKey const key(assistant, static_cast<unsigned int>(compId));
  for (Received* r : {&treeReceived, &attrNamesReceived, &paramNamesReceived, &attrStateReceived, &paramStateReceived})
    (*r)[key] = false;
}

void DtAssistantFomViewMgr::cleanLocalMaps(DtAssistantInfo const& assistant, unsigned int compId) {
  ComponentKey const key(assistant, compId);
  objectTrees[key].clearAll();
  interactionTrees[key].clearAll();
  treeReceived[key] = false;
  attrNamesReceived[key] = false;
  paramNamesReceived[key] = false;
}

// Renews each observation with the new interval. The value is stored first, so that windows
// attached later ask for it too. awaitingObserveResponse is not raised, so the answer to a renewed
// request does not fetch the initial data again.
void DtAssistantFomViewMgr::lrcNetStatsUpdateIntervalUpdated(unsigned int interval) {
  if (interval == updateInterval) return;
  updateInterval = interval;
  for (ComponentKey const& key : observedComponents) {
    if (isLocal(key.first))
      observationMgr->processObserveRequest(key.first, static_cast<int>(key.second), true, interval, true);
    else if (peer())
      peer()->sendNetStatsObservationRequestMsg(key.first, AssistantFomObservation, static_cast<int>(key.second), true,
                                                interval);
  }
}

void DtAssistantFomViewMgr::federateIdentifierUpdated(unsigned int id) {
  // Every open window, also one whose federate is not located yet: that one kept the old identifier otherwise.
  for (auto const& entry : dialogsByFederate) entry.second->federateIdentifierUpdated(id);
  // Kept for windows opened later, to which showFomDialog hands it.
  federateIdentifier = id;
}

void DtAssistantFomViewMgr::processLocalRtiComponentConnected(const DtAssistantComponentInfo* component) {
  if (component) observationMgr->setLrcNetStatsEnabled(component->compId(), component->isNetStatsEnabled());
}

void DtAssistantFomViewMgr::processLocalRtiComponentDisconnected(const DtAssistantComponentInfo* component) {
  if (!component) return;
  observationMgr->removeLrcNetStatsEnabled(component->compId());
  // A report whose parts were still arriving is not finished any more.
  for (auto it = myAssemblies.begin(); it != myAssemblies.end();)
    it = it->first.first == ComponentKey(ownAssistant, static_cast<unsigned int>(component->compId()))
             ? myAssemblies.erase(it)
             : std::next(it);
  observationMgr->federateDisconnected(component->compId());
}

// ---- what this assistant's LRCs report

void DtAssistantFomViewMgr::processServerNetStatsFomTreeUpdateMsg(DtAssistantNetStatsFomTreeUpdateMsg const& msg) {
  // A report in one message is both the list to decode and the list to forward. For a report in
  // parts the two differ: assemble passes the decoded frames and the parts as they arrived.
  serverTree(msg.compId(), {&msg}, {&msg});
}

// Decodes into local records first, so that a refused report leaves the cached tree as it was. An
// accepted one is cached, shown if a window observes the LRC, and then sent to the assistants that
// wait for it.
void DtAssistantFomViewMgr::serverTree(int compId, Frames const& frames, Frames const& wire) {
  ComponentKey const key(ownAssistant, static_cast<unsigned int>(compId));
  DtFomTreeData objects, interactions;
  fillTree(chunksOf<DtAssistantNetStatsFomTreeUpdateMsg>(frames), objects, interactions);
  if (!treeFits(objects) || !treeFits(interactions)) {
    QORRti::DtWarn << "FOM statistics: LRC " << compId
                   << " sent class trees whose lists are of different lengths; they were refused\n";
    return;
  }
  objectTrees[key].clearAndReserve(0);
  interactionTrees[key].clearAndReserve(0);
  // Only the tree lists are moved in. Names and states in the same record come from other reports
  // and have to survive; assigning the whole record would empty them.
  objectTrees[key].handles = std::move(objects.handles);
  objectTrees[key].parentHandles = std::move(objects.parentHandles);
  objectTrees[key].names = std::move(objects.names);
  interactionTrees[key].handles = std::move(interactions.handles);
  interactionTrees[key].parentHandles = std::move(interactions.parentHandles);
  interactionTrees[key].names = std::move(interactions.names);
  // From here on a request for initial data is answered from the cache instead of being put on the
  // waiting list.
  treeReceived[key] = true;
  if (observedComponents.count(key)) handleFomTreeDataForFomStatDlg(objectTrees[key], interactionTrees[key], key);
  forwardToWaiters(treeWaiters, key, wire);
}

void DtAssistantFomViewMgr::processServerNetStatsAttrParamStringUpdateMsg(
    DtAssistantNetStatsAttrParamStringUpdateMsg const& msg) {
  serverNames(msg.compId(), {&msg}, {&msg});
}

void DtAssistantFomViewMgr::serverNames(int compId, Frames const& frames, Frames const& wire) {
  ComponentKey const key(ownAssistant, static_cast<unsigned int>(compId));
  Chunks<DtAssistantNetStatsAttrParamStringUpdateMsg> const chunks =
      chunksOf<DtAssistantNetStatsAttrParamStringUpdateMsg>(frames);
  // The first message stands for the whole report, since an assembly holds one handle type. The
  // frames must not be empty, because front has no meaning on an empty list.
  DtAssistantHandleType const type = chunks.front()->getObjInterHandleType();
  if (type != AssistantObjectClassHandle && type != AssistantInteractionClassHandle) return;
  // The type decides everything below: which record is filled, which flag is raised, which window
  // function is called and which waiters are served.
  bool const attributes = type == AssistantObjectClassHandle;
  DtFomTreeData names;
  fillNames(chunks, names);
  DtFomTreeData& record = attributes ? objectTrees[key] : interactionTrees[key];
  if (!namesFit(names)) {
    QORRti::DtWarn << "FOM statistics: LRC " << compId << " sent " << (attributes ? "attribute" : "parameter")
                   << " names whose lists are of different lengths; they were refused\n";
    return;
  }
  // Moves in the names group alone, after the check, so the tree and the state in the record are
  // kept.
  record.objInterHandles = std::move(names.objInterHandles);
  record.attrParamHandles = std::move(names.attrParamHandles);
  record.attrParamNames = std::move(names.attrParamNames);
  record.classParentHandles = std::move(names.classParentHandles);
  record.totalObjInterHandles = std::move(names.totalObjInterHandles);
  (attributes ? attrNamesReceived : paramNamesReceived)[key] = true;
  if (observedComponents.count(key)) {
    if (attributes)
      handleAttributeNamesForFomStatDlg(record, key);
    else
      handleParameterNamesForFomStatDlg(record, key);
  }
  forwardToWaiters(attributes ? attrNamesWaiters : paramNamesWaiters, key, wire);
}

void DtAssistantFomViewMgr::processServerNetStatsFomAttrParamUpdateMsg(
    DtAssistantNetStatsFomAttrParamUpdateMsg const& msg) {
  serverState(msg.compId(), {&msg}, {&msg});
}

// Checks the state before anything uses it, then lets handleState update the cache and the window,
// and finally forwards it.
void DtAssistantFomViewMgr::serverState(int compId, Frames const& frames, Frames const& wire) {
  Chunks<DtAssistantNetStatsFomAttrParamUpdateMsg> const chunks =
      chunksOf<DtAssistantNetStatsFomAttrParamUpdateMsg>(frames);
  DtAssistantHandleType const type = chunks.front()->getAttrParamHandleType();
  if (type != AssistantAttributeHandle && type != AssistantParameterHandle) return;
  DtFomTreeData state;
  // This copy exists for the check alone; handleState decodes the frames again into the record.
  // Transports and orders are read here whatever the settings are, so that a bad length in them is
  // noticed too.
  fillState(chunks, state, true, true);
  ComponentKey const key(ownAssistant, static_cast<unsigned int>(compId));
  bool const attributes = type == AssistantAttributeHandle;
  // Neither cached nor shown nor passed on.
  if (!stateFits(state, attributes)) {
    QORRti::DtWarn << "FOM statistics: LRC " << compId << " sent " << (attributes ? "attribute" : "parameter")
                   << " state whose lists are of different lengths; it was refused\n";
    return;
  }
  handleState(frames, compId, true, ownAssistant);
  // An initial state goes to the assistants that asked for it and are waiting. A later change has
  // no waiters and is handed to observationMgr for the remote observers.
  if (chunks.front()->getIsInit())
    forwardToWaiters(attributes ? attrStateWaiters : paramStateWaiters, key, wire);
  else
    for (DtAssistantMsg const* msg : wire) observationMgr->forwardNetStatsUpdateToRemoteAstnt(*msg);
}

void DtAssistantFomViewMgr::handleNetStatsFomAttrParamUpdateMsg(DtAssistantNetStatsFomAttrParamUpdateMsg const& msg,
                                                                bool fromServer, DtAssistantInfo const& assistant) {
  handleState({&msg}, msg.compId(), fromServer, assistant);
}

// Takes a state in one of two ways. An initial state replaces the whole state group; any other is
// a set of changes, merged into the cache for a local LRC and shown as it is. Neither way touches
// the tree or the names.
void DtAssistantFomViewMgr::handleState(Frames const& frames, int compId, bool fromServer,
                                        DtAssistantInfo const& assistant) {
  Chunks<DtAssistantNetStatsFomAttrParamUpdateMsg> const chunks =
      chunksOf<DtAssistantNetStatsFomAttrParamUpdateMsg>(frames);
  DtAssistantHandleType const type = chunks.front()->getAttrParamHandleType();
  if (type != AssistantAttributeHandle && type != AssistantParameterHandle) return;
  bool const attributes = type == AssistantAttributeHandle;
  ComponentKey const key(assistant, static_cast<unsigned int>(compId));
  DtFomTreeData temporary;
  // A local LRC's state goes into the cached record. A peer's goes into a record that ends with
  // this call, so its state lives on only in the window.
  DtFomTreeData& record = fromServer ? (attributes ? objectTrees[key] : interactionTrees[key]) : temporary;
  bool const observed = observedComponents.count(key) > 0;
  if (chunks.front()->getIsInit()) {
    // fillState clears the state group first, so entries of an earlier initial state do not
    // remain.
    fillState(chunks, record, true, true);
    (attributes ? attrStateReceived : paramStateReceived)[key] = true;
    if (observed) handleStateUpdateForFomStateDlg(type, record, key);
    return;
  }
  DtFomTreeData update;
  // Unlike the initial state, a change is read without transports or orders while these are
  // switched off; both the cache and the window then get empty lists for them.
  fillState(chunks, update, transportsEnabled, ordersEnabled);
  if (fromServer) {
    // The cached state is merged by position: an entry changes only where the update names the same class and
    // attribute or parameter at the same place.
    std::size_t const n = update.stateObjInterHandles.size();
    // Guards the cached lists, which can be shorter than the update or still empty when a change
    // comes before the initial state. Such entries are passed over and not added.
    auto at = [](auto const& v, std::size_t k) { return k < v.size(); };
    // For parameters with both settings off there is nothing to copy, so the loop is left out.
    if (attributes || transportsEnabled || ordersEnabled) {
      // For example, the cache holds classes {4, 4} with attributes {1, 2} and the update names
      // {4, 4} with {1, 3}: entry 0 is taken over, and entry 1 stays because 2 is not 3. An entry
      // at another position is not searched for.
      for (std::size_t k = 0; k < n; ++k) {
        if (!at(record.stateObjInterHandles, k) || !at(record.stateAttrParamHandles, k) ||
            record.stateObjInterHandles[k] != update.stateObjInterHandles[k] ||
            record.stateAttrParamHandles[k] != update.stateAttrParamHandles[k])
          continue;
        if (ordersEnabled && at(update.orders, k) && at(record.orders, k)) record.orders[k] = update.orders[k];
        if (transportsEnabled && at(update.transports, k) && at(record.transports, k))
          record.transports[k] = update.transports[k];
        // The update's own flags are read without a bounds test. This depends on serverState,
        // where stateFits has made sure that an attribute update carries one flag per entry.
        if (attributes && at(record.publishes, k) && at(record.subscribes, k)) {
          record.publishes[k] = update.publishes[k];
          record.subscribes[k] = update.subscribes[k];
        }
      }
    }
    // The flags of whole classes follow the same rule by position, but in their own index range,
    // and they are merged for objects and interactions alike.
    for (std::size_t l = 0; l < update.objInterPubSubHandles.size(); ++l) {
      if (!at(record.objInterPubSubHandles, l) || record.objInterPubSubHandles[l] != update.objInterPubSubHandles[l] ||
          !at(record.objInterPublishes, l) || !at(record.objInterSubscribes, l))
        continue;
      record.objInterPublishes[l] = update.objInterPublishes[l];
      record.objInterSubscribes[l] = update.objInterSubscribes[l];
    }
  }
  // The window receives the update itself and not the merged record, so it also sees entries that
  // found no match in the cache.
  if (observed) handleStateUpdateForFomStateDlg(type, update, key);
}

// ---- what other assistants forward

void DtAssistantFomViewMgr::processPeerNetStatsFomTreeUpdateMsg(DtAssistantNetStatsFomTreeUpdateMsg const& msg) {
  ComponentKey const key(assistantInfoFromAssistantMsg(msg, nullptr), static_cast<unsigned int>(msg.compId()));
  // Data for an LRC that no window here observes is dropped before it is decoded. This also covers
  // reports still under way when a window closes.
  if (!observedComponents.count(key)) return;
  peerTree(key, {&msg});
}

// The counterpart of serverTree for a remote LRC: the same decoding and check, but nothing is
// cached or forwarded and the local records end with the call.
void DtAssistantFomViewMgr::peerTree(ComponentKey const& key, Frames const& frames) {
  DtFomTreeData objects, interactions;
  fillTree(chunksOf<DtAssistantNetStatsFomTreeUpdateMsg>(frames), objects, interactions);
  if (!treeFits(objects) || !treeFits(interactions)) {
    QORRti::DtWarn << "FOM statistics: an assistant sent class trees whose lists are of different lengths; they "
                      "were refused\n";
    return;
  }
  handleFomTreeDataForFomStatDlg(objects, interactions, key);
}

void DtAssistantFomViewMgr::processPeerNetStatsAttrParamStringUpdateMsg(
    DtAssistantNetStatsAttrParamStringUpdateMsg const& msg) {
  ComponentKey const key(assistantInfoFromAssistantMsg(msg, nullptr), static_cast<unsigned int>(msg.compId()));
  if (!observedComponents.count(key)) return;
  peerNames(key, {&msg});
}

// Decodes and checks as serverNames does, then hands the lists straight to the window, because
// names from a peer are not kept here.
void DtAssistantFomViewMgr::peerNames(ComponentKey const& key, Frames const& frames) {
  Chunks<DtAssistantNetStatsAttrParamStringUpdateMsg> const chunks =
      chunksOf<DtAssistantNetStatsAttrParamStringUpdateMsg>(frames);
  DtAssistantHandleType const type = chunks.front()->getObjInterHandleType();
  if (type != AssistantObjectClassHandle && type != AssistantInteractionClassHandle) return;
  DtFomTreeData names;
  fillNames(chunks, names);
  if (!namesFit(names)) {
    QORRti::DtWarn << "FOM statistics: an assistant sent names whose lists are of different lengths; they were "
                      "refused\n";
    return;
  }
  if (type == AssistantObjectClassHandle) {
    attrNamesReceived[key] = true;
    handleAttributeNamesForFomStatDlg(names, key);
  } else {
    paramNamesReceived[key] = true;
    handleParameterNamesForFomStatDlg(names, key);
  }
}

void DtAssistantFomViewMgr::processPeerNetStatsFomAttrParamUpdateMsg(
    DtAssistantNetStatsFomAttrParamUpdateMsg const& msg) {
  DtAssistantInfo const sender = assistantInfoFromAssistantMsg(msg, nullptr);
  if (!observedComponents.count(ComponentKey(sender, static_cast<unsigned int>(msg.compId())))) return;
  // The false argument keeps the peer's state out of the cache, and the sender takes the place of
  // ownAssistant in the key.
  handleState({&msg}, msg.compId(), false, sender);
}

// ---- reports in parts

void DtAssistantFomViewMgr::processServerNetStatsFomPartMsg(DtAssistantNetStatsFomPartMsg const& msg) {
  assemble(ComponentKey(ownAssistant, static_cast<unsigned int>(msg.compId())), msg, true);
}

void DtAssistantFomViewMgr::processPeerNetStatsFomPartMsg(DtAssistantNetStatsFomPartMsg const& msg) {
  ComponentKey const key(assistantInfoFromAssistantMsg(msg, nullptr), static_cast<unsigned int>(msg.compId()));
  // Testing before the assembly means that parts for an LRC nobody here observes do not pile up in
  // myAssemblies.
  if (observedComponents.count(key)) assemble(key, msg, false);
}

// Gathers the parts of a report and, once the last one is in, sends the whole down the same path
// as a report in one message. Parts of different reports may arrive mixed, as each report has its
// own assembly.
void DtAssistantFomViewMgr::assemble(ComponentKey const& key, DtAssistantNetStatsFomPartMsg const& part,
                                     bool fromServer) {
  // One report of each kind, handle type and initial flag is put together at a time per LRC (the assembly refuses
  // other handle types, so an LRC has a few at most).
  unsigned int const report = (part.getReportKind() * 0x10000u + static_cast<unsigned int>(part.getHandleType())) * 2u +
                              (part.getIsInit() ? 1u : 0u);
  // The report number packs three values. Kind 3 with handle type 2 gives (3 * 65536 + 2) * 2 =
  // 393220, plus 1 if it is initial, so an initial state and a change can be gathered side by
  // side. Handle types must stay below 65536, or they would run into the kind.
  auto const at = std::make_pair(key, report);
  QORRti::DtString why;
  // The bracket operator starts an empty assembly for the first part of a report.
  DtAssistantFomReportParts::Assembly::Step const step = myAssemblies[at].add(part, why);
  if (step == DtAssistantFomReportParts::Assembly::Refused) {
    // The parts already gathered go as well. A further part of the same report meets a new, empty
    // assembly.
    myAssemblies.erase(at);
    QORRti::DtWarn << "FOM statistics: part " << part.getPartIndex() << " of " << part.getPartCount()
                   << " of a report of LRC " << part.compId() << " was refused, and the report with it: " << why
                   << "\n";
    return;
  }
  if (step == DtAssistantFomReportParts::Assembly::Pending) return;
  // Taken out of the map before the report is handled, so the next report of the same kind starts
  // afresh. The frames below are bare pointers, so whole has to live until the switch is done.
  DtAssistantFomReportParts::Assembly const whole = std::move(myAssemblies[at]);
  myAssemblies.erase(at);
  Frames const frames = whole.frames();
  int const compId = part.compId();
  switch (part.getReportKind()) {
    case DtAssistantNetStatsFomTreeUpdateMsgKind:
      if (fromServer)
        serverTree(compId, frames, whole.parts());
      else
        peerTree(key, frames);
      break;
    case DtAssistantNetStatsAttrParamStringUpdateMsgKind:
      if (fromServer)
        serverNames(compId, frames, whole.parts());
      else
        peerNames(key, frames);
      break;
    // Any kind other than the two above is decoded as an attribute or parameter state, with casts
    // that are not checked, so this depends on which kinds the assembly lets through.
    default:
      if (fromServer)
        serverState(compId, frames, whole.parts());
      else
        handleState(frames, compId, false, key.first);
      break;
  }
}

// ---- into the window

void DtAssistantFomViewMgr::handleFomTreeDataForFomStatDlg(DtFomTreeData const& objects,
                                                           DtFomTreeData const& interactions, ComponentKey const& key) {
  DtFomStatisticsDialog* dialog = dialogFor(key);
  if (!dialog) return;
  // A new tree empties the whole window and not only its trees, which is why callers that hold
  // more data send names and states after it.
  dialog->clearAll();
  dialog->updateObjectFomTreeData(objects.handles, objects.parentHandles, objects.names);
  dialog->updateInteractionFomTreeData(interactions.handles, interactions.parentHandles, interactions.names);
  dialog->refresh();
}

// Replaces the attribute names and leaves the trees standing. The class list goes along with its
// parents, so that the window also learns of classes without attributes.
void DtAssistantFomViewMgr::handleAttributeNamesForFomStatDlg(DtFomTreeData const& d, ComponentKey const& key) {
  DtFomStatisticsDialog* dialog = dialogFor(key);
  if (!dialog) return;
  dialog->clearAttributesNames();
  dialog->updateAttributeNames(d.objInterHandles, d.attrParamHandles, d.attrParamNames, d.classParentHandles,
                               d.totalObjInterHandles);
  dialog->refresh();
}

// Works like the attribute form, but on the interaction record and the window's parameter names.
void DtAssistantFomViewMgr::handleParameterNamesForFomStatDlg(DtFomTreeData const& d, ComponentKey const& key) {
  DtFomStatisticsDialog* dialog = dialogFor(key);
  if (!dialog) return;
  dialog->clearParameterNames();
  dialog->updateParameterNames(d.objInterHandles, d.attrParamHandles, d.attrParamNames, d.classParentHandles,
                               d.totalObjInterHandles);
  dialog->refresh();
}

// Clears nothing beforehand, because d may hold only changes and the rest of the window's state
// has to stay. Transports and orders can be empty lists here.
void DtAssistantFomViewMgr::handleStateUpdateForFomStateDlg(DtAssistantHandleType type, DtFomTreeData const& d,
                                                            ComponentKey const& key) {
  DtFomStatisticsDialog* dialog = dialogFor(key);
  if (!dialog) return;
  if (type == AssistantAttributeHandle)
    dialog->updateAttrFomState(d.stateObjInterHandles, d.stateAttrParamHandles, d.publishes, d.subscribes, d.transports,
                               d.orders, d.objInterPubSubHandles, d.objInterPublishes, d.objInterSubscribes);
  else if (type == AssistantParameterHandle)
    dialog->updateParamFomState(d.stateObjInterHandles, d.stateAttrParamHandles, d.publishes, d.subscribes,
                                d.transports, d.orders, d.objInterPubSubHandles, d.objInterPublishes,
                                d.objInterSubscribes);
  dialog->refresh();
}
