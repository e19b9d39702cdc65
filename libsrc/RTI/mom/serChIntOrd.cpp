#include "serChIntOrd.h"

#include "momInterForm.h"

namespace {

DtChangeInteractionOrderTypeInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtChangeInteractionOrderTypeInteraction const*>(&interaction);
}
DtChangeInteractionOrderTypeInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtChangeInteractionOrderTypeInteraction*>(interaction);
}

}  // namespace

char const* const DtChangeInteractionOrderTypeInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAchangeInteractionOrderType";

DtChangeInteractionOrderTypeInteraction::DtChangeInteractionOrderTypeInteraction()
    : DtMomInteraction(theInteractionName, 3) {
  setInteractionType(4);
}

DtChangeInteractionOrderTypeInteraction::DtChangeInteractionOrderTypeInteraction(
    DtChangeInteractionOrderTypeInteraction const& other)
    : DtChangeInteractionOrderTypeInteraction() {
  *this = other;
}

DtChangeInteractionOrderTypeInteraction& DtChangeInteractionOrderTypeInteraction::operator=(
    DtChangeInteractionOrderTypeInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInteractionHandle = other.myInteractionHandle;
  myOrder = other.myOrder;
  myInteractionHandleReceived = other.myInteractionHandleReceived;
  myOrderReceived = other.myOrderReceived;
  return *this;
}

DtChangeInteractionOrderTypeInteraction::~DtChangeInteractionOrderTypeInteraction() {}

DtMomInteraction* DtChangeInteractionOrderTypeInteraction::create() {
  return new DtChangeInteractionOrderTypeInteraction();
}

void DtChangeInteractionOrderTypeInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtChangeInteractionOrderTypeInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtChangeInteractionOrderTypeInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInteractionHandle(*this, set, DtMomForm::parameter(*this, myInteractionHandleName));
  encodeOrderType(*this, set, DtMomForm::parameter(*this, myOrderName));
  return set;
}

bool DtChangeInteractionOrderTypeInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myInteractionHandleName)) {
      decodeInteractionHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myOrderName)) {
      decodeOrderType(this, set, index);
    }
  }
  return federateHandle() != 0 && myInteractionHandleReceived && myOrderReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtChangeInteractionOrderTypeInteraction::encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set,
                                                                      unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &DtChangeInteractionOrderTypeInteraction::interactionHandle);
}

void DtChangeInteractionOrderTypeInteraction::decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set,
                                                                      int index) {
  DtMomForm::decodeHandle(self(target), set, index, &DtChangeInteractionOrderTypeInteraction::setInteractionHandle);
}

void DtChangeInteractionOrderTypeInteraction::encodeOrderType(DtMomInteraction const& source, DtPhvps* set,
                                                              unsigned long parameter) {
  DtMomForm::encodeValue(self(source), set, parameter, &DtChangeInteractionOrderTypeInteraction::order);
}

void DtChangeInteractionOrderTypeInteraction::decodeOrderType(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtChangeInteractionOrderTypeInteraction* to = self(target);
  if (!to) return;
  QORRti::DtOrderType value = QORRti::DtReceive;
  if (!DtMomNetParameter(set, index, false).getValue(value)) return;
  if (value == QORRti::DtReceive || value == QORRti::DtTimeStamp) to->setOrder(value);
}
