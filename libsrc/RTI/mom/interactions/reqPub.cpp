/*
 * Carries the management request for a federate's publications, whose one value in the pair set is
 * the federate handle. An outgoing object is turned into pairs by phvps(), and an incoming set is
 * read by setFromPhvps(), which tells whether a usable federate handle is held. Both directions
 * find the parameter by the same name, federateParameterName(), so a set written by one can be
 * read by the other.
 */
#include "reqPub.h"

#include "momInterForm.h"

char const* const DtRequestPublicationsInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestPublications";

DtRequestPublicationsInteraction::DtRequestPublicationsInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

DtRequestPublicationsInteraction::DtRequestPublicationsInteraction(DtRequestPublicationsInteraction const& other)
    : DtRequestPublicationsInteraction() {
  *this = other;
}

DtRequestPublicationsInteraction& DtRequestPublicationsInteraction::operator=(
    DtRequestPublicationsInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestPublicationsInteraction::~DtRequestPublicationsInteraction() {}

// The object comes from new and no pointer to it is kept here, so whoever calls this takes it
// over.
DtMomInteraction* DtRequestPublicationsInteraction::create() { return new DtRequestPublicationsInteraction(); }

void DtRequestPublicationsInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestPublicationsInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtRequestPublicationsInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // Without a mapper the caller still gets the set pointer, but with no federate pair in it; the
  // return value does not tell this case apart.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtRequestPublicationsInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    // The set is walked by position, and the handle at each position decides whether its value is
    // decoded.
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
