/*
 * Carries the labels of the synchronization points as one list parameter, with an encode and a
 * decode step that phvps() and setFromPhvps() pass on as one-entry tables. Each step is given the
 * interaction to work on and does nothing when that is not of this report's type.
 */
#include "repSyncPoints.h"

#include "momInterForm.h"
#include "momTableInteraction.h"
#include "repForm.h"

namespace {

using Report = DtReportSynchronizationPointsInteraction;

}  // namespace

// The 1516-2000 MOM reports the points among the federate's reports.
char const* const Report::theInteractionName =
#if defined(QOR_LRC_1516)
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportSynchronizationPoints";
#else
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportSynchronizationPoints";
#endif

Report::DtReportSynchronizationPointsInteraction() : DtMomInteraction(theInteractionName, 1) { setInteractionType(3); }

Report::DtReportSynchronizationPointsInteraction(Report const& other) : DtReportSynchronizationPointsInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  // The whole list is replaced, so labels held before the assignment are gone.
  mySyncPoints = other.mySyncPoints;
  return *this;
}

Report::~DtReportSynchronizationPointsInteraction() {}

// The caller owns the new object and can delete it through the base pointer, whose destructor is
// virtual.
DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(), {{mySyncPointsParameter, &Report::encodeSyncPoints}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  return DtMomReportForm::decoded(*this, set, {{mySyncPointsParameter, &Report::decodeSyncPoints}});
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeSyncPoints(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->syncPoints()));
}

// Here index is the entry's position in the set, while the encode step is given the parameter's
// handle.
void Report::decodeSyncPoints(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->syncPoints());
}
