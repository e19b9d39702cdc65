/*
 * Records which assistants watch which local LRC and turns that record into commands and answers.
 * A start request adds the observer to the map, asks the server for the LRC's statistics and
 * answers the observer; a stop takes the observer out and halts the statistics once nobody is
 * left. Updates are then passed to the peer together with the set of observers found in the map.
 * The enabled flag must be set before a request comes, since an LRC without one is refused.
 */
#include "netStatsObservationMgr.h"

#include <QOR/assistant/assistantMsg.h>
#include <QOR/assistant/stewardPeer.h>
#include <QOR/assistant/stewardServer.h>

#include <vector>

DtAssistantNetStatsObservationMgr::DtAssistantNetStatsObservationMgr(std::shared_ptr<DtStewardServer> server,
                                                                     std::shared_ptr<DtStewardPeer> peer,
                                                                     DtAssistantSignalRouter& router,
                                                                     DtAssistantObservationType type)
    : DtAssistantMgr(std::move(server), std::move(peer), router), observationType(type) {}

DtAssistantNetStatsObservationMgr::~DtAssistantNetStatsObservationMgr() { removeAllObservers(); }

// Both tests must hold: an info that names this assistant but carries the any address is answered
// through the peer, not by the local signal.
bool DtAssistantNetStatsObservationMgr::isThisAssistantLocally(DtAssistantInfo const& info) {
  return info.isThisAssistant() && !info.host().isAnyAddress();
}

void DtAssistantNetStatsObservationMgr::processObserveRequest(DtAssistantInfo const& observer, int lrcId, bool observe,
                                                              unsigned int interval, bool) {
  if (!isLrcNetStatsEnabled(lrcId)) {
    sendNetStatsObserveRsp(observer, lrcId, false);
    return;
  }
  if (observe)
    addObserver(observer, lrcId, interval);
  else
    removeObserver(observer, lrcId);
}

void DtAssistantNetStatsObservationMgr::addObserver(DtAssistantInfo const& observer, int lrcId, unsigned int interval) {
  addToMaps(observer, lrcId);
  // Sent for every accepted start: the LRC keeps the interval of the latest one.
  if (server()) server()->sendNetStatsObservationRequestMsg(observationType, lrcId, true, interval);
  sendNetStatsObserveRsp(observer, lrcId, true);
}

void DtAssistantNetStatsObservationMgr::removeObserver(DtAssistantInfo const& observer, int lrcId) {
  if (removeFromMaps(observer, lrcId)) return;
  if (server()) server()->sendNetStatsObservationRequestMsg(observationType, lrcId, false, 0);
  emit lrcNoLongerObserved(observer, lrcId);
}

void DtAssistantNetStatsObservationMgr::addToMaps(DtAssistantInfo const& observer, int lrcId) {
  observingAssistantsMap[lrcId].insert(observer);
}

// With observers A and B, taking out A returns true; taking out B then empties the set, erases the
// entry and returns false. No empty set may stay behind, because
// forwardNetStatsUpdateToRemoteAstnt() takes the mere presence of an entry as a sign that somebody
// watches.
bool DtAssistantNetStatsObservationMgr::removeFromMaps(DtAssistantInfo const& observer, int lrcId) {
  auto it = observingAssistantsMap.find(lrcId);
  if (it == observingAssistantsMap.end()) return false;
  it->second.erase(observer);
  if (!it->second.empty()) return true;
  observingAssistantsMap.erase(it);
  return false;
}

void DtAssistantNetStatsObservationMgr::setLrcNetStatsEnabled(int lrcId, bool enabled) {
  lrcNetStatsEnabled[lrcId] = enabled;
}

void DtAssistantNetStatsObservationMgr::removeLrcNetStatsEnabled(int lrcId) { lrcNetStatsEnabled.erase(lrcId); }

// An LRC whose flag was not set counts as disabled. The lookup uses find(), so asking adds no
// entry.
bool DtAssistantNetStatsObservationMgr::isLrcNetStatsEnabled(int lrcId) const {
  auto it = lrcNetStatsEnabled.find(lrcId);
  return it != lrcNetStatsEnabled.end() && it->second;
}

void DtAssistantNetStatsObservationMgr::sendNetStatsObserveRsp(DtAssistantInfo const& observer, int lrcId,
                                                               bool observing) {
  if (isThisAssistantLocally(observer))
    emit sendLocalNetStatsObserveRsp(observer, lrcId, observing);
  else if (peer())
    peer()->sendNetStatsObservationResponseMsg(observer, observationType, lrcId, observing);
}

void DtAssistantNetStatsObservationMgr::forwardNetStatsUpdateToRemoteAstnt(DtAssistantMsg const& update) {
  int const lrcId = update.compId();
  auto it = observingAssistantsMap.find(lrcId);
  if (it != observingAssistantsMap.end()) {
    if (peer()) peer()->forwardNetStatsUpdate(update, it->second);
    return;
  }
  // Nobody watches it any more: its next report stops it.
  if (server()) server()->sendNetStatsObservationRequestMsg(observationType, lrcId, false, 0);
}

// The observers must be told before sanitizeMaps() runs, since the message takes its receivers
// from the entry that call erases.
void DtAssistantNetStatsObservationMgr::federateDisconnected(int lrcId) {
  auto it = observingAssistantsMap.find(lrcId);
  if (it != observingAssistantsMap.end() && peer()) peer()->sendFedDisconnectNetStatsObsRespMsg(observationType, lrcId, it->second);
  sanitizeMaps(lrcId);
}

void DtAssistantNetStatsObservationMgr::sanitizeMaps(int lrcId) { observingAssistantsMap.erase(lrcId); }

// The ids are copied first because federateDisconnected() erases from the map, which would
// invalidate the iterator of a loop running over the map itself.
void DtAssistantNetStatsObservationMgr::removeAllObservers() {
  std::vector<int> lrcs;
  for (auto const& entry : observingAssistantsMap) lrcs.push_back(entry.first);
  for (int lrcId : lrcs) federateDisconnected(lrcId);
}

void DtAssistantNetStatsObservationMgr::sendNetStatsInitStateReq(DtAssistantInfo const& target, int lrcId) {
  if (peer()) peer()->sendNetStatsInitStateRequestMsg(target, observationType, lrcId);
}
