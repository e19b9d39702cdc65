// What the time manager takes in from the federation executive (the bounds, the hold and release of the
// constrained federates) and the retractions, sent and received.
#include <QOR/qzutil/qzPrint.h>
#include <RTI/Exception.h>

#include <cstdint>
#include <string>

#include "connectMgr.h"
#include "fedTimeFactory.h"
#include "handleHelper.h"
#include "lrcGeneration.h"
#include "managerHost.h"
#include "retractList.h"
#include "rtiMsgQueue.h"
#include "rtiMsgs.h"
#include "timeDebug.h"
#include "timeMgr.h"
#include "timeOrderedObjects.h"

namespace {

char const* flag(bool on) { return on ? "T" : "F"; }

}  // namespace

QORApi::LogicalTime const* DtTimeMgr::wireTime(QORApi::LogicalTime const* time, DtRtiMsg const& message,
                                               char const* what) {
  // Written so that a value that compares false with everything (not a number) is refused too.
  if (time && myTimeFactory->initial() <= *time) {
    // Taken as a bound, the executive's "no bound" would stay GALT for good: no lower bound replaces a real one.
    if (myExecutiveFinal && !time->isFinal() && *myExecutiveFinal <= *time) return &myTimeFactory->final();
    return time;
  }
  QORRti::DtWarn("%s message from federate %lu refused: its %s is %s\n", message.kindString(), message.federateHandle(),
                 what, time ? "not a valid logical time of this federation" : "missing or cannot be decoded");
  return nullptr;
}

char const* DtTimeMgr::openRequestName() const {
  if (myRequestingTimeAdvance) return "TAR";
  if (myRequestingNextEvent) return "NER";
  if (myFlushQueue) return "FQ";
  return "IDLE";
}

// A bound from a next-event bound message can only be raised until a plain bound above it is accepted; any
// other bound replaces the one before, also a lower one. The bound that ends the executive's hold is taken
// whatever came before: it counts the regulators enabled meanwhile, whose first bounds may lie below a kept
// next-event bound, and keeping that one would grant this federate past their first messages.
void DtTimeMgr::processLbts(unsigned long laggard, QORApi::LogicalTime const& lbts, QORApi::LogicalTime const& lagLbts,
                            bool fromNer, bool endsHold) {
  bool const isLaggard = laggard == connectMgr()->fedHandle();
  QORApi::LogicalTime const& value = isLaggard ? lagLbts : lbts;
  bool const litsIsFinal = lits().isFinal();
  bool const valueNotFinal = !value.isFinal();
  bool const debugging = QORRti::DtDebug.okToPrint();
  if (debugging)
    QORRti::DtDebug("{   DtTimeMgr::processLbts isLaggard: %s lbtsFromNer: %s, litsIsFinal: %s lbtsNotFinal: %s\n",
                    flag(isLaggard), flag(myLbtsFromNer), flag(litsIsFinal), flag(valueNotFinal));
  setFederationLbts(lbts);
  bool const accept = endsHold || !myLbtsFromNer || litsIsFinal || lits() < value;
  if (accept) {
    if (debugging) QORRti::DtDebug("Update with%s lbts\n", isLaggard ? " laggard" : "");
    myLbtsFromNer = fromNer;
    myGaltIsValid = valueNotFinal;
    setLits(value);
    setGalt(value);
  } else if (debugging) {
    std::string const current = fedTimeString(lits());
    QORRti::DtDebug("Keep existing values lits: %s galt: %s\n", current.c_str(), fedTimeString(galt()));
  }
  if (debugging) QORRti::DtDebug << "}\n";
}

void DtTimeMgr::processLbts(DtLbtsMsg const& message) { takeLbts(message, false); }

void DtTimeMgr::takeLbts(DtLbtsMsg const& message, bool endsHold) {
  if (QORRti::DtDebug.okToPrint())
    QORRti::DtDebug("{   DtTimeMgr::processLbts(msg) timeAdvancing: %s checkGalt: %s eventTime: %s\n",
                    openRequestName(), flag(myCheckGalt), fedTimeString(eventTime()));
  unsigned long const laggard = message.laggardFederate();
  QORApi::LogicalTime const* lbts = wireTime(decoded([&] { return message.time(myTimeFactory); }), message, "bound");
  QORApi::LogicalTime const* lag = lbts;
  if (lbts && laggard == connectMgr()->fedHandle())
    lag = wireTime(decoded([&] { return message.lagLbts(myTimeFactory); }), message, "laggard's bound");
  if (lbts && lag) {
    processLbts(laggard, *lbts, *lag, false, endsHold);
    checkGalt(myRequestingNextEvent && myCheckGalt);
  }
  dtTimeDebugLine("}\n");
}

void DtTimeMgr::processNerLbts(DtNerLbtsMsg const& message) {
  if (QORRti::DtDebug.okToPrint())
    QORRti::DtDebug(
        "{   DtTimeMgr::processNerLbts timeAdvancing: %s myNerCycle: %lu checkGalt: %s eventDelivered: %s "
        "eventTime: %s\n",
        openRequestName(), myNerCycle, flag(myCheckGalt), flag(myEventWasDelivered), fedTimeString(eventTime()));
  unsigned long const laggard = message.laggardFederate();
  QORApi::LogicalTime const* lbts = wireTime(decoded([&] { return message.time(myTimeFactory); }), message, "bound");
  QORApi::LogicalTime const* lag = lbts;
  if (lbts && laggard == connectMgr()->fedHandle())
    lag = wireTime(decoded([&] { return message.lagLbts(myTimeFactory); }), message, "laggard's bound");
  if (!lbts || !lag) {
    dtTimeDebugLine("}\n");
    return;
  }
  // Every later time advance and next-event request carries the cycle of the last next-event bound.
  myNerCycle = message.nerCycle();
  processLbts(laggard, *lbts, *lag, true);
  if (!(myRequestingNextEvent && myCheckGalt) && !myEventWasDelivered && !(*lbts < eventTime())) setEventTime(*lbts);
  checkGalt(true);
  dtTimeDebugLine("}\n");
}

void DtTimeMgr::processSyncConstrained(DtSyncConstrainedMsg const&) {
  myPendingConstrainedSync = isTimeConstrained();
  if (myPendingConstrainedSync) setQueueBound(time());
  sendConstrainedSyncMsg(time(), workingLookahead());
}

void DtTimeMgr::processResumeConstrained(DtResumeConstrainedMsg const& message) {
  myPendingConstrainedSync = false;
  takeLbts(message, true);
  if (!myRetired) checkGalt(false);
}

// ---- retraction --------------------------------------------------------------------------------------------

void DtTimeMgr::retract(DtMessageRetractionHandle_s handle) {
  if (!myRetractList) return;
  DtRetractInfo* record = myRetractList->lookupByNumber(handle.serialNumber);
  if (handle.federateHandle != connectMgr()->fedHandle()) throw QORApiGen::InvalidRetractionHandle(L"");
#if defined(QOR_LRC_13)
  // HLA 1.3 knows only valid and invalid handles: one never sent, or already retracted, is invalid.
  if (!record) throw QORApiGen::InvalidRetractionHandle(L"");
#else
  if (!myTimeRegulating) throw QORApi::TimeRegulationIsNotEnabled(L"");
  if (!record || !validRetractTime(*record->time())) throw QORApi::MessageCanNoLongerBeRetracted(L"");
#endif
  sendRetractMsg(handle.serialNumber);
  myRetractList->deleteByNumber(handle.serialNumber);
  // A retracted deletion of this federate's own object is not carried out here either: left pending, it would
  // still delete the instance here at the retracted time stamp, which no other federate does.
  if (DtTimeOrderedObjects* objects = myFederateMgr->timeOrderedObjects()) objects->retractTsoRemoveObject(handle);
}

void DtTimeMgr::processRetract(DtRetractMsg const& message) {
  DtMessageRetractionHandle_s const handle{message.serialNumber(), message.federateHandle()};
  DtTimeOrderedObjects* objects = myFederateMgr->timeOrderedObjects();
  if (objects) objects->retractTsoRemoveObject(handle);
  if (myMsgQueue->deleteMsg(handle)) return;
  if (handle.federateHandle == connectMgr()->fedHandle()) return;
  if (QORApi::FederateAmbassador* entry = callbackEntry("requestRetraction"))
    entry->requestRetraction(QORApi::makeMessageRetractionHandle(handle.federateHandle, handle.serialNumber));
}
