#pragma once

#include "lrcGeneration.h"

#include "DtFedAmbWrapper.h"

class DtTimeMgr;

// The link of the callback chain through which the time manager learns that a time-stamped callback really
// reached the federate: each callback that carries a logical time marks the time manager's flag, then
// passes on unchanged. A queued message that raises no callback (nothing subscribed any more) leaves the
// flag clear, so a next-message request goes on to the following message.
class DtTsoEventFedAmb : public DtFedAmbWrapper {
 public:
  // A null time manager ends the process: the time manager always passes itself.
  explicit DtTsoEventFedAmb(DtTimeMgr* timeManager);
  ~DtTsoEventFedAmb() override;

#if defined(QOR_LRC_1516)
  // The engine delivers every event sent in time-stamp order through an overload with a retraction handle, and
  // timed events sent in receive order through the ones without: only the former mark the flag.
  void reflectAttributeValues(QORApi::ObjectInstanceHandle object, QORApi::AttributeHandleValueMap const& values,
                              QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                              QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                              QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle) override;
  void reflectAttributeValues(QORApi::ObjectInstanceHandle object, QORApi::AttributeHandleValueMap const& values,
                              QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                              QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                              QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle,
                              QORApi::RegionHandleSet const& regions) override;
  void receiveInteraction(QORApi::InteractionClassHandle interaction, QORApi::ParameterHandleValueMap const& values,
                          QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                          QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle) override;
  void receiveInteraction(QORApi::InteractionClassHandle interaction, QORApi::ParameterHandleValueMap const& values,
                          QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                          QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle,
                          QORApi::RegionHandleSet const& regions) override;
  void removeObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                            QORApi::OrderType sentOrder, QORApi::LogicalTime const& time,
                            QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle) override;
#else
  void reflectAttributeValues(QORApi::ObjectInstanceHandle object, QORApi::AttributeHandleValueMap const& values,
                              QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                              QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                              QORApi::OrderType receivedOrder, QORApi::SupplementalReflectInfo info) override;
  void reflectAttributeValues(QORApi::ObjectInstanceHandle object, QORApi::AttributeHandleValueMap const& values,
                              QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                              QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                              QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle,
                              QORApi::SupplementalReflectInfo info) override;
  void receiveInteraction(QORApi::InteractionClassHandle interaction, QORApi::ParameterHandleValueMap const& values,
                          QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                          QORApi::OrderType receivedOrder, QORApi::SupplementalReceiveInfo info) override;
  void receiveInteraction(QORApi::InteractionClassHandle interaction, QORApi::ParameterHandleValueMap const& values,
                          QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                          QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle,
                          QORApi::SupplementalReceiveInfo info) override;
  void removeObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                            QORApi::OrderType sentOrder, QORApi::LogicalTime const& time,
                            QORApi::OrderType receivedOrder, QORApi::SupplementalRemoveInfo info) override;
  void removeObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                            QORApi::OrderType sentOrder, QORApi::LogicalTime const& time,
                            QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle,
                            QORApi::SupplementalRemoveInfo info) override;

#endif

  // Tells the time manager that its grant reached the federate; a grant captured for the federate's thread
  // passes here only when the federate evokes it.
  void timeAdvanceGrant(QORApi::LogicalTime const& time) override;
  void timeRegulationEnabled(QORApi::LogicalTime const& time) override;
  void timeConstrainedEnabled(QORApi::LogicalTime const& time) override;

 private:
  DtTimeMgr* myTimeMgr;
};
