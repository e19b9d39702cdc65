#include "repIntRecv.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

using Report = DtReportInteractionsReceivedInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportInteractionsReceived";

Report::DtReportInteractionsReceivedInteraction()
    : DtMomTransportTallyReport(theInteractionName, "HLAinteractionCounts") {}

Report::DtReportInteractionsReceivedInteraction(Report const& other) : DtReportInteractionsReceivedInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  DtMomTransportTallyReport::operator=(other);
  return *this;
}

Report::~DtReportInteractionsReceivedInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)
