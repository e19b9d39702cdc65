#include "repIntSent.h"

#include "momInterForm.h"
#include "momTableInteraction.h"
#include "repForm.h"

using Report = DtReportInteractionsSentInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportInteractionsSent";

Report::DtReportInteractionsSentInteraction() : DtMomTransportTallyReport(theInteractionName, "HLAinteractionCounts") {}

Report::DtReportInteractionsSentInteraction(Report const& other) : DtReportInteractionsSentInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  DtMomTransportTallyReport::operator=(other);
  return *this;
}

Report::~DtReportInteractionsSentInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DtPhvps* Report::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{federateParameterName(), &Report::encodeFederateHandle},
                                   {talliesParameter(), &Report::encodeInteractionCounts},
                                   {transportationTypeParameter(), &Report::encodeTransportationType}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  return DtMomReportForm::decoded(*this, set,
                                  {{federateParameterName(), &Report::decodeFederateHandle},
                                   {talliesParameter(), &Report::decodeInteractionCounts},
                                   {transportationTypeParameter(), &Report::decodeTransportationType}});
}

void Report::encodeInteractionCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source)) encodeTallyList(from->interactionCounts(), set, parameter);
}

void Report::decodeInteractionCounts(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (Report* to = DtMomForm::self<Report>(target)) decodeTallyList(to->interactionCounts(), set, index);
}

DT_MOM_CALLBACKS(Report)
