/*
 * Carries the MOM request that asks for a time advance on behalf of a federate. The time lives in
 * myHeldTime, which stores, encodes and decodes it and knows whether one was received. phvps() and
 * setFromPhvps() pair the federate and the time with handles from the mapper, and getFedtime() and
 * setFedtime() give callers access to the held value.
 */
#include "serTimeAdv.h"

#include <RTI/LogicalTime.h>

#include "momInterForm.h"

namespace {

DtTimeAdvanceRequestInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtTimeAdvanceRequestInteraction const*>(&interaction);
}
// The cast yields null when the target is of another type, which decodeFedtime() tests before it
// touches the held time.
DtTimeAdvanceRequestInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtTimeAdvanceRequestInteraction*>(interaction);
}

}  // namespace

char const* const DtTimeAdvanceRequestInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAtimeAdvanceRequest";

DtTimeAdvanceRequestInteraction::DtTimeAdvanceRequestInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtTimeAdvanceRequestInteraction::DtTimeAdvanceRequestInteraction(DtTimeAdvanceRequestInteraction const& other)
    : DtTimeAdvanceRequestInteraction() {
  *this = other;
}

DtTimeAdvanceRequestInteraction& DtTimeAdvanceRequestInteraction::operator=(
    DtTimeAdvanceRequestInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  // No separate flag is copied here, because the held time itself answers received().
  myHeldTime = other.myHeldTime;
  return *this;
}

DtTimeAdvanceRequestInteraction::~DtTimeAdvanceRequestInteraction() {}

DtMomInteraction* DtTimeAdvanceRequestInteraction::create() { return new DtTimeAdvanceRequestInteraction(); }

void DtTimeAdvanceRequestInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtTimeAdvanceRequestInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtTimeAdvanceRequestInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  // The names can be resolved only with a mapper; without one the result is the emptied set.
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeFedtime(*this, set, DtMomForm::parameter(*this, myTimeName));
  return set;
}

bool DtTimeAdvanceRequestInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  // The set is walked once and each entry is compared by handle, so the time may come before the
  // federate.
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myTimeName)) {
      decodeFedtime(this, set, index);
    }
  }
  // Both parts are needed: a time for federate handle 0 is refused, as is federate 5 without a
  // time.
  return federateHandle() != 0 && myHeldTime.received();
}

// The return value is the held time's own answer, so callers should test it before using what is
// in value.
bool DtTimeAdvanceRequestInteraction::getFedtime(QORApi::LogicalTime& value) const { return myHeldTime.get(value); }

void DtTimeAdvanceRequestInteraction::setFedtime(QORApi::LogicalTime const& value) { myHeldTime.set(value); }

// ---- parameters -----------------------------------------------------------------------------------------------

void DtTimeAdvanceRequestInteraction::encodeFedtime(DtMomInteraction const& source, DtPhvps* set,
                                                    unsigned long parameter) {
  DtTimeAdvanceRequestInteraction const* from = self(source);
  // A source of another type adds no parameter to the set.
  if (from) from->myHeldTime.encode(set, parameter);
}

void DtTimeAdvanceRequestInteraction::decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtTimeAdvanceRequestInteraction* to = self(target);
  // The time is decoded straight into the held object and does not pass through setFedtime().
  if (to) to->myHeldTime.decode(set, index);
}
