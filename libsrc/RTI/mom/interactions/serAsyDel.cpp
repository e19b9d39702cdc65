/*
 * Carries the management interaction that asks for asynchronous delivery to be enabled on behalf
 * of a federate. Its one value is the handle of that federate, written by phvps() and read back by
 * setFromPhvps(); the service takes no further argument here. Without a handle mapper, encoding
 * leaves the federate pair out and decoding fails. Enabling the delivery itself is not done in
 * this code, which deals with the message alone.
 */
#include "serAsyDel.h"

#include "momInterForm.h"

char const* const DtEnableAsynchronousDeliveryInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAenableAsynchronousDelivery";

DtEnableAsynchronousDeliveryInteraction::DtEnableAsynchronousDeliveryInteraction()
    : DtMomInteraction(theInteractionName, 1) {
  // The type is set in the constructor body, after the base has taken the name and count. Copies
  // get it too, because the copy constructor delegates here.
  setInteractionType(4);
}

DtEnableAsynchronousDeliveryInteraction::DtEnableAsynchronousDeliveryInteraction(
    DtEnableAsynchronousDeliveryInteraction const& other)
    : DtEnableAsynchronousDeliveryInteraction() {
  *this = other;
}

DtEnableAsynchronousDeliveryInteraction& DtEnableAsynchronousDeliveryInteraction::operator=(
    DtEnableAsynchronousDeliveryInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtEnableAsynchronousDeliveryInteraction::~DtEnableAsynchronousDeliveryInteraction() {}

DtMomInteraction* DtEnableAsynchronousDeliveryInteraction::create() {
  return new DtEnableAsynchronousDeliveryInteraction();
}

void DtEnableAsynchronousDeliveryInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtEnableAsynchronousDeliveryInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtEnableAsynchronousDeliveryInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtEnableAsynchronousDeliveryInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  // Success needs a federate handle other than 0, so a received set in which the parameter is
  // present but decodes to 0 is refused like one that lacks it.
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
