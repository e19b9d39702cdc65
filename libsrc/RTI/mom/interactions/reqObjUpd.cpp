/*
 * Converts the management request for an objects-updated report to a set of parameter handle and
 * value pairs, and back. phvps() writes the federate handle under the handle of its parameter, and
 * setFromPhvps() picks it out of a received set. Both give up early without a handle mapper, so
 * one has to be in place before either is called. The remaining state and the copying of it belong
 * to DtMomInteraction.
 */
#include "reqObjUpd.h"

#include "momInterForm.h"

char const* const DtRequestObjectsUpdatedInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestObjectInstancesUpdated";

DtRequestObjectsUpdatedInteraction::DtRequestObjectsUpdatedInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

// Delegating to the default constructor sets the name, parameter count and type first; the
// assignment then copies the state of the other object over that.
DtRequestObjectsUpdatedInteraction::DtRequestObjectsUpdatedInteraction(DtRequestObjectsUpdatedInteraction const& other)
    : DtRequestObjectsUpdatedInteraction() {
  *this = other;
}

DtRequestObjectsUpdatedInteraction& DtRequestObjectsUpdatedInteraction::operator=(
    DtRequestObjectsUpdatedInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestObjectsUpdatedInteraction::~DtRequestObjectsUpdatedInteraction() {}

DtMomInteraction* DtRequestObjectsUpdatedInteraction::create() { return new DtRequestObjectsUpdatedInteraction(); }

void DtRequestObjectsUpdatedInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestObjectsUpdatedInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtRequestObjectsUpdatedInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtRequestObjectsUpdatedInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  // A handle of 0 counts as no federate: if it is still 0 after the loop the result is false,
  // while a decoded handle of 5 gives true.
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
