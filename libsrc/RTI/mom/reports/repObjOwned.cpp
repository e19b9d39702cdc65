#include "repObjOwned.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

using Report = DtReportObjectsOwnedInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstancesThatCanBeDeleted";

Report::DtReportObjectsOwnedInteraction() : DtMomObjectCountReport(theInteractionName) {}

Report::DtReportObjectsOwnedInteraction(Report const& other) : DtReportObjectsOwnedInteraction() { *this = other; }

Report& Report::operator=(Report const& other) {
  DtMomObjectCountReport::operator=(other);
  return *this;
}

Report::~DtReportObjectsOwnedInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)
