/*
 * Ties the received-reflections report to the shared transport tally base. phvps() and
 * setFromPhvps() each hand a table of parameter names and member functions to DtMomReportForm,
 * which does the coding; the tallies themselves live in the base and are reached through
 * reflectCounts().
 */
#include "repRefRecv.h"

#include "momInterForm.h"
#include "momTableInteraction.h"
#include "repForm.h"

using Report = DtReportReflectionsReceivedInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportReflectionsReceived";

Report::DtReportReflectionsReceivedInteraction() : DtMomTransportTallyReport(theInteractionName, "HLAreflectCounts") {}

Report::DtReportReflectionsReceivedInteraction(Report const& other) : DtReportReflectionsReceivedInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  DtMomTransportTallyReport::operator=(other);
  return *this;
}

Report::~DtReportReflectionsReceivedInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DtPhvps* Report::phvps() {
  // The names here and in setFromPhvps() must stay paired with matching coders, or a value would
  // be written by one rule and read by another.
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{federateParameterName(), &Report::encodeFederateHandle},
                                   {talliesParameter(), &Report::encodeReflectCounts},
                                   {transportationTypeParameter(), &Report::encodeTransportationType}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  return DtMomReportForm::decoded(*this, set,
                                  {{federateParameterName(), &Report::decodeFederateHandle},
                                   {talliesParameter(), &Report::decodeReflectCounts},
                                   {transportationTypeParameter(), &Report::decodeTransportationType}});
}

void Report::encodeReflectCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  // An interaction of another type gives null here, and nothing is added to the set.
  if (Report const* from = DtMomForm::self<Report>(source)) encodeTallyList(from->reflectCounts(), set, parameter);
}

void Report::decodeReflectCounts(DtMomInteraction* target, DtPhvps const& set, int index) {
  // The non-const reflectCounts() returns a reference, so the list inside the target is filled
  // directly.
  if (Report* to = DtMomForm::self<Report>(target)) decodeTallyList(to->reflectCounts(), set, index);
}

DT_MOM_CALLBACKS(Report)
