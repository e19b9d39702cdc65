/*
 * Carries the request that changes a federate's report period, converting between typed values and
 * a parameter set. Sending goes through phvps, which writes the federate handle and the period;
 * receiving goes through setFromPhvps, which hands each recognized parameter to its decoder. Both
 * find parameters by name and stop early without a handle mapper.
 */
#include "setTiming.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtSetTimingInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAadjust.HLAsetTiming";

DtSetTimingInteraction::DtSetTimingInteraction() : DtMomInteraction(theInteractionName, 2) { setInteractionType(1); }

// Delegating first gives the base its class name and type, so the assignment only has to copy
// values.
DtSetTimingInteraction::DtSetTimingInteraction(DtSetTimingInteraction const& other) : DtSetTimingInteraction() {
  *this = other;
}

DtSetTimingInteraction& DtSetTimingInteraction::operator=(DtSetTimingInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myReportPeriod = other.myReportPeriod;
  myReportPeriodReceived = other.myReportPeriodReceived;
  return *this;
}

DtSetTimingInteraction::~DtSetTimingInteraction() {}

DtMomInteraction* DtSetTimingInteraction::create() { return new DtSetTimingInteraction(); }

DT_MOM_CALLBACKS(DtSetTimingInteraction)

DtPhvps* DtSetTimingInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeReportPeriod(*this, set, DtMomForm::parameter(*this, myReportPeriodName));
  return set;
}

bool DtSetTimingInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myReportPeriodName)) {
      decodeReportPeriod(this, set, index);
    }
  }
  // Both parameters are required. The period is judged by its flag because 0 is both the default
  // and an accepted period, whereas a federate handle of 0 counts as missing.
  return federateHandle() != 0 && myReportPeriodReceived;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtSetTimingInteraction::encodeReportPeriod(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeValue(DtMomForm::self<DtSetTimingInteraction>(source), set, parameter,
                         &DtSetTimingInteraction::reportPeriod);
}

void DtSetTimingInteraction::decodeReportPeriod(DtMomInteraction* target, DtPhvps const& set, int index) {
  // Decoding through the setter also raises the received flag that setFromPhvps tests at its end.
  DtMomForm::decodeValue<long>(DtMomForm::self<DtSetTimingInteraction>(target), set, index,
                               &DtSetTimingInteraction::setReportPeriod);
}
