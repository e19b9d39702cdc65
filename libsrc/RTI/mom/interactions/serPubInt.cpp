#include "serPubInt.h"

#include "momInterForm.h"

namespace {

DtPublishInteractionClassInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtPublishInteractionClassInteraction const*>(&interaction);
}
DtPublishInteractionClassInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtPublishInteractionClassInteraction*>(interaction);
}

}  // namespace

char const* const DtPublishInteractionClassInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLApublishInteractionClass";

DtPublishInteractionClassInteraction::DtPublishInteractionClassInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtPublishInteractionClassInteraction::DtPublishInteractionClassInteraction(
    DtPublishInteractionClassInteraction const& other)
    : DtPublishInteractionClassInteraction() {
  *this = other;
}

DtPublishInteractionClassInteraction& DtPublishInteractionClassInteraction::operator=(
    DtPublishInteractionClassInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInteractionHandle = other.myInteractionHandle;
  myInteractionHandleReceived = other.myInteractionHandleReceived;
  return *this;
}

DtPublishInteractionClassInteraction::~DtPublishInteractionClassInteraction() {}

DtMomInteraction* DtPublishInteractionClassInteraction::create() { return new DtPublishInteractionClassInteraction(); }

void DtPublishInteractionClassInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtPublishInteractionClassInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtPublishInteractionClassInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInteractionHandle(*this, set, DtMomForm::parameter(*this, myInteractionHandleName));
  return set;
}

bool DtPublishInteractionClassInteraction::setFromPhvps(DtPhvps const& set) {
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

void DtPublishInteractionClassInteraction::encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set,
                                                                   unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &DtPublishInteractionClassInteraction::interactionHandle);
}

void DtPublishInteractionClassInteraction::decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set,
                                                                   int index) {
  DtMomForm::decodeHandle(self(target), set, index, &DtPublishInteractionClassInteraction::setInteractionHandle);
}
