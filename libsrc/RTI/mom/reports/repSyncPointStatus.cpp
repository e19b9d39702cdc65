/*
 * Turns the report on one synchronization point, its name and its federates, into a parameter set
 * and back. phvps() and setFromPhvps() each hand DtMomReportForm a table that pairs a parameter
 * name with an encode or decode step, and the steps move the values between the set and the two
 * members. A step works on the interaction passed to it, not on its own object, so it checks that
 * interaction's type first.
 */
#include "repSyncPointStatus.h"

#include "momInterForm.h"
#include "momTableInteraction.h"
#include "repForm.h"

namespace {

using Report = DtReportSynchronizationPointStatusInteraction;

}  // namespace

// The 1516-2000 MOM reports the points among the federate's reports.
char const* const Report::theInteractionName =
#if defined(QOR_LRC_1516)
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportSynchronizationPointStatus";
#else
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportSynchronizationPointStatus";
#endif

// The count of 2 matches the two entries in the tables of phvps() and setFromPhvps(); a parameter
// added there has to be counted here too.
Report::DtReportSynchronizationPointStatusInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(3);
}

// Delegating first gives the base its name and count and the members their defaults, so the
// assignment works on a finished object.
Report::DtReportSynchronizationPointStatusInteraction(Report const& other)
    : DtReportSynchronizationPointStatusInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  // The two parameter-name pointers are left out, since both objects already hold the same
  // literals.
  mySyncPointName = other.mySyncPointName;
  myFederateSet = other.myFederateSet;
  return *this;
}

Report::~DtReportSynchronizationPointStatusInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{mySyncPointFederatesParameter, &Report::encodeSyncPointFederates},
                                   {mySyncPointNameParameter, &Report::encodeSyncPointName}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  return DtMomReportForm::decoded(*this, set,
                                  {{mySyncPointFederatesParameter, &Report::decodeSyncPointFederates},
                                   {mySyncPointNameParameter, &Report::decodeSyncPointName}});
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeSyncPointName(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->syncPointName()));
}

void Report::encodeSyncPointFederates(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->federateSet()));
}

void Report::decodeSyncPointName(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  // The value goes straight into the member through the non-const accessor, and the result of
  // getValue() is not passed on.
  DtMomNetParameter(set, index, false).getValue(to->syncPointName());
}

void Report::decodeSyncPointFederates(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->federateSet());
}
