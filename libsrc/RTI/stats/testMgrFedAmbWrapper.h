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
#if defined(QOR_LRC_1516)
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType) override;
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType, QORApi::RegionHandleSet const& theSentRegions) override;
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType, QORApi::LogicalTime const& theTime,
                          QORApi::OrderType receivedOrder) override;
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType, QORApi::LogicalTime const& theTime,
                          QORApi::OrderType receivedOrder, QORApi::RegionHandleSet const& theSentRegions) override;
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType, QORApi::LogicalTime const& theTime,
                          QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle theHandle) override;
  void receiveInteraction(QORApi::InteractionClassHandle theInteraction,
                          QORApi::ParameterHandleValueMap const& theParameterValues,
                          QORApi::VariableLengthData const& theUserSuppliedTag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType theType, QORApi::LogicalTime const& theTime,
                          QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle theHandle, QORApi::RegionHandleSet const& theSentRegions) override;
#else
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
#endif

 private:
  // True when the class is the test class: the callback ends here.
  bool isTestClass(QORApi::InteractionClassHandle const& handle) const;
  bool takenByTestMgr(QORApi::InteractionClassHandle const& handle,
                      QORApi::ParameterHandleValueMap const& values) const;
  DtFederateMgr* myFedMgr;
};
