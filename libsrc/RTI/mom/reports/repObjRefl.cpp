#include "repObjRefl.h"

#include "momInterForm.h"
#include "momTableInteraction.h"

using Report = DtReportObjectsReflectedInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstancesReflected";

Report::DtReportObjectsReflectedInteraction() : DtMomObjectCountReport(theInteractionName) {}

Report::DtReportObjectsReflectedInteraction(Report const& other) : DtReportObjectsReflectedInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  DtMomObjectCountReport::operator=(other);
  return *this;
}

Report::~DtReportObjectsReflectedInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)
