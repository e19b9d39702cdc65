// Lookahead of the time manager: the lookahead in force, the epsilon that stands in for a zero lookahead
// while a plain request is open, the gradual reduction after modifyLookahead, and the send-time bounds.
#include <RTI/Exception.h>
#include "lrcGeneration.h"
#include <RTI/LogicalTimeFactory.h>

#include "fedTimeFactory.h"
#include "rtiMsgQueue.h"
#include "timeMgr.h"

void DtTimeMgr::setLookahead(QORApi::LogicalTimeInterval const& lookahead) {
  *myLookahead = lookahead;
  *myLots = *myFederateTime;
  addInterval(*myLots, workingLookahead());
  myMsgQueue->setLookahead(this->lookahead());
}

void DtTimeMgr::setWorkingLookahead(QORApi::LogicalTimeInterval const& lookahead) {
  *myWorkingLookahead = lookahead;
  myMsgQueue->setLookahead(workingLookahead());
}

QORApi::LogicalTimeInterval const& DtTimeMgr::workingLookahead() const {
  return myModifyingLookahead ? *myWorkingLookahead : *myLookahead;
}

// Not below zero; a lookahead of another time implementation cannot be compared and is as invalid: IEEE
// 1516-2010 lists InvalidLookahead for both enableTimeRegulation and modifyLookahead, never the factory's
// InvalidLogicalTimeInterval, which a federate written to the standard would not catch. Below zero keeps the
// empty text; for another implementation issue 109 asked for a text naming the implementation the
// lookahead must be of, since the empty one left the federate guessing what was wrong.
void DtTimeMgr::checkLookahead(QORApi::LogicalTimeInterval const& lookahead) const {
  bool valid = false;
  try {
    valid = myTimeFactory->zero() <= lookahead;
  } catch (QORApi::InvalidLogicalTimeInterval const&) {
    throwForeignLookahead();
  }
  if (!valid) throw QORApi::InvalidLookahead(L"");
}

void DtTimeMgr::throwForeignLookahead() const {
  std::string const& name = myTimeFactory->implementationName();
  throw QORApi::InvalidLookahead(L"the lookahead is not a time interval of the federation's time implementation " +
                                 std::wstring(name.begin(), name.end()));
}

// A regulating federate with zero lookahead promises epsilon while it asks for a plain advance, so that the
// federation bound can move past its time.
void DtTimeMgr::adjustZeroLookahead(bool force) {
  if (myTimeRegulating && myLookahead->isZero() && (force || !timeAvailable())) {
    myLookahead->setEpsilon();
    myAdjustedLookahead = true;
  }
}

void DtTimeMgr::resetZeroLookahead() {
  if (myAdjustedLookahead && timeAvailable()) {
    myLookahead->setZero();
    myAdjustedLookahead = false;
  }
}

void DtTimeMgr::modifyLookahead(QORApi::LogicalTimeInterval const& lookahead) {
#if !defined(QOR_LRC_13)
  // HLA 1.3 changes the lookahead in every state: not regulating, or while advancing.
  if (!myTimeRegulating) throw QORApi::TimeRegulationIsNotEnabled(L"");
  if (advancingForFederate()) throw QORApi::InTimeAdvancingState(L"");
#endif
  checkLookahead(lookahead);
  if (lookahead < workingLookahead()) {
    // A reduction takes effect gradually at the next advances; a zero lookahead's epsilon is not reduced.
    if (!myLookahead->isZero() && !myAdjustedLookahead) {
      setRequestedLookahead(lookahead);
      setWorkingLookahead(this->lookahead());
      myModifyingLookahead = true;
    }
    return;
  }
  if (this->lookahead() <= lookahead) {
    setLookahead(lookahead);
    myModifyingLookahead = false;
  } else {
    setRequestedLookahead(lookahead);
    setWorkingLookahead(lookahead);
  }
  sendNextEventRequestMsg(time(), workingLookahead(), false, timeAvailable(), myNerCycle);
  sendTimeAdvanceRequestMsg(time(), workingLookahead());
}

// The working lookahead for an advance to the time: the larger of the target and the old lookahead less the
// distance advanced, so that time plus working lookahead never falls below the old promise.
void DtTimeMgr::reduceLookahead(QORApi::LogicalTime const& time) {
  std::unique_ptr<QORApi::LogicalTimeInterval> distance = myTimeFactory->makeZero();
  distance->setToDifference(time, this->time());
  myNerDuringLookaheadModification = false;
  if (lookahead() < *distance) {
    setWorkingLookahead(requestedLookahead());
  } else {
    *myWorkingLookahead = lookahead();
    *myWorkingLookahead -= *distance;
    if (workingLookahead() < requestedLookahead()) setWorkingLookahead(requestedLookahead());
  }
  if (!timeAvailable() && myWorkingLookahead->isZero()) {
    myWorkingLookahead->setEpsilon();
    myAdjustedWorkingLookahead = true;
  }
}

void DtTimeMgr::commitLookaheadModifcation() {
  if (!myAdjustedWorkingLookahead) {
    std::unique_ptr<QORApi::LogicalTimeInterval> working = myTimeFactory->makeZero();
    *working = workingLookahead();
    setLookahead(*working);
  } else {
    myLookahead->setZero();
    myAdjustedWorkingLookahead = false;
  }
  if (lookahead() == requestedLookahead()) {
    myModifyingLookahead = false;
    adjustZeroLookahead(false);
  }
}

bool DtTimeMgr::queryLookahead(QORApi::LogicalTimeInterval& lookahead, bool check) {
#if defined(QOR_LRC_13)
  // HLA 1.3 answers the lookahead whether or not the federate regulates.
  (void)check;
#else
  if (check && !myTimeRegulating) throw QORApi::TimeRegulationIsNotEnabled(L"");
#endif
  if (myAdjustedLookahead) {
    lookahead = myTimeFactory->zero();
  } else {
    lookahead = this->lookahead();
  }
  return myTimeRegulating;
}

void DtTimeMgr::sendBound(QORApi::LogicalTime& bound) {
  // IEEE 1516-2010 bounds the sends of a federate with a flush queue request pending by its logical time plus
  // lookahead, as in the granted state, not by the requested time: the grant may come anywhere up to it.
  if (!myAdvancingTime || myFlushQueue) {
    // LOTS keeps a zero lookahead while the epsilon stands in for it (see adjustZeroLookahead), but after a plain
    // request's grant that left time where it was the federation was told time plus epsilon: the federate's own
    // time is past for what it sends until time moves on.
    bound = lots();
    TempTime promised(*this);
    *promised = time();
    addInterval(*promised, workingLookahead());
    if (bound < *promised) bound = *promised;
    return;
  }
  bound = requestedTime();
  if (!myNerDuringLookaheadModification) {
    addInterval(bound, workingLookahead());
    return;
  }
  addInterval(bound, requestedLookahead());
  TempTime current(*this);
  *current = time();
  addInterval(*current, workingLookahead());
  if (bound < *current) bound = *current;
}

bool DtTimeMgr::validTsoSendTime(QORApi::LogicalTime const& time) {
  TempTime bound(*this);
  sendBound(*bound);
  return *bound <= time;
}

bool DtTimeMgr::acceptsTimedSend(QORApi::LogicalTime const& time) {
  // The standard's rule, kept because federates rely on it: only a regulating federate's time stamps are bounded.
  if (myTimeRegulating) return validTsoSendTime(time);
  // Any other stamp must still be a time of the federation (a foreign one throws InvalidLogicalTime here).
  return myTimeFactory->initial() <= time;
}

bool DtTimeMgr::validRetractTime(QORApi::LogicalTime const& time) {
  TempTime bound(*this);
  sendBound(*bound);
  return *bound < time;
}

unsigned long DtTimeMgr::stampTsoSend(QORApi::LogicalTime const& time) {
  bool valid = false;
  try {
    valid = validTsoSendTime(time);
  } catch (QORApi::InvalidLogicalTime const&) {
    valid = false;
  }
  if (!valid) throw QORApi::InvalidLogicalTime(time.toString() + L" is below this federate's send bound");
  return nextSerialNumber();
}
