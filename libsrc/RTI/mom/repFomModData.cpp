#include "repFomModData.h"

#include "momInterForm.h"
#include "repForm.h"

namespace {

using Report = DtReportFomModuleDataInteraction;

Report const* self(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
Report* self(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportFOMmoduleData";

Report::DtReportFomModuleDataInteraction() : DtMomInteraction(theInteractionName, 3) { setInteractionType(3); }

Report::DtReportFomModuleDataInteraction(Report const& other) : DtReportFomModuleDataInteraction() { *this = other; }

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myFomModuleIndicator = other.myFomModuleIndicator;
  myFomModuleIndicatorPresent = other.myFomModuleIndicatorPresent;
  myFomModuleData = other.myFomModuleData;
  myFomModuleDataPresent = other.myFomModuleDataPresent;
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
                           {myFomModuleIndicatorParameter, &Report::encodeFomModuleIndicator},
                           {myFomModuleDataParameter, &Report::encodeFomModuleData}});
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{federateParameterName(), &Report::decodeFederateHandle},
                           {myFomModuleIndicatorParameter, &Report::decodeFomModuleIndicator},
                           {myFomModuleDataParameter, &Report::decodeFomModuleData}});
  return federateHandle() != 0 && myFomModuleIndicatorPresent && myFomModuleDataPresent;
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeFomModuleIndicator(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->fomModuleIndicator()));
}

void Report::decodeFomModuleIndicator(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  to->myFomModuleIndicatorPresent = DtMomNetParameter(set, index, false).getValue(to->myFomModuleIndicator);
}

void Report::encodeFomModuleData(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->fomModuleData()));
}

void Report::decodeFomModuleData(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  to->myFomModuleDataPresent = DtMomNetParameter(set, index, false).getValue(to->myFomModuleData);
}
