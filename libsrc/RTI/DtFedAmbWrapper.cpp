/*
 * Hands incoming reflect and receive callbacks on to whichever ambassador is set at that moment.
 * Each overload copies the stored pointer into a local, returns if it is null, and otherwise calls
 * the overload with the same parameter list on the next ambassador. Arguments go through unchanged
 * and nothing is stored, so a subclass can override one overload, do its own work and then call
 * this version to continue the chain.
 */
#include "DtFedAmbWrapper.h"

using namespace rti1516e;

// The next ambassador is left untouched: it has to be released elsewhere, and it must stay alive
// for as long as callbacks can arrive here.
DtFedAmbWrapper::~DtFedAmbWrapper() {}

void DtFedAmbWrapper::reflectAttributeValues(ObjectInstanceHandle theObject,
                                             AttributeHandleValueMap const& theAttributeValues,
                                             VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                             TransportationType theType, SupplementalReflectInfo theReflectInfo) {
  // One read of the member serves both the test and the call, so a change made through setFedAmb()
  // while the next ambassador runs affects the following callback, not this one. The member is
  // read directly, not through the virtual fedAmb().
  FederateAmbassador* next = myFedAmb;
  if (!next) return;
  next->reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType, theReflectInfo);
}

// Timestamped form without a retraction handle. theTime is passed on by reference and not kept, so
// it only has to live until the call returns.
void DtFedAmbWrapper::reflectAttributeValues(ObjectInstanceHandle theObject,
                                             AttributeHandleValueMap const& theAttributeValues,
                                             VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                             TransportationType theType, LogicalTime const& theTime,
                                             OrderType receivedOrder, SupplementalReflectInfo theReflectInfo) {
  FederateAmbassador* next = myFedAmb;
  if (!next) return;
  next->reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType, theTime,
                               receivedOrder, theReflectInfo);
}

// The handle has to travel with the update: falling back to the overload without it would leave
// the receiver unable to match a later retraction to this message.
void DtFedAmbWrapper::reflectAttributeValues(ObjectInstanceHandle theObject,
                                             AttributeHandleValueMap const& theAttributeValues,
                                             VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                             TransportationType theType, LogicalTime const& theTime,
                                             OrderType receivedOrder, MessageRetractionHandle theHandle,
                                             SupplementalReflectInfo theReflectInfo) {
  FederateAmbassador* next = myFedAmb;
  if (!next) return;
  next->reflectAttributeValues(theObject, theAttributeValues, theUserSuppliedTag, sentOrder, theType, theTime,
                               receivedOrder, theHandle, theReflectInfo);
}

void DtFedAmbWrapper::receiveInteraction(InteractionClassHandle theInteraction,
                                         ParameterHandleValueMap const& theParameterValues,
                                         VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                         TransportationType theType, SupplementalReceiveInfo theReceiveInfo) {
  // Same rule as for reflections: with no next ambassador the interaction ends here without an
  // error. An exception thrown by the next ambassador is not caught and reaches the caller.
  FederateAmbassador* next = myFedAmb;
  if (!next) return;
  next->receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theReceiveInfo);
}

// The sent and received orders are separate arguments of the same type, so swapping them would
// still compile; keep them in the declared order.
void DtFedAmbWrapper::receiveInteraction(InteractionClassHandle theInteraction,
                                         ParameterHandleValueMap const& theParameterValues,
                                         VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                         TransportationType theType, LogicalTime const& theTime,
                                         OrderType receivedOrder, SupplementalReceiveInfo theReceiveInfo) {
  FederateAmbassador* next = myFedAmb;
  if (!next) return;
  next->receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime,
                           receivedOrder, theReceiveInfo);
}

// Fullest form, with both time and retraction handle. The overloads differ only in their parameter
// lists, so leaving out an argument in the forwarding call can select another overload instead of
// failing to compile.
void DtFedAmbWrapper::receiveInteraction(InteractionClassHandle theInteraction,
                                         ParameterHandleValueMap const& theParameterValues,
                                         VariableLengthData const& theUserSuppliedTag, OrderType sentOrder,
                                         TransportationType theType, LogicalTime const& theTime,
                                         OrderType receivedOrder, MessageRetractionHandle theHandle,
                                         SupplementalReceiveInfo theReceiveInfo) {
  FederateAmbassador* next = myFedAmb;
  if (!next) return;
  next->receiveInteraction(theInteraction, theParameterValues, theUserSuppliedTag, sentOrder, theType, theTime,
                           receivedOrder, theHandle, theReceiveInfo);
}
