#include "repTally.h"

#include "momInterForm.h"
#include "repForm.h"

namespace {

template <class Report>
Report const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<Report const*>(&interaction);
}
template <class Report>
Report* self(DtMomInteraction* interaction) {
  return dynamic_cast<Report*>(interaction);
}

}  // namespace

// ---- tallies over one transportation ---------------------------------------------------------------------------

namespace {
using Report = DtMomTransportTallyReport;
}  // namespace

Report::DtMomTransportTallyReport(char const* name, char const* talliesParameter)
    : DtMomInteraction(name, 3), myTalliesParameter(talliesParameter) {
  setInteractionType(3);
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myTallies = other.myTallies;
  myTransportationType = other.myTransportationType;
  return *this;
}

Report::~DtMomTransportTallyReport() {}

DtPhvps* Report::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  DtMomReportForm::encode(*this, set,
                          {{federateParameterName(), &Report::encodeFederateHandle},
                           {myTalliesParameter, &Report::encodeTallies},
                           {myTransportationTypeParameter, &Report::encodeTransportationType}});
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{federateParameterName(), &Report::decodeFederateHandle},
                           {myTalliesParameter, &Report::decodeTallies},
                           {myTransportationTypeParameter, &Report::decodeTransportationType}});
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeTallies(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self<Report>(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->tallies()));
}

void Report::encodeTransportationType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->transportationType()));
}

void Report::decodeTallies(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self<Report>(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->tallies());
}

void Report::decodeTransportationType(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self<Report>(target);
  if (!to) return;
  // A value that does not decode stores the starting value.
  QORRti::DtTransportType value = QORRti::DtBestEffort;
  DtMomNetParameter(set, index, false).getValue(value);
  to->setTransportationType(value);
}

// ---- object instance counts ------------------------------------------------------------------------------------

DtMomObjectCountReport::DtMomObjectCountReport(char const* name) : DtMomInteraction(name, 2) { setInteractionType(3); }

DtMomObjectCountReport& DtMomObjectCountReport::operator=(DtMomObjectCountReport const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myObjectCounts = other.myObjectCounts;
  return *this;
}

DtMomObjectCountReport::~DtMomObjectCountReport() {}

DtPhvps* DtMomObjectCountReport::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  DtMomReportForm::encode(*this, set,
                          {{federateParameterName(), &DtMomObjectCountReport::encodeFederateHandle},
                           {myObjectCountsParameter, &DtMomObjectCountReport::encodeObjectCounts}});
  return set;
}

bool DtMomObjectCountReport::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{federateParameterName(), &DtMomObjectCountReport::decodeFederateHandle},
                           {myObjectCountsParameter, &DtMomObjectCountReport::decodeObjectCounts}});
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

void DtMomObjectCountReport::encodeObjectCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (auto const* from = self<DtMomObjectCountReport>(source)) {
    DtMomForm::add(set, parameter, DtMomNetParameter(from->objectCounts()));
  }
}

void DtMomObjectCountReport::decodeObjectCounts(DtMomInteraction* target, DtPhvps const& set, int index) {
  auto* to = self<DtMomObjectCountReport>(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->objectCounts());
}
