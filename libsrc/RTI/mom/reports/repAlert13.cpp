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

DtPhvps* DtAlertInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  DtMomForm::add(set, DtMomForm::parameter(*this, "AlertID"), DtMomNetParameter(static_cast<long>(myAlertID)));
  DtMomForm::add(set, DtMomForm::parameter(*this, "AlertSeverity"),
                 DtMomNetParameter(static_cast<DtMomAlertTypes>(mySeverity)));
  DtMomNetParameter description;
  description.setText(myDescription.data(), myDescription.size());
  DtMomForm::add(set, DtMomForm::parameter(*this, "AlertDescription"), description);
  return set;
}

bool DtAlertInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    DtMomNetParameter const value(set, index, false);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, "AlertID")) {
      long id = 0;
      if (value.getValue(id)) myAlertID = id;
    } else if (parameter == DtMomForm::parameter(*this, "AlertSeverity")) {
      DtMomAlertTypes severity = DtMomRtiInternalError;
      mySeverity = value.getValue(severity) ? severity : DtMomRtiInternalError;
    } else if (parameter == DtMomForm::parameter(*this, "AlertDescription")) {
      myDescription = value.text();
    }
  }
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}
