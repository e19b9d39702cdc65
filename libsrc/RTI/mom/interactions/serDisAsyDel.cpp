/*
 * Carries the order to a federate to switch off asynchronous delivery, with the federate handle as
 * its only parameter. phvps writes that handle into a parameter set and setFromPhvps reads it
 * back. Both need a handle mapper to find the parameter's handle, and the callback methods forward
 * to DtMomForm.
 */
#include "serDisAsyDel.h"

#include "momInterForm.h"

char const* const DtDisableAsynchronousDeliveryInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAdisableAsynchronousDelivery";

DtDisableAsynchronousDeliveryInteraction::DtDisableAsynchronousDeliveryInteraction()
    : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(4);
}

DtDisableAsynchronousDeliveryInteraction::DtDisableAsynchronousDeliveryInteraction(
    DtDisableAsynchronousDeliveryInteraction const& other)
    : DtDisableAsynchronousDeliveryInteraction() {
  *this = other;
}

DtDisableAsynchronousDeliveryInteraction& DtDisableAsynchronousDeliveryInteraction::operator=(
    DtDisableAsynchronousDeliveryInteraction const& other) {
  if (this == &other) return *this;
  // The class copies no members of its own; the base assignment carries the whole state.
  DtMomInteraction::operator=(other);
  return *this;
}

DtDisableAsynchronousDeliveryInteraction::~DtDisableAsynchronousDeliveryInteraction() {}

DtMomInteraction* DtDisableAsynchronousDeliveryInteraction::create() {
  return new DtDisableAsynchronousDeliveryInteraction();
}

void DtDisableAsynchronousDeliveryInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtDisableAsynchronousDeliveryInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtDisableAsynchronousDeliveryInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // With no mapper the caller still gets a set, but one without the federate parameter.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtDisableAsynchronousDeliveryInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  // An index is used only after valid() accepts it, so an empty set skips the loop and leaves the
  // decision to the handle test below.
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
