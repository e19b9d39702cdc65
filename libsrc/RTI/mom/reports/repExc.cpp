#include "repExc.h"

#include "momInterForm.h"
#include "momTableInteraction.h"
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

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{federateParameterName(), &Report::encodeFederateHandle},
                                   {theServiceNameParameter, &Report::encodeServiceName},
                                   {theExceptionParameter, &Report::encodeException}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  return DtMomReportForm::decoded(*this, set,
                                  {{federateParameterName(), &Report::decodeFederateHandle},
                                   {theServiceNameParameter, &Report::decodeServiceName},
                                   {theExceptionParameter, &Report::decodeException}});
}
