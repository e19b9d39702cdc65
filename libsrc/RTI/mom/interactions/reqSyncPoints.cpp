/*
 * Represents the management request for the federation's synchronization points, a message whose
 * arrival is its whole content. Sending uses the emptied set from phvps(), and receiving succeeds
 * with any set, an empty one included. What tells it apart from other requests is its interaction
 * name, which the constructor gives to the base.
 */
#include "reqSyncPoints.h"

#include "momInterForm.h"

// The path runs through HLAfederation, not HLAfederate, which fits a request that names no
// federate. The text has to match the class name in the object model exactly.
char const* const DtRequestSyncPointsInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLArequest.HLArequestSynchronizationPoints";

DtRequestSyncPointsInteraction::DtRequestSyncPointsInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

DtRequestSyncPointsInteraction::DtRequestSyncPointsInteraction(DtRequestSyncPointsInteraction const& other)
    : DtRequestSyncPointsInteraction() {
  *this = other;
}

DtRequestSyncPointsInteraction& DtRequestSyncPointsInteraction::operator=(DtRequestSyncPointsInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestSyncPointsInteraction::~DtRequestSyncPointsInteraction() {}

// Each call builds a separate object with new; the caller receives it as the base type and has to
// release it.
DtMomInteraction* DtRequestSyncPointsInteraction::create() { return new DtRequestSyncPointsInteraction(); }

void DtRequestSyncPointsInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestSyncPointsInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtRequestSyncPointsInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  return set;
}

// The class has no parameter; nothing of the set is looked at.
bool DtRequestSyncPointsInteraction::setFromPhvps(DtPhvps const&) { return true; }

// ---- parameters -----------------------------------------------------------------------------------------------
