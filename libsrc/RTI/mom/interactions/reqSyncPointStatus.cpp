/*
 * Represents the management request for the status of synchronization points, which is addressed
 * to the federation and not to one federate. It therefore carries no federate handle: phvps()
 * hands out an emptied set, and setFromPhvps() accepts whatever set it is given. Neither needs the
 * handle mapper. Construction, copying and callback registration go to the base class and
 * DtMomForm.
 */
#include "reqSyncPointStatus.h"

#include "momInterForm.h"

char const* const DtRequestSyncPointStatusInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLArequest.HLArequestSynchronizationPointStatus";

DtRequestSyncPointStatusInteraction::DtRequestSyncPointStatusInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

// The default constructor runs first, so a copy gets its name and type in the same way as a fresh
// object.
DtRequestSyncPointStatusInteraction::DtRequestSyncPointStatusInteraction(
    DtRequestSyncPointStatusInteraction const& other)
    : DtRequestSyncPointStatusInteraction() {
  *this = other;
}

DtRequestSyncPointStatusInteraction& DtRequestSyncPointStatusInteraction::operator=(
    DtRequestSyncPointStatusInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestSyncPointStatusInteraction::~DtRequestSyncPointStatusInteraction() {}

DtMomInteraction* DtRequestSyncPointStatusInteraction::create() { return new DtRequestSyncPointStatusInteraction(); }

void DtRequestSyncPointStatusInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestSyncPointStatusInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

// No handle mapper is checked because no parameter name has to be turned into a handle; the
// emptied set is the complete result.
DtPhvps* DtRequestSyncPointStatusInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  return set;
}

// The class has no parameter; nothing of the set is looked at.
bool DtRequestSyncPointStatusInteraction::setFromPhvps(DtPhvps const&) { return true; }

// ---- parameters -----------------------------------------------------------------------------------------------
