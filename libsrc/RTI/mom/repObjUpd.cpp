#include "repObjUpd.h"

#include "momInterForm.h"
#include "repForm.h"

namespace {

using Report = DtReportObjectsUpdatedInteraction;

Report const* self(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
Report* self(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstancesUpdated";

Report::DtReportObjectsUpdatedInteraction() : DtMomInteraction(theInteractionName, 2) { setInteractionType(3); }

Report::DtReportObjectsUpdatedInteraction(Report const& other) : DtReportObjectsUpdatedInteraction() { *this = other; }

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myObjectCounts = other.myObjectCounts;
  return *this;
}

Report::~DtReportObjectsUpdatedInteraction() {}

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
                          {{federateParameterName(), &Report::encodeFederateHandle},
                           {myObjectCountsParameter, &Report::encodeObjectCounts}});
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{federateParameterName(), &Report::decodeFederateHandle},
                           {myObjectCountsParameter, &Report::decodeObjectCounts}});
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeObjectCounts(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->objectCounts()));
}

void Report::decodeObjectCounts(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  DtMomNetParameter(set, index, false).getValue(to->objectCounts());
}
