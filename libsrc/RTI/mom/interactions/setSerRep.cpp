#include "setSerRep.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtSetServiceReportingInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAadjust.HLAsetServiceReporting";

DtSetServiceReportingInteraction::DtSetServiceReportingInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(1);
}

DtSetServiceReportingInteraction::DtSetServiceReportingInteraction(DtSetServiceReportingInteraction const& other)
    : DtSetServiceReportingInteraction() {
  *this = other;
}

DtSetServiceReportingInteraction& DtSetServiceReportingInteraction::operator=(
    DtSetServiceReportingInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myReportingState = other.myReportingState;
  myReportingStateReceived = other.myReportingStateReceived;
  return *this;
}

DtSetServiceReportingInteraction::~DtSetServiceReportingInteraction() {}

DtMomInteraction* DtSetServiceReportingInteraction::create() { return new DtSetServiceReportingInteraction(); }

DT_MOM_CALLBACKS(DtSetServiceReportingInteraction)

DtPhvps* DtSetServiceReportingInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeReportingState(*this, set, DtMomForm::parameter(*this, myReportingStateName));
  return set;
}

bool DtSetServiceReportingInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myReportingStateName)) {
      decodeReportingState(this, set, index);
    }
  }
  return federateHandle() != 0 && myReportingStateReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtSetServiceReportingInteraction::encodeReportingState(DtMomInteraction const& source, DtPhvps* set,
                                                            unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtSetServiceReportingInteraction>(source), set, parameter,
                         &DtSetServiceReportingInteraction::reportingState);
}

void DtSetServiceReportingInteraction::decodeReportingState(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeValue<bool>(DtMomForm::self<DtSetServiceReportingInteraction>(target), set, index,
                               &DtSetServiceReportingInteraction::setReportingState);
}
