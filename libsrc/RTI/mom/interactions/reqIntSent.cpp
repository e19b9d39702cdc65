/*
 * Builds and reads the request for a federate's sent-interaction counts. What differs from a plain
 * base interaction is the class name, the interaction type and the rule for completeness, which
 * asks for a nonzero federate handle. The handle itself is stored, encoded and decoded by the base
 * class, with this class choosing which entry of the set belongs to it.
 */
#include "reqIntSent.h"

#include "momInterForm.h"

char const* const DtRequestInteractionsSentInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestInteractionsSent";

DtRequestInteractionsSentInteraction::DtRequestInteractionsSentInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

// The base is built by the default constructor, not by its own copy constructor; its values arrive
// through the assignment.
DtRequestInteractionsSentInteraction::DtRequestInteractionsSentInteraction(
    DtRequestInteractionsSentInteraction const& other)
    : DtRequestInteractionsSentInteraction() {
  *this = other;
}

DtRequestInteractionsSentInteraction& DtRequestInteractionsSentInteraction::operator=(
    DtRequestInteractionsSentInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestInteractionsSentInteraction::~DtRequestInteractionsSentInteraction() {}

// The caller receives a new object through a base pointer; the base destructor is virtual, so it
// can be deleted through that pointer.
DtMomInteraction* DtRequestInteractionsSentInteraction::create() { return new DtRequestInteractionsSentInteraction(); }

void DtRequestInteractionsSentInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestInteractionsSentInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtRequestInteractionsSentInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtRequestInteractionsSentInteraction::setFromPhvps(DtPhvps const& set) {
  // Parameter names cannot be matched to handles without the mapper, so the set is rejected
  // unread.
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  // The result is judged after the whole set has been walked, so the position of the federate
  // entry does not matter.
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
