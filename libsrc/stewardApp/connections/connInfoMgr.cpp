/*
 * Builds the connection registry from the cache file, ties it to the router and the peer, and
 * keeps registry, file and listeners in step as connections change. The constructor loads first,
 * registers next and only then queries the other assistants; the destructor saves, announces the
 * departure and unregisters. Changes are gathered into sets of removed and changed connections,
 * which reportChanges handles in a fixed order: remove, look at conflicts again, announce.
 * Removals from the registry go through removeConnections, which also rewrites the file.
 */
#include "connInfoMgr.h"

#include <QOR/assistant/assistantInfoMsg.h>
#include <QOR/assistant/assistantLightweightInfoMsg.h>
#include <QOR/assistant/assistantQueryMsg.h>
#include <QOR/assistant/assistantRemovalMsg.h>
#include <QOR/assistant/assistantStartDorazadMsg.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/qzutil/qzPrint.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <QObject>
#include <cstring>

#include "connectionsCache.h"

using QORRti::DtInetAddr;
using QORRti::DtString;

namespace {
// Where the cache error messages send the user.
char const* const theSupportAddress = "support@qor-rti.org";
}  // namespace

bool DtAssistantConnectionInfoMgr::cmpByBoostUuid::operator()(DtAssistantInfo const& a,
                                                               DtAssistantInfo const& b) const {
  // The test must stay strict. With <= an equal pair would count as ordered both ways, and
  // std::map could no longer recognise an assistant it already holds.
  return std::memcmp(&a.uuid(), &b.uuid(), sizeof(QORRti::DtNetU128)) < 0;
}

DtAssistantConnectionInfoMgr::DtAssistantConnectionInfoMgr(std::shared_ptr<DtStewardServer> server,
                                                           std::shared_ptr<DtStewardPeer> peer,
                                                           DtAssistantSignalRouter& router,
                                                           QORRti::DtFilename const& hostDirectory,
                                                           DtString const& logFileName, TimeSource now)
    : DtAssistantMgr(std::move(server), std::move(peer), router),
      myNow(now ? std::move(now) : TimeSource([this] { return myClock.absRealTime(); })),
      myLogFileName(logFileName) {
  QORRti::DtFilename file(hostDirectory);
  file += "/connections.xml";
  myCache = std::make_shared<DtConnectionCache>(file);
  // Loaded before anything is registered, so the first slot or message callback already finds the
  // stored connections.
  myCache->getConnections(myRegistry);
  // The constructor's own parameter hides the accessor and was emptied by the move into the base
  // class, hence this->peer(). The uuid is set before the query below goes out.
  if (DtStewardPeer* p = this->peer().get()) p->setUuid(myCache->rawUuid());
  // Must be decided before registerPeerCallbacks, which reads it to choose whether to ask for the
  // interface callback.
  myWaitingForInterface = DtRtiConnectionInfo::defaultUdpInterfaceAddr().isAnyAddr();
  myStillDefaultChosen = !myCache->fileWasRead();
  registerPeerCallbacks(true);

  auto& r = this->router();
  // SLOT and SIGNAL turn the signature into text that is not checked at compile time. Whoever
  // renames a method or changes a parameter has to change this list too, or the connection fails
  // at run time.
  r.registerSlot(10, this, SLOT(setAssistantUpdateInterval(unsigned int)));
  r.registerSlot(8, this, SLOT(setLightweightMemory(unsigned int)));
  r.registerSlot(13, this, SLOT(setAcceptRemoteCommands(bool)));
  r.registerSlot(2, this, SLOT(setSendForeignQuery(bool)));
  // Three ids lead to one slot that is not told which of them fired, so the kind of component can
  // come only from the record.
  for (DtAssistantSignalId id : {60, 61, 62}) {
    r.registerSlot(id, this, SLOT(processLocalRtiComponentConnected(const DtAssistantComponentInfo*)));
  }
  for (DtAssistantSignalId id : {63, 64, 65}) {
    r.registerSlot(id, this, SLOT(processLocalRtiComponentNotConnected(const DtAssistantComponentInfo*)));
  }
  r.registerSlot(72, this, SLOT(processLocalForwarderHasDorazad(const DtAssistantComponentInfo*)));
  r.registerSlot(73, this, SLOT(processLocalForwarderHasNoDorazad(const DtAssistantComponentInfo*)));
  r.registerSlot(125, this,
                 SLOT(assistantToAssistantConnectionUpdated(const DtAssistantConnectionStruct&,
                                                            DtAssistantConnectionState)));
  r.registerSignal(74, this, SIGNAL(heartbeat()));
  r.registerSignal(75, this, SIGNAL(prune()));
  r.registerSignal(76, this, SIGNAL(connectionsAddedOrUpdated(const DtRtiConnectionAndConfiguration&)));
  r.registerSignal(77, this, SIGNAL(connectionsAboutToBeRemoved(const DtRtiConnectionAndConfiguration&)));
  r.registerSignal(78, this, SIGNAL(connectionsRemoved(const DtRtiConnectionAndConfiguration&)));
  r.registerSignal(79, this, SIGNAL(assistantFound(const DtAssistantInfo&)));
  r.registerSignal(80, this, SIGNAL(assistantLost(const DtAssistantInfo&)));
  r.registerSignal(81, this,
                   SIGNAL(dorazadStartupRequested(const DtRtiConnectionInfoDataPair&,
                                                  const DtRtiConnectionConfigurationInfo&, bool)));
  r.registerSignal(82, this,
                   SIGNAL(hubrelayStartupRequested(const DtRtiConnectionInfoDataPair&,
                                                   const DtRtiConnectionConfigurationInfo&, bool)));
  r.registerSignal(126, this,
                   SIGNAL(assistantConnectionInformationUpdated(const DtAssistantConnectionStruct&,
                                                                const DtAssistantConnectionStruct&)));
  // Responders answer through their last argument, a pointer or a non-const reference, so the
  // asker has the result only after the slot has returned.
  r.registerQueryResponder(5, this, SLOT(provideAssistantInfo(const DtAssistantUuid&, DtAssistantInfo*)));
  r.registerQueryResponder(6, this, SLOT(recoverConnection(const DtRtiConnectionInfo&, DtRtiConnectionInfo&)));

  // Sent after the callbacks are in place, so that replies find their handlers.
  if (DtStewardPeer* p = this->peer().get()) p->sendQueryMsg();
  double t = myNow();
  // Both heartbeats are due at once, while the two checks wait one memory period. With t = 100 and
  // a period of 20 the check falls due at 120; with a period still at its initial zero it is due
  // at t as well.
  myNextAssistantHeartbeat = t;
  myNextLightweightHeartbeat = t;
  myNextStaleAssistantCheck = t + myAssistantMemoryPeriod;
  myNextLightweightPrune = t + myLightweightMemoryPeriod;
}

DtAssistantConnectionInfoMgr::~DtAssistantConnectionInfoMgr() {
  saveConnections();
  if (DtStewardPeer* p = peer().get()) p->sendRemovalMsg();
  // The peer is shared and can outlive this object, and its callbacks hold a raw pointer to it, so
  // they have to go before destruction ends.
  registerPeerCallbacks(false);
}

// Adding and removing must list the same functions with the same object, since that pair
// identifies a callback. Without a peer nothing is registered.
void DtAssistantConnectionInfoMgr::registerPeerCallbacks(bool add) {
  DtStewardPeer* p = peer().get();
  if (!p) return;
  using Self = DtAssistantConnectionInfoMgr;
  if (add) {
    DtAssistantQueryMsg::addCallback(p, &Self::processQueryMsg, this);
    DtAssistantInfoMsg::addCallback(p, &Self::processInfoMsg, this);
    DtAssistantLightweightInfoMsg::addCallback(p, &Self::processLightweightInfoMsg, this);
    DtAssistantRemovalMsg::addCallback(p, &Self::processRemovalMsg, this);
    DtAssistantStartDorazadMsg::addCallback(p, &Self::processStartDorazadMsg, this);
    DtAssistantStartHubrelayMsg::addCallback(p, &Self::processStartHubrelayMsg, this);
  } else {
    DtAssistantQueryMsg::removeCallback(p, &Self::processQueryMsg, this);
    DtAssistantInfoMsg::removeCallback(p, &Self::processInfoMsg, this);
    DtAssistantLightweightInfoMsg::removeCallback(p, &Self::processLightweightInfoMsg, this);
    DtAssistantRemovalMsg::removeCallback(p, &Self::processRemovalMsg, this);
    DtAssistantStartDorazadMsg::removeCallback(p, &Self::processStartDorazadMsg, this);
    DtAssistantStartHubrelayMsg::removeCallback(p, &Self::processStartHubrelayMsg, this);
  }
  if (add && myWaitingForInterface) {
    p->addInterfaceFoundCallback(&Self::processInterfaceFound, this);
    // Recorded separately because myWaitingForInterface describes the present state, not what was
    // registered; removal relies on this flag alone.
    myInterfaceCallbackRegistered = true;
  } else if (!add && myInterfaceCallbackRegistered) {
    p->removeInterfaceFoundCallback(&Self::processInterfaceFound, this);
    myInterfaceCallbackRegistered = false;
  }
}

void DtAssistantConnectionInfoMgr::processQueryMsg(DtAssistantQueryMsg const& msg, void* self) {
  // The cast is valid because registration passes this as exactly this class. The call that
  // follows is virtual, so a subclass override receives the message.
  static_cast<DtAssistantConnectionInfoMgr*>(self)->processQueryMsg(msg);
}
void DtAssistantConnectionInfoMgr::processInfoMsg(DtAssistantInfoMsg const& msg, void* self) {
  static_cast<DtAssistantConnectionInfoMgr*>(self)->processInfoMsg(msg);
}
void DtAssistantConnectionInfoMgr::processLightweightInfoMsg(DtAssistantLightweightInfoMsg const& msg, void* self) {
  static_cast<DtAssistantConnectionInfoMgr*>(self)->processLightweightInfoMsg(msg);
}
void DtAssistantConnectionInfoMgr::processRemovalMsg(DtAssistantRemovalMsg const& msg, void* self) {
  static_cast<DtAssistantConnectionInfoMgr*>(self)->processRemovalMsg(msg);
}
void DtAssistantConnectionInfoMgr::processStartDorazadMsg(DtAssistantStartDorazadMsg const& msg, void* self) {
  static_cast<DtAssistantConnectionInfoMgr*>(self)->processStartDorazadMsg(msg);
}
void DtAssistantConnectionInfoMgr::processStartHubrelayMsg(DtAssistantStartHubrelayMsg const& msg, void* self) {
  static_cast<DtAssistantConnectionInfoMgr*>(self)->processStartHubrelayMsg(msg);
}
void DtAssistantConnectionInfoMgr::processInterfaceFound(void* self) {
  static_cast<DtAssistantConnectionInfoMgr*>(self)->processInterfaceFound();
}

// Saves ahead of destruction; the destructor saves once more and so catches changes made in
// between.
void DtAssistantConnectionInfoMgr::startShutdown() { saveConnections(); }

bool DtAssistantConnectionInfoMgr::isCacheFileVersionOld() const { return myCache->isCacheVersionOld(); }

// Only the period changes. A prune deadline that is already set stays where it is.
void DtAssistantConnectionInfoMgr::setLightweightMemory(unsigned int newVal) { myLightweightMemoryPeriod = newVal; }

void DtAssistantConnectionInfoMgr::setAssistantUpdateInterval(unsigned int newVal) {
  // Remembering for two intervals leaves room for one late heartbeat. An interval of 10 gives a
  // period of 20, which requestedAssistantHeartbeatInterval halves back to 10; the doubled value
  // has to fit an unsigned int.
  myAssistantMemoryPeriod = 2 * newVal;
  saveConnections();
}

void DtAssistantConnectionInfoMgr::setAcceptRemoteCommands(bool newVal) { myAcceptRemoteCommands = newVal; }
void DtAssistantConnectionInfoMgr::setSendForeignQuery(bool newVal) { mySendForeignQuery = newVal; }

void DtAssistantConnectionInfoMgr::saveConnections() {
  myCache->clearConnections();
  char const* problem = nullptr;
  // The file is written only if the cache took the connections. Either failure is just logged, and
  // callers carry on without learning of it.
  if (!myCache->setConnections(myRegistry)) {
    problem = "There was an error storing configured connections to file.";
  } else if (!myCache->writeToFile()) {
    problem = "There was an error writing the connections file.";
  }
  if (problem) {
    // The byte arrays from toUtf8 are temporaries that live to the end of the whole statement, so
    // the log call must stay a single expression.
    QORRti::DtVerbose << QObject::tr(problem).toUtf8().constData()
                      << QObject::tr("Please send the Steward log file ").toUtf8().constData() << myLogFileName
                      << " to " << theSupportAddress << ".\n";
  }
}

// Give it a separate set, never myRegistry itself, because the loop walks conns while erasing from
// the registry. The file is already rewritten when connectionsRemoved is emitted.
void DtAssistantConnectionInfoMgr::removeConnections(DtRtiConnectionAndConfiguration const& conns) {
  Q_EMIT connectionsAboutToBeRemoved(conns);
  for (auto const& entry : conns.connections()) myRegistry.removeConnection(entry.first);
  saveConnections();
  Q_EMIT connectionsRemoved(conns);
}

// Moves inactive connections both ways: unknown to conflicting with a reason when a conflict
// appears, conflicting to undetermined with an empty reason when it is gone. Others are skipped,
// so only real transitions are added to changed.
void DtAssistantConnectionInfoMgr::checkForConflictingConns(DtRtiConnectionAndConfiguration& changed) {
  // A copy: writing back never disturbs the walk.
  auto const connections = myRegistry.connections();
  for (auto const& [conn, data] : connections) {
    if (!data.isStateInactive()) continue;
    DtString reason;
    // Asks the live registry, not the copy, so states written for earlier connections in this loop
    // already count.
    bool conflict = myRegistry.willConflict(conn, reason);
    DtRtiConnectionInfoDataPair pair(conn, data);
    if (conflict && data.isStateUnknown()) {
      pair.second.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionConflicting);
      pair.second.setConflictReason(reason);
    } else if (!conflict && data.isStateConflicting()) {
      pair.second.setConnectionState(DtRtiAssociatedConnectionData::DtConnectionUndetermined);
      pair.second.setConflictReason(DtString());
    } else {
      continue;
    }
    myRegistry.updateConnectionAssociatedDataOnly(pair);
    changed.addConnection(pair);
  }
}

void DtAssistantConnectionInfoMgr::addWithMappedConfig(DtRtiConnectionAndConfiguration& set,
                                                       DtRtiConnectionInfoDataPair const& pair) const {
  set.addConnection(pair);
  // A connection without a mapping goes into the set alone, and receivers must cope with that.
  ConfigPair config;
  if (myRegistry.findConfigMapping(pair.first, config)) {
    set.addConfiguration(config);
    set.setConnectionConfigMapping(pair.first, config.first);
  }
}

void DtAssistantConnectionInfoMgr::replaceSameNameAndOwner(DtRtiConnectionInfoDataPair& pair) {
  if (!pair.second.isNamed()) return;
  // Serves as question and answer: it goes in with the new name and owner and comes back as the
  // stored connection.
  DtRtiConnectionInfoDataPair same = pair;
  // An active stored connection is left in place, and the new one then keeps its own marks.
  if (!myRegistry.findConnectionWithMatchingNameAndOwner(same) || same.second.isStateActive()) return;
  // The marks are overwritten in both directions. If the stored connection was saved but not
  // chosen, the new one ends up saved and not chosen, whatever it said before.
  pair.second.setIsSaved(same.second.isSaved());
  pair.second.setIsChosen(same.second.isChosen());
  DtRtiConnectionAndConfiguration gone;
  gone.addConnection(same);
  // This saves and signals while the replacement is not yet in the registry; adding it is left to
  // the caller.
  removeConnections(gone);
}

void DtAssistantConnectionInfoMgr::reportChanges(DtRtiConnectionAndConfiguration const& removed,
                                                 DtRtiConnectionAndConfiguration& changed) {
  if (removed.size() == 0 && changed.size() == 0) return;
  // Removal comes first so that conflicts are judged without the connections that are going.
  if (removed.size() > 0) removeConnections(removed);
  // This can add to changed, so its size is tested afterwards. Removing one connection with
  // changed empty can free another from its conflict, and that one is then announced.
  checkForConflictingConns(changed);
  if (changed.size() > 0) Q_EMIT connectionsAddedOrUpdated(changed);
}

bool DtAssistantConnectionInfoMgr::isConnConflicting(DtRtiConnectionInfo const& conn, DtString& reason) const {
  return myRegistry.willConflict(conn, reason);
}
