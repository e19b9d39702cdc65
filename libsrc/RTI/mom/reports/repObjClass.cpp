#include "repObjClass.h"

#include "momInterForm.h"

namespace {

using Report = DtMomObjectClassReport;

}  // namespace

Report::DtMomObjectClassReport(char const* name, int parameterCount) : DtMomInteraction(name, parameterCount) {
  setInteractionType(3);
}

Report& Report::operator=(Report const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myNumberOfClasses = other.myNumberOfClasses;
  myAttributeList = other.myAttributeList;
  myObjectClass = other.myObjectClass;
  return *this;
}

Report::~DtMomObjectClassReport() {}

bool Report::encodeClass(DtPhvps* set) {
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeNumberOfClasses(*this, set, DtMomForm::parameter(*this, myNumberOfClassesParameter));
  // No class to report: the count alone.
  if (numberOfClasses() <= 0) return false;
  encodeObjectClass(*this, set, DtMomForm::parameter(*this, myObjectClassParameter));
  encodeAttributeList(set, DtMomForm::parameter(*this, myAttributeListParameter));
  return true;
}

void Report::decodeClass(unsigned long parameter, DtPhvps const& set, int index) {
  if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
    decodeFederateHandle(this, set, index);
  }
  if (parameter == DtMomForm::parameter(*this, myNumberOfClassesParameter)) {
    decodeNumberOfClasses(this, set, index);
  }
  if (parameter == DtMomForm::parameter(*this, myObjectClassParameter)) {
    decodeObjectClass(this, set, index);
  }
  if (parameter == DtMomForm::parameter(*this, myAttributeListParameter)) {
    decodeAttributeList(set, index);
  }
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Report::encodeNumberOfClasses(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetParameter(from->numberOfClasses()));
}

void Report::encodeObjectClass(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  if (Report const* from = DtMomForm::self<Report>(source))
    DtMomForm::add(set, parameter, DtMomNetHandleParameter(from->objectClass()));
}

void Report::decodeNumberOfClasses(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeOrStart<long>(DtMomForm::self<Report>(target), set, index, &Report::setNumberOfClasses);
}

void Report::decodeObjectClass(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeHandleOrStart(DtMomForm::self<Report>(target), set, index, &Report::setObjectClass);
}

void Report::encodeAttributeList(DtPhvps* set, unsigned long parameter) {
  DtMomForm::add(set, parameter, DtMomNetParameter(myAttributeList));
}

void Report::decodeAttributeList(DtPhvps const& set, int index) {
  DtMomNetParameter(set, index, false).getValue(myAttributeList);
}
