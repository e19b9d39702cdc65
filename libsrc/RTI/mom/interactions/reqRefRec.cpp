/*
 * Carries the management request for a federate's count of received reflections between an object
 * and its set of parameter pairs. The federate handle is the one value written by phvps() and
 * looked for by setFromPhvps(). Construction fixes the interaction name and type, after which the
 * object is either filled and encoded or decoded from a set. Callback registration is passed on to
 * DtMomForm with this class's own callback type.
 */
#include "reqRefRec.h"

#include "momInterForm.h"

// The pointer is initialised with a string literal, a constant initialisation, so it is already
// valid when constructors of static objects run, in whatever order. The base constructor is given
// this pointer.
char const* const DtRequestReflectionsReceivedInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLArequest.HLArequestReflectionsReceived";

DtRequestReflectionsReceivedInteraction::DtRequestReflectionsReceivedInteraction()
    : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

DtRequestReflectionsReceivedInteraction::DtRequestReflectionsReceivedInteraction(
    DtRequestReflectionsReceivedInteraction const& other)
    : DtRequestReflectionsReceivedInteraction() {
  *this = other;
}

DtRequestReflectionsReceivedInteraction& DtRequestReflectionsReceivedInteraction::operator=(
    DtRequestReflectionsReceivedInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestReflectionsReceivedInteraction::~DtRequestReflectionsReceivedInteraction() {}

DtMomInteraction* DtRequestReflectionsReceivedInteraction::create() {
  return new DtRequestReflectionsReceivedInteraction();
}

void DtRequestReflectionsReceivedInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestReflectionsReceivedInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtRequestReflectionsReceivedInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtRequestReflectionsReceivedInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  // Parameters may come in any order and unknown ones are skipped. If the federate parameter has
  // handle 7 and the set holds handles 4 and 7, the pass ignores 4 and decodes the value at the
  // position of 7.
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
