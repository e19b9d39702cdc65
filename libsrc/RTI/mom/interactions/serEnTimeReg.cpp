/*
 * Carries the order to a federate to start regulating time with a given lookahead, and in HLA 1.3
 * builds also the federation time to start at. Both values sit in DtMomHeldTime members, which
 * encode, decode and remember for themselves whether something was received. phvps writes the
 * parameters and setFromPhvps reads them, accepting a set only when all the build requires has
 * come. The typed value is produced later, when a caller asks for it.
 */
#include "serEnTimeReg.h"

#include <RTI/LogicalTime.h>
#include <RTI/LogicalTimeInterval.h>

#include "momInterForm.h"
#include "momTableInteraction.h"

char const* const DtEnableTimeRegulationInteraction::theInteractionName =
    "HLAinteractionRoot.HLAmanager.HLAfederate.HLAservice.HLAenableTimeRegulation";

#if defined(QOR_LRC_13)
// Federate, FederationTime and Lookahead.
constexpr int theParameterCount = 3;
#else
// Federate and lookahead. The count has to follow what phvps encodes: three parameters with
// QOR_LRC_13, two without.
constexpr int theParameterCount = 2;
#endif

DtEnableTimeRegulationInteraction::DtEnableTimeRegulationInteraction()
    : DtMomInteraction(theInteractionName, theParameterCount) {
  setInteractionType(4);
}

DtEnableTimeRegulationInteraction::DtEnableTimeRegulationInteraction(DtEnableTimeRegulationInteraction const& other)
    : DtEnableTimeRegulationInteraction() {
  *this = other;
}

DtEnableTimeRegulationInteraction& DtEnableTimeRegulationInteraction::operator=(
    DtEnableTimeRegulationInteraction const& other) {
  if (this == &other) return *this;
  DtMomInteraction::operator=(other);
  // No separate received flag is copied, because the held value reports that itself through
  // received().
  myHeldLookahead = other.myHeldLookahead;
#if defined(QOR_LRC_13)
  myHeldTime = other.myHeldTime;
#endif
  return *this;
}

DtEnableTimeRegulationInteraction::~DtEnableTimeRegulationInteraction() {}

DtMomInteraction* DtEnableTimeRegulationInteraction::create() { return new DtEnableTimeRegulationInteraction(); }

DT_MOM_CALLBACKS(DtEnableTimeRegulationInteraction)

DtPhvps* DtEnableTimeRegulationInteraction::phvps() {
  DtPhvps* set = emptiedPhvps();
  if (!handleMapper()) return set;
  encodeFederateHandle(*this, set, DtMomForm::parameter(*this, federateParameterName()));
#if defined(QOR_LRC_13)
  // The member is encoded directly, since the time has no encode method of its own in this class
  // as the lookahead has.
  myHeldTime.encode(set, DtMomForm::parameter(*this, myTimeName));
#endif
  encodeLookahead(*this, set, DtMomForm::parameter(*this, myLookaheadName));
  return set;
}

bool DtEnableTimeRegulationInteraction::setFromPhvps(DtPhvps const& set) {
  if (!handleMapper()) return false;
  for (unsigned int i = set.start(); set.valid(i); i = set.next(i)) {
    unsigned long const parameter = set.getHandle(i);
    int const index = static_cast<int>(i);
    if (parameter == DtMomForm::parameter(*this, federateParameterName())) {
      decodeFederateHandle(this, set, index);
    }
    if (parameter == DtMomForm::parameter(*this, myLookaheadName)) {
      decodeLookahead(this, set, index);
    }
#if defined(QOR_LRC_13)
    if (parameter == DtMomForm::parameter(*this, myTimeName)) {
      myHeldTime.decode(set, index);
    }
#endif
  }
#if defined(QOR_LRC_13)
  // In HLA 1.3 builds the time is mandatory: a set with federate and lookahead but no time is
  // refused.
  if (!myHeldTime.received()) return false;
#endif
  // received() is asked rather than the value, so a lookahead whose bytes fit no interval type can
  // pass here and fail only in getLookahead.
  return federateHandle() != 0 && myHeldLookahead.received();
}

bool DtEnableTimeRegulationInteraction::getLookahead(QORApi::LogicalTimeInterval& value) const {
  return myHeldLookahead.get(value);
}

void DtEnableTimeRegulationInteraction::setLookahead(QORApi::LogicalTimeInterval const& value) {
  myHeldLookahead.set(value);
}

// ---- parameters -----------------------------------------------------------------------------------------------

void DtEnableTimeRegulationInteraction::encodeLookahead(DtMomInteraction const& source, DtPhvps* set,
                                                        unsigned long parameter) {
  // The source need not be this object, so it is converted first; if that gives null, nothing is
  // added to the set.
  DtEnableTimeRegulationInteraction const* from = DtMomForm::self<DtEnableTimeRegulationInteraction>(source);
  if (from) from->myHeldLookahead.encode(set, parameter);
}

void DtEnableTimeRegulationInteraction::decodeLookahead(DtMomInteraction* target, DtPhvps const& set, int index) {
  DtEnableTimeRegulationInteraction* to = DtMomForm::self<DtEnableTimeRegulationInteraction>(target);
  if (to) to->myHeldLookahead.decode(set, index);
}
