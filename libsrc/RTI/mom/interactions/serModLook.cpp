#include "serModLook.h"

#include <RTI/LogicalTimeInterval.h>

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtModifyLookaheadInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAmodifyLookahead";

DtModifyLookaheadInteraction::DtModifyLookaheadInteraction() : DtMomInteraction(theInteractionName, 2) {
  setInteractionType(4);
}

DtModifyLookaheadInteraction::DtModifyLookaheadInteraction(DtModifyLookaheadInteraction const& other)
    : DtModifyLookaheadInteraction() {
  *this = other;
}

DtModifyLookaheadInteraction& DtModifyLookaheadInteraction::operator=(DtModifyLookaheadInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  myHeldLookahead = other.myHeldLookahead;
  return *this;
}

DtModifyLookaheadInteraction::~DtModifyLookaheadInteraction() {}

DtMomInteraction* DtModifyLookaheadInteraction::create() { return new DtModifyLookaheadInteraction(); }

DT_MOM_CALLBACKS(DtModifyLookaheadInteraction)

DtPhvps* DtModifyLookaheadInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
  encodeFedtime(*this, set, DtMomForm::parameter(*this, myLookaheadName));
  return set;
}

bool DtModifyLookaheadInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myLookaheadName)) {
      decodeFedtime(this, set, index);
    }
  }
  return federateHandle() != 0 && myHeldLookahead.received();
}

bool DtModifyLookaheadInteraction::getLookahead(QORApi::LogicalTimeInterval& value) const {
  return myHeldLookahead.get(value);
}

void DtModifyLookaheadInteraction::setLookahead(QORApi::LogicalTimeInterval const& value) {
  myHeldLookahead.set(value);
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtModifyLookaheadInteraction::encodeFedtime(DtMomInteraction const& source, DtPhvps* set,
                                                 unsigned long parameter) {
  DtModifyLookaheadInteraction const* from = DtMomForm::self<DtModifyLookaheadInteraction>(source);
  if (from) from->myHeldLookahead.encode(set, parameter);
}

void DtModifyLookaheadInteraction::decodeFedtime(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtModifyLookaheadInteraction* to = DtMomForm::self<DtModifyLookaheadInteraction>(target);
  if (to) to->myHeldLookahead.decode(set, index);
}
