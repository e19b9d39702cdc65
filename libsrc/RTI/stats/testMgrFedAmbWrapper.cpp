/*
 * Filters federate ambassador callbacks so that latency test traffic stays out of the federate's
 * sight. Each callback first asks the test manager, reached through myFedMgr, whether the
 * interaction class or the interaction itself belongs to testing; if so, the callback ends here.
 * Otherwise it goes on with the same arguments to the next ambassador, fedAmb(), and is dropped
 * when there is none. With no test manager, nothing is filtered.
 */
#include "testMgrFedAmbWrapper.h"

#include "handleHelper.h"
#include "managerHost.h"
#include "pHandValSet.h"
#include "testManager.h"

// Asks about the class alone and delivers nothing, which suits the advisories below, as they carry
// no parameter values. A null federate manager or test manager gives false, so the callback is
// passed on.
bool DtTestMgrFedAmbWrapper::isTestClass(QORApi::InteractionClassHandle const& handle) const {
  DtTestManager* mgr = myFedMgr ? myFedMgr->testMgr() : nullptr;
  return mgr && mgr->isTestInteractionClassHandle(QORApi::makeInteractionClassHandleImpl(handle));
}

bool DtTestMgrFedAmbWrapper::takenByTestMgr(QORApi::InteractionClassHandle const& handle,
                                            QORApi::ParameterHandleValueMap const& values) const {
  // Looked up afresh on each call, so no test manager pointer is kept here that could go stale.
  DtTestManager* mgr = myFedMgr ? myFedMgr->testMgr() : nullptr;
  if (!mgr) return false;
  // DtPhvps is built from a non-const pointer, hence the cast; the values still belong to the
  // caller, and the set lives only until this method returns.
  DtPhvps set(const_cast<QORApi::ParameterHandleValueMap*>(&values));
  // This is the delivery itself as well as the question, so call it once per callback.
  return mgr->receiveInteraction(QORApi::makeInteractionClassHandleImpl(handle), set);
}

void DtTestMgrFedAmbWrapper::turnInteractionsOn(QORApi::InteractionClassHandle theHandle) {
  if (isTestClass(theHandle)) return;
  if (fedAmb()) fedAmb()->turnInteractionsOn(theHandle);
}

void DtTestMgrFedAmbWrapper::turnInteractionsOff(QORApi::InteractionClassHandle theHandle) {
  if (isTestClass(theHandle)) return;
  if (fedAmb()) fedAmb()->turnInteractionsOff(theHandle);
}

#if defined(QOR_LRC_1516)
// The body names theInteraction and theParameterValues, so every parameter list given to this
// macro must use those names; args must bring its own parentheses.
#define DT_TESTMGR_DEFINE_RECEIVE(name, params, args)               \
  void DtTestMgrFedAmbWrapper::name params {                        \
    if (takenByTestMgr(theInteraction, theParameterValues)) return; \
    if (fedAmb()) fedAmb()->name args;                              \
  }
DT_TESTMGR_RECEIVES_1516(DT_TESTMGR_DEFINE_RECEIVE)
#undef DT_TESTMGR_DEFINE_RECEIVE
#else
void DtTestMgrFedAmbWrapper::receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                                                QORApi::ParameterHandleValueMap const& theParameterValues,
                                                QORApi::VariableLengthData const& theUserSuppliedTag,
                                                QORApi::OrderType sentOrder, QORApi::TransportationType theType,
                                                QORApi::SupplementalReceiveInfo theReceiveInfo) {
  if (takenByTestMgr(theInteraction, theParameterValues)) return;
  if (fedAmb())
    fedAmb()->receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType,
                                 theReceiveInfo);
}

// The time and received order are passed on too, so the next ambassador gets this same overload
// and not the one without time.
void DtTestMgrFedAmbWrapper::receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                                                QORApi::ParameterHandleValueMap const& theParameterValues,
                                                QORApi::VariableLengthData const& theUserSuppliedTag,
                                                QORApi::OrderType sentOrder, QORApi::TransportationType theType,
                                                QORApi::LogicalTime const& theTime, QORApi::OrderType receivedOrder,
                                                QORApi::SupplementalReceiveInfo theReceiveInfo) {
  if (takenByTestMgr(theInteraction, theParameterValues)) return;
  if (fedAmb())
    fedAmb()->receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime,
                                 receivedOrder, theReceiveInfo);
}

void DtTestMgrFedAmbWrapper::receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                                                QORApi::ParameterHandleValueMap const& theParameterValues,
                                                QORApi::VariableLengthData const& theUserSuppliedTag,
                                                QORApi::OrderType sentOrder, QORApi::TransportationType theType,
                                                QORApi::LogicalTime const& theTime, QORApi::OrderType receivedOrder,
                                                QORApi::MessageRetractionHandle theHandle,
                                                QORApi::SupplementalReceiveInfo theReceiveInfo) {
  // The test manager sees only class and values; tag, time and retraction handle matter just for
  // forwarding.
  if (takenByTestMgr(theInteraction, theParameterValues)) return;
  if (fedAmb())
    fedAmb()->receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime,
                                 receivedOrder, theHandle, theReceiveInfo);
}
#endif
