#pragma once

#include "DtFedAmbWrapper.h"

class DtFederateMgr;

// Keeps latency-test interactions, and the relevance advisories of their class, from the federate; every other
// callback passes unchanged.
class DtTestMgrFedAmbWrapper : public DtFedAmbWrapper {
 public:
  DtTestMgrFedAmbWrapper(DtFederateMgr* fedMgr, rti1516e::FederateAmbassador* next)
      : DtFedAmbWrapper(next), myFedMgr(fedMgr) {}

  void turnInteractionsOn(rti1516e::InteractionClassHandle theHandle) override;
  void turnInteractionsOff(rti1516e::InteractionClassHandle theHandle) override;
  void receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                          rti1516e::ParameterHandleValueMap const& theParameterValues,
                          rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType theType, rti1516e::SupplementalReceiveInfo theReceiveInfo) override;
  void receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                          rti1516e::ParameterHandleValueMap const& theParameterValues,
                          rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType theType, rti1516e::LogicalTime const& theTime,
                          rti1516e::OrderType receivedOrder, rti1516e::SupplementalReceiveInfo theReceiveInfo) override;
  void receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                          rti1516e::ParameterHandleValueMap const& theParameterValues,
                          rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType theType, rti1516e::LogicalTime const& theTime,
                          rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle theHandle,
                          rti1516e::SupplementalReceiveInfo theReceiveInfo) override;

 private:
  // True when the class is the test class: the callback ends here.
  bool isTestClass(rti1516e::InteractionClassHandle const& handle) const;
  bool takenByTestMgr(rti1516e::InteractionClassHandle const& handle,
                      rti1516e::ParameterHandleValueMap const& values) const;
  DtFederateMgr* myFedMgr;
};
