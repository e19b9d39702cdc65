#include "repFomModData.h"

#include "momInterForm.h"
#include "momTableInteraction.h"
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

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{federateParameterName(), &Report::encodeFederateHandle},
                                   {theFomModuleIndicatorParameter, &Report::encodeFomModuleIndicator},
                                   {theFomModuleDataParameter, &Report::encodeFomModuleData}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{federateParameterName(), &Report::decodeFederateHandle},
                           {theFomModuleIndicatorParameter, &Report::decodeFomModuleIndicator},
                           {theFomModuleDataParameter, &Report::decodeFomModuleData}});
  return federateHandle() != 0 && modulePresent();
}
