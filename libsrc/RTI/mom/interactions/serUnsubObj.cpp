#include "serUnsubObj.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtUnsubscribeObjectClassInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAunsubscribeObjectClassAttributes";

DtUnsubscribeObjectClassInteraction::DtUnsubscribeObjectClassInteraction()
    : DtMomObjectClassService(theInteractionName, List::Optional) {}

DtUnsubscribeObjectClassInteraction::DtUnsubscribeObjectClassInteraction(
    DtUnsubscribeObjectClassInteraction const& other)
    : DtUnsubscribeObjectClassInteraction() {
  *this = other;
}

DtUnsubscribeObjectClassInteraction& DtUnsubscribeObjectClassInteraction::operator=(
    DtUnsubscribeObjectClassInteraction const& other) {
  DtMomObjectClassService::operator=(other);
  return *this;
}

DtUnsubscribeObjectClassInteraction::~DtUnsubscribeObjectClassInteraction() {}

DtMomInteraction* DtUnsubscribeObjectClassInteraction::create() { return new DtUnsubscribeObjectClassInteraction(); }

DT_MOM_CALLBACKS(DtUnsubscribeObjectClassInteraction)
