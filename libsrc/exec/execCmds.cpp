/*
 * Carries out the posted commands against the executive. Commands that act on a federation look it
 * up by name when they run, not when they are posted, and those that name a federate check that it
 * is still there, so a target gone in the meantime leaves nothing to do. The rest work on the
 * executive itself through acting, which lifts the const from the reference they receive.
 */
#include "execCmds.h"

#include <QOR/qzutil/qzPrint.h>

#include "connectMgr.h"
#include "exec.h"
#include "fedExec.h"
#include "rtiMsg.h"

namespace {
// Handles travel as signed 32-bit values and are widened with their sign.
unsigned long widen(int handle) { return static_cast<unsigned long>(static_cast<long>(handle)); }
// The processor hands each command the executive it was given to act on: what a command carries out changes it.
DtDorAzad& acting(DtDorAzad const& exec) { return const_cast<DtDorAzad&>(exec); }
}  // namespace

void DtDeleteFederateCmd::operator()(DtDorAzad const& exec) {
  DtFedExec* fedEx = exec.fedExec(myFedEx);
  if (fedEx && fedEx->getFederate(widen(myFederate)))
    fedEx->resignFederate(widen(myFederate), QORRti::DtDeleteObjectsThanDivest, 4);
}

void DtEnableDisableNetworkTestingCmd::operator()(DtDorAzad const& exec) {
  DtFedExec* fedEx = exec.fedExec(myFedEx);
  if (!fedEx) return;
  if (myEnable)
    fedEx->enableNetworkTesting();
  else
    fedEx->disableNetworkTesting();
}

void DtDestroyFederationCmd::operator()(DtDorAzad const& exec) {
  DtFedExec* fedEx = exec.fedExec(myFedEx);
  if (!fedEx) {
    QORRti::DtInfo << "Destroy Federation Command failed: execution: " << myFedEx.string() << " does not exist.\n";
    return;
  }
  // The name alone does not settle the target, since a federation can end and another take its
  // name while the command waits. With myHandle 3 and a federation now holding 4, the command
  // warns and destroys nothing.
  if (fedEx->fedExHandle() != widen(myHandle)) {
    QORRti::DtWarn << "Invalid Destroy Federation Command.  Handle: " << myHandle << " does not match handle "
                   << fedEx->fedExHandle() << "for federation: " << myFedEx.string() << ".\n";
    return;
  }
  // No answer is requested, and force lets the destruction go ahead with federates still joined.
  acting(exec).destroyFederationByName(myFedEx, false, true);
}

void DtChangeRidParamCmd::operator()(DtDorAzad const& exec) {
  DtFedExec* fedEx = exec.fedExec(myFedEx);
  if (!fedEx || !fedEx->getFederate(widen(myFederate))) return;
  // A name of a and a value of 1 give (setqb a 1).
  QORRti::DtString text = QORRti::DtString("(setqb ") + myName.string() + " " + myValue.string() + ")";
  fedEx->transferRidParams(widen(myFederate), text);
}

DtSendMessageCmd::DtSendMessageCmd(QORRti::DtString const& fedEx, std::unique_ptr<DtRtiMsg> msg)
    : myFedEx(fedEx), myMsg(std::move(msg)) {}

// Defined here because deleting the message needs its complete type, which the header only
// declares.
DtSendMessageCmd::~DtSendMessageCmd() = default;

DtDorAzadCmd* DtSendMessageCmd::clone() const {
  return new DtSendMessageCmd(myFedEx, std::unique_ptr<DtRtiMsg>(myMsg ? myMsg->clone(true) : nullptr));
}

void DtSendMessageCmd::operator()(DtDorAzad const& exec) {
  DtConnectionMgr* const mgr = acting(exec).connectMgr();
  if (!myMsg || !mgr) return;
  // Ownership leaves the command with release, so running the same command again finds no message
  // and returns.
  mgr->sendStampedAnonymousAndDelete(myMsg.release(), QORRti::DtReliable,
                                     QORRti::DtInetAddr::inaddrAny(QORRti::DtInetUtils::DtInetAddrIPv4));
}

void DtChangeNotifyLevelCmd::operator()(DtDorAzad const& exec) { acting(exec).processUpdateNotifyLevel(myLevel); }

void DtLatencyTestModeCmd::operator()(DtDorAzad const& exec) {
  DtFedExec* fedEx = exec.fedExec(myFedEx);
  if (!fedEx || !fedEx->getFederate(widen(myInitiator))) return;
  fedEx->changeLatencyTestMode(widen(myInitiator), myRunTest, myContinuousUpdate, myShouldHaltContinuous,
                               myObservingResults, myInteractionPeriod, myNumInteractions, myPayloadBytes);
}

void DtEnableLogCmd::operator()(DtDorAzad const& exec) { acting(exec).enableLogging(); }

// The command processor does not look at the exit request between commands, so those queued behind
// this one still run.
void DtExitCmd::operator()(DtDorAzad const& exec) { acting(exec).exit(); }
