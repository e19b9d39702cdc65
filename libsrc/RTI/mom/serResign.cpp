/*
 * Carries the MOM request that makes a federate resign, with the federate and a resign action as
 * its parameters. phvps() writes both into a parameter set and setFromPhvps() reads them back,
 * each through a handle mapper. A decoded action passes through setResignAction(), which checks
 * its range, converts it and raises the flag that setFromPhvps() requires at the end.
 */
#include "serResign.h"

#include "momInterForm.h"

namespace {

DtResignFederationExecutionInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtResignFederationExecutionInteraction const*>(&interaction);
}
// Gives null for a null pointer or another interaction type; decodeResignAction() relies on that.
DtResignFederationExecutionInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtResignFederationExecutionInteraction*>(interaction);
}

}  // namespace

char const* const DtResignFederationExecutionInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAresignFederationExecution";

DtResignFederationExecutionInteraction::DtResignFederationExecutionInteraction()
    : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtResignFederationExecutionInteraction::DtResignFederationExecutionInteraction(
    DtResignFederationExecutionInteraction const& other)
    : DtResignFederationExecutionInteraction() {
  *this = other;
}

DtResignFederationExecutionInteraction& DtResignFederationExecutionInteraction::operator=(
    DtResignFederationExecutionInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  // The stored action is copied directly, because going through setResignAction() would subtract 1
  // a second time.
  myResignAction = other.myResignAction;
  myResignActionReceived = other.myResignActionReceived;
  return *this;
}

DtResignFederationExecutionInteraction::~DtResignFederationExecutionInteraction() {}

DtMomInteraction* DtResignFederationExecutionInteraction::create() {
  return new DtResignFederationExecutionInteraction();
}

void DtResignFederationExecutionInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtResignFederationExecutionInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtResignFederationExecutionInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // No mapper means no parameter handles, so the set is returned just as it was emptied.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeResignAction(*this, set, DtMomForm::parameter(*this, myResignActionName));
  return set;
}

bool DtResignFederationExecutionInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  // An unknown parameter is passed over without an error, and a repeated one is decoded again each
  // time it turns up.
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myResignActionName)) {
      decodeResignAction(this, set, index);
    }
  }
  // A set holding only the federate gives false, and so does one whose action was refused by the
  // setter.
  return federateHandle() != 0 && myResignActionReceived;
}

void DtResignFederationExecutionInteraction::setResignAction(QORApi::ResignAction action) {
  int const number = static_cast<int>(action);
  // A refused number changes neither the action nor the flag: a 7 arriving on a new object leaves
  // the request incomplete.
  if (number < 1 || number > 6) return;
  // The argument counts from 1 and the stored value from 0, so 1 is kept as 0 and 6 as 5.
  myResignAction = static_cast<QORApi::ResignAction>(number - 1);
  myResignActionReceived = true;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtResignFederationExecutionInteraction::encodeResignAction(DtMomInteraction const& source, DtPhvps* set,
                                                                unsigned long parameter) {
  DtMomForm::encodeValue(self(source), set, parameter, &DtResignFederationExecutionInteraction::resignAction);
}

void DtResignFederationExecutionInteraction::decodeResignAction(DtMomInteraction* target, DtPhvps const& set,
                                                                int index) {
  DtResignFederationExecutionInteraction* to = self(target);
  if (!to) return;
  // This initial value is not stored when the read fails, since the setter is called only after
  // getValue() succeeds.
  QORApi::ResignAction value = QORApi::NO_ACTION;
  // The setter takes the MIM's number and refuses what lies outside 1 to 6.
  if (DtMomNetParameter(set, index, false).getValue(value)) to->setResignAction(value);
}
