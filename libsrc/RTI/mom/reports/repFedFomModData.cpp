#include "repFedFomModData.h"

#include "momInterForm.h"
#include "repForm.h"

using Report = DtReportFederationFomModuleDataInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederation.HLAreport.HLAreportFOMmoduleData";

Report::DtReportFederationFomModuleDataInteraction() : DtMomFomModuleDataReport(theInteractionName, 2) {}

Report::DtReportFederationFomModuleDataInteraction(Report const& other) : DtReportFederationFomModuleDataInteraction() {
  *this = other;
}

Report& Report::operator=(Report const& other) {
  DtMomFomModuleDataReport::operator=(other);
  return *this;
}

Report::~DtReportFederationFomModuleDataInteraction() {}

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
                          {{theFomModuleIndicatorParameter, &Report::encodeFomModuleIndicator},
                           {theFomModuleDataParameter, &Report::encodeFomModuleData}});
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{theFomModuleIndicatorParameter, &Report::decodeFomModuleIndicator},
                           {theFomModuleDataParameter, &Report::decodeFomModuleData}});
  return modulePresent();
}
