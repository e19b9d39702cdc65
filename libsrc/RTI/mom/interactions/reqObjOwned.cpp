/*
 * Converts the request for the object instances a federate can delete to and from a parameter set.
 * The class name on the wire speaks of instances that can be deleted, while the C++ name speaks of
 * owned ones, so search for both. The only parameter is the federate handle, which the base class
 * stores; this class finds its entry and decides whether the request is complete.
 */
#include "reqObjOwned.h"

#include "momInterForm.h"

char const* const DtRequestObjectsOwnedInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestObjectInstancesThatCanBeDeleted";

DtRequestObjectsOwnedInteraction::DtRequestObjectsOwnedInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

DtRequestObjectsOwnedInteraction::DtRequestObjectsOwnedInteraction(DtRequestObjectsOwnedInteraction const& other)
    : DtRequestObjectsOwnedInteraction() {
  *this = other;
}

DtRequestObjectsOwnedInteraction& DtRequestObjectsOwnedInteraction::operator=(
    DtRequestObjectsOwnedInteraction const& other) {
  if (this == &other) return *this;
  // There are no fields of this class to copy; the federate handle is part of the base.
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestObjectsOwnedInteraction::~DtRequestObjectsOwnedInteraction() {}

DtMomInteraction* DtRequestObjectsOwnedInteraction::create() { return new DtRequestObjectsOwnedInteraction(); }

void DtRequestObjectsOwnedInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestObjectsOwnedInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtRequestObjectsOwnedInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // Checked before the name lookup, which works on this object's parameter handles.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtRequestObjectsOwnedInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  // Positions come from start() and next(), not from counting, so no assumption is made that they
  // are consecutive.
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  // A federate handle of 0 makes the request incomplete.
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
