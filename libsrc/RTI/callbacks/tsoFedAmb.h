#pragma once

#include "lrcGeneration.h"

#include <QOR/qzutil/qzPrint.h>

#include "DtFedAmbWrapper.h"

#if defined(QOR_LRC_1516)
// clang-format off
#define DT_TSO_CALLBACKS_1516(X) \
  X(reflectAttributeValues, (QORApi::ObjectInstanceHandle object, QORApi::AttributeHandleValueMap const& values, QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, QORApi::TransportationType transport, QORApi::LogicalTime const& time, QORApi::OrderType receivedOrder), (object, values, tag, sentOrder, transport, time, receivedOrder)) \
  X(reflectAttributeValues, (QORApi::ObjectInstanceHandle object, QORApi::AttributeHandleValueMap const& values, QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, QORApi::TransportationType transport, QORApi::LogicalTime const& time, QORApi::OrderType receivedOrder, QORApi::RegionHandleSet const& regions), (object, values, tag, sentOrder, transport, time, receivedOrder, regions)) \
  X(receiveInteraction, (QORApi::InteractionClassHandle interaction, QORApi::ParameterHandleValueMap const& values, QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, QORApi::TransportationType transport, QORApi::LogicalTime const& time, QORApi::OrderType receivedOrder), (interaction, values, tag, sentOrder, transport, time, receivedOrder)) \
  X(receiveInteraction, (QORApi::InteractionClassHandle interaction, QORApi::ParameterHandleValueMap const& values, QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, QORApi::TransportationType transport, QORApi::LogicalTime const& time, QORApi::OrderType receivedOrder, QORApi::RegionHandleSet const& regions), (interaction, values, tag, sentOrder, transport, time, receivedOrder, regions)) \
  X(removeObjectInstance, (QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, QORApi::LogicalTime const& time, QORApi::OrderType receivedOrder), (object, tag, sentOrder, time, receivedOrder)) \
  X(reflectAttributeValues, (QORApi::ObjectInstanceHandle object, QORApi::AttributeHandleValueMap const& values, QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, QORApi::TransportationType transport, QORApi::LogicalTime const& time, QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle), (object, values, tag, sentOrder, transport, time, receivedOrder, handle)) \
  X(reflectAttributeValues, (QORApi::ObjectInstanceHandle object, QORApi::AttributeHandleValueMap const& values, QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, QORApi::TransportationType transport, QORApi::LogicalTime const& time, QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle, QORApi::RegionHandleSet const& regions), (object, values, tag, sentOrder, transport, time, receivedOrder, handle, regions)) \
  X(receiveInteraction, (QORApi::InteractionClassHandle interaction, QORApi::ParameterHandleValueMap const& values, QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, QORApi::TransportationType transport, QORApi::LogicalTime const& time, QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle), (interaction, values, tag, sentOrder, transport, time, receivedOrder, handle)) \
  X(receiveInteraction, (QORApi::InteractionClassHandle interaction, QORApi::ParameterHandleValueMap const& values, QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, QORApi::TransportationType transport, QORApi::LogicalTime const& time, QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle, QORApi::RegionHandleSet const& regions), (interaction, values, tag, sentOrder, transport, time, receivedOrder, handle, regions)) \
  X(removeObjectInstance, (QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder, QORApi::LogicalTime const& time, QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle), (object, tag, sentOrder, time, receivedOrder, handle))
// clang-format on
#endif

// The link of the callback chain through which the time manager learns that a time-stamped callback really
// reached the federate: each callback that carries a logical time marks the time manager's flag, then
// passes on unchanged. A queued message that raises no callback (nothing subscribed any more) leaves the
// flag clear, so a next-message request goes on to the following message. Made for the time manager's class
// (DtTsoEventFedAmb, time/timeMgr.h), whose marks stay inline on the path of every callback and grant.
template <class TimeMgr>
class DtTsoEventFedAmbOf : public DtFedAmbWrapper {
 public:
  // A null time manager ends the process: the time manager always passes itself.
  explicit DtTsoEventFedAmbOf(TimeMgr* timeManager) : DtFedAmbWrapper(nullptr), myTimeMgr(timeManager) {
    if (!myTimeMgr) QORRti::DtFatalError("Instantiated DtTsoEventFedAmb with null time manager!");
  }

#if defined(QOR_LRC_1516)
  // Every callback that carries a logical time marks the flag, the receive-ordered ones among them.
#define DT_TSO_DEFINE(name, params, args)                           \
  void name params override {                                       \
    myTimeMgr->setTsoEventWasServiced(true);                        \
    if (DtFederateAmbassadorApi* next = nextAmb()) next->name args; \
  }
  DT_TSO_CALLBACKS_1516(DT_TSO_DEFINE)
#undef DT_TSO_DEFINE
#else
  void reflectAttributeValues(QORApi::ObjectInstanceHandle object, QORApi::AttributeHandleValueMap const& values,
                              QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                              QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                              QORApi::OrderType receivedOrder, QORApi::SupplementalReflectInfo info) override {
    myTimeMgr->setTsoEventWasServiced(true);
    if (DtFederateAmbassadorApi* next = nextAmb())
      next->reflectAttributeValues(object, values, tag, sentOrder, transport, time, receivedOrder, info);
  }
  void reflectAttributeValues(QORApi::ObjectInstanceHandle object, QORApi::AttributeHandleValueMap const& values,
                              QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                              QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                              QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle,
                              QORApi::SupplementalReflectInfo info) override {
    myTimeMgr->setTsoEventWasServiced(true);
    if (DtFederateAmbassadorApi* next = nextAmb())
      next->reflectAttributeValues(object, values, tag, sentOrder, transport, time, receivedOrder, handle, info);
  }
  void receiveInteraction(QORApi::InteractionClassHandle interaction, QORApi::ParameterHandleValueMap const& values,
                          QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                          QORApi::OrderType receivedOrder, QORApi::SupplementalReceiveInfo info) override {
    myTimeMgr->setTsoEventWasServiced(true);
    if (DtFederateAmbassadorApi* next = nextAmb())
      next->receiveInteraction(interaction, values, tag, sentOrder, transport, time, receivedOrder, info);
  }
  void receiveInteraction(QORApi::InteractionClassHandle interaction, QORApi::ParameterHandleValueMap const& values,
                          QORApi::VariableLengthData const& tag, QORApi::OrderType sentOrder,
                          QORApi::TransportationType transport, QORApi::LogicalTime const& time,
                          QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle,
                          QORApi::SupplementalReceiveInfo info) override {
    myTimeMgr->setTsoEventWasServiced(true);
    if (DtFederateAmbassadorApi* next = nextAmb())
      next->receiveInteraction(interaction, values, tag, sentOrder, transport, time, receivedOrder, handle, info);
  }
  void removeObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                            QORApi::OrderType sentOrder, QORApi::LogicalTime const& time,
                            QORApi::OrderType receivedOrder, QORApi::SupplementalRemoveInfo info) override {
    myTimeMgr->setTsoEventWasServiced(true);
    if (DtFederateAmbassadorApi* next = nextAmb())
      next->removeObjectInstance(object, tag, sentOrder, time, receivedOrder, info);
  }
  void removeObjectInstance(QORApi::ObjectInstanceHandle object, QORApi::VariableLengthData const& tag,
                            QORApi::OrderType sentOrder, QORApi::LogicalTime const& time,
                            QORApi::OrderType receivedOrder, QORApi::MessageRetractionHandle handle,
                            QORApi::SupplementalRemoveInfo info) override {
    myTimeMgr->setTsoEventWasServiced(true);
    if (DtFederateAmbassadorApi* next = nextAmb())
      next->removeObjectInstance(object, tag, sentOrder, time, receivedOrder, handle, info);
  }
#endif

  // Tells the time manager that its grant reached the federate; a grant captured for the federate's thread
  // passes here only when the federate evokes it. Without these marks, in processing model 2 a grant decided on
  // the receive thread would end the advance (or the regulation or constraint request) before the federate had
  // its callback, and its service calls in between would get other results than the standard gives while a
  // request is pending.
  void timeAdvanceGrant(QORApi::LogicalTime const& time) override {
    myTimeMgr->grantReachedFederate();
    if (DtFederateAmbassadorApi* next = nextAmb()) next->timeAdvanceGrant(time);
  }
  void timeRegulationEnabled(QORApi::LogicalTime const& time) override {
    myTimeMgr->regulationReachedFederate();
    if (DtFederateAmbassadorApi* next = nextAmb()) next->timeRegulationEnabled(time);
  }
  void timeConstrainedEnabled(QORApi::LogicalTime const& time) override {
    myTimeMgr->constrainedReachedFederate();
    if (DtFederateAmbassadorApi* next = nextAmb()) next->timeConstrainedEnabled(time);
  }

 private:
  TimeMgr* myTimeMgr;
};
