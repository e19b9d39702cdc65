#include "serUnpubObj.h"

#include "momInterForm.h"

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

void DtUnpublishObjectClassInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtUnpublishObjectClassInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}
