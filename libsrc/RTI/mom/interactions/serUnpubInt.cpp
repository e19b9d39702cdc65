#include "serUnpubInt.h"

#include "momInterForm.h"

namespace {

DtUnpublishInteractionClassInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtUnpublishInteractionClassInteraction const*>(&interaction);
}
DtUnpublishInteractionClassInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtUnpublishInteractionClassInteraction*>(interaction);
}

}  // namespace

char const* const DtUnpublishInteractionClassInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAunpublishInteractionClass";

DtUnpublishInteractionClassInteraction::DtUnpublishInteractionClassInteraction()
    : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtUnpublishInteractionClassInteraction::DtUnpublishInteractionClassInteraction(
    DtUnpublishInteractionClassInteraction const& other)
    : DtUnpublishInteractionClassInteraction() {
  *this = other;
}

DtUnpublishInteractionClassInteraction& DtUnpublishInteractionClassInteraction::operator=(
    DtUnpublishInteractionClassInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInteractionHandle = other.myInteractionHandle;
  myInteractionHandleReceived = other.myInteractionHandleReceived;
  return *this;
}

DtUnpublishInteractionClassInteraction::~DtUnpublishInteractionClassInteraction() {}

DtMomInteraction* DtUnpublishInteractionClassInteraction::create() {
  return new DtUnpublishInteractionClassInteraction();
}

void DtUnpublishInteractionClassInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtUnpublishInteractionClassInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtUnpublishInteractionClassInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInteractionHandle(*this, set, DtMomForm::parameter(*this, myInteractionHandleName));
  return set;
}

bool DtUnpublishInteractionClassInteraction::setFromPhvps(DtPhvps const& set) {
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

void DtUnpublishInteractionClassInteraction::encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set,
                                                                     unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &DtUnpublishInteractionClassInteraction::interactionHandle);
}

void DtUnpublishInteractionClassInteraction::decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set,
                                                                     int index) {
  DtMomForm::decodeHandle(self(target), set, index, &DtUnpublishInteractionClassInteraction::setInteractionHandle);
}
