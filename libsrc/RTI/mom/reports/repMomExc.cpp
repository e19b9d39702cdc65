#include "repMomExc.h"

#include "momInterForm.h"
#include "momTableInteraction.h"
#include "repForm.h"

using Report = DtReportMomExceptionInteraction;

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportMOMexception";

Report::DtReportMomExceptionInteraction() : DtMomExceptionReport(theInteractionName, 4) {}

Report::DtReportMomExceptionInteraction(Report const& other) : DtReportMomExceptionInteraction() { *this = other; }

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomExceptionReport::operator=(other);
  myParameterError = other.myParameterError;
  return *this;
}

Report::~DtReportMomExceptionInteraction() {}

DtMomInteraction* Report::create() { return new Report(); }

DT_MOM_CALLBACKS(Report)

DtPhvps* Report::phvps() {
  return DtMomReportForm::encoded(*this, emptiedPhvps(),
                                  {{federateParameterName(), &Report::encodeFederateHandle},
                                   {theServiceNameParameter, &Report::encodeServiceName},
                                   {theExceptionParameter, &Report::encodeException},
                                   {myParameterErrorParameter, &Report::encodeParameterError}});
}

bool Report::setFromPhvps(DtPhvps const& set) {
  return DtMomReportForm::decoded(*this, set,
                                  {{federateParameterName(), &Report::decodeFederateHandle},
                                   {theServiceNameParameter, &Report::decodeServiceName},
                                   {theExceptionParameter, &Report::decodeException},
                                   {myParameterErrorParameter, &Report::decodeParameterError}});
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeParameterError(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<DtReportMomExceptionInteraction>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->parameterError()));
}

void Report::decodeParameterError(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeOrStart<bool>(DtMomForm::self<DtReportMomExceptionInteraction>(target), set, index,
                                 &DtReportMomExceptionInteraction::setParameterError);
}
