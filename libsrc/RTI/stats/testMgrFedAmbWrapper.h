#pragma once

#include "lrcGeneration.h"

#include "DtFedAmbWrapper.h"

class DtFederateMgr;

// Keeps latency-test interactions, and the relevance advisories of their class, from the federate; every other
// callback passes unchanged.
class DtTestMgrFedAmbWrapper : public DtFedAmbWrapper {
 public:
  DtTestMgrFedAmbWrapper(DtFederateMgr* fedMgr, QORApi::FederateAmbassador* next)
      : DtFedAmbWrapper(next), myFedMgr(fedMgr) {}

  void turnInteractionsOn(QORApi::InteractionClassHandle theHandle) override;
  void turnInteractionsOff(QORApi::InteractionClassHandle theHandle) override;
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType, QORApi::SupplementalReceiveInfo theReceiveInfo) override;
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType, QORApi::LogicalTime const& theTime,
                          QORApi::OrderType receivedOrder, QORApi::SupplementalReceiveInfo theReceiveInfo) override;
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType, QORApi::LogicalTime const& theTime,
                          QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle theHandle,
                          QORApi::SupplementalReceiveInfo theReceiveInfo) override;

 private:
  // True when the class is the test class: the callback ends here.
  bool isTestClass(QORApi::InteractionClassHandle const& handle) const;
  bool takenByTestMgr(QORApi::InteractionClassHandle const& handle,
                      QORApi::ParameterHandleValueMap const& values) const;
  DtFederateMgr* myFedMgr;
};
