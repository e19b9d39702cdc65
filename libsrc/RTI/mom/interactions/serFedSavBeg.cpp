#include "serFedSavBeg.h"

#include "momInterForm.h"

char const* const DtFederateSaveBegunInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAfederateSaveBegun";

DtFederateSaveBegunInteraction::DtFederateSaveBegunInteraction() : DtMomInteraction(theInteractionName, 1) {
  setInteractionType(4);
}

DtFederateSaveBegunInteraction::DtFederateSaveBegunInteraction(DtFederateSaveBegunInteraction const& other)
    : DtFederateSaveBegunInteraction() {
  *this = other;
}

DtFederateSaveBegunInteraction& DtFederateSaveBegunInteraction::operator=(DtFederateSaveBegunInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  return *this;
}

DtFederateSaveBegunInteraction::~DtFederateSaveBegunInteraction() {}

DtMomInteraction* DtFederateSaveBegunInteraction::create() { return new DtFederateSaveBegunInteraction(); }

void DtFederateSaveBegunInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtFederateSaveBegunInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtFederateSaveBegunInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  return set;
}

bool DtFederateSaveBegunInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
  }
  return federateHandle() != 0;
}

// ---- parameters -----------------------------------------------------------------------------------------------
