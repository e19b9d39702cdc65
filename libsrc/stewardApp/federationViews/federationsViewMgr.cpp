// The Federations View manager: its set-up and life, the viewed connection, and the models' changes drawn into
// the window (connection list, tree, map, synchronization points, selection).

#include "federationsViewMgr.h"

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>

#include <QSignalMapper>

#include "assistantSignalRouter.h"
#include "componentMgr.h"
#include "federationsInfoMgr.h"
#include "federationsViewDialog.h"
#include "forwarderConnStatusDialog.h"
#include "networkCompInfoMgr.h"
#include "syncPtDialog.h"

// Builds the window first, since the callbacks, router entries and connections that follow either
// point at it or lead to handlers that use it without a null test. Then come the message
// callbacks, the router's numbered signals, queries and slots, and last the direct connections
// between window and manager. The viewed connection starts as the invalid one, which the rest of
// the class reads as "nothing viewed".
DtAssistantFederationsViewMgr::DtAssistantFederationsViewMgr(
    std::shared_ptr<DtStewardServer> server, std::shared_ptr<DtStewardPeer> peer, DtAssistantSignalRouter& router,
    std::shared_ptr<DtAssistantComponentMgr> components, std::shared_ptr<DtAssistantConnectionInfoMgr> connections,
    std::shared_ptr<DtAssistantFederationsInfoMgr> federations,
    std::shared_ptr<DtAssistantForwarderCompInfoMgr> forwarders, QORRti::DtFilename const& configDir)
    : DtAssistantMgr(std::move(server), std::move(peer), router),
      myComponentMgr(std::move(components)),
      myConnectionInfoMgr(std::move(connections)),
      myFederationsInfoMgr(std::move(federations)),
      myForwarderCompInfoMgr(std::move(forwarders)),
      myViewedConnection(DtRtiConnectionInfo::invalidConn()) {
  // Qt needs an enum registered by name before it can carry it through a queued connection. The
  // text must match the type as it is spelled in the signal signatures below.
  qRegisterMetaType<DtPreferencesPage>("DtPreferencesPage");
  qRegisterMetaType<DtAssistantComponentType>("DtAssistantComponentType");
  // The null parent leaves ownership with this manager, whose destructor deletes the window.
  myFederationsViewDialog = new DtFederationsViewDialog(configDir, nullptr, Qt::WindowFlags());
  startMainWindow(myFederationsViewDialog);
  callbacks(true);

  DtAssistantSignalRouter& r = this->router();
  // SIGNAL and SLOT turn a signature into text that the compiler does not check. If a method here
  // is renamed or its parameters change, its entry must change as well, or the mismatch shows up
  // at run time.
  r.registerSignal(107, this, SIGNAL(aboutDialogRequested()));
  r.registerSignal(98, this, SIGNAL(showLrcLatencyTestDialog(int)));
  r.registerSignal(99, this,
                   SIGNAL(showDorazadLatencyTestDialog(const DtRtiConnectionInfoDataPair&, unsigned int,
                                                       const QORRti::DtString&, unsigned int)));
  r.registerSignal(118, this, SIGNAL(internalConnectionQuery(DtAssistantComponentType)));
  r.registerSignal(42, this, SIGNAL(showConfigDialog(DtPreferencesPage)));
  r.registerSignal(100, this,
                   SIGNAL(showFederateStatsDialog(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned int)));
  r.registerSignal(114, this,
                   SIGNAL(requestFederateLoc(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned int)));
  r.registerSignal(117, this, SIGNAL(showFomDialog(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned int)));
  r.registerSignal(116, this, SIGNAL(showLogFileDialog(int)));
  // A query is a signal whose last argument points at the caller's variable for the receiver to
  // fill. The answer is there after the emit just when delivery is direct; a queued one would
  // write too late.
  r.registerQuery(0, this,
                  SIGNAL(queryFederateInfo(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned,
                                           const DtAssistantFederateInfo**)));
  r.registerQuery(5, this, SIGNAL(queryAssistantInfo(const DtAssistantUuid&, DtAssistantInfo*)));
  r.registerSlot(76, this, SLOT(processConnectionsUpdate(const DtRtiConnectionAndConfiguration&)));
  r.registerSlot(77, this, SLOT(processConnectionsRemoval(const DtRtiConnectionAndConfiguration&)));
  // The receiver is itself a signal: the manager passes the value on, and the connection made
  // below brings it to the window's updateFederateRemovalTime().
  r.registerSlot(9, this, SIGNAL(federateRemovalTimeChanged(float)));
  // Two ids share this handler, and two more share processFederateUpdated(). The handlers cannot
  // tell which one fired, so they must work for a record seen for the first time as well as for
  // one already shown.
  r.registerSlot(85, this, SLOT(processFederationUpdate(const DtRtiConnectionInfo&, const QORRti::DtString&)));
  r.registerSlot(86, this, SLOT(processFederationUpdate(const DtRtiConnectionInfo&, const QORRti::DtString&)));
  r.registerSlot(87, this, SLOT(processFederationRemoved(const DtRtiConnectionInfo&, const QORRti::DtString&)));
  r.registerSlot(88, this, SLOT(processFederateUpdated(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned)));
  r.registerSlot(89, this, SLOT(processFederateUpdated(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned)));
  r.registerSlot(90, this, SLOT(processFederateRemoved(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned)));
  r.registerSlot(91, this, SLOT(removeLoadingIndication(const DtRtiConnectionInfo&)));
  r.registerSlot(101, this, SLOT(showFederationsView()));
  r.registerSlot(92, this, SLOT(processForwarderAdded(const DtRtiConnectionInfo&)));
  r.registerSlot(93, this, SLOT(processForwarderConnUpdated(const DtRtiConnectionInfo&)));
  r.registerSlot(94, this, SLOT(processForwarderUpdated(const DtRtiConnectionInfo&)));
  r.registerSlot(95, this, SLOT(processForwarderRemoved(const DtRtiConnectionInfo&)));
  r.registerSlot(79, this, SLOT(processAssistantFound(const DtAssistantInfo&)));
  r.registerSlot(80, this, SLOT(processAssistantLost(const DtAssistantInfo&)));
  r.registerSlot(115, this,
                 SLOT(sendPendingRidRequest(const DtRtiConnectionInfo&, const QORRti::DtString&, unsigned,
                                            const DtAssistantInfo&, unsigned)));
  // These two settings go straight to the window, because the manager keeps no state that depends
  // on them.
  r.registerSlot(18, myFederationsViewDialog, SLOT(enableFederationColors(bool)));
  r.registerSlot(19, myFederationsViewDialog, SLOT(setFederateIdentifierType(unsigned int)));

  using Mgr = DtAssistantFederationsViewMgr;
  using Win = DtFederationsViewDialog;
  Win* w = myFederationsViewDialog;
  connect(w, &Win::aboutDialogRequested, this, &Mgr::aboutDialogRequested);
  connect(this, &Mgr::assistantFound, w, &Win::assistantFound);
  connect(this, &Mgr::assistantLost, w, &Win::assistantLost);
  connect(this, &Mgr::federateRemovalTimeChanged, w, &Win::updateFederateRemovalTime);
  // A dialog's accepted and rejected signals carry no sender. The mapper adds the dialog as a
  // widget argument, so one slot serves the dialogs of several connections at once.
  myDoNotWaitMapper = new QSignalMapper(this);
  connect(myDoNotWaitMapper, SIGNAL(mapped( QWidget* )), this, SLOT(processDoNotWaitForForwarders( QWidget* )));
  myShutDownWaitingMapper = new QSignalMapper(this);
  connect(myShutDownWaitingMapper, SIGNAL(mapped( QWidget* )), this, SLOT(processShutDownWaitingForwarder( QWidget* )));
  myRidDialogMapper = new QSignalMapper(this);
  connect(myRidDialogMapper, SIGNAL(mapped(QWidget*)), this, SLOT(destroyRidParamDialog(QWidget*)));
  connect(w, &Win::makeForeignConnection, this, &Mgr::connectForeignAssistant);
  connect(w, &Win::startupDorazad, this, &Mgr::startupDorazad);
  connect(w, &Win::shutdownDorazad, this, &Mgr::shutdownDorazad);
  connect(w, &Win::startupHubrelay, this, &Mgr::startupHubrelay);
  connect(w, &Win::connectHubrelay, this, &Mgr::connectHubrelay);
  connect(w, &Win::shutdownForwarder, this, &Mgr::shutdownHubrelay);
  connect(w, &Win::refreshFederationsView, this, &Mgr::showFederationsView);
  connect(w, &Win::showFederationsViewPreferences, this, &Mgr::showFederationsViewPreferences);
  // Naming this as the context object ends the connection when the manager is destroyed, so the
  // lambda cannot run with a dangling pointer.
  connect(w, &Win::viewedConnectionChanged, this, [this](DtRtiConnectionInfo const& c) { changeViewedConnection(c); });
  connect(w, &Win::forceFederateResign, this, &Mgr::resignFederate);
  connect(w, &Win::forceFederationDestroy, this, &Mgr::destroyFederation);
  connect(w, &Win::showDorazadRidParams, this, &Mgr::showDorazadRidParams);
  connect(w, &Win::showForwarderRidParams, this, &Mgr::showForwarderRidParams);
  connect(w, &Win::showFederateRidParams, this, &Mgr::showFederateRidParams);
  connect(w, &Win::showLatencyTestDialog, this, &Mgr::showLatencyTestDialog);
  connect(w, &Win::enableNetworkTesting, this, &Mgr::sendNetworkTestingEnableMsg);
  connect(w, &Win::disableNetworkTesting, this, &Mgr::sendNetworkTestingDisableMsg);
  connect(w, &Win::showDorazadLog, this, &Mgr::showDorazadLog);
  connect(w, &Win::showForwarderLog, this, &Mgr::showForwarderLog);
  connect(w, &Win::showFederateLog, this, &Mgr::showFederateLog);
  connect(w, &Win::defunctFederateRemoved, this, &Mgr::removeDefunctFederateFromMap);
  connect(w, &Win::saveToLog, this, &Mgr::saveToLog);
  connect(w, &Win::federateSelected, this, &Mgr::processFederateSelection);
  connect(w, &Win::dorazadSelected, this, &Mgr::processDorazadSelection);
  connect(w, &Win::forwarderSelected, this, &Mgr::processForwarderSelection);
  connect(w, &Win::peerForwarderSelected, this, &Mgr::processPeerForwarderSelection);
  connect(w, &Win::federationSelected, this, &Mgr::processFederationSelection);
  connect(w, &Win::lightweightSelected, this, &Mgr::processLightweightNodeSelection);
  // The window has a slot and a signal called showSyncPointDialog. QOverload picks the signal with
  // the federation name; the slot without arguments would not fit the manager's method.
  connect(w, QOverload<QORRti::DtString const&>::of(&Win::showSyncPointDialog), this, &Mgr::showSyncPtDialog);
  connect(w, QOverload<QORRti::DtString const&, int>::of(&Win::showFederateStatsDialog), this,
          QOverload<QORRti::DtString const&, int>::of(&Mgr::showFederateStatsDialog));
  connect(w, QOverload<QORRti::DtString const&, int>::of(&Win::showFomDialog), this,
          QOverload<QORRti::DtString const&, int>::of(&Mgr::showFomDialog));
  // The manager already has its own slots on these four ids. This gives each id a second receiver,
  // so a forwarder change also refreshes the window's menu actions.
  for (DtAssistantSignalId id : {92, 93, 94, 95})
    r.registerSlot(id, myFederationsViewDialog, SLOT(enableOrDisableMenuActions(const DtRtiConnectionInfo&)));
}

// The window and the dialogs have no other owner in this code, so they are finished and deleted
// here, and RID displays are released before their containers are cleared. The callbacks must be
// withdrawn before the object is gone: each was registered with this as its argument, and the
// shared server and peer may outlive the manager. The base class is still whole at that point, so
// server() and peer() can be asked.
DtAssistantFederationsViewMgr::~DtAssistantFederationsViewMgr() {
  finishMainWindow(myFederationsViewDialog);
  delete myFederationsViewDialog;
  myFederationsViewDialog = nullptr;
  for (auto& entry : myForwarderConnStatusDialogs) {
    finishDialog(entry.second);
    delete entry.second;
  }
  myForwarderConnStatusDialogs.clear();
  for (auto& entry : myRidParamDisplays) releaseRidDisplay(entry.second, false);
  myRidParamDisplays.clear();
  for (auto& display : myPendingRidRequests) releaseRidDisplay(display, false);
  myPendingRidRequests.clear();
  callbacks(false);
}

// Registers or withdraws the message handlers from one table, so that a removal uses the same
// kind, function and argument as its registration. A row whose end is absent is skipped: with a
// peer but no server, the four peer rows are handled and the three server rows are not. A new
// message needs just a new row here.
void DtAssistantFederationsViewMgr::callbacks(bool add) {
  struct Entry {
    bool onServer;
    DtAssistantMsgKind kind;
    DtAssistantMsgCallback fn;
  };
  Entry const entries[] = {
      {false, DtAssistantNotifyMsgKind, &onNotify},
      {false, DtAssistantExecObserveRspMsgKind, &onExecObserveRsp},
      {false, DtAssistantRidParamsMsgKind, &onRidParams},
      {false, DtAssistantForwarderConnectMsgKind, &onForwarderConnect},
      {true, DtAssistantNotifyMsgKind, &onNotify},
      {true, DtAssistantAwaitingForwardersMsgKind, &onAwaitingForwarders},
      {true, DtAssistantRidParamsMsgKind, &onRidParams},
  };
  for (Entry const& e : entries) {
    if (e.onServer && server()) {
      if (add)
        server()->addMsgCallback(e.kind, e.fn, this);
      else
        server()->removeMsgCallback(e.kind, e.fn, this);
    } else if (!e.onServer && peer()) {
      if (add)
        peer()->addMsgCallback(e.kind, e.fn, this);
      else
        peer()->removeMsgCallback(e.kind, e.fn, this);
    }
  }
}

// Plain functions are registered, so the object comes back as self, the pointer given in
// callbacks(). The cast of the message holds because the table ties this function to that one
// kind; listing it under another kind would make the cast wrong. The three handlers below follow
// the same pattern.
void DtAssistantFederationsViewMgr::onNotify(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantFederationsViewMgr*>(self)->processDorazadNotifyMsg(
      static_cast<DtAssistantNotifyMsg const&>(msg));
}

void DtAssistantFederationsViewMgr::onExecObserveRsp(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantFederationsViewMgr*>(self)->processExecObserveRspMsg(
      static_cast<DtAssistantExecObserveRspMsg const&>(msg));
}

void DtAssistantFederationsViewMgr::onAwaitingForwarders(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantFederationsViewMgr*>(self)->processAwaitingForwardersMsg(
      static_cast<DtAssistantAwaitingForwardersMsg const&>(msg));
}

void DtAssistantFederationsViewMgr::onForwarderConnect(DtAssistantMsg const& msg, void* self) {
  static_cast<DtAssistantFederationsViewMgr*>(self)->processForwardersConnectMsg(
      static_cast<DtAssistantForwarderConnectMsg const&>(msg));
}

// The view keeps nothing of a dorazad's notifications and observation answers: the tray and the models show them.
void DtAssistantFederationsViewMgr::processExecObserveRspMsg(DtAssistantExecObserveRspMsg const&) {}

void DtAssistantFederationsViewMgr::processDorazadNotifyMsg(DtAssistantNotifyMsg const&) {}

// Forgets what was being viewed without touching the window or the models. Afterwards even the
// same connection differs from the stored one, so choosing it again loads it from the start and
// does not end at the equality test in changeViewedConnection().
void DtAssistantFederationsViewMgr::resetHiddenView() {
  myViewedConnection = DtRtiConnectionInfo::invalidConn();
  myViewedForwarderInfo = myEmptyForwarderInfo;
  myMapFederates.clear();
}

// While the window is hidden, each tick clears the viewed state and does nothing else. Qt counts a
// minimized window as visible, so minimizing does not lose the view. With a local forwarder the
// commands are enabled without asking a remote assistant; otherwise availability is worked out
// again on each tick, since a remote assistant's answer can change.
void DtAssistantFederationsViewMgr::tick() {
  if (!myFederationsViewDialog->isVisible()) {
    resetHiddenView();
    return;
  }
  myFederationsViewDialog->tick();
  if (!myViewedConnection.isValid()) return;
  if (myForwarderCompInfoMgr->isLocalForwarder(myViewedConnection)) {
    myFederationsViewDialog->enableCommands(true);
    return;
  }
  refreshCommandAvailability();
}

// Decides the two shutdown commands separately. If a component runs under a remote assistant, that
// assistant must accept commands; if no remote location is found, there is nobody to refuse and
// the command stays enabled. For example, a dorazad on a refusing assistant with no remote
// hubrelay gives false for the first command and true for the second.
void DtAssistantFederationsViewMgr::refreshCommandAvailability() {
  DtAssistantInfo assistant;
  int compId = -1;
  if (myConnectionInfoMgr->getRemoteDorazadLocation(myViewedConnection, assistant, compId))
    myFederationsViewDialog->enableDorAzadShutdownCommand(
        myConnectionInfoMgr->remoteAssistantAcceptsCommands(assistant));
  else
    myFederationsViewDialog->enableDorAzadShutdownCommand(true);
  // The variables from the first lookup are reused, which works because they are read just when
  // this lookup succeeds.
  if (myConnectionInfoMgr->getRemoteHubrelayLocation(myViewedConnection, assistant, compId))
    myFederationsViewDialog->enableHubrelayShutdownCommand(
        myConnectionInfoMgr->remoteAssistantAcceptsCommands(assistant));
  else
    myFederationsViewDialog->enableHubrelayShutdownCommand(true);
}

void DtAssistantFederationsViewMgr::showFederationsView() {
  // The test has to come before showMainWindow(), after which the window counts as visible and the
  // old state would be kept.
  if (!myFederationsViewDialog->isVisible()) resetHiddenView();
  // A minimized window passes the visibility test above, so its state is kept, but it has to be
  // restored before it can be seen.
  if (myFederationsViewDialog->isMinimized()) myFederationsViewDialog->showNormal();
  showMainWindow(myFederationsViewDialog);
}

bool DtAssistantFederationsViewMgr::dialogsVisible() const {
  return myFederationsViewDialog->isVisible() || DtAssistantMgr::dialogsVisible();
}

void DtAssistantFederationsViewMgr::startShutdown() { saveGuiState(); }

void DtAssistantFederationsViewMgr::saveGuiState() { myFederationsViewDialog->saveGuiConfiguration(); }

void DtAssistantFederationsViewMgr::showFederationsViewPreferences() {
  emit showConfigDialog(DtFederationsViewPage);
}

void DtAssistantFederationsViewMgr::processAssistantFound(DtAssistantInfo const& assistant) {
  // Passing the notice on as a signal lets the window receive it through the connection made in
  // the constructor; this method has no work of its own.
  emit assistantFound(assistant);
}

void DtAssistantFederationsViewMgr::processAssistantLost(DtAssistantInfo const& assistant) {
  emit assistantLost(assistant);
}

// ---- the viewed connection

void DtAssistantFederationsViewMgr::tearDownView() {
  // Emptying the forwarder snapshot matters as much as clearing the window: the next record is
  // compared with it, and old entries left there would count as already drawn.
  myFederationsViewDialog->clearData();
  myViewedForwarderInfo = myEmptyForwarderInfo;
  myMapFederates.clear();
  // These dialogs are keyed by federation name alone. Left in place, a federation of the same name
  // on the next connection would take over the dialog of the previous one.
  for (auto& entry : mySyncPtDialogs) {
    finishDialog(entry.second);
    delete entry.second;
  }
  mySyncPtDialogs.clear();
}

// Switches the view in a fixed order: clear what belongs to the old connection, store the new one,
// point both models at it, then fill the window. There are three outcomes: no connection, a
// dorazad connection, whose content arrives through later updates, and a lightweight one, which is
// drawn at once from the known federations.
void DtAssistantFederationsViewMgr::changeViewedConnection(DtRtiConnectionInfo const& given) {
  DtRtiConnectionInfo conn = given;  // the argument may live in the window's list
  // Repeating the current choice must not rebuild the view. When both are invalid the window is
  // still told that no node is selected.
  if (conn == myViewedConnection) {
    if (!myViewedConnection.isValid()) myFederationsViewDialog->noMapNodeSelected();
    return;
  }
  if (myViewedConnection.isValid()) tearDownView();
  // Stored before the models are called, so an update delivered during those calls is tested
  // against the new connection and not the old one.
  myViewedConnection = conn;
  myReportFileName.clear();
  myFederationsInfoMgr->viewFederationsForConnection(myViewedConnection);
  myForwarderCompInfoMgr->viewNetworkComponentsForConnection(myViewedConnection);
  // The models have already been given the invalid connection at this point, so they too stop
  // following the old one before the window is switched to its empty state.
  if (!myViewedConnection.isValid()) {
    myViewedForwarderInfo = DtAssistantForwarderInfo(true);
    myReportFileName.clear();
    myFederationsViewDialog->enableCommands(false);
    myFederationsViewDialog->selectNoConnection(myViewedConnection);
    return;
  }
  if (myViewedConnection.useDorazad()) {
    // A component id of zero or more means that the dorazad runs under this assistant, so no
    // permission is needed. Otherwise the commands need both a known remote location and an
    // assistant that accepts them; a dorazad that is not found leaves them disabled.
    if (myConnectionInfoMgr->localDorazadCompId(myViewedConnection) >= 0) {
      myFederationsViewDialog->enableCommands(true);
    } else {
      DtAssistantInfo assistant;
      int compId = -1;
      bool found = myConnectionInfoMgr->getRemoteDorazadLocation(myViewedConnection, assistant, compId);
      myFederationsViewDialog->enableCommands(found && myConnectionInfoMgr->remoteAssistantAcceptsCommands(assistant));
    }
    myFederationsViewDialog->setViewedConnectionDescription(myViewedConnection);
    // The federations are not drawn here. If some are known, the loading sign stays up until
    // removeLoadingIndication() is called for this connection or a peer; with none known there is
    // nothing to wait for.
    FederationMap const* known = myFederationsInfoMgr->federations(myViewedConnection, true);
    if (known && !known->empty()) myFederationsViewDialog->displayLoadingIndication();
    return;
  }
  FederationMap const* known = myFederationsInfoMgr->federations(myViewedConnection, false);
  // A lightweight connection without known federations ends here, before its description and node
  // are set. Once one is reported, processFederationUpdate() takes over.
  if (!known || known->empty()) return;
  myFederationsViewDialog->setViewedConnectionDescription(myViewedConnection);
  myFederationsViewDialog->checkAndAddLightweight(myConnectionInfoMgr->connectionName(myViewedConnection));
  std::vector<QORRti::DtString> names;
  for (auto const& entry : *known) names.push_back(entry.first);  // an update may change the model's map
  // Going through the normal update handler gives the tree entries, map nodes and synchronization
  // point dialogs the same treatment as a live change.
  for (auto const& name : names) processFederationUpdate(myViewedConnection, name);
}

void DtAssistantFederationsViewMgr::removeLoadingIndication(DtRtiConnectionInfo const& conn) {
  // A peer forwarder's report counts too, since its federations belong to the same view.
  if (conn == myViewedConnection || myForwarderCompInfoMgr->isPeerForwarder(myViewedConnection, conn))
    myFederationsViewDialog->removeLoadingIndication();
}

bool DtAssistantFederationsViewMgr::isShown(DtRtiConnectionInfo const& conn) const {
  // The gate used by most update handlers below: changes on connections that are neither viewed
  // nor an observed peer must not reach the window.
  return conn == myViewedConnection || myForwarderCompInfoMgr->isObservedPeerOfViewedConnection(conn);
}

// ---- the connection list

bool DtAssistantFederationsViewMgr::isLocalByRuleA(DtRtiConnectionInfoDataPair const& entry) const {
  // One local federate is enough for either kind of connection. Hosting the dorazad or forwarder
  // counts just when the connection uses a dorazad, unlike in isLocalByRuleB().
  if (entry.second.numLocalFederates() != 0) return true;
  return entry.first.useDorazad() &&
         (entry.second.dorazadsAssistant().isThisAssistant() || entry.second.forwardersAssistant().isThisAssistant());
}

bool DtAssistantFederationsViewMgr::isLocalByRuleB(DtRtiConnectionInfoDataPair const& entry) const {
  // Hosting counts here whether or not a dorazad is used. Take a connection without one, with no
  // local federates, whose forwarder belongs to this assistant: rule A gives false and this rule
  // gives true. The rules therefore cannot be swapped.
  return entry.second.dorazadsAssistant().isThisAssistant() || entry.second.forwardersAssistant().isThisAssistant() ||
         entry.second.numLocalFederates() != 0;
}

void DtAssistantFederationsViewMgr::processConnectionsUpdate(DtRtiConnectionAndConfiguration const& conns) {
  for (auto const& [conn, data] : conns.connections()) {
    DtRtiConnectionInfoDataPair entry(conn, data);
    // Either verified state puts the connection in the list; otherwise it is removed, which also
    // covers a connection that has lost its verification since the last update.
    if (data.isStateVerified() || data.isStateForwarderVerified()) {
      myFederationsViewDialog->addConnection(myConnectionInfoMgr->connectionName(conn), conn, isLocalByRuleA(entry));
      myFederationsViewDialog->addAndUpdateRtiAssociatedConnectionData(conn, data);
    } else {
      processConnectionRemoval(entry);
    }
  }
}

void DtAssistantFederationsViewMgr::processConnectionsRemoval(DtRtiConnectionAndConfiguration const& conns) {
  for (auto const& [conn, data] : conns.connections())
    processConnectionRemoval(DtRtiConnectionInfoDataPair(conn, data));
}

void DtAssistantFederationsViewMgr::processConnectionRemoval(DtRtiConnectionInfoDataPair const& entry) {
  // The window finds its entry by name, so connectionName() must give the same text here as when
  // the connection was added.
  myFederationsViewDialog->removeConnection(myConnectionInfoMgr->connectionName(entry.first));
}

void DtAssistantFederationsViewMgr::processForwarderAdded(DtRtiConnectionInfo const& conn) {
  DtRtiConnectionInfoDataPair entry(conn, DtRtiAssociatedConnectionData());
  // The pair starts with default data and is used just after the lookup succeeds. Without this
  // test an unknown connection would be listed with empty data.
  if (!myConnectionInfoMgr->getConnectionInfo(entry)) return;
  myFederationsViewDialog->addConnection(myConnectionInfoMgr->connectionName(conn), conn, isLocalByRuleB(entry));
  myFederationsViewDialog->addAndUpdateRtiAssociatedConnectionData(entry.first, entry.second);
}

void DtAssistantFederationsViewMgr::processForwarderConnUpdated(DtRtiConnectionInfo const& conn) {
  DtRtiConnectionInfoDataPair entry(conn, DtRtiAssociatedConnectionData());
  if (!myConnectionInfoMgr->getConnectionInfo(entry)) return;
  // Changes the local mark alone. A forwarder connection update neither adds an entry nor
  // refreshes the associated data.
  myFederationsViewDialog->setConnectionIsLocal(myConnectionInfoMgr->connectionName(conn), isLocalByRuleB(entry));
}

void DtAssistantFederationsViewMgr::processForwarderRemoved(DtRtiConnectionInfo const& conn) {
  myFederationsViewDialog->removeConnection(myConnectionInfoMgr->connectionName(conn));
  dropForwarderConnStatusDialog(conn);
}

// Takes the entry out of the map before the dialog is finished and hidden, so a call that comes
// back here in the meantime finds nothing and returns. Without an entry the call has no effect.
void DtAssistantFederationsViewMgr::dropForwarderConnStatusDialog(DtRtiConnectionInfo const& conn) {
  auto found = myForwarderConnStatusDialogs.find(conn);
  if (found == myForwarderConnStatusDialogs.end()) return;
  // Copied out first, because erasing the entry makes the iterator unusable.
  DtForwarderConnStatusDialog* dialog = found->second;
  myForwarderConnStatusDialogs.erase(found);
  finishDialog(dialog);
  // It may be this dialog's own answer that is being delivered.
  dialog->hide();
  dialog->deleteLater();
}

// Keeps one waiting dialog per connection. The connection is not taken from the message but from
// the component the server is serving at that moment, so the handler depends on being called while
// that message is being delivered. A component that is unknown or has no connection is ignored.
void DtAssistantFederationsViewMgr::processAwaitingForwardersMsg(DtAssistantAwaitingForwardersMsg const& msg) {
  if (!server()) return;
  int const compId = server()->currentCompId();
  DtAssistantComponentInfo const* comp = myComponentMgr->componentInfo(compId);
  if (!comp || !comp->connUsed()) return;
  // A copy, because the component record belongs to the component manager while the key is needed
  // to the end of the method.
  DtRtiConnectionInfo const conn = *comp->connUsed();
  auto found = myForwarderConnStatusDialogs.find(conn);
  if (!msg.isWaitingForForwarders()) {
    dropForwarderConnStatusDialog(conn);
    return;
  }
  if (found == myForwarderConnStatusDialogs.end()) {
    auto* dialog = new DtForwarderConnStatusDialog(compId);
    startDialog(dialog, true, false);
    // The mappings go with the dialog when it is destroyed.
    myDoNotWaitMapper->setMapping(dialog, dialog);
    // Accepting means "do not wait" and rejecting means "shut down". By QDialog's default the
    // Escape key also rejects, so dismissing the dialog that way asks the waiting component to
    // exit.
    connect(dialog, &QDialog::accepted, myDoNotWaitMapper, QOverload<>::of(&QSignalMapper::map));
    myShutDownWaitingMapper->setMapping(dialog, dialog);
    connect(dialog, &QDialog::rejected, myShutDownWaitingMapper, QOverload<>::of(&QSignalMapper::map));
    // emplace() returns the iterator of the new entry, so the lines below work alike for a new and
    // an existing dialog.
    found = myForwarderConnStatusDialogs.emplace(conn, dialog).first;
  }
  DtAssistantAwaitingForwardersMsg::Forwarders forwarders;
  msg.getForwarders(forwarders);
  found->second->updateForwarderList(forwarders);
  showDialog(found->second);
}

void DtAssistantFederationsViewMgr::processDoNotWaitForForwarders(QWidget* dialog) {
  // The mapper delivers a plain QWidget. The cast gives null for another type, and the server may
  // be absent; in both cases nothing is sent. The component id kept in the dialog says whom to
  // answer.
  if (auto* waiting = qobject_cast<DtForwarderConnStatusDialog*>(dialog))
    if (server()) server()->sendDoNotWaitForForwardersMsg(waiting->compId());
}

void DtAssistantFederationsViewMgr::processShutDownWaitingForwarder(QWidget* dialog) {
  if (auto* waiting = qobject_cast<DtForwarderConnStatusDialog*>(dialog))
    if (server()) server()->sendExitMsg(waiting->compId());
}

// ---- forwarder state drawn on the map

std::vector<DtAssistantForwarderInfo> DtAssistantFederationsViewMgr::peerForwarderRecords(
    DtRtiConnectionInfo const& conn) const {
  // Returns copies and not the model's pointers, so the list stays valid while the window's
  // methods run. Null entries are left out, so the result can be shorter than the peer list.
  std::vector<DtAssistantForwarderInfo> records;
  for (DtAssistantForwarderInfo const* record : myForwarderCompInfoMgr->peerForwarderInfos(conn))
    if (record) records.push_back(*record);
  return records;
}

// Brings the map in line with a forwarder's record by comparing it with the snapshot last drawn.
// With no valid connection the window is just cleared and given the description. An update from an
// observed peer makes no comparison and leads to a redraw alone.
void DtAssistantFederationsViewMgr::processForwarderUpdated(DtRtiConnectionInfo const& given) {
  DtRtiConnectionInfo conn = given;
  if (!myViewedConnection.isValid()) {
    myFederationsViewDialog->clearData();
    myFederationsViewDialog->setViewedConnectionDescription(conn);
    return;
  }
  if (!isShown(conn)) return;
  DtAssistantForwarderInfo const* record = myForwarderCompInfoMgr->forwarderInfo(conn);
  // The snapshot describes the viewed connection alone, so a peer's record must not be compared
  // with it. An unchanged record skips the four steps below.
  if (record && *record != myViewedForwarderInfo && conn == myViewedConnection) {
    DtAssistantForwarderInfo now = *record;  // the calls below may reach the model again
    myFederationsViewDialog->checkAndAddMainForwarder(now.hostName(), now.port());
    updatePeerForwarders(&now.peerForwarders(), &myViewedForwarderInfo.peerForwarders());
    updateDorazadCompInfo(&now.dorazadInfo(), &myViewedForwarderInfo.dorazadInfo());
    updateFederateCompInfo(&now.federates(), &myViewedForwarderInfo.federates(),
                           myFederationsInfoMgr->federations(conn, true));
    updateUnclassifiedComps(&now.unclassifiedConns(), &myViewedForwarderInfo.unclassifiedConns());
    // Has to come last: the steps above compare with the old snapshot, and replacing it earlier
    // would make each comparison find no difference, leaving the map as it was.
    myViewedForwarderInfo = now;
  }
  if (conn == myViewedConnection) myFederationsViewDialog->setViewedConnectionDescription(conn);
  myFederationsViewDialog->refreshNetworkMap();
}

// Two passes give the changes: keys that are new are added, keys that are gone are removed. With A
// and B before and B and C now, C is added, A is removed and B is left alone. Just keys are
// compared, so other changes in a peer that keeps its key do not touch its node. Null counts as an
// empty map.
void DtAssistantFederationsViewMgr::updatePeerForwarders(DtAssistantForwarderInfo::PeerMap const* now,
                                                         DtAssistantForwarderInfo::PeerMap const* before) {
  DtAssistantForwarderInfo::PeerMap const empty;
  if (!now) now = &empty;
  if (!before) before = &empty;
  for (auto const& [key, comp] : *now)
    if (!before->count(key)) myFederationsViewDialog->addNetworkMapForwarderNode(comp.hostName(), comp.port());
  for (auto const& [key, comp] : *before)
    if (!now->count(key)) myFederationsViewDialog->removeNetworkMapForwarderNode(comp.hostName(), comp.port());
}

// Acts just when validity changes. Null and an invalid record mean the same, and valid on both
// sides leaves the node as it is.
void DtAssistantFederationsViewMgr::updateDorazadCompInfo(DtAssistantNetworkCompInfo const* now,
                                                          DtAssistantNetworkCompInfo const* before) {
  bool wasValid = before && before->isValid();
  bool isValid = now && now->isValid();
  if (!wasValid && isValid)
    myFederationsViewDialog->addNetworkMapDorazadNode();
  else if (wasValid && !isValid)
    myFederationsViewDialog->removeNetworkMapDorazadNode();
}

// The first pass adds the federates that are new and at once asks for their full record, since the
// forwarder's data alone do not fill the tree. The second walks the old list, removing those that
// are gone and updating the rest. A federate added now therefore gets its queue status with the
// next changed record.
void DtAssistantFederationsViewMgr::updateFederateCompInfo(DtAssistantForwarderInfo::FederateMap const* now,
                                                           DtAssistantForwarderInfo::FederateMap const* before,
                                                           FederationMap const* federations) {
  DtAssistantForwarderInfo::FederateMap const empty;
  if (!now) now = &empty;
  if (!before) before = &empty;
  for (auto const& [key, comp] : *now) {
    if (before->count(key)) continue;
    myFederationsViewDialog->addNetworkMapFederateNode(comp.federateHandle(), comp.federationName(), comp.processName(),
                                                       comp.typeName(), comp.name(), false, false);
    processFederateUpdated(myViewedConnection, comp.federationName(), static_cast<unsigned>(comp.federateHandle()));
  }
  for (auto const& [key, comp] : *before) {
    // The forwarder can still report a federate whose federation the model no longer has, or no
    // federations may be known at all. Either case marks the node as disconnected and does not
    // remove it.
    bool missing = !federations || !federations->count(comp.federationName());
    if (!now->count(key))
      myFederationsViewDialog->removeNetworkMapFederateNode(comp.federateHandle(), comp.federationName());
    else
      myFederationsViewDialog->updateNetworkMapFederateNode(comp.federateHandle(), comp.federationName(),
                                                            comp.queueStatus(), missing, false, false);
  }
}

namespace {

// An unclassified component may have no federation or handle yet, so the connection id is what
// identifies it between two lists.
bool hasConnectionId(DtAssistantForwarderInfo::ConnList const& list, unsigned int id) {
  for (auto const& comp : list)
    if (comp.connectionId() == id) return true;
  return false;
}

}  // namespace

// Draws connections that are not among the forwarder's federates. A dropped one appears as a
// federate in error under its own handle and federation. The others get a placeholder named by
// connection id and an empty federation, the form that processFederateSelection() recognizes when
// the node is clicked.
void DtAssistantFederationsViewMgr::updateUnclassifiedComps(DtAssistantForwarderInfo::ConnList const* now,
                                                            DtAssistantForwarderInfo::ConnList const* before) {
  DtAssistantForwarderInfo::ConnList const empty;
  if (!now) now = &empty;
  if (!before) before = &empty;
  QORRti::DtString const unknown("Unknown Application");
  for (auto const& comp : *now) {
    if (hasConnectionId(*before, comp.connectionId())) continue;
    if (comp.isDropped())
      myFederationsViewDialog->addNetworkMapFederateNode(comp.federateHandle(), comp.federationName(),
                                                         comp.processName(), comp.typeName(), comp.name(), false, true);
    else
      myFederationsViewDialog->addNetworkMapFederateNode(static_cast<int>(comp.connectionId()), QORRti::DtString(""),
                                                         unknown, unknown, unknown, true, false);
  }
  // Just placeholders are removed here, with the pair they were added with. The node of a dropped
  // federate stays on the map so that the operator can see it; removeDefunctFederateFromMap()
  // takes it off on the window's request.
  for (auto const& comp : *before)
    if (!comp.isDropped() && !hasConnectionId(*now, comp.connectionId()))
      myFederationsViewDialog->removeNetworkMapFederateNode(static_cast<int>(comp.connectionId()),
                                                            QORRti::DtString(""));
}

// ---- federations and federates

void DtAssistantFederationsViewMgr::processFederationUpdate(DtRtiConnectionInfo const& given,
                                                            QORRti::DtString const& nameGiven) {
  // Both arguments may refer to data in the models, which the calls below can change, so copies
  // are used from here on.
  DtRtiConnectionInfo conn = given;
  QORRti::DtString name = nameGiven;
  // A lightweight view also accepts a connection that is not identical but counts as equivalent,
  // since the update may come under that other record.
  bool lightweightEquivalent = !myViewedConnection.useDorazad() && myViewedConnection.isValid() &&
                               myViewedConnection.isEquivalentLightweight(conn);
  if (!isShown(conn) && !lightweightEquivalent) return;
  bool withDorazad = myViewedConnection.useDorazad();
  DtAssistantFederationInfo const* federation = myFederationsInfoMgr->federationInfo(conn, name, withDorazad);
  DtAssistantForwarderInfo const* forwarder = myForwarderCompInfoMgr->forwarderInfo(conn);
  myFederationsViewDialog->updateFederation(federation, forwarder, peerForwarderRecords(conn));
  // The window's calls may have changed the model: look again before reading further.
  federation = myFederationsInfoMgr->federationInfo(conn, name, withDorazad);
  // Without a dorazad no forwarder record drives the map, so the federates are drawn from the
  // federation itself. insert().second is true just for a pair not seen before, which keeps a
  // repeated update from adding a node twice. New records are collected first and drawn
  // afterwards, so that the model's map is not being walked while the window is called.
  if (!withDorazad && federation) {
    std::vector<DtAssistantFederateInfo> added;
    for (auto const& [handle, record] : federation->federates())
      if (myMapFederates.insert({record.federationName(), static_cast<unsigned>(record.federateHandle())}).second)
        added.push_back(record);
    for (auto const& record : added)
      myFederationsViewDialog->addNetworkMapFederateNode(record.federateHandle(), record.federationName(),
                                                         "Unknown process", record.federateType(),
                                                         record.federateName(), false, false);
    myFederationsViewDialog->refreshNetworkMap();
  }
  auto dialog = mySyncPtDialogs.find(name);
  // The dialog is created with the first update of a federation, before the operator asks for it,
  // so that it already has its data when opened.
  if (dialog == mySyncPtDialogs.end()) {
    auto* created = new DtSyncPtDialog(this, name.c_str());
    startDialog(created, false, false);
    dialog = mySyncPtDialogs.emplace(name, created).first;
  }
  federation = myFederationsInfoMgr->federationInfo(conn, name, withDorazad);
  if (federation) dialog->second->update(*federation);
}

// Undoes what processFederationUpdate() set up: the tree entry, the map nodes of a lightweight
// view and the synchronization point dialog. With a dorazad the nodes follow the forwarder's
// record and are left to updateFederateCompInfo().
void DtAssistantFederationsViewMgr::processFederationRemoved(DtRtiConnectionInfo const& conn,
                                                             QORRti::DtString const& nameGiven) {
  if (!isShown(conn)) return;
  QORRti::DtString name = nameGiven;
  myFederationsViewDialog->removeFederation(name);
  if (!myViewedConnection.useDorazad()) {
    // The set is sorted by federation and then handle, so one federation's entries lie together
    // and start at or after handle 0. With (A,2), (B,1), (B,4), (C,1) and name B, the walk starts
    // at (B,1) and stops at (C,1), and both B entries are erased in one call.
    auto first = myMapFederates.lower_bound({name, 0u});
    auto last = first;
    while (last != myMapFederates.end() && last->first == name) {
      myFederationsViewDialog->removeNetworkMapFederateNode(static_cast<int>(last->second), name);
      ++last;
    }
    myMapFederates.erase(first, last);
    myFederationsViewDialog->refreshNetworkMap();
  }
  auto dialog = mySyncPtDialogs.find(name);
  if (dialog != mySyncPtDialogs.end()) {
    finishDialog(dialog->second);
    delete dialog->second;
    mySyncPtDialogs.erase(dialog);
  }
}

// Updates one federate in the tree and, in a lightweight view, adds its map node when it is new.
// If the model no longer has the record, nothing is changed; taking the federate away is left to
// processFederateRemoved().
void DtAssistantFederationsViewMgr::processFederateUpdated(DtRtiConnectionInfo const& given,
                                                           QORRti::DtString const& nameGiven, unsigned handle) {
  if (!isShown(given)) return;
  DtRtiConnectionInfo conn = given;
  QORRti::DtString name = nameGiven;
  DtAssistantFederateInfo const* found = myFederationsInfoMgr->federateInfo(conn, name, handle);
  if (!found) return;
  // The window's call may reach the model and invalidate the pointer, and the record is needed
  // again for the map node.
  DtAssistantFederateInfo federate = *found;
  myFederationsViewDialog->updateFederate(federate, myForwarderCompInfoMgr->forwarderInfo(conn), name,
                                          peerForwarderRecords(conn));
  // The order of the two tests matters: insert() must not run for a dorazad connection, or the set
  // would list nodes that this path did not draw.
  if (!myViewedConnection.useDorazad() && myMapFederates.insert({name, handle}).second) {
    myFederationsViewDialog->addNetworkMapFederateNode(static_cast<int>(handle), name, "Unknown process",
                                                       federate.federateType(), federate.federateName(), false, false);
    myFederationsViewDialog->refreshNetworkMap();
  }
}

void DtAssistantFederationsViewMgr::processFederateRemoved(DtRtiConnectionInfo const& conn,
                                                           QORRti::DtString const& nameGiven, unsigned handle) {
  if (!isShown(conn)) return;
  QORRti::DtString name = nameGiven;
  myFederationsViewDialog->removeFederate(static_cast<int>(handle), name);
  // erase() returns zero for a pair that is not in the set, so just a node drawn from the
  // federations model is removed from the map here. The tree entry goes in either case.
  if (!myViewedConnection.useDorazad() && myMapFederates.erase({name, handle})) {
    myFederationsViewDialog->removeNetworkMapFederateNode(static_cast<int>(handle), name);
    myFederationsViewDialog->refreshNetworkMap();
  }
}

void DtAssistantFederationsViewMgr::removeDefunctFederateFromMap(QORRti::DtString const& federation,
                                                                 int federateHandle) {
  // No isShown() test is made, as the window's signal names no connection and concerns a node it
  // is showing now.
  myFederationsViewDialog->removeNetworkMapFederateNode(federateHandle, federation);
  myFederationsViewDialog->refreshNetworkMap();
}

// ---- selection

void DtAssistantFederationsViewMgr::processFederateSelection(QORRti::DtString const& federation, int number) {
  // Answers a click on a federate by looking for two records: the network component from the
  // forwarders and the federate from the federations model. The viewed connection is asked first
  // and then its peers, and the first match wins.
  std::set<DtRtiConnectionInfo> peers;
  myForwarderCompInfoMgr->getPeerForwarders(myViewedConnection, peers);
  auto componentOf = [&](DtRtiConnectionInfo const& conn) -> DtAssistantNetworkCompInfo const* {
    DtAssistantForwarderInfo const* record = myForwarderCompInfoMgr->forwarderInfo(conn);
    if (!record) return nullptr;
    // The number means two things: with an empty federation it is the connection id of an
    // unclassified component, otherwise a federate handle. This must match what
    // updateUnclassifiedComps() gives the map.
    return federation.isEmpty() ? record->unclassifiedConnInfo(static_cast<unsigned>(number))
                                : record->federateInfo(federation, number);
  };
  DtAssistantNetworkCompInfo const* comp = componentOf(myViewedConnection);
  for (auto it = peers.begin(); !comp && it != peers.end(); ++it) comp = componentOf(*it);
  DtAssistantFederateInfo const* federate =
      myFederationsInfoMgr->federateInfo(myViewedConnection, federation, static_cast<unsigned>(number));
  // Just a dorazad connection extends this search to the peers; a lightweight one has to have the
  // record itself.
  if (!federate && myViewedConnection.useDorazad())
    for (auto it = peers.begin(); !federate && it != peers.end(); ++it)
      federate = myFederationsInfoMgr->federateInfo(*it, federation, static_cast<unsigned>(number));
  // Copies: the window's calls may reach the models.
  std::unique_ptr<DtAssistantNetworkCompInfo> compCopy(comp ? new DtAssistantNetworkCompInfo(*comp) : nullptr);
  // A federate record leads to the normal display, with or without a component. A component alone
  // means that the federate is gone from the model and is shown as dead. With neither, the window
  // is not called and keeps what it shows.
  if (federate) {
    DtAssistantFederateInfo federateCopy = *federate;
    myFederationsViewDialog->selectFederate(federation, number, &federateCopy, compCopy.get());
  } else if (compCopy) {
    myFederationsViewDialog->selectDeadFederate(federation, compCopy->name(), *compCopy);
  }
}

void DtAssistantFederationsViewMgr::processDorazadSelection() {
  DtAssistantForwarderInfo const* record = myForwarderCompInfoMgr->forwarderInfo(myViewedConnection);
  if (!record) {
    myFederationsViewDialog->selectDorazad(nullptr);
    return;
  }
  // Copied because the window's call may change the model. The copy can be an invalid record when
  // the forwarder has no dorazad, which is a different answer from the null above.
  DtAssistantNetworkCompInfo dorazad = record->dorazadInfo();
  myFederationsViewDialog->selectDorazad(&dorazad);
}

void DtAssistantFederationsViewMgr::processForwarderSelection(QORRti::DtString const& hostName, int port) {
  myFederationsViewDialog->selectForwarder(hostName, port);
}

void DtAssistantFederationsViewMgr::processPeerForwarderSelection(QORRti::DtString const& hostName, int port) {
  // Searches the snapshot last drawn and not the live model, so a node still on the map is found
  // even if the model has moved on. Host and port must both match, since several forwarders can
  // share a host; without a match the window is given null.
  for (auto const& [key, comp] : myViewedForwarderInfo.peerForwarders()) {
    if (comp.hostName() == hostName && comp.port() == port) {
      DtAssistantNetworkCompInfo copy = comp;
      myFederationsViewDialog->selectPeerForwarder(&copy);
      return;
    }
  }
  myFederationsViewDialog->selectPeerForwarder(nullptr);
}

DtAssistantFederationInfo const* DtAssistantFederationsViewMgr::viewedFederation(QORRti::DtString const& name) const {
  // Returns a pointer into the model, null if the federation is unknown. Callers that go on to
  // call the window should copy the record first, as processFederationSelection() does.
  return myFederationsInfoMgr->federationInfo(myViewedConnection, name, myViewedConnection.useDorazad());
}

void DtAssistantFederationsViewMgr::processFederationSelection(QORRti::DtString const& name) {
  DtAssistantFederationInfo const* found = viewedFederation(name);
  if (!found) {
    myFederationsViewDialog->selectFederation(nullptr);
    return;
  }
  DtAssistantFederationInfo copy = *found;
  myFederationsViewDialog->selectFederation(&copy);
}

// No record is looked up for this node: the window works from the connection it already holds.
void DtAssistantFederationsViewMgr::processLightweightNodeSelection() { myFederationsViewDialog->selectLightweight(); }
