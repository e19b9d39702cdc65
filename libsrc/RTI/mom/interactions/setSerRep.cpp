#include "setSerRep.h"

#include "momInterForm.h"

namespace {

DtSetServiceReportingInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtSetServiceReportingInteraction const*>(&interaction);
}
DtSetServiceReportingInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtSetServiceReportingInteraction*>(interaction);
}

}  // namespace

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

void DtSetServiceReportingInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtSetServiceReportingInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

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
    } else if (parameter == DtMomForm::parameter(*this, myReportingStateName)) {
      decodeReportingState(this, set, index);
    }
  }
  return federateHandle() != 0 && myReportingStateReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtSetServiceReportingInteraction::encodeReportingState(DtMomInteraction const& source, DtPhvps* set,
                                                            unsigned long parameter) {
  DtMomForm::encodeValue(self(source), set, parameter, &DtSetServiceReportingInteraction::reportingState);
}

void DtSetServiceReportingInteraction::decodeReportingState(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeValue<bool>(self(target), set, index, &DtSetServiceReportingInteraction::setReportingState);
}
