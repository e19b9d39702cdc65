#include "serUnpubObj.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtUnpublishObjectClassInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAunpublishObjectClassAttributes";

DtUnpublishObjectClassInteraction::DtUnpublishObjectClassInteraction()
    : DtMomObjectClassService(theInteractionName, List::Optional) {}

DtUnpublishObjectClassInteraction::DtUnpublishObjectClassInteraction(DtUnpublishObjectClassInteraction const& other)
    : DtUnpublishObjectClassInteraction() {
  *this = other;
}

DtUnpublishObjectClassInteraction& DtUnpublishObjectClassInteraction::operator=(
    DtUnpublishObjectClassInteraction const& other) {
  DtMomObjectClassService::operator=(other);
  return *this;
}

DtUnpublishObjectClassInteraction::~DtUnpublishObjectClassInteraction() {}

DtMomInteraction* DtUnpublishObjectClassInteraction::create() { return new DtUnpublishObjectClassInteraction(); }

DT_MOM_CALLBACKS(DtUnpublishObjectClassInteraction)
