/*
 * Specialises the attribute-change service for the order type, adding a send order to the
 * federate, instance and attribute list. The base receives the interaction name and the name of
 * the extra parameter, while encodeChange() and decodeChange() supply the conversion of the value
 * itself. Both get the interaction as its general type and narrow it through self() before handing
 * it to DtMomForm.
 */
#include "serChAttOrd.h"

#include "momInterForm.h"

namespace {

// The pointer form of dynamic_cast gives null for an interaction of another class, where the
// reference form would throw std::bad_cast.
DtChangeAttributeOrderTypeInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtChangeAttributeOrderTypeInteraction const*>(&interaction);
}
DtChangeAttributeOrderTypeInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtChangeAttributeOrderTypeInteraction*>(interaction);
}

}  // namespace

char const* const DtChangeAttributeOrderTypeInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAchangeAttributeOrderType";

DtChangeAttributeOrderTypeInteraction::DtChangeAttributeOrderTypeInteraction()
    : DtMomAttributeChangeService(theInteractionName, "HLAsendOrder") {}

DtChangeAttributeOrderTypeInteraction::DtChangeAttributeOrderTypeInteraction(
    DtChangeAttributeOrderTypeInteraction const& other)
    : DtChangeAttributeOrderTypeInteraction() {
  *this = other;
}

DtChangeAttributeOrderTypeInteraction& DtChangeAttributeOrderTypeInteraction::operator=(
    DtChangeAttributeOrderTypeInteraction const& other) {
  if (this == &other) return *this;
  // The base copies its part first; the order and its received flag are then copied together, so
  // that they stay consistent.
  DtMomAttributeChangeService::operator=(other);
  myOrder = other.myOrder;
  myOrderReceived = other.myOrderReceived;
  return *this;
}

DtChangeAttributeOrderTypeInteraction::~DtChangeAttributeOrderTypeInteraction() {}

DtMomInteraction* DtChangeAttributeOrderTypeInteraction::create() {
  return new DtChangeAttributeOrderTypeInteraction();
}

void DtChangeAttributeOrderTypeInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtChangeAttributeOrderTypeInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtChangeAttributeOrderTypeInteraction::encodeChange(DtMomInteraction const& source, DtPhvps* set,
                                                         unsigned long parameter) {
  // The getter is passed as a member pointer, so DtMomForm can read the order without knowing this
  // class.
  DtMomForm::encodeValue(self(source), set, parameter, &DtChangeAttributeOrderTypeInteraction::order);
}

// Decoding uses a function made for send orders, though encoding uses the general encodeValue().
// Going through setOrder keeps the storing of the value in one place.
void DtChangeAttributeOrderTypeInteraction::decodeChange(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeSendOrder(self(target), set, index, &DtChangeAttributeOrderTypeInteraction::setOrder);
}
