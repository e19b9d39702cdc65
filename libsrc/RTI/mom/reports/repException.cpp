#include "repException.h"

#include "momInterForm.h"

namespace {

using Report = DtMomExceptionReport;

// A value that does not decode stores the starting value.
std::wstring text(DtPhvps const& set, int index) {
  std::wstring value;
  DtMomNetParameter(set, index, false).getValue(value);
  return value;
}

}  // namespace

Report::DtMomExceptionReport(char const* name, int parameterCount) : DtMomInteraction(name, parameterCount) {
  setInteractionType(3);
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myServiceName = other.myServiceName;
  myException = other.myException;
  return *this;
}

Report::~DtMomExceptionReport() {}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeServiceName(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->serviceName()));
}

void Report::encodeException(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->exception()));
}

void Report::decodeServiceName(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  to->setServiceName(text(set, index));
}

void Report::decodeException(DtMomInteraction* target, DtPhvps const& set, int index) {
  Report* to = DtMomForm::self<Report>(target);
  if (!to) return;
  to->setException(text(set, index));
}
