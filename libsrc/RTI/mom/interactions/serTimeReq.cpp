#include "serTimeReq.h"

#include <RTI/LogicalTime.h>

#include "momInterForm.h"

namespace {

using Service = DtMomTimeRequestService;

Service const* self(DtMomInteraction const& interaction) { return dynamic_cast<Service const*>(&interaction); }
Service* self(DtMomInteraction* interaction) { return dynamic_cast<Service*>(interaction); }

}  // namespace

Service::DtMomTimeRequestService(char const* name) : DtMomInteraction(name, 2) { setInteractionType(4); }

Service& Service::operator=(Service const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myHeldTime = other.myHeldTime;
  return *this;
}

Service::~DtMomTimeRequestService() {}

DtPhvps* Service::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeFedtime(*this, set, DtMomForm::parameter(*this, myTimeName));
  return set;
}

bool Service::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myTimeName)) {
      decodeFedtime(this, set, index);
    }
  }
  return federateHandle() != 0 && myHeldTime.received();
}

bool Service::getFedtime(QORApi::LogicalTime& value) const { return myHeldTime.get(value); }

void Service::setFedtime(QORApi::LogicalTime const& value) { myHeldTime.set(value); }

// ---- parameters -----------------------------------------------------------------------------------------------

void Service::encodeFedtime(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  Service const* from = self(source);
  if (from) from->myHeldTime.encode(set, parameter);
}

void Service::decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index) {
  Service* to = self(target);
  if (to) to->myHeldTime.decode(set, index);
}
