#include "repRefRecv.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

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

DT_MOM_CALLBACKS(Report)
