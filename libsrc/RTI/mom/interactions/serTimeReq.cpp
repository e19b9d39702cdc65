/*
 * Implements the shared body of the services that carry a federate handle and one time. phvps()
 * and setFromPhvps() give DtMomForm a table that pairs parameter names with member functions, and
 * the time itself passes through myHeldTime, which also knows whether one was received.
 */
#include "serTimeReq.h"

#include <RTI/LogicalTime.h>

#include "momInterForm.h"

namespace {

using Service = DtMomTimeRequestService;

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
  // The table holds pointers to members; encodeFedtime is virtual, so an override in a derived
  // class is still the one called.
  DtMomForm::encode(*this, set,
                    {{federateParameterName(), &Service::encodeFederateHandle}, {myTimeName, &Service::encodeFedtime}});
  return set;
}

bool Service::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  DtMomForm::decode(*this, set,
                    {{federateParameterName(), &Service::decodeFederateHandle}, {myTimeName, &Service::decodeFedtime}});
  // True means that a time arrived, not that it can be read: getFedtime() may still return false
  // afterwards.
  return federateHandle() != 0 && myHeldTime.received();
}

bool Service::getFedtime(QORApi::LogicalTime& value) const { return myHeldTime.get(value); }

void Service::setFedtime(QORApi::LogicalTime const& value) { myHeldTime.set(value); }

// ---- parameters -----------------------------------------------------------------------------------------------

void Service::encodeFedtime(DtMomInteraction const& source, DtPhvps* set, unsigned long parameter) {
  Service const* from = DtMomForm::self<Service>(source);
  if (from) from->myHeldTime.encode(set, parameter);
}

void Service::decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index) {
  Service* to = DtMomForm::self<Service>(target);
  if (to) to->myHeldTime.decode(set, index);
}
