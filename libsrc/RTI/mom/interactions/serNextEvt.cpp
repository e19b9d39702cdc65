#include "serNextEvt.h"

#include "momInterForm.h"

char const* const DtNextEventRequestInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAnextMessageRequest";

DtNextEventRequestInteraction::DtNextEventRequestInteraction() : DtMomTimeRequestService(theInteractionName) {}

DtNextEventRequestInteraction::DtNextEventRequestInteraction(DtNextEventRequestInteraction const& other)
    : DtNextEventRequestInteraction() {
  *this = other;
}

DtNextEventRequestInteraction& DtNextEventRequestInteraction::operator=(DtNextEventRequestInteraction const& other) {
  DtMomTimeRequestService::operator=(other);
  return *this;
}

DtNextEventRequestInteraction::~DtNextEventRequestInteraction() {}

DtMomInteraction* DtNextEventRequestInteraction::create() { return new DtNextEventRequestInteraction(); }

void DtNextEventRequestInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtNextEventRequestInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}
