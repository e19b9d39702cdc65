#include "repUpdSent.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

using Report = DtReportUpdatesSentInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportUpdatesSent";

Report::DtReportUpdatesSentInteraction() : DtMomTransportTallyReport(theInteractionName, "HLAupdateCounts") {}

Report::DtReportUpdatesSentInteraction(Report const& other) : DtReportUpdatesSentInteraction() { *this = other; }

Report& Report::operator=(Report const& other) {
  DtMomTransportTallyReport::operator=(other);
  return *this;
}

Report::~DtReportUpdatesSentInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)
