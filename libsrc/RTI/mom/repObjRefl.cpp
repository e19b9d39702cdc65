#include "repObjRefl.h"

#include "momInterForm.h"

namespace {

using Report = DtReportObjectsReflectedInteraction;

Report const* self(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
Report* self(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportObjectInstancesReflected";

Report::DtReportObjectsReflectedInteraction() : DtMomInteraction(theInteractionName, 2) { setInteractionType(3); }

Report::DtReportObjectsReflectedInteraction(Report const& other) : DtReportObjectsReflectedInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myObjectCounts = other.myObjectCounts;
  return *this;
}

Report::~DtReportObjectsReflectedInteraction() {}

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
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeObjectCounts(*this, set, DtMomForm::parameter(*this, myObjectCountsParameter));
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myObjectCountsParameter)) {
      decodeObjectCounts(this, set, index);
    }
  }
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
