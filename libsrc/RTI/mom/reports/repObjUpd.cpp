/*
 * Gives the report of updated object instances its class name, copying and creation, while the
 * counts and their coding are inherited from DtMomObjectCountReport.
 */
#include "repObjUpd.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

using Report = DtReportObjectsUpdatedInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstancesUpdated";

Report::DtReportObjectsUpdatedInteraction() : DtMomObjectCountReport(theInteractionName) {}

// Delegating first builds the base with this class's name before the assignment runs.
Report::DtReportObjectsUpdatedInteraction(Report const& other) : DtReportObjectsUpdatedInteraction() { *this = other; }

Report& Report::operator=(Report const& other) {
  DtMomObjectCountReport::operator=(other);
  return *this;
}

Report::~DtReportObjectsUpdatedInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)
