/*
 * Carries a change of an interaction class's order type as a MOM service interaction. The base
 * DtMomInteractionChangeService is given the interaction name and the name of the changed
 * parameter, and the code here adds the order with its received flag. encodeChange and
 * decodeChange move the order between an object and a parameter set by handing DtMomForm the
 * getter or setter to use.
 */
#include "serChIntOrd.h"

#include "momInterForm.h"

namespace {

// Casting the address rather than the reference gives null for another kind of interaction, where
// a reference cast would throw std::bad_cast.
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
    : DtMomInteractionChangeService(theInteractionName, "HLAsendOrder") {}

// Delegating to the default constructor gives the base both names before the assignment copies the
// values.
DtChangeInteractionOrderTypeInteraction::DtChangeInteractionOrderTypeInteraction(
    DtChangeInteractionOrderTypeInteraction const& other)
    : DtChangeInteractionOrderTypeInteraction() {
  *this = other;
}

DtChangeInteractionOrderTypeInteraction& DtChangeInteractionOrderTypeInteraction::operator=(
    DtChangeInteractionOrderTypeInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteractionChangeService::operator=(other);
  myOrder = other.myOrder;
  // The flag goes with the value; without it a copy would hold an order but not count as having
  // received one.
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

// ---- parameters -----------------------------------------------------------------------------------------------

void DtChangeInteractionOrderTypeInteraction::encodeChange(DtMomInteraction const& source, DtPhvps* set,
                                                           unsigned long parameter) {
  DtMomForm::encodeValue(self(source), set, parameter, &DtChangeInteractionOrderTypeInteraction::order);
}

void DtChangeInteractionOrderTypeInteraction::decodeChange(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeSendOrder(self(target), set, index, &DtChangeInteractionOrderTypeInteraction::setOrder);
}
