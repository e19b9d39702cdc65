#include "repModData.h"

#include "momInterForm.h"

namespace {

using Report = DtMomFomModuleDataReport;

}  // namespace

Report::DtMomFomModuleDataReport(char const* name, int parameterCount) : DtMomInteraction(name, parameterCount) {
  setInteractionType(3);
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myFomModuleIndicator = other.myFomModuleIndicator;
  fomModuleIndicatorPresent = other.fomModuleIndicatorPresent;
  myFomModuleData = other.myFomModuleData;
  fomModuleDataPresent = other.fomModuleDataPresent;
  return *this;
}

Report::~DtMomFomModuleDataReport() {}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeFomModuleIndicator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->fomModuleIndicator()));
}

void Report::decodeFomModuleIndicator(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  to->fomModuleIndicatorPresent = DtMomNetParameter(set, index, false).getValue(to->myFomModuleIndicator);
}

void Report::encodeFomModuleData(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->fomModuleData()));
}

void Report::decodeFomModuleData(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  to->fomModuleDataPresent = DtMomNetParameter(set, index, false).getValue(to->myFomModuleData);
}
