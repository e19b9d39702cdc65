/*
 * Carries the order to a federate to become time constrained. The interaction says no more than
 * which federate is meant, so phvps and setFromPhvps deal with a single handle. The parameter's
 * own handle is looked up through DtMomForm, which is why both methods first check for a handle
 * mapper.
 */
#include "serEnTimeCon.h"

#include "momInterForm.h"

char const* const DtEnableTimeConstrainedInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAenableTimeConstrained";

DtEnableTimeConstrainedInteraction::DtEnableTimeConstrainedInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(4);
}

DtEnableTimeConstrainedInteraction::DtEnableTimeConstrainedInteraction(DtEnableTimeConstrainedInteraction const& other)
    : DtEnableTimeConstrainedInteraction() {
  *this = other;
}

// Returns early on self-assignment; otherwise the base operator does all the copying.
DtEnableTimeConstrainedInteraction& DtEnableTimeConstrainedInteraction::operator=(
    DtEnableTimeConstrainedInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtEnableTimeConstrainedInteraction::~DtEnableTimeConstrainedInteraction() {}

DtMomInteraction* DtEnableTimeConstrainedInteraction::create() { return new DtEnableTimeConstrainedInteraction(); }

void DtEnableTimeConstrainedInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtEnableTimeConstrainedInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtEnableTimeConstrainedInteraction::phvps() {
  // The set comes from the base already emptied, so parameters from an earlier call do not linger
  // in it.
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtEnableTimeConstrainedInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  // The answer depends on the handle the object ends up with, not on whether the loop met the
  // parameter: a non-zero handle held from before also gives true.
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
