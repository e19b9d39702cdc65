/*
 * Holds the shared bodies of two kinds of tally report. The transport kind supplies storage, the
 * transportation steps and two static list helpers, but leaves phvps() and setFromPhvps() to the
 * concrete report, which wraps the helpers in its own steps. The object count kind has a fixed
 * parameter name for its list and so does the whole encoding and decoding itself.
 */
#include "repTally.h"

#include "momInterForm.h"
#include "repForm.h"

// ---- tallies over one transportation ---------------------------------------------------------------------------

namespace {
using Report = DtMomTransportTallyReport;
}  // namespace

// The count of 3 stands for the federate, the tally list and the transportation, which a concrete
// report lists in its tables.
Report::DtMomTransportTallyReport(char const* name, char const* talliesParameter)
    : DtMomInteraction(name, 3), myTalliesParameter(talliesParameter) {
  setInteractionType(3);
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  // myTalliesParameter is not assigned: it belongs to the concrete class and was set by its
  // constructor.
  myTallies = other.myTallies;
  myTransportationType = other.myTransportationType;
  return *this;
}

Report::~DtMomTransportTallyReport() {}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeTallyList(DtMomTallyList const& tallies, DtPhvps* set, unsigned long parameter) {
  DtMomForm::add(set, parameter, DtMomNetParameter(tallies));
}

// Takes the list itself, not the interaction, so the type check has to be done by the calling
// step.
void Report::decodeTallyList(DtMomTallyList& tallies, DtPhvps const& set, int index) {
  DtMomNetParameter(set, index, false).getValue(tallies);
}

void Report::encodeTransportationType(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->transportationType()));
}

void Report::decodeTransportationType(DtMomInteraction* target, DtPhvps const& set, int index) {
  // DtBestEffort is passed along as the start value, the same one a newly built report holds.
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

// The table holds pointers to virtual methods, so a step overridden in a derived report is the one
// that runs.
DtPhvps* DtMomObjectCountReport::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{federateParameterName(), &DtMomObjectCountReport::encodeFederateHandle},
                                   {myObjectCountsParameter, &DtMomObjectCountReport::encodeObjectCounts}});
}

// This table must name the same parameters as the one in phvps(), or a value that was sent would
// not be read back.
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

// A target of another type is left untouched, and the result of getValue() is not reported to the
// caller.
void DtMomObjectCountReport::decodeObjectCounts(DtMomInteraction* target, DtPhvps const& set, int index) {
  auto* to = DtMomForm::self<DtMomObjectCountReport>(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->objectCounts());
}
