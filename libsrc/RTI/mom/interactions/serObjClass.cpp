#include "serObjClass.h"

#include "momInterForm.h"

namespace {

using Service = DtMomObjectClassService;

}  // namespace

Service::DtMomObjectClassService(char const* name, List list) : DtMomInteraction(name, 3), myList(list) {
  setInteractionType(4);
}

Service& Service::operator=(Service const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myObjectClassHandle = other.myObjectClassHandle;
  myAttributeList = other.myAttributeList;
  myObjectClassHandleReceived = other.myObjectClassHandleReceived;
  myAttributeListReceived = other.myAttributeListReceived;
  return *this;
}

Service::~DtMomObjectClassService() {}

bool Service::carriesList() const {
#if defined(QOR_LRC_13)
  return myList == List::Required;
#else
  return true;
#endif
}

DtPhvps* Service::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeObjectClassHandle(*this, set, DtMomForm::parameter(*this, myObjectClassHandleName));
  if (carriesList()) encodeAttributeList(*this, set, DtMomForm::parameter(*this, myAttributeListName));
  return set;
}

bool Service::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myObjectClassHandleName)) {
      decodeObjectClassHandle(this, set, index);
    }
    if (carriesList() && parameter == DtMomForm::parameter(*this, myAttributeListName)) {
      decodeAttributeList(this, set, index);
    }
  }
  return federateHandle() != 0 && myObjectClassHandleReceived && (myList == List::Optional || myAttributeListReceived);
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Service::encodeObjectClassHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeHandle(DtMomForm::self<Service>(source), set, parameter, &Service::objectClassHandle);
}

void Service::decodeObjectClassHandle(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeHandle(DtMomForm::self<Service>(target), set, index, &Service::setObjectClassHandle);
}

void Service::encodeAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeAttributeList(DtMomForm::self<Service>(source), set, parameter);
}

void Service::decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeAttributeList(DtMomForm::self<Service>(target), set, index, &Service::myAttributeListReceived);
}
