#include "repIntSent.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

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

DT_MOM_CALLBACKS(Report)
