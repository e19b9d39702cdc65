/*
 * Gives the time advance request its interaction name, its factory and its typed callbacks, while
 * holding the time, encoding it and checking completeness are inherited from
 * DtMomTimeRequestService.
 */
#include "serTimeAdv.h"

#include "momInterForm.h"

// The base keeps this pointer without copying the text, which works because a string literal lives
// as long as the program.
char const* const DtTimeAdvanceRequestInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAtimeAdvanceRequest";

DtTimeAdvanceRequestInteraction::DtTimeAdvanceRequestInteraction() : DtMomTimeRequestService(theInteractionName) {}

DtTimeAdvanceRequestInteraction::DtTimeAdvanceRequestInteraction(DtTimeAdvanceRequestInteraction const& other)
    : DtTimeAdvanceRequestInteraction() {
  *this = other;
}

DtTimeAdvanceRequestInteraction& DtTimeAdvanceRequestInteraction::operator=(
    DtTimeAdvanceRequestInteraction const& other) {
  // The base operator handles self-assignment and copies the held time.
  DtMomTimeRequestService::operator=(other);
  return *this;
}

DtTimeAdvanceRequestInteraction::~DtTimeAdvanceRequestInteraction() {}

DtMomInteraction* DtTimeAdvanceRequestInteraction::create() { return new DtTimeAdvanceRequestInteraction(); }

void DtTimeAdvanceRequestInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtTimeAdvanceRequestInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}
