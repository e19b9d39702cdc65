/*
 * Carries the management request for a federate's subscriptions as a federate handle in a set of
 * parameter pairs. setFromPhvps() is the reverse of phvps(): both resolve the federate parameter
 * through DtMomForm, one to write the value and the other to recognise it. The object can be
 * refilled from a set, copied or created anew through create(), with its data held by the base
 * class.
 */
#include "reqSub.h"

#include "momInterForm.h"

char const* const DtRequestSubscriptionsInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestSubscriptions";

DtRequestSubscriptionsInteraction::DtRequestSubscriptionsInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

DtRequestSubscriptionsInteraction::DtRequestSubscriptionsInteraction(DtRequestSubscriptionsInteraction const& other)
    : DtRequestSubscriptionsInteraction() {
  *this = other;
}

// Copies base state alone, since nothing else is assigned here. A data member added to the class
// needs its own line, and the copy constructor then picks it up because it works through this
// operator.
DtRequestSubscriptionsInteraction& DtRequestSubscriptionsInteraction::operator=(
    DtRequestSubscriptionsInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestSubscriptionsInteraction::~DtRequestSubscriptionsInteraction() {}

DtMomInteraction* DtRequestSubscriptionsInteraction::create() { return new DtRequestSubscriptionsInteraction(); }

void DtRequestSubscriptionsInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestSubscriptionsInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtRequestSubscriptionsInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtRequestSubscriptionsInteraction::setFromPhvps(DtPhvps const& set) {
  // No parameter can be matched without a mapper, so the set is left unread and the object
  // unchanged.
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    // The handle identifies the parameter, while the position locates its value; the decoder is
    // given the position.
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
