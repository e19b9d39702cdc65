#include "repFedFomModData.h"

#include "momInterForm.h"
#include "momTableInteraction.h"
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

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{theFomModuleIndicatorParameter, &Report::encodeFomModuleIndicator},
                                   {theFomModuleDataParameter, &Report::encodeFomModuleData}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{theFomModuleIndicatorParameter, &Report::decodeFomModuleIndicator},
                           {theFomModuleDataParameter, &Report::decodeFomModuleData}});
  return modulePresent();
}
