#include "serNextEvtAvail.h"

#include "momInterForm.h"

char const* const DtNextEventRequestAvailableInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAnextMessageRequestAvailable";

DtNextEventRequestAvailableInteraction::DtNextEventRequestAvailableInteraction()
    : DtMomTimeRequestService(theInteractionName) {}

DtNextEventRequestAvailableInteraction::DtNextEventRequestAvailableInteraction(
    DtNextEventRequestAvailableInteraction const& other)
    : DtNextEventRequestAvailableInteraction() {
  *this = other;
}

DtNextEventRequestAvailableInteraction& DtNextEventRequestAvailableInteraction::operator=(
    DtNextEventRequestAvailableInteraction const& other) {
  DtMomTimeRequestService::operator=(other);
  return *this;
}

DtNextEventRequestAvailableInteraction::~DtNextEventRequestAvailableInteraction() {}

DtMomInteraction* DtNextEventRequestAvailableInteraction::create() {
  return new DtNextEventRequestAvailableInteraction();
}

void DtNextEventRequestAvailableInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtNextEventRequestAvailableInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}
