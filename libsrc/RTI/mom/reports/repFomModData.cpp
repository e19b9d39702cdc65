#include "repFomModData.h"

#include "momInterForm.h"
#include "repForm.h"

using Report = DtReportFomModuleDataInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportFOMmoduleData";

Report::DtReportFomModuleDataInteraction() : DtMomFomModuleDataReport(theInteractionName, 3) {}

Report::DtReportFomModuleDataInteraction(Report const& other) : DtReportFomModuleDataInteraction() { *this = other; }

Report& Report::operator=(Report const& other) {
  DtMomFomModuleDataReport::operator=(other);
  return *this;
}

Report::~DtReportFomModuleDataInteraction() {}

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
                           {theFomModuleIndicatorParameter, &Report::encodeFomModuleIndicator},
                           {theFomModuleDataParameter, &Report::encodeFomModuleData}});
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{federateParameterName(), &Report::decodeFederateHandle},
                           {theFomModuleIndicatorParameter, &Report::decodeFomModuleIndicator},
                           {theFomModuleDataParameter, &Report::decodeFomModuleData}});
  return federateHandle() != 0 && modulePresent();
}
