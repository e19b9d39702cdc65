#include "serNextEvt.h"

#include <RTI/LogicalTime.h>

#include "momInterForm.h"

namespace {

DtNextEventRequestInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtNextEventRequestInteraction const*>(&interaction);
}
DtNextEventRequestInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtNextEventRequestInteraction*>(interaction);
}

}  // namespace

char const* const DtNextEventRequestInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAnextMessageRequest";

DtNextEventRequestInteraction::DtNextEventRequestInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtNextEventRequestInteraction::DtNextEventRequestInteraction(DtNextEventRequestInteraction const& other)
    : DtNextEventRequestInteraction() {
  *this = other;
}

DtNextEventRequestInteraction& DtNextEventRequestInteraction::operator=(DtNextEventRequestInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myHeldTime = other.myHeldTime;
  return *this;
}

DtNextEventRequestInteraction::~DtNextEventRequestInteraction() {}

DtMomInteraction* DtNextEventRequestInteraction::create() { return new DtNextEventRequestInteraction(); }

void DtNextEventRequestInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtNextEventRequestInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtNextEventRequestInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeFedtime(*this, set, DtMomForm::parameter(*this, myTimeName));
  return set;
}

bool DtNextEventRequestInteraction::setFromPhvps(DtPhvps const& set) {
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

bool DtNextEventRequestInteraction::getFedtime(QORApi::LogicalTime& value) const { return myHeldTime.get(value); }

void DtNextEventRequestInteraction::setFedtime(QORApi::LogicalTime const& value) { myHeldTime.set(value); }

// ---- parameters -----------------------------------------------------------------------------------------------

void DtNextEventRequestInteraction::encodeFedtime(DtMomInteraction const& source, DtPhvps* set,
                                                  unsigned long parameter) {
  DtNextEventRequestInteraction const* from = self(source);
  if (from) from->myHeldTime.encode(set, parameter);
}

void DtNextEventRequestInteraction::decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtNextEventRequestInteraction* to = self(target);
  if (to) to->myHeldTime.decode(set, index);
}
