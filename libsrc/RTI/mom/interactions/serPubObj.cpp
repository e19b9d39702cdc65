#include "serPubObj.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtPublishObjectClassInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLApublishObjectClassAttributes";

DtPublishObjectClassInteraction::DtPublishObjectClassInteraction()
    : DtMomObjectClassService(theInteractionName, List::Required) {}

DtPublishObjectClassInteraction::DtPublishObjectClassInteraction(DtPublishObjectClassInteraction const& other)
    : DtPublishObjectClassInteraction() {
  *this = other;
}

DtPublishObjectClassInteraction& DtPublishObjectClassInteraction::operator=(
    DtPublishObjectClassInteraction const& other) {
  DtMomObjectClassService::operator=(other);
  return *this;
}

DtPublishObjectClassInteraction::~DtPublishObjectClassInteraction() {}

DtMomInteraction* DtPublishObjectClassInteraction::create() { return new DtPublishObjectClassInteraction(); }

DT_MOM_CALLBACKS(DtPublishObjectClassInteraction)
