#include "serChAtt.h"

#include "momInterForm.h"

namespace {

using Service = DtMomAttributeChangeService;

Service const* self(DtMomInteraction const& interaction) { return dynamic_cast<Service const*>(&interaction); }
Service* self(DtMomInteraction* interaction) { return dynamic_cast<Service*>(interaction); }

}  // namespace

Service::DtMomAttributeChangeService(char const* name, char const* changeName)
    : DtMomInteraction(name, 4), myChangeName(changeName) {
  setInteractionType(4);
}

Service& Service::operator=(Service const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInstance = other.myInstance;
  myAttributeList = other.myAttributeList;
  myInstanceReceived = other.myInstanceReceived;
  myAttributeListReceived = other.myAttributeListReceived;
  return *this;
}

Service::~DtMomAttributeChangeService() {}

DtPhvps* Service::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInstance(*this, set, DtMomForm::parameter(*this, myInstanceName));
  encodeAttributeList(*this, set, DtMomForm::parameter(*this, myAttributeListName));
  encodeChange(*this, set, DtMomForm::parameter(*this, myChangeName));
  return set;
}

bool Service::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myInstanceName)) {
      decodeInstance(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myAttributeListName)) {
      decodeAttributeList(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myChangeName)) {
      decodeChange(this, set, index);
    }
  }
  return federateHandle() != 0 && myInstanceReceived && myAttributeListReceived && changeReceived();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Service::encodeInstance(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &Service::instance);
}

void Service::decodeInstance(DtMomInteraction* target, DtPhvps const& set, int index) {
#if defined(QOR_LRC_13)
  if (target) target->setObjectInstanceText(DtMomNetParameter(set, index, false).text());
#endif
  DtMomForm::decodeHandle(self(target), set, index, &Service::setInstance);
}

void Service::encodeAttributeList(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeAttributeList(self(source), set, parameter);
}

void Service::decodeAttributeList(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeAttributeList(self(target), set, index, &Service::myAttributeListReceived);
}
