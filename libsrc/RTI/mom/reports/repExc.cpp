#include "repExc.h"

#include "momInterForm.h"
#include "repForm.h"

using Report = DtReportExceptionInteraction;

char const* const Report::theInteractionName = "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportException";

Report::DtReportExceptionInteraction() : DtMomExceptionReport(theInteractionName, 3) {}

Report::DtReportExceptionInteraction(Report const& other) : DtReportExceptionInteraction() { *this = other; }

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomExceptionReport::operator=(other);
  return *this;
}

Report::~DtReportExceptionInteraction() {}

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
                           {theServiceNameParameter, &Report::encodeServiceName},
                           {theExceptionParameter, &Report::encodeException}});
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{federateParameterName(), &Report::decodeFederateHandle},
                           {theServiceNameParameter, &Report::decodeServiceName},
                           {theExceptionParameter, &Report::decodeException}});
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}
