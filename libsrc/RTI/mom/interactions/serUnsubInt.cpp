#include "serUnsubInt.h"

#include "momInterForm.h"

namespace {

DtUnsubscribeInteractionClassInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtUnsubscribeInteractionClassInteraction const*>(&interaction);
}
DtUnsubscribeInteractionClassInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtUnsubscribeInteractionClassInteraction*>(interaction);
}

}  // namespace

char const* const DtUnsubscribeInteractionClassInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAunsubscribeInteractionClass";

DtUnsubscribeInteractionClassInteraction::DtUnsubscribeInteractionClassInteraction()
    : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtUnsubscribeInteractionClassInteraction::DtUnsubscribeInteractionClassInteraction(
    DtUnsubscribeInteractionClassInteraction const& other)
    : DtUnsubscribeInteractionClassInteraction() {
  *this = other;
}

DtUnsubscribeInteractionClassInteraction& DtUnsubscribeInteractionClassInteraction::operator=(
    DtUnsubscribeInteractionClassInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInteractionHandle = other.myInteractionHandle;
  myInteractionHandleReceived = other.myInteractionHandleReceived;
  return *this;
}

DtUnsubscribeInteractionClassInteraction::~DtUnsubscribeInteractionClassInteraction() {}

DtMomInteraction* DtUnsubscribeInteractionClassInteraction::create() {
  return new DtUnsubscribeInteractionClassInteraction();
}

void DtUnsubscribeInteractionClassInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtUnsubscribeInteractionClassInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtUnsubscribeInteractionClassInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInteractionHandle(*this, set, DtMomForm::parameter(*this, myInteractionHandleName));
  return set;
}

bool DtUnsubscribeInteractionClassInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myInteractionHandleName)) {
      decodeInteractionHandle(this, set, index);
    }
  }
  return federateHandle() != 0 && myInteractionHandleReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtUnsubscribeInteractionClassInteraction::encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set,
                                                                       unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &DtUnsubscribeInteractionClassInteraction::interactionHandle);
}

void DtUnsubscribeInteractionClassInteraction::decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set,
                                                                       int index) {
  DtMomForm::decodeHandle(self(target), set, index, &DtUnsubscribeInteractionClassInteraction::setInteractionHandle);
}
