/*
 * Builds the shared body of service interactions that name an interaction class, with a federate
 * handle and a class handle as its two parameters. phvps() and setFromPhvps() use matching tables
 * of names and members, so a parameter added to one needs its counterpart in the other. The setter
 * raises the received flag that setFromPhvps() tests at the end.
 */
#include "serChInt.h"

#include "momInterForm.h"

using InteractionClass = DtMomInteractionClassService;

InteractionClass::DtMomInteractionClassService(char const* name, int parameterCount)
    : DtMomInteraction(name, parameterCount) {
  setInteractionType(4);
}

InteractionClass& InteractionClass::operator=(InteractionClass const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInteractionHandle = other.myInteractionHandle;
  myInteractionHandleReceived = other.myInteractionHandleReceived;
  return *this;
}

DtPhvps* InteractionClass::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  DtMomForm::encode(*this, set,
                    {{federateParameterName(), &InteractionClass::encodeFederateHandle},
                     {myInteractionHandleName, &InteractionClass::encodeInteractionHandle}});
  return set;
}

bool InteractionClass::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomForm::decode(*this, set,
                    {{federateParameterName(), &InteractionClass::decodeFederateHandle},
                     {myInteractionHandleName, &InteractionClass::decodeInteractionHandle}});
  // The class handle counts as received even if it is 0, but the federate handle must not be 0.
  return federateHandle() != 0 && myInteractionHandleReceived;
}

void InteractionClass::encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeHandle(DtMomForm::self<InteractionClass>(source), set, parameter,
                          &InteractionClass::interactionHandle);
}

// The setter is virtual, so calling it through this member pointer reaches an override in a
// derived class.
void InteractionClass::decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeHandle(DtMomForm::self<InteractionClass>(target), set, index,
                          &InteractionClass::setInteractionHandle);
}
