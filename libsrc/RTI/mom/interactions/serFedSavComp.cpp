#include "serFedSavComp.h"

#include "momInterForm.h"

namespace {

DtFederateSaveCompleteInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtFederateSaveCompleteInteraction const*>(&interaction);
}
DtFederateSaveCompleteInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtFederateSaveCompleteInteraction*>(interaction);
}

}  // namespace

char const* const DtFederateSaveCompleteInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAfederateSaveComplete";

DtFederateSaveCompleteInteraction::DtFederateSaveCompleteInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtFederateSaveCompleteInteraction::DtFederateSaveCompleteInteraction(DtFederateSaveCompleteInteraction const& other)
    : DtFederateSaveCompleteInteraction() {
  *this = other;
}

DtFederateSaveCompleteInteraction& DtFederateSaveCompleteInteraction::operator=(
    DtFederateSaveCompleteInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  mySuccessIndicator = other.mySuccessIndicator;
  mySuccessIndicatorReceived = other.mySuccessIndicatorReceived;
  return *this;
}

DtFederateSaveCompleteInteraction::~DtFederateSaveCompleteInteraction() {}

DtMomInteraction* DtFederateSaveCompleteInteraction::create() { return new DtFederateSaveCompleteInteraction(); }

void DtFederateSaveCompleteInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtFederateSaveCompleteInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtFederateSaveCompleteInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeSuccessIndicator(*this, set, DtMomForm::parameter(*this, mySuccessIndicatorName));
  return set;
}

bool DtFederateSaveCompleteInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, mySuccessIndicatorName)) {
      decodeSuccessIndicator(this, set, index);
    }
  }
  return federateHandle() != 0 && mySuccessIndicatorReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtFederateSaveCompleteInteraction::encodeSuccessIndicator(DtMomInteraction const& source, DtPhvps* set,
                                                               unsigned long parameter) {
  DtMomForm::encodeValue(self(source), set, parameter, &DtFederateSaveCompleteInteraction::successIndicator);
}

void DtFederateSaveCompleteInteraction::decodeSuccessIndicator(DtMomInteraction* target, DtPhvps const& set,
                                                               int index) {
  DtMomForm::decodeValue<unsigned long>(self(target), set, index,
                                        &DtFederateSaveCompleteInteraction::setSuccessIndicator);
}
