#include "setExcLog.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtSetExceptionLoggingInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAadjust.HLAsetExceptionReporting";

DtSetExceptionLoggingInteraction::DtSetExceptionLoggingInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(1);
}

DtSetExceptionLoggingInteraction::DtSetExceptionLoggingInteraction(DtSetExceptionLoggingInteraction const& other)
    : DtSetExceptionLoggingInteraction() {
  *this = other;
}

DtSetExceptionLoggingInteraction& DtSetExceptionLoggingInteraction::operator=(
    DtSetExceptionLoggingInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myLoggingState = other.myLoggingState;
  myLoggingStateReceived = other.myLoggingStateReceived;
  return *this;
}

DtSetExceptionLoggingInteraction::~DtSetExceptionLoggingInteraction() {}

DtMomInteraction* DtSetExceptionLoggingInteraction::create() { return new DtSetExceptionLoggingInteraction(); }

DT_MOM_CALLBACKS(DtSetExceptionLoggingInteraction)

DtPhvps* DtSetExceptionLoggingInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeLoggingState(*this, set, DtMomForm::parameter(*this, myLoggingStateName));
  return set;
}

bool DtSetExceptionLoggingInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myLoggingStateName)) {
      decodeLoggingState(this, set, index);
    }
  }
  return federateHandle() != 0 && myLoggingStateReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtSetExceptionLoggingInteraction::encodeLoggingState(DtMomInteraction const& source, DtPhvps* set,
                                                          unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtSetExceptionLoggingInteraction>(source), set, parameter,
                         &DtSetExceptionLoggingInteraction::loggingState);
}

void DtSetExceptionLoggingInteraction::decodeLoggingState(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeValue<bool>(DtMomForm::self<DtSetExceptionLoggingInteraction>(target), set, index,
                               &DtSetExceptionLoggingInteraction::setLoggingState);
}
