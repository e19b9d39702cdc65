#include "repIntRecv.h"

#include "momInterForm.h"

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

void Report::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void Report::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}
