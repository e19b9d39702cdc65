#include "serNextEvtAvail.h"

#include <RTI/LogicalTime.h>

#include "momInterForm.h"

namespace {

DtNextEventRequestAvailableInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtNextEventRequestAvailableInteraction const*>(&interaction);
}
DtNextEventRequestAvailableInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtNextEventRequestAvailableInteraction*>(interaction);
}

}  // namespace

char const* const DtNextEventRequestAvailableInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAnextMessageRequestAvailable";

DtNextEventRequestAvailableInteraction::DtNextEventRequestAvailableInteraction()
    : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtNextEventRequestAvailableInteraction::DtNextEventRequestAvailableInteraction(
    DtNextEventRequestAvailableInteraction const& other)
    : DtNextEventRequestAvailableInteraction() {
  *this = other;
}

DtNextEventRequestAvailableInteraction& DtNextEventRequestAvailableInteraction::operator=(
    DtNextEventRequestAvailableInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myHeldTime = other.myHeldTime;
  return *this;
}

DtNextEventRequestAvailableInteraction::~DtNextEventRequestAvailableInteraction() {}

DtMomInteraction* DtNextEventRequestAvailableInteraction::create() {
  return new DtNextEventRequestAvailableInteraction();
}

void DtNextEventRequestAvailableInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtNextEventRequestAvailableInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtNextEventRequestAvailableInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeFedtime(*this, set, DtMomForm::parameter(*this, myTimeName));
  return set;
}

bool DtNextEventRequestAvailableInteraction::setFromPhvps(DtPhvps const& set) {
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

bool DtNextEventRequestAvailableInteraction::getFedtime(QORApi::LogicalTime& value) const {
  return myHeldTime.get(value);
}

void DtNextEventRequestAvailableInteraction::setFedtime(QORApi::LogicalTime const& value) { myHeldTime.set(value); }

// ---- parameters -----------------------------------------------------------------------------------------------

void DtNextEventRequestAvailableInteraction::encodeFedtime(DtMomInteraction const& source, DtPhvps* set,
                                                           unsigned long parameter) {
  DtNextEventRequestAvailableInteraction const* from = self(source);
  if (from) from->myHeldTime.encode(set, parameter);
}

void DtNextEventRequestAvailableInteraction::decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtNextEventRequestAvailableInteraction* to = self(target);
  if (to) to->myHeldTime.decode(set, index);
}
