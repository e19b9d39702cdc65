#include "repTally.h"

#include "momInterForm.h"
#include "repForm.h"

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
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{federateParameterName(), &Report::encodeFederateHandle},
                                   {myTalliesParameter, &Report::encodeTallies},
                                   {myTransportationTypeParameter, &Report::encodeTransportationType}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  return DtMomReportForm::decoded(*this, set,
                                  {{federateParameterName(), &Report::decodeFederateHandle},
                                   {myTalliesParameter, &Report::decodeTallies},
                                   {myTransportationTypeParameter, &Report::decodeTransportationType}});
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeTallies(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->tallies()));
}

void Report::encodeTransportationType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->transportationType()));
}

void Report::decodeTallies(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->tallies());
}

void Report::decodeTransportationType(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeOrStart<QORRti::DtTransportType>(DtMomForm::self<Report>(target), set, index,
                                                    &Report::setTransportationType, QORRti::DtBestEffort);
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
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{federateParameterName(), &DtMomObjectCountReport::encodeFederateHandle},
                                   {myObjectCountsParameter, &DtMomObjectCountReport::encodeObjectCounts}});
}

bool DtMomObjectCountReport::setFromPhvps(DtPhvps const& set) {
  return DtMomReportForm::decoded(*this, set,
                                  {{federateParameterName(), &DtMomObjectCountReport::decodeFederateHandle},
                                   {myObjectCountsParameter, &DtMomObjectCountReport::decodeObjectCounts}});
}

void DtMomObjectCountReport::encodeObjectCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (auto const* from = DtMomForm::self<DtMomObjectCountReport>(source)) {
    DtMomForm::add(set, parameter, DtMomNetParameter(from->objectCounts()));
  }
}

void DtMomObjectCountReport::decodeObjectCounts(DtMomInteraction* target, DtPhvps const& set, int index) {
  auto* to = DtMomForm::self<DtMomObjectCountReport>(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->objectCounts());
}
