/*
 * Carries the MOM request for the "available" form of a time advance, with the same two parameters
 * as the plain request: a federate and a time. The shared DtMomForm helpers resolve the handles,
 * while myHeldTime does the work on the time itself. A receiver calls setFromPhvps() and may use
 * the content only when it returns true; a sender sets the values and then calls phvps().
 */
#include "serTimeAdvAvail.h"

#include <RTI/LogicalTime.h>

#include "momInterForm.h"

namespace {

// A separate cast for this class is needed, since the plain time advance request is a different
// type and gives null here.
DtTimeAdvanceRequestAvailableInteraction const* self(DtMomInteraction const& interaction) {
  return dynamic_cast<DtTimeAdvanceRequestAvailableInteraction const*>(&interaction);
}
DtTimeAdvanceRequestAvailableInteraction* self(DtMomInteraction* interaction) {
  return dynamic_cast<DtTimeAdvanceRequestAvailableInteraction*>(interaction);
}

}  // namespace

char const* const DtTimeAdvanceRequestAvailableInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAtimeAdvanceRequestAvailable";

DtTimeAdvanceRequestAvailableInteraction::DtTimeAdvanceRequestAvailableInteraction()
    : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

// The copy starts as a complete default object, with its interaction name in place, before the
// values are assigned.
DtTimeAdvanceRequestAvailableInteraction::DtTimeAdvanceRequestAvailableInteraction(
    DtTimeAdvanceRequestAvailableInteraction const& other)
    : DtTimeAdvanceRequestAvailableInteraction() {
  *this = other;
}

DtTimeAdvanceRequestAvailableInteraction& DtTimeAdvanceRequestAvailableInteraction::operator=(
    DtTimeAdvanceRequestAvailableInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myHeldTime = other.myHeldTime;
  return *this;
}

DtTimeAdvanceRequestAvailableInteraction::~DtTimeAdvanceRequestAvailableInteraction() {}

// The new object is handed out through the base type and belongs to the caller.
DtMomInteraction* DtTimeAdvanceRequestAvailableInteraction::create() {
  return new DtTimeAdvanceRequestAvailableInteraction();
}

void DtTimeAdvanceRequestAvailableInteraction::addCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::addCallback(manager, func, usr);
}

void DtTimeAdvanceRequestAvailableInteraction::removeCallback(DtMomInterCbMgr* manager, Callback func, void* usr) {
  DtMomForm::removeCallback(manager, func, usr);
}

DtPhvps* DtTimeAdvanceRequestAvailableInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeFedtime(*this, set, DtMomForm::parameter(*this, myTimeName));
  return set;
}

bool DtTimeAdvanceRequestAvailableInteraction::setFromPhvps(DtPhvps const& set) {
  // Returning here leaves the federate and the held time untouched.
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    // The set iterates with unsigned positions, while the decode methods take an int.
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    } else if (parameter == DtMomForm::parameter(*this, myTimeName)) {
      decodeFedtime(this, set, index);
    }
  }
  // Nothing in this method clears earlier values, so on a reused object a time received before
  // still counts.
  return federateHandle() != 0 && myHeldTime.received();
}

bool DtTimeAdvanceRequestAvailableInteraction::getFedtime(QORApi::LogicalTime& value) const {
  return myHeldTime.get(value);
}

void DtTimeAdvanceRequestAvailableInteraction::setFedtime(QORApi::LogicalTime const& value) { myHeldTime.set(value); }

// ---- parameters -----------------------------------------------------------------------------------------------

void DtTimeAdvanceRequestAvailableInteraction::encodeFedtime(DtMomInteraction const& source, DtPhvps* set,
                                                             unsigned long parameter) {
  DtTimeAdvanceRequestAvailableInteraction const* from = self(source);
  // With a source of the wrong type the set stays without a time, and no error is raised.
  if (from) from->myHeldTime.encode(set, parameter);
}

void DtTimeAdvanceRequestAvailableInteraction::decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtTimeAdvanceRequestAvailableInteraction* to = self(target);
  // The index names the entry within the set, not the parameter handle, so it holds only for the
  // set being walked.
  if (to) to->myHeldTime.decode(set, index);
}
