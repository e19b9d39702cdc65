#include "repMomExc.h"

#include "momInterForm.h"
#include "repForm.h"

namespace {

DtReportMomExceptionInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtReportMomExceptionInteraction const*>(&interaction);
}
DtReportMomExceptionInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtReportMomExceptionInteraction*>(interaction);
}

}  // namespace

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
                           {theExceptionParameter, &Report::encodeException},
                           {myParameterErrorParameter, &Report::encodeParameterError}});
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomReportForm::decode(*this, set,
                          {{federateParameterName(), &Report::decodeFederateHandle},
                           {theServiceNameParameter, &Report::decodeServiceName},
                           {theExceptionParameter, &Report::decodeException},
                           {myParameterErrorParameter, &Report::decodeParameterError}});
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeParameterError(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->parameterError()));
}

void Report::decodeParameterError(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  // A value that does not decode stores the starting value.
  bool value = false;
  DtMomNetParameter(set, index, false).getValue(value);
  to->setParameterError(value);
}
