/*
 * Sits in the callback chain and reports to the time manager before passing each callback on with
 * its arguments unchanged. Reflections, interactions and removals that carry a logical time set
 * one shared flag, while the grant and the two time-mode confirmations each have a mark of their
 * own. The report comes before the forward throughout, so the time manager is up to date while the
 * federate's code runs, and the mark stands even if that code throws. Which callback signatures
 * exist depends on the API the library is built for.
 */
#include "tsoFedAmb.h"

#include <QOR/qzutil/qzPrint.h>

#include "timeMgr.h"

// Starts without a next ambassador; the chain supplies one when it links its wrappers.
DtTsoEventFedAmb::DtTsoEventFedAmb(DtTimeMgr* timeManager) : DtFedAmbWrapper(nullptr), myTimeMgr(timeManager) {
  // Checked once here, because the callbacks below use the pointer without a test.
  if (!myTimeMgr) QORRti::DtFatalError("Instantiated DtTsoEventFedAmb with null time manager!");
}

DtTsoEventFedAmb::~DtTsoEventFedAmb() = default;

#if defined(QOR_LRC_1516)
// Turns one list entry into one overload: params is the parenthesised parameter list of the
// definition, args the matching argument list of the forward. The base class is named in the call
// because an unqualified one would dispatch back to this override and recurse without end.
#define DT_TSO_DEFINE(name, params, args)    \
  void DtTsoEventFedAmb::name params {       \
    myTimeMgr->setTsoEventWasServiced(true); \
    DtFedAmbWrapper::name args;              \
  }
// The list holds ten signatures: four reflections, four interactions and two removals, with and
// without a retraction handle or regions. A signature added to the list gets its definition here.
DT_TSO_CALLBACKS_1516(DT_TSO_DEFINE)
#undef DT_TSO_DEFINE
#else
void DtTsoEventFedAmb::reflectAttributeValues(QORApi::ObjectInstanceHandle object,
                                              QORApi::AttributeHandleValueMap const& values,
                                              QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                                              QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                                              QORApi::OrderType receivedOrder, QORApi::SupplementalReflectInfo info) {
  // Neither sentOrder nor receivedOrder is examined: having a logical time is enough, so a message
  // delivered in receive order sets the flag too.
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::reflectAttributeValues(object, values, tag, sentOrder, transport, time, receivedOrder, info);
}

void DtTsoEventFedAmb::reflectAttributeValues(QORApi::ObjectInstanceHandle object,
                                              QORApi::AttributeHandleValueMap const& values,
                                              QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                                              QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                                              QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle,
                                              QORApi::SupplementalReflectInfo info) {
  // The overload with a retraction handle needs its own mark, since it forwards straight to the
  // base and does not pass through the shorter one.
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::reflectAttributeValues(object, values, tag, sentOrder, transport, time, receivedOrder, handle, info);
}

void DtTsoEventFedAmb::receiveInteraction(QORApi::InteractionClassHandle interaction,
                                          QORApi::ParameterHandleValueMap const& values,
                                          QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                                          QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                                          QORApi::OrderType receivedOrder, QORApi::SupplementalReceiveInfo info) {
  // An interaction counts just as a reflection does; the flag does not record which kind of event
  // was delivered, or how many.
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::receiveInteraction(interaction, values, tag, sentOrder, transport, time, receivedOrder, info);
}

void DtTsoEventFedAmb::receiveInteraction(QORApi::InteractionClassHandle interaction,
                                          QORApi::ParameterHandleValueMap const& values,
                                          QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                                          QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                                          QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle,
                                          QORApi::SupplementalReceiveInfo info) {
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::receiveInteraction(interaction, values, tag, sentOrder, transport, time, receivedOrder, handle,
                                      info);
}

void DtTsoEventFedAmb::removeObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                                            QORApi::OrderType sentOrder, QORApi::LogicalTime const& time,
                                            QORApi::OrderType receivedOrder, QORApi::SupplementalRemoveInfo info) {
  // A timed deletion is an event too, even though it carries no values.
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::removeObjectInstance(object, tag, sentOrder, time, receivedOrder, info);
}

void DtTsoEventFedAmb::removeObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                                            QORApi::OrderType sentOrder, QORApi::LogicalTime const& time,
                                            QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle,
                                            QORApi::SupplementalRemoveInfo info) {
  myTimeMgr->setTsoEventWasServiced(true);
  DtFedAmbWrapper::removeObjectInstance(object, tag, sentOrder, time, receivedOrder, handle, info);
}

#endif

void DtTsoEventFedAmb::timeAdvanceGrant(QORApi::LogicalTime const& time) {
  // Marked first, so that a service the federate calls from inside this callback, such as its next
  // advance request, meets a time manager that already knows the grant arrived. The granted time
  // itself is not handed over here.
  myTimeMgr->grantReachedFederate();
  DtFedAmbWrapper::timeAdvanceGrant(time);
}

void DtTsoEventFedAmb::timeRegulationEnabled(QORApi::LogicalTime const& time) {
  // A separate mark from the grant's, so that confirming regulation does not end a pending
  // advance.
  myTimeMgr->regulationReachedFederate();
  DtFedAmbWrapper::timeRegulationEnabled(time);
}

void DtTsoEventFedAmb::timeConstrainedEnabled(QORApi::LogicalTime const& time) {
  // Likewise separate: regulation and constraint are requested and confirmed independently of each
  // other.
  myTimeMgr->constrainedReachedFederate();
  DtFedAmbWrapper::timeConstrainedEnabled(time);
}
