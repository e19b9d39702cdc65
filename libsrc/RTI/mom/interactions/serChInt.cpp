#include "serChInt.h"

#include "momInterForm.h"

namespace {

using Service = DtMomInteractionChangeService;

Service const* self(DtMomInteraction const& interaction) { return dynamic_cast<Service const*>(&interaction); }
Service* self(DtMomInteraction* interaction) { return dynamic_cast<Service*>(interaction); }

}  // namespace

Service::DtMomInteractionChangeService(char const* name, char const* changeName)
    : DtMomInteraction(name, 3), myChangeName(changeName) {
  setInteractionType(4);
}

Service& Service::operator=(Service const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myInteractionHandle = other.myInteractionHandle;
  myInteractionHandleReceived = other.myInteractionHandleReceived;
  return *this;
}

Service::~DtMomInteractionChangeService() {}

DtPhvps* Service::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeInteractionHandle(*this, set, DtMomForm::parameter(*this, myInteractionHandleName));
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
    } else if (parameter == DtMomForm::parameter(*this, myInteractionHandleName)) {
      decodeInteractionHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myChangeName)) {
      decodeChange(this, set, index);
    }
  }
  return federateHandle() != 0 && myInteractionHandleReceived && changeReceived();
}

// ---- parameters -----------------------------------------------------------------------------------------------

void Service::encodeInteractionHandle(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  DtMomForm::encodeHandle(self(source), set, parameter, &Service::interactionHandle);
}

void Service::decodeInteractionHandle(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtMomForm::decodeHandle(self(target), set, index, &Service::setInteractionHandle);
}
