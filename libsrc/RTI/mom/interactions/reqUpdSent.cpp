/*
 * Carries the management request for a federate's count of sent updates, converting between an
 * object and a set of parameter pairs. The federate handle is the value exchanged: phvps() encodes
 * it, and setFromPhvps() decodes it and checks that it is not 0. The handle mapper must be
 * available for both, because the pairs are keyed by numeric handles and not by names.
 */
#include "reqUpdSent.h"

#include "momInterForm.h"

char const* const DtRequestUpdatesSentInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestUpdatesSent";

DtRequestUpdatesSentInteraction::DtRequestUpdatesSentInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

DtRequestUpdatesSentInteraction::DtRequestUpdatesSentInteraction(DtRequestUpdatesSentInteraction const& other)
    : DtRequestUpdatesSentInteraction() {
  *this = other;
}

DtRequestUpdatesSentInteraction& DtRequestUpdatesSentInteraction::operator=(
    DtRequestUpdatesSentInteraction const& other) {
  // Self-assignment returns before the base operator is run, leaving the object untouched.
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestUpdatesSentInteraction::~DtRequestUpdatesSentInteraction() {}

DtMomInteraction* DtRequestUpdatesSentInteraction::create() { return new DtRequestUpdatesSentInteraction(); }

void DtRequestUpdatesSentInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestUpdatesSentInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtRequestUpdatesSentInteraction::phvps() {
  // Starting from an emptied set keeps pairs of an earlier encoding out of this one.
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtRequestUpdatesSentInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    // A set that repeats the federate parameter has each occurrence decoded in turn, as the loop
    // does not stop at the first match.
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
