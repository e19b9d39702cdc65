#include "testMgrFedAmbWrapper.h"

#include "fedMgr.h"
#include "handleHelper.h"
#include "pHandValSet.h"
#include "testManager.h"

bool DtTestMgrFedAmbWrapper::isTestClass(rti1516e::InteractionClassHandle const& handle) const {
  DtTestManager* mgr = myFedMgr ? myFedMgr->testMgr() : nullptr;
  return mgr && mgr->isTestInteractionClassHandle(rti1516e::makeInteractionClassHandleImpl(handle));
}

bool DtTestMgrFedAmbWrapper::takenByTestMgr(rti1516e::InteractionClassHandle const& handle,
                                            rti1516e::ParameterHandleValueMap const& values) const {
  DtTestManager* mgr = myFedMgr ? myFedMgr->testMgr() : nullptr;
  if (!mgr) return false;
  DtPhvps set(const_cast<rti1516e::ParameterHandleValueMap*>(&values));
  return mgr->receiveInteraction(rti1516e::makeInteractionClassHandleImpl(handle), set);
}

void DtTestMgrFedAmbWrapper::turnInteractionsOn(rti1516e::InteractionClassHandle theHandle) {
  if (isTestClass(theHandle)) return;
  if (fedAmb()) fedAmb()->turnInteractionsOn(theHandle);
}

void DtTestMgrFedAmbWrapper::turnInteractionsOff(rti1516e::InteractionClassHandle theHandle) {
  if (isTestClass(theHandle)) return;
  if (fedAmb()) fedAmb()->turnInteractionsOff(theHandle);
}

void DtTestMgrFedAmbWrapper::receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                                                rti1516e::ParameterHandleValueMap const& theParameterValues,
                                                rti1516e::VariableLengthData const& theUserSuppliedTag,
                                                rti1516e::OrderType sentOrder, rti1516e::TransportationType theType,
                                                rti1516e::SupplementalReceiveInfo theReceiveInfo) {
  if (takenByTestMgr(theInteraction, theParameterValues)) return;
  if (fedAmb())
    fedAmb()->receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType,
                                 theReceiveInfo);
}

void DtTestMgrFedAmbWrapper::receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                                                rti1516e::ParameterHandleValueMap const& theParameterValues,
                                                rti1516e::VariableLengthData const& theUserSuppliedTag,
                                                rti1516e::OrderType sentOrder, rti1516e::TransportationType theType,
                                                rti1516e::LogicalTime const& theTime, rti1516e::OrderType receivedOrder,
                                                rti1516e::SupplementalReceiveInfo theReceiveInfo) {
  if (takenByTestMgr(theInteraction, theParameterValues)) return;
  if (fedAmb())
    fedAmb()->receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime,
                                 receivedOrder, theReceiveInfo);
}

void DtTestMgrFedAmbWrapper::receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                                                rti1516e::ParameterHandleValueMap const& theParameterValues,
                                                rti1516e::VariableLengthData const& theUserSuppliedTag,
                                                rti1516e::OrderType sentOrder, rti1516e::TransportationType theType,
                                                rti1516e::LogicalTime const& theTime, rti1516e::OrderType receivedOrder,
                                                rti1516e::MessageRetractionHandle theHandle,
                                                rti1516e::SupplementalReceiveInfo theReceiveInfo) {
  if (takenByTestMgr(theInteraction, theParameterValues)) return;
  if (fedAmb())
    fedAmb()->receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime,
                                 receivedOrder, theHandle, theReceiveInfo);
}
