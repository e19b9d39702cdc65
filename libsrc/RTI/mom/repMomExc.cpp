#include "repMomExc.h"

#include "momInterForm.h"

namespace {

using Report = DtReportMomExceptionInteraction;

Report const* self(DtMomInteraction const& interaction) { return dynamic_cast<Report const*>(&interaction); }
Report* self(DtMomInteraction* interaction) { return dynamic_cast<Report*>(interaction); }

}  // namespace

char const* const Report::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAreport.HLAreportMOMexception";

Report::DtReportMomExceptionInteraction() : DtMomInteraction(theInteractionName, 4) { setInteractionType(3); }

Report::DtReportMomExceptionInteraction(Report const& other) : DtReportMomExceptionInteraction() { *this = other; }

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myServiceName = other.myServiceName;
  myException = other.myException;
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
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeServiceName(*this, set, DtMomForm::parameter(*this, myServiceNameParameter));
  encodeException(*this, set, DtMomForm::parameter(*this, myExceptionParameter));
  encodeParameterError(*this, set, DtMomForm::parameter(*this, myParameterErrorParameter));
  return set;
}

bool Report::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myServiceNameParameter)) {
      decodeServiceName(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myExceptionParameter)) {
      decodeException(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myParameterErrorParameter)) {
      decodeParameterError(this, set, index);
    }
  }
  return static_cast<unsigned int>(parameterCount()) <= set.size();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeServiceName(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->serviceName()));
}

void Report::encodeException(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->exception()));
}

void Report::encodeParameterError(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = self(source)) DtMomForm::add(set, parameter, DtMomNetParameter(from->parameterError()));
}

void Report::decodeServiceName(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  // A value that does not decode stores the starting value.
  std::wstring value;
  DtMomNetParameter(set, index, false).getValue(value);
  to->setServiceName(value);
}

void Report::decodeException(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  // A value that does not decode stores the starting value.
  std::wstring value;
  DtMomNetParameter(set, index, false).getValue(value);
  to->setException(value);
}

void Report::decodeParameterError(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = self(target);
  if (!to) return;
  // A value that does not decode stores the starting value.
  bool value = false;
  DtMomNetParameter(set, index, false).getValue(value);
  to->setParameterError(value);
}
