/*
 * Declares a pass-through ambassador that sits between a source of callbacks and the next
 * ambassador. Attribute reflections and interactions are overridden and forwarded through one
 * stored pointer, which can be given at construction or changed later. The other callbacks keep
 * the empty behaviour of NullFederateAmbassador, so they end here unless a subclass overrides
 * them. Wrappers can be stacked by making one the next of another.
 */
#pragma once

#include <RTI/NullFederateAmbassador.h>

// One link of the chain through which callbacks reach the federate's ambassador: passes each callback it
// implements on to the next ambassador, and drops it when there is none. The next one is not owned.
class DtFedAmbWrapper : public rti1516e::NullFederateAmbassador {
 public:
  // The null default allows a wrapper to be built before its target is known; until setFedAmb()
  // supplies one, forwarded callbacks are dropped.
  explicit DtFedAmbWrapper(rti1516e::FederateAmbassador* next = nullptr) : myFedAmb(next) {}
  ~DtFedAmbWrapper() override;

  using rti1516e::NullFederateAmbassador::receiveInteraction;
  using rti1516e::NullFederateAmbassador::reflectAttributeValues;

  // The using declarations above keep the base overloads visible, since declaring a function of
  // the same name here would otherwise hide them. The signatures must match the base exactly,
  // which override makes the compiler check.
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                              rti1516e::AttributeHandleValueMap const& theAttributeValues,
                              rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType theType,
                              rti1516e::SupplementalReflectInfo theReflectInfo) override;
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                              rti1516e::AttributeHandleValueMap const& theAttributeValues,
                              rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType theType, rti1516e::LogicalTime const& theTime,
                              rti1516e::OrderType receivedOrder,
                              rti1516e::SupplementalReflectInfo theReflectInfo) override;
  void reflectAttributeValues(rti1516e::ObjectInstanceHandle theObject,
                              rti1516e::AttributeHandleValueMap const& theAttributeValues,
                              rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder,
                              rti1516e::TransportationType theType, rti1516e::LogicalTime const& theTime,
                              rti1516e::OrderType receivedOrder, rti1516e::MessageRetractionHandle theHandle,
                              rti1516e::SupplementalReflectInfo theReflectInfo) override;
  void receiveInteraction(rti1516e::InteractionClassHandle theInteraction,
                          rti1516e::ParameterHandleValueMap const& theParameterValues,
                          rti1516e::VariableLengthData const& theUserSuppliedTag, rti1516e::OrderType sentOrder,
                          rti1516e::TransportationType theType,
                          rti1516e::SupplementalReceiveInfo theReceiveInfo) override;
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

  // Overriding this changes what callers are told, not where callbacks go, because the forwarding
  // methods read the field itself.
  virtual rti1516e::FederateAmbassador* fedAmb() { return myFedAmb; }
  // Replaces the pointer without deleting or notifying the previous ambassador; null switches
  // forwarding off. The chain must not lead back to this object: a wrapper set as its own next
  // would call itself without end. There is no locking, so a change must not coincide with a
  // callback on another thread.
  virtual void setFedAmb(rti1516e::FederateAmbassador* next) { myFedAmb = next; }

 private:
  // May be null, which means drop the callback. When set, it must point to a live ambassador
  // whenever a callback arrives.
  rti1516e::FederateAmbassador* myFedAmb;
};
