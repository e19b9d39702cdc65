/*
 * Keeps a table of federates by handle, plus two maps that translate between handle and component
 * id for the local ones. Updates store the federate first, then note its ids, and report whether
 * stored data changed. Removal and clearing take entries out of all three containers, and a failed
 * lookup gives null or -1.
 */
#include <QOR/assistant/federationInfo.h>

bool DtAssistantFederateInfo::operator==(DtAssistantFederateInfo const& o) const {
  return myConnId == o.myConnId && myFederateType == o.myFederateType && myFederateName == o.myFederateName &&
         myFederateHostName == o.myFederateHostName && myFederateHandle == o.myFederateHandle &&
         myFederateHostAddr == o.myFederateHostAddr && myHlaVersion == o.myHlaVersion &&
         myTestEnabled == o.myTestEnabled && myTestInProgress == o.myTestInProgress &&
         myContinuousTest == o.myContinuousTest && myNumInitiatedTests == o.myNumInitiatedTests &&
         myNumTestReports == o.myNumTestReports && myReconnecting == o.myReconnecting &&
         myDisconnected == o.myDisconnected && myRegulating == o.myRegulating && myConstrained == o.myConstrained &&
         myLbts == o.myLbts && myLookahead == o.myLookahead && myTime == o.myTime &&
         myFederationName == o.myFederationName && myProcessName == o.myProcessName;
}

void DtAssistantFederationInfo::noteLocal(DtAssistantFederateInfo const& info) {
  if (!info.isLocalComp()) return;
  // Neither emplace replaces an existing key. If id 2 is noted with handle 5 and later with handle
  // 9, handle 9 maps to 2 but id 2 still maps to 5.
  myCompIdByHandle.emplace(info.federateHandle(), info.assistantCompId());
  myHandleByCompId.emplace(info.assistantCompId(), info.federateHandle());
}

bool DtAssistantFederationInfo::updateFederate(DtAssistantFederateInfo const& info) {
  auto result = myFederates.emplace(info.federateHandle(), info);
  bool changed = result.second;
  if (!changed && result.first->second != info) {
    result.first->second = info;
    changed = true;
  }
  // Runs even when nothing changed, so a federate whose id was held by an earlier handle gets the
  // reverse entry on its next update after that handle is removed.
  noteLocal(info);
  return changed;
}

bool DtAssistantFederationInfo::updateFederates(Federates const& federates) {
  bool changed = false;
  // This merges: federates missing from the argument stay in the table.
  for (auto const& entry : federates) {
    auto it = myFederates.find(entry.first);
    if (it == myFederates.end()) {
      it = myFederates.emplace(entry.second.federateHandle(), entry.second).first;
      changed = true;
    } else if (it->second != entry.second) {
      it->second = entry.second;
      changed = true;
    }
    noteLocal(it->second);
    // Set after the assignment above, which would overwrite the mark, and not counted as a change.
    it->second.setHeartbeated(true);
  }
  return changed;
}

bool DtAssistantFederationInfo::removeFederate(int handle) {
  bool const was = myFederates.erase(handle) != 0;
  auto local = myCompIdByHandle.find(handle);
  if (local != myCompIdByHandle.end()) {
    auto back = myHandleByCompId.find(local->second);
    // Only the reverse entry that belongs to this federate: entries are never overwritten, so an LRC that rejoined
    // under a new handle leaves its id mapped to the earlier federate, whose entry would otherwise be lost here.
    if (back != myHandleByCompId.end() && back->second == handle) myHandleByCompId.erase(back);
    // Erased last, because the reverse lookup reads the id through this iterator.
    myCompIdByHandle.erase(local);
  }
  return was;
}

void DtAssistantFederationInfo::clearFederates() {
  myFederates.clear();
  myCompIdByHandle.clear();
  myHandleByCompId.clear();
}

// Points at the stored entry itself, so removing that federate or clearing the table leaves the
// pointer dangling.
DtAssistantFederateInfo const* DtAssistantFederationInfo::federateInfo(int handle) const {
  auto it = myFederates.find(handle);
  return it == myFederates.end() ? nullptr : &it->second;
}

DtAssistantFederateInfo* DtAssistantFederationInfo::federateInfo(int handle) {
  auto it = myFederates.find(handle);
  return it == myFederates.end() ? nullptr : &it->second;
}

// A known federate that isn't local also gives -1.
int DtAssistantFederationInfo::localFederateCompId(int handle) const {
  auto it = myCompIdByHandle.find(handle);
  return it == myCompIdByHandle.end() ? -1 : it->second;
}

int DtAssistantFederationInfo::localFederateHandle(int compId) const {
  auto it = myHandleByCompId.find(compId);
  return it == myHandleByCompId.end() ? -1 : it->second;
}
