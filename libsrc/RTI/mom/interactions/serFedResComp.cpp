/*
 * Carries a federate's report that its restore is complete, together with an indicator of success.
 * phvps encodes the federate handle and the indicator into a parameter set, and setFromPhvps
 * decodes them and requires both. The indicator has its own encode and decode methods, which reach
 * the object through a checked cast and leave the conversion to DtMomForm.
 */
#include "serFedResComp.h"

#include "momInterForm.h"

namespace {

// The checked cast lets the encoder take any MOM interaction: one of another type becomes null
// instead of being read as this class.
DtFederateRestoreCompleteInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtFederateRestoreCompleteInteraction const*>(&interaction);
}
DtFederateRestoreCompleteInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtFederateRestoreCompleteInteraction*>(interaction);
}

}  // namespace

char const* const DtFederateRestoreCompleteInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAfederateRestoreComplete";

// Two parameters, the federate and the success indicator, matching the two encode calls in phvps.
DtFederateRestoreCompleteInteraction::DtFederateRestoreCompleteInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtFederateRestoreCompleteInteraction::DtFederateRestoreCompleteInteraction(
    DtFederateRestoreCompleteInteraction const& other)
    : DtFederateRestoreCompleteInteraction() {
  *this = other;
}

DtFederateRestoreCompleteInteraction& DtFederateRestoreCompleteInteraction::operator=(
    DtFederateRestoreCompleteInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  mySuccessIndicator = other.mySuccessIndicator;
  // Copied with the indicator, so that a copy keeps the difference between an indicator that came
  // and one that was never set.
  mySuccessIndicatorReceived = other.mySuccessIndicatorReceived;
  return *this;
}

DtFederateRestoreCompleteInteraction::~DtFederateRestoreCompleteInteraction() {}

DtMomInteraction* DtFederateRestoreCompleteInteraction::create() { return new DtFederateRestoreCompleteInteraction(); }

void DtFederateRestoreCompleteInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtFederateRestoreCompleteInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtFederateRestoreCompleteInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // Leaves before the parameter lookups, which need the mapper; the caller gets the emptied set.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeSuccessIndicator(*this, set, DtMomForm::parameter(*this, mySuccessIndicatorName));
  return set;
}

bool DtFederateRestoreCompleteInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    // The branches exclude each other, so one entry goes to one decoder at most, and an entry with
    // any other handle is ignored.
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, mySuccessIndicatorName)) {
      decodeSuccessIndicator(this, set, index);
    }
  }
  // The flag is tested and not the indicator itself, because zero is a possible value: a report
  // with indicator 0 is still complete, while a set without the parameter is not.
  return federateHandle() != 0 && mySuccessIndicatorReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtFederateRestoreCompleteInteraction::encodeSuccessIndicator(DtMomInteraction const& source, DtPhvps* set,
                                                                  unsigned long parameter) {
  DtMomForm::encodeValue(self(source), set, parameter, &DtFederateRestoreCompleteInteraction::successIndicator);
}

void DtFederateRestoreCompleteInteraction::decodeSuccessIndicator(DtMomInteraction* target, DtPhvps const& set,
                                                                  int index) {
  // The type is named explicitly, so the parameter is read as an unsigned long before it reaches
  // setSuccessIndicator.
  DtMomForm::decodeValue<unsigned long>(self(target), set, index,
                                        &DtFederateRestoreCompleteInteraction::setSuccessIndicator);
}
