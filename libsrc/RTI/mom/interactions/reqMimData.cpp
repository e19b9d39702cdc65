/*
 * Represents the request for the federation's MIM data, which is fully expressed by its
 * interaction class and has no parameters. Sending therefore yields an emptied set, and receiving
 * accepts whatever set comes. No order of calls is needed between the two.
 */
#include "reqMimData.h"

#include "momInterForm.h"

char const* const DtRequestMimDataInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLArequest.HLArequestMIMdata";

DtRequestMimDataInteraction::DtRequestMimDataInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(2);
}

DtRequestMimDataInteraction::DtRequestMimDataInteraction(DtRequestMimDataInteraction const& other)
    : DtRequestMimDataInteraction() {
  *this = other;
}

DtRequestMimDataInteraction& DtRequestMimDataInteraction::operator=(DtRequestMimDataInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtRequestMimDataInteraction::~DtRequestMimDataInteraction() {}

DtMomInteraction* DtRequestMimDataInteraction::create() { return new DtRequestMimDataInteraction(); }

// The callback's type names this class, so a function written for another interaction class does
// not compile here.
void DtRequestMimDataInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtRequestMimDataInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

// No handle mapper is asked for, as there is no parameter name to look up; the emptied set is
// already the finished request.
DtPhvps* DtRequestMimDataInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  return set;
}

// The class has no parameter; nothing of the set is looked at.
bool DtRequestMimDataInteraction::setFromPhvps(DtPhvps const&) { return true; }

// ---- parameters -----------------------------------------------------------------------------------------------
