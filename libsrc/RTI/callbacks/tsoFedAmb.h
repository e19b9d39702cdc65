#pragma once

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

  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType receivedOrder, rti1516e::SupplementalReflectInfo info) override;
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle object, rti1516e::AttributeHandleValueMap const& values,
                              rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                              rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle handle,
                              rti1516e::SupplementalReflectInfo info) override;
  void receiveInteraction(rti1516e::InteractionClassHandle interaction, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                          rti1516e::OrderType receivedOrder, rti1516e::SupplementalReceiveInfo info) override;
  void receiveInteraction(rti1516e::InteractionClassHandle interaction, rti1516e::ParameterHandleValueMap const& values,
                          rti1516e::VariableLengthData const& tag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType transport, rti1516e::LogicalTime const& time,
                          rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle handle,
                          rti1516e::SupplementalReceiveInfo info) override;
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                            rti1516e::OrderType receivedOrder, rti1516e::SupplementalRemoveInfo info) override;
  void removeObjectInstance(rti1516e::ObjectInstanceHandle object, rti1516e::VariableLengthData const& tag,
                            rti1516e::OrderType sentOrder, rti1516e::LogicalTime const& time,
                            rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle handle,
                            rti1516e::SupplementalRemoveInfo info) override;

  // Tells the time manager that its grant reached the federate; a grant captured for the federate's thread
  // passes here only when the federate evokes it.
  void timeAdvanceGrant(rti1516e::LogicalTime const& time) override;
  void timeRegulationEnabled(rti1516e::LogicalTime const& time) override;
  void timeConstrainedEnabled(rti1516e::LogicalTime const& time) override;

 private:
  DtTimeMgr* myTimeMgr;
};
