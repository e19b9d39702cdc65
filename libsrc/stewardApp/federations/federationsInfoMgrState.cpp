// Federation, federate, time and synchronization-point state into the model, local joins and resigns, federate
// locations and the warnings about local federates that stop ticking.

#include <QOR/assistant/assistantMsgs.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>
#include <QOR/rtisupport/hostInterfaces.h>

#include <set>
#include <vector>

#include "componentMgr.h"
#include "connInfoMgr.h"
#include "federationsInfoMgr.h"
#include "networkCompInfoMgr.h"

using QORRti::DtString;

namespace {

// A state message that does not hold together is refused whole, with a warning naming what is wrong.
bool acceptable(DtAssistantMsg const& msg, char const* what) {
  DtString why;
  // On failure wellFormed fills in the reason that the warning prints.
  if (msg.wellFormed(why)) return true;
  QORRti::DtWarn << "Refused a " << what << " state message: " << why << std::endl;
  return false;
}

// For messages that are well formed in themselves but whose contents disagree, such as a count
// that does not match its list.
void refuse(char const* what, DtString const& federation, DtString const& why) {
  QORRti::DtWarn << "Refused a " << what << " state message of federation " << federation << ": " << why << std::endl;
}

}  // namespace

// Finds the component whose message is being handled and the connection it uses. On false, conn is
// left as the caller set it, while comp may still point to a component that has no connection.
bool DtAssistantFederationsInfoMgr::localSender(DtAssistantComponentInfo const*& comp,
                                                DtRtiConnectionInfo& conn) const {
  comp = server() ? myComponentMgr->componentInfo(server()->currentCompId()) : nullptr;
  if (!comp || !comp->connUsed()) return false;
  conn = *comp->connUsed();
  return true;
}

// Takes a federation's state from a local component or from another assistant, brings the model in
// line with it, passes it on to assistants that view the connection, and then announces the
// changes. Everything that can refuse the message comes before the first change to the model.
void DtAssistantFederationsInfoMgr::processFederationStateMsg(DtAssistantFederationStateMsg const& msg) {
  if (!acceptable(msg, "federation")) return;
  bool const local = !msg.isAssistantToAssistantMessage();
  DtRtiConnectionInfo conn = DtRtiConnectionInfo::invalidConn();
  if (local) {
    DtAssistantComponentInfo const* comp = nullptr;
    // The result can be ignored: if the sender is unknown, conn stays the invalid connection and
    // knownMap decides whether there is anything to update.
    localSender(comp, conn);
  } else {
    if (!peer()) return;
    QORRti::DtInetAddr publicAddress = peer()->currentReceivedEndpoint().address();
    // If the message came from the very address it names as its source, there is no separate
    // public address to pass on, and an address built from the family alone takes its place.
    if (publicAddress == msg.sourceAddr())
      publicAddress = QORRti::DtInetAddr(static_cast<QORRti::DtInetUtils::DtInetAddrFamily>(publicAddress.family()));
    msg.getConnection(conn, peer()->destinationAddress(msg.destAddr()), publicAddress);
  }
  FederationMap* map = knownMap(conn);
  if (!map) return;
  DtString const name = msg.federationName();

  // Every federate once: a report that lists a handle twice does not add up.
  std::vector<DtAssistantFederateStateValues> listed;
  msg.federateStateValues(listed);
  std::set<int> handles;
  for (auto const& f : listed) handles.insert(f.handle);
  // A count of 3 with handles 1, 2, 2 gives three listed but two distinct, and is refused; a count
  // of 3 with only two records fails the first test.
  if (listed.size() != msg.numFederates() || handles.size() != listed.size()) {
    refuse("federation", name, "its federate list does not match its count of " + DtString(int(msg.numFederates())));
    return;
  }

  auto entry = map->find(name);
  // A federation heard of for the first time gets a placeholder with handle -1; its name and
  // handle are filled in below.
  if (entry == map->end()) entry = map->emplace(name, DtAssistantFederationInfo(DtString(""), -1)).first;
  DtAssistantFederationInfo& federation = entry->second;
  if (msg.noFederations() && conn.useDorazad()) {
    // Each federation is still readable while its removal is announced.
    for (auto const& f : *map) emit federationRemoved(conn, f.first);
    map->clear();
    emit dorazadHasNoFederations(conn);
    // Only reports from this host's own components are passed on; one that came from another
    // assistant is never sent out again here.
    if (local && myRemotelyViewedConnections.count(conn)) {
      if (peer()) peer()->sendNoFederationMsg(pairOf(conn));
      myConnsAwaitingRemoteUpdate.erase(conn);
    }
    return;
  }
  if (msg.isRemoval()) {
    emit federationRemoved(conn, name);
    // Must come before the erase below, because federation refers to the entry that is about to
    // go.
    if (local && myRemotelyViewedConnections.count(conn) && peer())
      peer()->sendFederationStateMsg(pairOf(conn), federation, true);
    map->erase(entry);
    return;
  }
  federation.setHeartbeated(true);
  federation.setFederationName(name);
  federation.setFederationHandle(static_cast<int>(msg.federationHandle()));
  federation.enableTesting(msg.isTestEnabled());
  std::list<DtString> modules;
  msg.getFomModules(modules);
  federation.setFomModules(modules);
  // The records a state changes are announced: the latency test dialog hears only federateUpdated, and behind
  // another host's dorazad no federate state comes, so without this it would show a stale test status.
  DtAssistantFederationInfo::Federates const before = federation.federates();
  // The federates the dorazad no longer lists leave the model; the views learn it from federationUpdated.
  std::set<unsigned int> removed;
  // A dorazad lists all federates of the federation, so a stored one that is missing from its list
  // has left. Without a dorazad, null is passed instead of the set and no stored federate is
  // removed for being absent.
  if (conn.useDorazad()) {
    msg.getUpdatedFederateStates(federation.federates(), name, &removed);
    for (unsigned int handle : removed) federation.removeFederate(static_cast<int>(handle));
    // After the removals, so that no location is looked up for a federate that has just left.
    refreshFederateLocationInfo(conn, name, federation.federates());
  } else {
    msg.getUpdatedFederateStates(federation.federates(), name, nullptr);
  }
  std::vector<unsigned int> changed;
  for (auto const& f : federation.federates()) {
    auto const old = before.find(f.first);
    // Only records that existed before and now differ count as changed. If 1 and 2 were stored and
    // the report leaves a changed 1 and a new 3, only 1 gets federateUpdated; the arrival of 3 and
    // the loss of 2 are covered by federationUpdated.
    if (old != before.end() && old->second != f.second) changed.push_back(static_cast<unsigned int>(f.first));
  }
  // Sent after the update, because the message is built from the stored federation and not from
  // the one received.
  if (local && myConnsAwaitingRemoteUpdate.count(conn) && peer())
    peer()->sendFederationStateMsg(pairOf(conn), federation, false);
  // The federates first: when the federation is announced, every change of its records has been.
  for (unsigned int handle : changed) emit federateUpdated(conn, name, handle);
  emit federationUpdated(conn, name);
}

// Updates or removes one federate of a federation the model already holds. It never creates a
// federation: a state that arrives before its federation is known is dropped.
void DtAssistantFederationsInfoMgr::processFederateStateMsg(DtAssistantFederateStateMsg const& msg) {
  if (!acceptable(msg, "federate")) return;
  DtAssistantComponentInfo const* comp = nullptr;
  DtRtiConnectionInfo conn;
  if (!localSender(comp, conn)) return;
  FederationMap* map = knownMap(conn);
  if (!map) return;
  DtString const name = msg.federationName();
  auto entry = map->find(name);
  if (entry == map->end()) return;
  DtAssistantFederationInfo& federation = entry->second;
  federation.setHeartbeated(true);
  int const handle = static_cast<int>(msg.federateHandle());
  DtAssistantFederateInfo const* stored = federation.federateInfo(handle);
  // A disconnected federate's removal keeps it, shown disconnected. The dorazad's resignation of that federate comes
  // the same way (its record still says disconnected) and no federation state follows it: taken as a mere update,
  // a federate the dorazad resigned would stay in the tree for good. The second one, for a federate already shown
  // disconnected, is therefore the resignation.
  bool const resigned = msg.isRemoval() && msg.isDisconnected() && stored && stored->isDisconnected();
  // Three outcomes: a removal of a connected federate removes it, the first removal marked
  // disconnected falls through and only updates the record, and a second such removal takes it
  // out.
  if ((msg.isRemoval() && !msg.isDisconnected()) || resigned) {
    federation.removeFederate(handle);
    emit federateRemoved(conn, name, static_cast<unsigned>(handle));
    return;
  }
  // Starts from the stored record so that what this message does not carry, such as the time
  // strings, the process name and the local mark, survives the update.
  DtAssistantFederateInfo info = stored ? *stored : DtAssistantFederateInfo();
  info.setFederateHandle(handle);
  info.setHeartbeated(true);
  info.setConnId(msg.connectionId());
  info.setFederateType(msg.federateType());
  info.setFederateName(msg.federateName());
  info.setFederateHostName(msg.federateHostName());
  info.setFederateHostAddr(msg.federateHostIp());
  info.setIsReconnecting(msg.isReconnecting());
  info.setIsDisconnected(msg.isDisconnected());
  info.setNumInitiatedTests(msg.numInitiatedTests());
  info.setNumTestReports(msg.numTestReports());
  info.setHlaVersion(msg.hlaVersion());
  info.setTestEnabled(msg.isTestEnabled());
  info.setTestInProgress(msg.isTestInProgress());
  info.setContinuousTest(msg.isContinuousTest());
  info.setAssistantCompId(msg.assistantCompId());
  info.setFederationName(name);
  federation.updateFederate(info);
  // Sent for a new federate as well as for a known one, and whether or not the record changed.
  emit federateUpdated(conn, name, static_cast<unsigned>(handle));
}

// Writes the time values of a whole federation into the stored federates. Like the federate state,
// it needs the connection and the federation to be known already.
void DtAssistantFederationsInfoMgr::processTimeStateMsg(DtAssistantTimeStateMsg const& msg) {
  if (!acceptable(msg, "time")) return;
  DtAssistantComponentInfo const* comp = nullptr;
  DtRtiConnectionInfo conn;
  if (!localSender(comp, conn)) return;
  FederationMap* map = knownMap(conn);
  if (!map) return;
  DtString const name = msg.federationName();
  auto entry = map->find(name);
  if (entry == map->end()) return;
  DtAssistantFederationInfo& federation = entry->second;
  std::vector<DtAssistantFederateTimeValues> times;
  msg.federateTimeValues(times);
  std::set<int> handles;
  for (auto const& t : times) handles.insert(t.handle);
  // The same double test as for the federation state: the count must match and no handle may
  // appear twice.
  if (times.size() != msg.numFederates() || handles.size() != times.size()) {
    refuse("time", name, "its federate list does not match its count of " + DtString(int(msg.numFederates())));
    return;
  }
  federation.setHeartbeated(true);
  // Only the federates the model holds take their times: a federate not yet heard of is skipped, not added.
  auto& federates = federation.federates();
  for (auto const& t : times) {
    auto found = federates.find(t.handle);
    if (found == federates.end()) continue;
    // Written straight into the stored record, so no federate is announced by itself; the single
    // federationUpdated at the end stands for all of them.
    found->second.setIsRegulating(t.regulating);
    found->second.setIsConstrained(t.constrained);
    found->second.setLbtsString(t.lbts);
    found->second.setLookAheadString(t.lookAhead);
    found->second.setTimeString(t.time);
  }
  emit federationUpdated(conn, name);
}

// Updates or removes one synchronization point, reported by a local component or relayed from
// another assistant's dorazad.
void DtAssistantFederationsInfoMgr::processSyncPtStateMsg(DtAssistantSyncPtUpdateMsg const& msg) {
  if (!acceptable(msg, "synchronization point")) return;
  bool const local = !msg.isAssistantToAssistantMessage();
  DtRtiConnectionInfo conn = DtRtiConnectionInfo::invalidConn();
  if (local) {
    DtAssistantComponentInfo const* comp = nullptr;
    localSender(comp, conn);
  } else {
    DtRtiConnectionInfoDataPair pair;
    // A relayed message is placed by its sender: the assistant together with the component id
    // leads to the connection announced for that dorazad. If none was announced, the message is
    // dropped.
    if (!myConnectionInfoMgr->getRemoteDorazadConnInfo(assistantInfoFromAssistantMsg(msg, nullptr), msg.compId(), pair))
      return;
    conn = pair.first;
  }
  FederationMap* map = knownMap(conn);
  if (!map) return;
  DtString const name = msg.federationName();
  auto entry = map->find(name);
  if (entry == map->end()) return;
  DtAssistantFederationInfo& federation = entry->second;
  // The first set holds the federates still waiting, the second those that have achieved the
  // point. Both stay empty for a removal, which needs only the point's name.
  DtAssistantFederationInfo::PendingAndAchieved sets;
  if (!msg.isRemoval()) {
    // Handles the model does not hold (yet) are kept: the point's dialog lists them without a federate type.
    msg.getPendingAndAchieved(sets);
    // A federate listed both waiting and achieved has achieved: one row a federate.
    for (int handle : sets.second) sets.first.erase(handle);
  }
  // The message is relayed as it was received, not as tidied above, and only when it came from
  // this host.
  if (local && myRemotelyViewedConnections.count(conn) && peer() && server())
    peer()->forwardMsg(msg, server()->currentCompId(), DtAssistantInfo());
  federation.setHeartbeated(true);
  if (msg.isRemoval())
    federation.removeSyncPoint(msg.syncPtName());
  else
    federation.updateSyncPoint(msg.syncPtName(), sets);
  emit federationUpdated(conn, name);
}

// Gives the connection under which a local federate is filed: the dorazad connection that the
// LRC's own one maps to, else the first mapping found among its peer forwarders, else the LRC's
// connection itself. Join and resign both go through here, so that they form the key in the same
// way.
DtRtiConnectionInfo DtAssistantFederationsInfoMgr::joinedFederateConnection(DtRtiConnectionInfo const& lrcConn) const {
  DtRtiConnectionInfo result;
  if (lrcConn.useDorazad()) {
    if (myConnectionInfoMgr->getDorAzadConnection(lrcConn, result)) return result;
    std::set<DtRtiConnectionInfo> peers;
    if (myForwarderCompInfoMgr) myForwarderCompInfoMgr->getPeerForwarders(lrcConn, peers);
    for (auto const& p : peers)
      if (myConnectionInfoMgr->getDorAzadConnection(p, result)) return result;
  }
  return lrcConn;
}

// Records a local LRC's join in three tables and, if a federation map is available, in the model.
// The table by connection, federation and handle lets refreshFederateLocationInfo recognize the
// federate as local; the two by component id serve kill and the resignation.
void DtAssistantFederationsInfoMgr::processLocalFederateJoined(const DtAssistantComponentInfo* comp,
                                                               const DtString& federateType,
                                                               const DtString& federateName, unsigned federateHandle,
                                                               const DtString& federationName,
                                                               unsigned federationHandle, DtHlaVersionId hlaVersion) {
  if (!comp) return;
  if (comp->connUsed()) {
    DtRtiConnectionInfo const conn = *comp->connUsed();
    DtAssistantFederateInfo info;
    info.setFederateType(federateType);
    info.setFederateName(federateName);
    info.setFederateHostName(DtGetLocalHostName());
    info.setFederateHandle(static_cast<int>(federateHandle));
    info.setFederateHostAddr(conn.udpInterfaceAddr());
    info.setConnId(static_cast<unsigned long long>(comp->compId()));
    info.setHlaVersion(hlaVersion);
    info.setIsLocalComp(true);
    info.setAssistantCompId(comp->compId());
    info.setFederationName(federationName);
    info.setProcessName(comp->processName());
    // Filed also when no federation map holds the connection (nobody observes it): without the record a kill of this
    // LRC would reply "Kill Component Command succeeded" and leave its federate joined at the dorazad.
    DtRtiConnectionInfo const filed = joinedFederateConnection(conn);
    myLocalJoinedFederatesByConnFederationNameMap[{filed, {federationName, federateHandle}}] = info;
    myLocalFederatesByCompId[comp->compId()] = info;
    myLocalFederationHandles[comp->compId()] = federationHandle;
    // The model goes by the LRC's own connection, while the joined table above goes by the filed
    // one; the two can differ.
    if (FederationMap* map = federations(conn, true)) {
      auto entry = map->find(federationName);
      if (entry == map->end()) {
        entry =
            map->emplace(federationName, DtAssistantFederationInfo(federationName, static_cast<int>(federationHandle)))
                .first;
        // Announced before its first federate, so that a view knows the federation when the
        // federate arrives.
        emit federationAdded(conn, federationName);
      }
      // A repeated join that changes nothing in the record is not announced again.
      if (entry->second.updateFederate(info)) emit federateAdded(conn, federationName, federateHandle);
    }
  }
  // The LRC is asked to signal three times as often as the warning needs: with a warning interval
  // of 30 seconds it signals every 10, so one late signal does not raise a warning.
  if (server()) server()->sendSignalTickIntervalMsg(comp->compId(), myWarningTickInterval / 3);
}

// Undoes a local join. Without a dorazad the federate is also taken out of the model here; with
// one, the dorazad's own state messages do that.
void DtAssistantFederationsInfoMgr::processLocalFederateResigned(const DtAssistantComponentInfo* comp) {
  if (!comp) return;
  int const compId = comp->compId();
  if (comp->connUsed() && !comp->connUsed()->useDorazad()) {
    DtRtiConnectionInfo const conn = *comp->connUsed();
    DtAssistantFederateInfo const* federate = nullptr;
    DtAssistantFederationInfo* federation = nullptr;
    if (localFederateInfo(compId, &federate, &federation)) {
      // Handle and name are copied because both pointers lead into the model, where the records
      // are removed below.
      int const handle = federate->federateHandle();
      DtString const name = federation->federationName();
      // Emitted while the record is still in place, so a listener can still read the federate.
      emit federateRemoved(conn, name, static_cast<unsigned>(handle));
      federation->removeFederate(handle);
      if (federation->numFederates() == 0) {
        emit federationRemoved(conn, name);
        if (FederationMap* map = knownMap(conn)) {
          for (auto it = map->begin(); it != map->end(); ++it) {
            // The entry is found by its address, since localFederateInfo gives a pointer and not
            // the key. The loop has to stop after the erase, which makes the iterator invalid.
            if (&it->second == federation) {
              map->erase(it);
              break;
            }
          }
        }
      }
    }
  }
  auto local = myLocalFederatesByCompId.find(compId);
  if (local != myLocalFederatesByCompId.end()) {
    if (comp->connUsed()) {
      DtRtiConnectionInfo const filed = joinedFederateConnection(*comp->connUsed());
      // Has to come before the entry by component id is erased, because the federation name and
      // handle for this key are read from it.
      myLocalJoinedFederatesByConnFederationNameMap.erase(
          {filed, {local->second.federationName(), static_cast<unsigned int>(local->second.federateHandle())}});
    }
    myLocalFederatesByCompId.erase(local);
  }
  // Without its tick entry the component is no longer checked, so a federate that has resigned
  // raises no warning.
  myLocalFederateTicked.erase(compId);
  myLocalFederationHandles.erase(compId);
}

// Settles for each federate whether it runs on this host and, if not, which assistant can be asked
// about it. The local mark is only ever set here, never cleared.
void DtAssistantFederationsInfoMgr::refreshFederateLocationInfo(DtRtiConnectionInfo const& conn,
                                                                DtString const& federationName,
                                                                DtAssistantFederationInfo::Federates& federates) {
  std::set<DtRtiConnectionInfo> peers;
  bool peersRead = false;
  for (auto& entry : federates) {
    DtAssistantFederateInfo& f = entry.second;
    FederateKey const key(federationName, static_cast<unsigned int>(entry.first));
    if (!f.isLocalComp()) {
      bool local = myLocalJoinedFederatesByConnFederationNameMap.count({conn, key}) > 0;
      if (!local) {
        // The peers are read at most once per call, and only when a federate is not found under
        // the connection itself.
        if (!peersRead && myForwarderCompInfoMgr) myForwarderCompInfoMgr->getPeerForwarders(conn, peers);
        peersRead = true;
        for (auto const& p : peers) {
          if (myLocalJoinedFederatesByConnFederationNameMap.count({p, key})) {
            local = true;
            break;
          }
        }
      }
      if (local) f.setIsLocalComp(true);
    }
    if (f.isLocalComp()) continue;
    DtAssistantInfo const assistant = f.assistantInfo();
    // A location with both a host name and an address is kept; if either is missing, the assistant
    // is looked up again by the federate's host.
    if (!assistant.hostName().isEmpty() && !assistant.address().isAnyAddr()) continue;
    if (DtAssistantInfo const* found = myConnectionInfoMgr->remoteAssistant(f.federateHostName())) {
      f.setAssistantInfo(*found);
    } else if (QORRti::DtDebug.okToPrint()) {
      QORRti::DtDebug("Could not get assistant for federate %s(%s) running on remote host %s\n",
                      f.federateName().c_str(), f.federateType().c_str(), f.federateHostName().c_str());
    }
  }
}

// Answers at once for a local federate or one whose location is already stored. Otherwise it asks
// the assistants of the federate's host, and processFederateResponseMsg delivers the answer later.
void DtAssistantFederationsInfoMgr::requestFederateLoc(const DtRtiConnectionInfo& conn, const DtString& federationName,
                                                       unsigned handle) {
  DtAssistantFederateInfo const* f = federateInfo(conn, federationName, handle);
  if (!f) return;
  if (f->isLocalComp()) {
    emit federateLocReceived(conn, federationName, handle, DtAssistantInfo::DtDefaultAssistantInfo,
                             static_cast<unsigned>(f->assistantCompId()));
    return;
  }
  DtAssistantInfo const assistant = f->assistantInfo();
  // Both parts are needed: an address without a component id, where 0 means unknown, does not
  // locate the federate.
  if (!assistant.address().isAnyAddr() && f->assistantCompId() != 0) {
    emit federateLocReceived(conn, federationName, handle, assistant, static_cast<unsigned>(f->assistantCompId()));
    return;
  }
  if (peer()) {
    std::set<DtAssistantInfo> assistants;
    myConnectionInfoMgr->getRemoteAssistants(f->federateHostName(), assistants);
    // If no assistant is known for the host, the request is addressed with the federate's host
    // name and address alone.
    if (assistants.empty())
      assistants.insert(DtAssistantInfo(QORRti::DtNetU128(), 0, f->federateHostName(), f->federateHostAddr(),
                                        QORRti::DtInetAddr(), {}, QORRti::DtInetAddr(), false));
    for (auto const& a : assistants) peer()->sendFederateInfoReqMsg(a, conn, federationName, static_cast<int>(handle));
  }
  // Pending requests form a set, so asking twice for the same federate waits for one answer.
  myPendingFederateLocRequests[conn].insert({federationName, handle});
}

namespace {
// Requests and responses carry the connection as separate fields with the same accessors, so one
// template rebuilds it for both. The host name is left empty, as the messages supply only
// addresses.
template <class Msg>
DtRtiConnectionInfo connectionOf(Msg const& msg) {
  return DtRtiConnectionInfo(DtHostNameAddress(QORRti::DtString(""), msg.getTcpAddress(), true),
                             QORRti::DtInetAddr(QORRti::DtInetUtils::DtInetAddrIPv4), msg.getTcpPort(),
                             msg.getUdpAddress(), msg.getUdpPort(), msg.getUdpIfAddress(), msg.getUseDorazad(),
                             msg.getForwarderPort());
}
}  // namespace

// Answers another assistant with the local federates that match. An empty federation name asks for
// all federations, and handle 0 for all federates.
void DtAssistantFederationsInfoMgr::processFederateRequestMsg(DtAssistantFederateReqMsg const& msg) {
  if (!acceptable(msg, "federate request")) return;
  DtRtiConnectionInfo const conn = connectionOf(msg);
  FederationMap* map = knownMap(conn);
  if (!map || !peer()) return;
  DtString name;
  msg.getFederationName(name);
  // A handle has meaning only within its federation, so without a federation name it is ignored.
  int const handle = name.isEmpty() ? 0 : static_cast<int>(msg.getFederateHandle());
  std::list<DtAssistantFederateInfo> taken;
  for (auto const& entry : *map) {
    if (!name.isEmpty() && entry.first != name) continue;
    DtAssistantFederationInfo const& federation = entry.second;
    if (federation.numLocalFederates() == 0) continue;
    for (auto const& f : federation.federates()) {
      if (handle != 0 && f.first != handle) continue;
      // Federates on other hosts are left out: this assistant reports only where its own ones run.
      if (f.second.isLocalComp()) taken.push_back(f.second);
    }
  }
  // When nothing matches, no reply is sent at all.
  if (!taken.empty()) peer()->sendFederateInfoRespMsg(conn, taken);
}

// Merges another assistant's federate records into the model and resolves the location requests
// that wait for them. The message holds parallel lists, where index i in each describes the same
// federate.
void DtAssistantFederationsInfoMgr::processFederateResponseMsg(DtAssistantFederateRespMsg const& msg) {
  if (!msg.isAssistantToAssistantMessage() || !acceptable(msg, "federate response")) return;
  DtRtiConnectionInfo const conn = connectionOf(msg);
  DtAssistantInfo const responder = assistantInfoFromAssistantMsg(msg, nullptr);
  FederationMap* map = knownMap(conn);
  if (!map) return;
  std::vector<unsigned int> handles;
  std::vector<int> compIds, versions;
  std::vector<bool> constrained, regulating;
  std::vector<DtString> types, names, processes, federationNames, lbts, lookaheads, times;
  msg.getFederateHandles(handles);
  msg.getCompIds(compIds);
  msg.getHlaVersions(versions);
  msg.getIsConstrained(constrained);
  msg.getIsRegulating(regulating);
  msg.getFederateTypes(types);
  msg.getFederateNames(names);
  msg.getFederateProcesses(processes);
  msg.getFederationNames(federationNames);
  msg.getLbtsStrings(lbts);
  msg.getLookaheadStrings(lookaheads);
  msg.getTimeStrings(times);
  std::size_t const n = msg.getNumFederates();
  // Lists that an empty text may leave short count as empty texts; numbers must all be there.
  if (handles.size() != n || compIds.size() != n || versions.size() != n || constrained.size() != n ||
      regulating.size() != n || federationNames.size() != n) {
    QORRti::DtWarn << "Refused a federate response: its lists do not match its count of " << int(n) << std::endl;
    return;
  }
  auto text = [](std::vector<DtString> const& list, std::size_t i) { return i < list.size() ? list[i] : DtString(""); };
  DtAssistantFederationInfo* federation = nullptr;
  for (std::size_t i = 0; i < n; ++i) {
    // The last federation found is reused while the name stays the same: for A, A, B the map is
    // searched at the first and third record. Records of a federation the model does not hold are
    // skipped.
    if (!federation || federation->federationName() != federationNames[i]) {
      auto entry = map->find(federationNames[i]);
      federation = entry == map->end() ? nullptr : &entry->second;
    }
    if (!federation) continue;
    int const handle = static_cast<int>(handles[i]);
    DtAssistantFederateInfo const* stored = federation->federateInfo(handle);
    // Noted before the update, since afterwards the record exists in either case and an addition
    // could not be told from a change.
    bool const existed = stored != nullptr;
    DtAssistantFederateInfo info = stored ? *stored : DtAssistantFederateInfo();
    info.setFederateHandle(handle);
    info.setAssistantCompId(compIds[i]);
    info.setHlaVersion(versions[i]);
    info.setIsConstrained(constrained[i]);
    info.setIsRegulating(regulating[i]);
    info.setFederateType(text(types, i));
    info.setFederateName(text(names, i));
    info.setProcessName(text(processes, i));
    info.setFederationName(federation->federationName());
    info.setLbtsString(text(lbts, i));
    info.setLookAheadString(text(lookaheads, i));
    info.setTimeString(text(times, i));
    // The location is the assistant that sent the response, whatever the stored record said
    // before.
    info.setAssistantInfo(responder);
    DtString const fedName = federation->federationName();
    bool const changed = federation->updateFederate(info);
    // A new federate is only announced as added. It can skip the pending check, because
    // requestFederateLoc files requests only for federates already in the model.
    if (changed && !existed) {
      emit federateAdded(conn, fedName, static_cast<unsigned>(handle));
      continue;
    }
    if (changed) emit federateUpdated(conn, fedName, static_cast<unsigned>(handle));
    // Also an unchanged record resolves its pending request: records compare without their assistant, so an answer
    // that brings only the location changes nothing, and the asking view would wait for it forever.
    auto pending = myPendingFederateLocRequests.find(conn);
    // erase returns 1 only if this federate was being waited for, so an answer nobody asked for
    // sends no location signal.
    if (existed && pending != myPendingFederateLocRequests.end() &&
        pending->second.erase({fedName, static_cast<unsigned int>(handle)})) {
      emit federateLocReceived(conn, fedName, static_cast<unsigned>(handle), info.assistantInfo(),
                               static_cast<unsigned>(info.assistantCompId()));
      if (pending->second.empty()) myPendingFederateLocRequests.erase(pending);
    }
  }
}

// Passes a third of the new interval to each component that has signalled. A negative interval
// also marks them all as ticked, so when warnings come back the first check clears the marks
// instead of warning about old silence.
void DtAssistantFederationsInfoMgr::updateFederateWarningTickInterval(float interval) {
  myWarningTickInterval = interval;
  for (auto& entry : myLocalFederateTicked) {
    if (server()) server()->sendSignalTickIntervalMsg(entry.first, interval / 3);
    if (interval < 0) entry.second = true;
  }
}

void DtAssistantFederationsInfoMgr::processSignalTickedMsg(DtAssistantSignalTickedMsg const&) {
  // The first signal also creates the entry, so a component that has never ticked is not watched.
  if (server()) myLocalFederateTicked[server()->currentCompId()] = true;
}

// Each check clears the marks and warns about those still clear from the one before. With an
// interval of 10 seconds, a last signal at 3 is cleared by the check at 10 and reported by the
// check at 20, then again at each later check until the federate ticks.
void DtAssistantFederationsInfoMgr::checkFederateTicks() {
  double const now = myClock->absRealTime();
  // An interval of -1 or less turns the check off; otherwise it does nothing until a full interval
  // has passed since the last one.
  if (myWarningTickInterval <= -1 || now - myLastTickCheckTime < myWarningTickInterval) return;
  DtString const interval(static_cast<double>(myWarningTickInterval));
  for (auto& entry : myLocalFederateTicked) {
    if (entry.second) {
      entry.second = false;
      continue;
    }
    DtAssistantFederateInfo const* federate = nullptr;
    DtAssistantFederationInfo* federation = nullptr;
    DtString text;
    // The text uses the best description at hand: the federate's record in the model, else the
    // component's name, else neither.
    if (localFederateInfo(entry.first, &federate, &federation)) {
      text = "Federate " + federate->federateType() + " (" + DtString(federate->federateHandle()) + ") in Federation " +
             federation->federationName() + " not ticking within " + interval + " second(s).";
    } else if (DtAssistantComponentInfo const* comp = myComponentMgr->componentInfo(entry.first)) {
      text = "Federate " + comp->name() + " not ticking within " + interval + " second(s).";
    } else {
      text = "Unknown local federate not ticking within " + interval + " second(s).";
    }
    displayNotification(text, static_cast<QORRti::DtNotifyLevelType>(1), -1);
  }
  myLastTickCheckTime = now;
}
