#include "repAlert13.h"

#include "fomClassMgr.h"
#include "momInterForm.h"

char const* const DtAlertInteraction::theInteractionName = "Manager.Federate.Report.Alert";

DtAlertInteraction::DtAlertInteraction() : DtMomInteraction(theInteractionName, 4) { setInteractionType(3); }

DtAlertInteraction::DtAlertInteraction(DtAlertInteraction const& other) : DtAlertInteraction() { *this = other; }

DtAlertInteraction& DtAlertInteraction::operator=(DtAlertInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myAlertID = other.myAlertID;
  mySeverity = other.mySeverity;
  myDescription = other.myDescription;
  return *this;
}

DtAlertInteraction::~DtAlertInteraction() = default;

DtMomInteraction* DtAlertInteraction::create() { return new DtAlertInteraction(); }

namespace {
DtAlertInteraction const* alertOf(DtMomInteraction const& interaction) {
  return dynamic_cast<DtAlertInteraction const*>(&interaction);
}
DtAlertInteraction* alertOf(DtMomInteraction* interaction) { return dynamic_cast<DtAlertInteraction*>(interaction); }
}  // namespace

DtPhvps* DtAlertInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeAlertID(*this, set, DtMomForm::parameter(*this, "AlertID"));
  encodeAlertSeverity(*this, set, DtMomForm::parameter(*this, "AlertSeverity"));
  encodeAlertDescription(*this, set, DtMomForm::parameter(*this, "AlertDescription"));
  return set;
}

bool DtAlertInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, "AlertID")) {
      decodeAlertID(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, "AlertSeverity")) {
      decodeAlertSeverity(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, "AlertDescription")) {
      decodeAlertDescription(this, set, index);
    }
  }
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

void DtAlertInteraction::encodeAlertID(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (DtAlertInteraction const* a = alertOf(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(static_cast<long>(a->alertID())));
}
void DtAlertInteraction::encodeAlertSeverity(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (DtAlertInteraction const* a = alertOf(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(a->alertSeverity()));
}
void DtAlertInteraction::encodeAlertDescription(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtAlertInteraction const* a = alertOf(source);
  if (!a) return;
  DtMomNetParameter description;
  description.setText(a->alertDescription().data(), a->alertDescription().size());
  DtMomForm::add(set, parameter, description);
}

void DtAlertInteraction::decodeAlertID(DtMomInteraction* target, DtPhvps const& set, int index) {
  long id = 0;
  if (DtAlertInteraction* a = alertOf(target); a && DtMomNetParameter(set, index, false).getValue(id))
    a->myAlertID = id;
}
void DtAlertInteraction::decodeAlertSeverity(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtAlertInteraction* a = alertOf(target);
  if (!a) return;
  DtMomAlertTypes severity = DtMomRtiInternalError;
  a->mySeverity = DtMomNetParameter(set, index, false).getValue(severity) ? severity : DtMomRtiInternalError;
}
void DtAlertInteraction::decodeAlertDescription(DtMomInteraction* target, DtPhvps const& set, int index) {
  if (DtAlertInteraction* a = alertOf(target)) a->myDescription = DtMomNetParameter(set, index, false).text();
}
