/*
 * Carries the order to a federate to stop regulating time. Only the federate handle travels,
 * written by phvps and read by setFromPhvps through the base class's encode and decode methods. A
 * missing handle mapper gives an unfilled set on the way out and a refusal on the way in.
 */
#include "serDisTimeReg.h"

#include "momInterForm.h"

char const* const DtDisableTimeRegulationInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAdisableTimeRegulation";

DtDisableTimeRegulationInteraction::DtDisableTimeRegulationInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(4);
}

DtDisableTimeRegulationInteraction::DtDisableTimeRegulationInteraction(DtDisableTimeRegulationInteraction const& other)
    : DtDisableTimeRegulationInteraction() {
  *this = other;
}

DtDisableTimeRegulationInteraction& DtDisableTimeRegulationInteraction::operator=(
    DtDisableTimeRegulationInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtDisableTimeRegulationInteraction::~DtDisableTimeRegulationInteraction() {}

// The object comes from new and no pointer to it is kept here, so its lifetime is up to whoever
// receives it.
DtMomInteraction* DtDisableTimeRegulationInteraction::create() { return new DtDisableTimeRegulationInteraction(); }

void DtDisableTimeRegulationInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtDisableTimeRegulationInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtDisableTimeRegulationInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtDisableTimeRegulationInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    // Handles are compared rather than names, because the set identifies its parameters by handle.
    // Others in the set are skipped and do not make it fail.
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  // Zero counts as no federate, so success needs a non-zero handle once the loop is done.
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
