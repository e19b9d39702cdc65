/*
 * Converts the request for the object instances a federate reflects to and from a parameter set.
 * Outgoing, the inherited federate handle is encoded into an emptied set; incoming, the set is
 * searched for that handle, which must end up nonzero. As nothing is stored at this level, copying
 * and decoding rest on the base class.
 */
#include "reqObjRef.h"

#include "momInterForm.h"

// Initialised from a literal at compile time, so constructors of static objects elsewhere can
// already use it.
char const* const DtRequestObjectsReflectedInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestObjectInstancesReflected";

DtRequestObjectsReflectedInteraction::DtRequestObjectsReflectedInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

DtRequestObjectsReflectedInteraction::DtRequestObjectsReflectedInteraction(
    DtRequestObjectsReflectedInteraction const& other)
    : DtRequestObjectsReflectedInteraction() {
  *this = other;
}

DtRequestObjectsReflectedInteraction& DtRequestObjectsReflectedInteraction::operator=(
    DtRequestObjectsReflectedInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestObjectsReflectedInteraction::~DtRequestObjectsReflectedInteraction() {}

DtMomInteraction* DtRequestObjectsReflectedInteraction::create() { return new DtRequestObjectsReflectedInteraction(); }

void DtRequestObjectsReflectedInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestObjectsReflectedInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtRequestObjectsReflectedInteraction::phvps() {
  // The set is emptied on each call, so parameters of an earlier call do not remain in it.
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtRequestObjectsReflectedInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    // The handle is looked up by name through this object, so no fixed number is built in.
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  // A set that names federate 5 gives true; one that names federate 0 gives false.
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
