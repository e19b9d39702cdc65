/*
 * Carries the order to a federate to stop being time constrained. The federate handle is the one
 * parameter: phvps encodes it for sending, and setFromPhvps decodes it and tells whether the
 * object now names a federate. Creation, copying and callback registration follow the same pattern
 * as the other service interactions.
 */
#include "serDisTimeCon.h"

#include "momInterForm.h"

char const* const DtDisableTimeConstrainedInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAdisableTimeConstrained";

// The count of 1 covers the federate parameter, the only one phvps encodes.
DtDisableTimeConstrainedInteraction::DtDisableTimeConstrainedInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(4);
}

// The default constructor runs first and hands the base the name and count, then the assignment
// takes over the base state.
DtDisableTimeConstrainedInteraction::DtDisableTimeConstrainedInteraction(
    DtDisableTimeConstrainedInteraction const& other)
    : DtDisableTimeConstrainedInteraction() {
  *this = other;
}

DtDisableTimeConstrainedInteraction& DtDisableTimeConstrainedInteraction::operator=(
    DtDisableTimeConstrainedInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtDisableTimeConstrainedInteraction::~DtDisableTimeConstrainedInteraction() {}

DtMomInteraction* DtDisableTimeConstrainedInteraction::create() { return new DtDisableTimeConstrainedInteraction(); }

void DtDisableTimeConstrainedInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtDisableTimeConstrainedInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtDisableTimeConstrainedInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtDisableTimeConstrainedInteraction::setFromPhvps(DtPhvps const& set) {
  // Without a mapper no handle in the set can be recognised, so the set is refused before anything
  // is decoded.
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
