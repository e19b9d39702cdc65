#include "repSyncPointStatus.h"

#include "momInterForm.h"
#include "repForm.h"

namespace {

using Report = DtReportSynchronizationPointStatusInteraction;

Report const* self(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
Report* self(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportSynchronizationPointStatus";

Report::DtReportSynchronizationPointStatusInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(3);
}

Report::DtReportSynchronizationPointStatusInteraction(Report const& other)
    : DtReportSynchronizationPointStatusInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  mySyncPointName = other.mySyncPointName;
  myFederateSet = other.myFederateSet;
  return *this;
}

Report::~DtReportSynchronizationPointStatusInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

void Report::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void Report::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* Report::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  DtMomReportForm::encode(*this, set,
                          {{mySyncPointFederatesParameter, &Report::encodeSyncPointFederates},
                           {mySyncPointNameParameter, &Report::encodeSyncPointName}});
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{mySyncPointFederatesParameter, &Report::decodeSyncPointFederates},
                           {mySyncPointNameParameter, &Report::decodeSyncPointName}});
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeSyncPointName(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->syncPointName()));
}

void Report::encodeSyncPointFederates(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->federateSet()));
}

void Report::decodeSyncPointName(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->syncPointName());
}

void Report::decodeSyncPointFederates(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->federateSet());
}
