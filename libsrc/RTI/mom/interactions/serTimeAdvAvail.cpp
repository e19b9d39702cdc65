/*
 * Supplies the name, factory and callback registration of the available form of the time advance
 * request; the parameter handling comes from DtMomTimeRequestService, so this class differs from
 * the plain request in its name and type, not in its parameters.
 */
#include "serTimeAdvAvail.h"

#include "momInterForm.h"

char const* const DtTimeAdvanceRequestAvailableInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAtimeAdvanceRequestAvailable";

DtTimeAdvanceRequestAvailableInteraction::DtTimeAdvanceRequestAvailableInteraction()
    : DtMomTimeRequestService(theInteractionName) {}

DtTimeAdvanceRequestAvailableInteraction::DtTimeAdvanceRequestAvailableInteraction(
    DtTimeAdvanceRequestAvailableInteraction const& other)
    : DtTimeAdvanceRequestAvailableInteraction() {
  *this = other;
}

// No self-assignment test is needed here, because the base operator makes one and nothing else is
// assigned.
DtTimeAdvanceRequestAvailableInteraction& DtTimeAdvanceRequestAvailableInteraction::operator=(
    DtTimeAdvanceRequestAvailableInteraction const& other) {
  DtMomTimeRequestService::operator=(other);
  return *this;
}

DtTimeAdvanceRequestAvailableInteraction::~DtTimeAdvanceRequestAvailableInteraction() {}

DtMomInteraction* DtTimeAdvanceRequestAvailableInteraction::create() {
  return new DtTimeAdvanceRequestAvailableInteraction();
}

void DtTimeAdvanceRequestAvailableInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  // The type of func is what ties the registration to this interaction class; the other two
  // arguments are the same for any class.
  DtMomForm::addCallback(manager, func, usr);
}

void DtTimeAdvanceRequestAvailableInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}
